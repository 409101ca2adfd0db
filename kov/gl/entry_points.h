// The OpenGL entry points beyond version 1.1, fetched from the driver at run
// time by the extension and version checks.  They live in Kov::GL so that they
// never clash with the prototypes that the system's gl.h declares.
#ifndef KOV_GL_ENTRY_POINTS_H_
#define KOV_GL_ENTRY_POINTS_H_

#include <GL/gl.h>
#include <GL/glext.h>

// Each list names the functions of one group with their pointer types; those of
// OpenGL 1.2 and 1.3 take the types of the prototypes that gl.h declares.
#define KOV_GL_VERSION_1_2_FUNCTIONS(X) \
	X(glDrawRangeElements, decltype(&::glDrawRangeElements)) \
	X(glTexImage3D, decltype(&::glTexImage3D)) \
	X(glTexSubImage3D, decltype(&::glTexSubImage3D)) \
	X(glCopyTexSubImage3D, decltype(&::glCopyTexSubImage3D)) \
	X(glBlendColor, decltype(&::glBlendColor)) \
	X(glBlendEquation, decltype(&::glBlendEquation)) \
	X(glColorTable, decltype(&::glColorTable)) \
	X(glColorTableParameterfv, decltype(&::glColorTableParameterfv)) \
	X(glColorTableParameteriv, decltype(&::glColorTableParameteriv)) \
	X(glCopyColorTable, decltype(&::glCopyColorTable)) \
	X(glGetColorTable, decltype(&::glGetColorTable)) \
	X(glGetColorTableParameterfv, decltype(&::glGetColorTableParameterfv)) \
	X(glGetColorTableParameteriv, decltype(&::glGetColorTableParameteriv)) \
	X(glColorSubTable, decltype(&::glColorSubTable)) \
	X(glCopyColorSubTable, decltype(&::glCopyColorSubTable)) \
	X(glConvolutionFilter1D, decltype(&::glConvolutionFilter1D)) \
	X(glConvolutionFilter2D, decltype(&::glConvolutionFilter2D)) \
	X(glConvolutionParameterf, decltype(&::glConvolutionParameterf)) \
	X(glConvolutionParameterfv, decltype(&::glConvolutionParameterfv)) \
	X(glConvolutionParameteri, decltype(&::glConvolutionParameteri)) \
	X(glConvolutionParameteriv, decltype(&::glConvolutionParameteriv)) \
	X(glCopyConvolutionFilter1D, decltype(&::glCopyConvolutionFilter1D)) \
	X(glCopyConvolutionFilter2D, decltype(&::glCopyConvolutionFilter2D)) \
	X(glGetConvolutionFilter, decltype(&::glGetConvolutionFilter)) \
	X(glGetConvolutionParameterfv, decltype(&::glGetConvolutionParameterfv)) \
	X(glGetConvolutionParameteriv, decltype(&::glGetConvolutionParameteriv)) \
	X(glGetSeparableFilter, decltype(&::glGetSeparableFilter)) \
	X(glSeparableFilter2D, decltype(&::glSeparableFilter2D)) \
	X(glGetHistogram, decltype(&::glGetHistogram)) \
	X(glGetHistogramParameterfv, decltype(&::glGetHistogramParameterfv)) \
	X(glGetHistogramParameteriv, decltype(&::glGetHistogramParameteriv)) \
	X(glGetMinmax, decltype(&::glGetMinmax)) \
	X(glGetMinmaxParameterfv, decltype(&::glGetMinmaxParameterfv)) \
	X(glGetMinmaxParameteriv, decltype(&::glGetMinmaxParameteriv)) \
	X(glHistogram, decltype(&::glHistogram)) \
	X(glMinmax, decltype(&::glMinmax)) \
	X(glResetHistogram, decltype(&::glResetHistogram)) \
	X(glResetMinmax, decltype(&::glResetMinmax))

