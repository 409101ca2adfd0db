/*
 * Creates, fills and compiles ARB shader objects, and reads parameters and info logs of any ARB
 * object. A failed compile throws CompileError with the object's log.
 */
#include "kov/gl/shader_object.h"

#include <vector>

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

int get_object_param(unsigned obj, GLenum param)
{
	GLint value = 0;
	glGetObjectParameterivARB(obj, param, &value);
	return value;
}

std::string get_object_info_log(unsigned obj)
{
	// On the heap and as long as the log, however long that is.
	GLint length = get_object_param(obj, GL_OBJECT_INFO_LOG_LENGTH_ARB);
	if(length<0)
		length = 0;
	// One extra element leaves room for the terminator; a negative reported length counts as zero.
	std::vector<GLcharARB> buffer(length+1);
	GLsizei written = 0;
	glGetInfoLogARB(obj, length+1, &written, buffer.data());
	// Only a written count inside the buffer sets the string's length, so a bad count yields an
	// empty string.
	if(written<0 || written>length)
		written = 0;
	return std::string(buffer.data(), written);
}


ShaderObject::ShaderObject(GLenum type):
	id(0),
	compiled(false)
{
	create(type);
}

ShaderObject::ShaderObject(GLenum type, const std::string &src):
	id(0),
	compiled(false)
{
	create(type);
	try
	{
		source(src);
		compile();
	}
	catch(...)
	{
		// The destructor does not run for a constructor that throws.
		glDeleteObjectARB(id);
		throw;
	}
}

ShaderObject::~ShaderObject()
{
	glDeleteObjectARB(id);
}

void ShaderObject::create(GLenum type)
{
	// Each shader type checks its own program extension before the object is created.
	if(type==GL_FRAGMENT_SHADER_ARB)
		need_extension("GL_ARB_fragment_program");
	else if(type==GL_VERTEX_SHADER_ARB)
		need_extension("GL_ARB_vertex_program");
	id = glCreateShaderObjectARB(type);
}

void ShaderObject::source(int count, const char **strings, const int *lengths)
{
	glShaderSourceARB(id, count, strings, lengths);
}

void ShaderObject::source(const char *str, int length)
{
	source(1, &str, &length);
}

void ShaderObject::source(const std::string &str)
{
	// The explicit length means the source needs no terminating null.
	source(str.data(), str.size());
}

void ShaderObject::compile()
{
	glCompileShaderARB(id);
	compiled = get_param(GL_OBJECT_COMPILE_STATUS_ARB);
	if(!compiled)
		throw CompileError(get_info_log());
}

} // namespace GL
} // namespace Kov
