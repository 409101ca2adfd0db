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
// Identifies the current context, null when none is current.
const void *get_current_context();

bool has_extension(const std::string &);
void need_extension(const std::string &);

const Version &query_gl_version();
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