// OpenGL 1.3 functions. query_gl_version in extension.cpp loads this group through
// init_version_1_3 only for a reported version above 1.2, while the 1.2 group loads for anything
// above 1.1; with an older driver that path never assigns these pointers. Like the 1.2 list, each
// type is decltype of the global prototype, so the pointer has the exact signature gl.h declares.
#define KOV_GL_VERSION_1_3_FUNCTIONS(X) \
	X(glActiveTexture, decltype(&::glActiveTexture)) \
	X(glClientActiveTexture, decltype(&::glClientActiveTexture)) \
	X(glMultiTexCoord1d, decltype(&::glMultiTexCoord1d)) \
	X(glMultiTexCoord1dv, decltype(&::glMultiTexCoord1dv)) \
	X(glMultiTexCoord1f, decltype(&::glMultiTexCoord1f)) \
	X(glMultiTexCoord1fv, decltype(&::glMultiTexCoord1fv)) \
	X(glMultiTexCoord1i, decltype(&::glMultiTexCoord1i)) \
	X(glMultiTexCoord1iv, decltype(&::glMultiTexCoord1iv)) \
	X(glMultiTexCoord1s, decltype(&::glMultiTexCoord1s)) \
	X(glMultiTexCoord1sv, decltype(&::glMultiTexCoord1sv)) \
	X(glMultiTexCoord2d, decltype(&::glMultiTexCoord2d)) \
	X(glMultiTexCoord2dv, decltype(&::glMultiTexCoord2dv)) \
	X(glMultiTexCoord2f, decltype(&::glMultiTexCoord2f)) \
	X(glMultiTexCoord2fv, decltype(&::glMultiTexCoord2fv)) \
	X(glMultiTexCoord2i, decltype(&::glMultiTexCoord2i)) \
	X(glMultiTexCoord2iv, decltype(&::glMultiTexCoord2iv)) \
	X(glMultiTexCoord2s, decltype(&::glMultiTexCoord2s)) \
	X(glMultiTexCoord2sv, decltype(&::glMultiTexCoord2sv)) \
	X(glMultiTexCoord3d, decltype(&::glMultiTexCoord3d)) \
	X(glMultiTexCoord3dv, decltype(&::glMultiTexCoord3dv)) \
	X(glMultiTexCoord3f, decltype(&::glMultiTexCoord3f)) \
	X(glMultiTexCoord3fv, decltype(&::glMultiTexCoord3fv)) \
	X(glMultiTexCoord3i, decltype(&::glMultiTexCoord3i)) \
	X(glMultiTexCoord3iv, decltype(&::glMultiTexCoord3iv)) \
	X(glMultiTexCoord3s, decltype(&::glMultiTexCoord3s)) \
	X(glMultiTexCoord3sv, decltype(&::glMultiTexCoord3sv)) \
	X(glMultiTexCoord4d, decltype(&::glMultiTexCoord4d)) \
	X(glMultiTexCoord4dv, decltype(&::glMultiTexCoord4dv)) \
	X(glMultiTexCoord4f, decltype(&::glMultiTexCoord4f)) \
	X(glMultiTexCoord4fv, decltype(&::glMultiTexCoord4fv)) \
	X(glMultiTexCoord4i, decltype(&::glMultiTexCoord4i)) \
	X(glMultiTexCoord4iv, decltype(&::glMultiTexCoord4iv)) \
	X(glMultiTexCoord4s, decltype(&::glMultiTexCoord4s)) \
	X(glMultiTexCoord4sv, decltype(&::glMultiTexCoord4sv)) \
	X(glLoadTransposeMatrixf, decltype(&::glLoadTransposeMatrixf)) \
	X(glLoadTransposeMatrixd, decltype(&::glLoadTransposeMatrixd)) \
	X(glMultTransposeMatrixf, decltype(&::glMultTransposeMatrixf)) \
	X(glMultTransposeMatrixd, decltype(&::glMultTransposeMatrixd)) \
	X(glSampleCoverage, decltype(&::glSampleCoverage)) \
	X(glCompressedTexImage3D, decltype(&::glCompressedTexImage3D)) \
	X(glCompressedTexImage2D, decltype(&::glCompressedTexImage2D)) \
	X(glCompressedTexImage1D, decltype(&::glCompressedTexImage1D)) \
	X(glCompressedTexSubImage3D, decltype(&::glCompressedTexSubImage3D)) \
	X(glCompressedTexSubImage2D, decltype(&::glCompressedTexSubImage2D)) \
	X(glCompressedTexSubImage1D, decltype(&::glCompressedTexSubImage1D)) \
	X(glGetCompressedTexImage, decltype(&::glGetCompressedTexImage))

