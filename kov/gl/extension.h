// Which OpenGL extensions and version the current context offers.  The checks
// also fetch the entry points of the groups they find (kov/gl/entry_points.h).
#ifndef KOV_GL_EXTENSION_H_
#define KOV_GL_EXTENSION_H_

#include <cstdint>
#include <string>

#include <GL/gl.h>

#include "kov/core/exception.h"

namespace Kov {
namespace GL {

class UnsupportedExtension: public Exception
{
public:
	explicit UnsupportedExtension(const std::string &t): Exception(t) { }
	~UnsupportedExtension() throw() override { }
};

struct Version
{
	std::uint16_t major;
	std::uint16_t minor;
};

void *lookup_gl_function(const std::string &);

// The extension list is read once, from the context current at the first check.
bool has_extension(const std::string &);
void need_extension(const std::string &);

/* The version is read once for each record of Kov::RenderContext::current()
(kov/core/render_context.h), so it is read again in a new context, even one at
a freed context's address, and after forget_current.  A context that gives no
version text, as when none is current, answers 0.0 and is read again at the
next check. */
const Version &query_gl_version();
bool has_gl_version(unsigned, unsigned);
void need_gl_version(unsigned, unsigned);

void init_version_1_2();
void init_version_1_3();
void init_arb_shader_objects();
void init_arb_vertex_shader();
void init_ext_framebuffer_object();
void init_arb_vertex_buffer_object();

/* Where the extension list and the version text are read from; glGetString
unless replaced.  Replacing the source (null restores glGetString) forgets the
list and the version read so far, so that the next check reads them anew.  It
exists for tests that need a context without some feature. */
typedef const GLubyte *(*ContextStringSource)(GLenum);
void set_context_string_source(ContextStringSource);

} // namespace GL
} // namespace Kov

#endif