// Functions of GL_ARB_shader_objects. Unlike the core groups they take the PFN...PROC pointer
// typedefs that glext.h provides for extension functions. read_extension_list loads them through
// init_arb_shader_objects only when the driver's extension string lists GL_ARB_shader_objects.
#define KOV_GL_ARB_SHADER_OBJECTS_FUNCTIONS(X) \
	X(glDeleteObjectARB, PFNGLDELETEOBJECTARBPROC) \
	X(glGetHandleARB, PFNGLGETHANDLEARBPROC) \
	X(glDetachObjectARB, PFNGLDETACHOBJECTARBPROC) \
	X(glCreateShaderObjectARB, PFNGLCREATESHADEROBJECTARBPROC) \
	X(glShaderSourceARB, PFNGLSHADERSOURCEARBPROC) \
	X(glCompileShaderARB, PFNGLCOMPILESHADERARBPROC) \
	X(glCreateProgramObjectARB, PFNGLCREATEPROGRAMOBJECTARBPROC) \
	X(glAttachObjectARB, PFNGLATTACHOBJECTARBPROC) \
	X(glLinkProgramARB, PFNGLLINKPROGRAMARBPROC) \
	X(glUseProgramObjectARB, PFNGLUSEPROGRAMOBJECTARBPROC) \
	X(glValidateProgramARB, PFNGLVALIDATEPROGRAMARBPROC) \
	X(glUniform1fARB, PFNGLUNIFORM1FARBPROC) \
	X(glUniform2fARB, PFNGLUNIFORM2FARBPROC) \
	X(glUniform3fARB, PFNGLUNIFORM3FARBPROC) \
	X(glUniform4fARB, PFNGLUNIFORM4FARBPROC) \
	X(glUniform1iARB, PFNGLUNIFORM1IARBPROC) \
	X(glUniform2iARB, PFNGLUNIFORM2IARBPROC) \
	X(glUniform3iARB, PFNGLUNIFORM3IARBPROC) \
	X(glUniform4iARB, PFNGLUNIFORM4IARBPROC) \
	X(glUniform1fvARB, PFNGLUNIFORM1FVARBPROC) \
	X(glUniform2fvARB, PFNGLUNIFORM2FVARBPROC) \
	X(glUniform3fvARB, PFNGLUNIFORM3FVARBPROC) \
	X(glUniform4fvARB, PFNGLUNIFORM4FVARBPROC) \
	X(glUniform1ivARB, PFNGLUNIFORM1IVARBPROC) \
	X(glUniform2ivARB, PFNGLUNIFORM2IVARBPROC) \
	X(glUniform3ivARB, PFNGLUNIFORM3IVARBPROC) \
	X(glUniform4ivARB, PFNGLUNIFORM4IVARBPROC) \
	X(glUniformMatrix2fvARB, PFNGLUNIFORMMATRIX2FVARBPROC) \
	X(glUniformMatrix3fvARB, PFNGLUNIFORMMATRIX3FVARBPROC) \
	X(glUniformMatrix4fvARB, PFNGLUNIFORMMATRIX4FVARBPROC) \
	X(glGetObjectParameterfvARB, PFNGLGETOBJECTPARAMETERFVARBPROC) \
	X(glGetObjectParameterivARB, PFNGLGETOBJECTPARAMETERIVARBPROC) \
	X(glGetInfoLogARB, PFNGLGETINFOLOGARBPROC) \
	X(glGetAttachedObjectsARB, PFNGLGETATTACHEDOBJECTSARBPROC) \
	X(glGetUniformLocationARB, PFNGLGETUNIFORMLOCATIONARBPROC) \
	X(glGetActiveUniformARB, PFNGLGETACTIVEUNIFORMARBPROC) \
	X(glGetUniformfvARB, PFNGLGETUNIFORMFVARBPROC) \
	X(glGetUniformivARB, PFNGLGETUNIFORMIVARBPROC) \
	X(glGetShaderSourceARB, PFNGLGETSHADERSOURCEARBPROC)

// GL_ARB_vertex_shader functions, loaded by init_arb_vertex_shader when the extension string names
// GL_ARB_vertex_shader; this check and load are made apart from those of GL_ARB_shader_objects.
#define KOV_GL_ARB_VERTEX_SHADER_FUNCTIONS(X) \
	X(glBindAttribLocationARB, PFNGLBINDATTRIBLOCATIONARBPROC) \
	X(glGetActiveAttribARB, PFNGLGETACTIVEATTRIBARBPROC) \
	X(glGetAttribLocationARB, PFNGLGETATTRIBLOCATIONARBPROC)

// GL_EXT_framebuffer_object functions, loaded by init_ext_framebuffer_object when that name
// appears in the extension string.
#define KOV_GL_EXT_FRAMEBUFFER_OBJECT_FUNCTIONS(X) \
	X(glIsRenderbufferEXT, PFNGLISRENDERBUFFEREXTPROC) \
	X(glBindRenderbufferEXT, PFNGLBINDRENDERBUFFEREXTPROC) \
	X(glDeleteRenderbuffersEXT, PFNGLDELETERENDERBUFFERSEXTPROC) \
	X(glGenRenderbuffersEXT, PFNGLGENRENDERBUFFERSEXTPROC) \
	X(glRenderbufferStorageEXT, PFNGLRENDERBUFFERSTORAGEEXTPROC) \
	X(glGetRenderbufferParameterivEXT, PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC) \
	X(glIsFramebufferEXT, PFNGLISFRAMEBUFFEREXTPROC) \
	X(glBindFramebufferEXT, PFNGLBINDFRAMEBUFFEREXTPROC) \
	X(glDeleteFramebuffersEXT, PFNGLDELETEFRAMEBUFFERSEXTPROC) \
	X(glGenFramebuffersEXT, PFNGLGENFRAMEBUFFERSEXTPROC) \
	X(glCheckFramebufferStatusEXT, PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC) \
	X(glFramebufferTexture1DEXT, PFNGLFRAMEBUFFERTEXTURE1DEXTPROC) \
	X(glFramebufferTexture2DEXT, PFNGLFRAMEBUFFERTEXTURE2DEXTPROC) \
	X(glFramebufferTexture3DEXT, PFNGLFRAMEBUFFERTEXTURE3DEXTPROC) \
	X(glFramebufferRenderbufferEXT, PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC) \
	X(glGetFramebufferAttachmentParameterivEXT, PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC) \
	X(glGenerateMipmapEXT, PFNGLGENERATEMIPMAPEXTPROC)

// GL_ARB_vertex_buffer_object functions, loaded by init_arb_vertex_buffer_object under the same
// rule of being named in the extension string.
#define KOV_GL_ARB_VERTEX_BUFFER_OBJECT_FUNCTIONS(X) \
	X(glBindBufferARB, PFNGLBINDBUFFERARBPROC) \
	X(glDeleteBuffersARB, PFNGLDELETEBUFFERSARBPROC) \
	X(glGenBuffersARB, PFNGLGENBUFFERSARBPROC) \
	X(glIsBufferARB, PFNGLISBUFFERARBPROC) \
	X(glBufferDataARB, PFNGLBUFFERDATAARBPROC) \
	X(glBufferSubDataARB, PFNGLBUFFERSUBDATAARBPROC) \
	X(glGetBufferSubDataARB, PFNGLGETBUFFERSUBDATAARBPROC) \
	X(glMapBufferARB, PFNGLMAPBUFFERARBPROC) \
	X(glUnmapBufferARB, PFNGLUNMAPBUFFERARBPROC) \
	X(glGetBufferParameterivARB, PFNGLGETBUFFERPARAMETERIVARBPROC) \
	X(glGetBufferPointervARB, PFNGLGETBUFFERPOINTERVARBPROC)

namespace Kov {
namespace GL {

// Each list is an X-macro that calls X(name, type) once per function, so one list yields both
// these declarations and, in extension.cpp, the assignments that look each name up with
// lookup_gl_function and cast the result to its type. Adding a function to a list therefore adds
// its declaration and its loading together. Here X expands to an extern pointer declaration, and
// the lists' ::-qualified decltype still names the global prototype, not the pointer.
#define KOV_GL_DECLARE_ENTRY_POINT(name, type) extern type name;
// Expanded inside Kov::GL, so each pointer is Kov::GL::glDrawRangeElements and so on; an
// unqualified call from code in Kov::GL finds the pointer, while code outside the namespace that
// calls the plain name reaches the system's declaration.
KOV_GL_VERSION_1_2_FUNCTIONS(KOV_GL_DECLARE_ENTRY_POINT)
KOV_GL_VERSION_1_3_FUNCTIONS(KOV_GL_DECLARE_ENTRY_POINT)
KOV_GL_ARB_SHADER_OBJECTS_FUNCTIONS(KOV_GL_DECLARE_ENTRY_POINT)
KOV_GL_ARB_VERTEX_SHADER_FUNCTIONS(KOV_GL_DECLARE_ENTRY_POINT)
KOV_GL_EXT_FRAMEBUFFER_OBJECT_FUNCTIONS(KOV_GL_DECLARE_ENTRY_POINT)
KOV_GL_ARB_VERTEX_BUFFER_OBJECT_FUNCTIONS(KOV_GL_DECLARE_ENTRY_POINT)
#undef KOV_GL_DECLARE_ENTRY_POINT

} // namespace GL
} // namespace Kov

#endif
