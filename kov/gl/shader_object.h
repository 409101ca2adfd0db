// One vertex or fragment shader of the ARB shader-object extensions: its
// source, compilation and info log.
#ifndef KOV_GL_SHADER_OBJECT_H_
#define KOV_GL_SHADER_OBJECT_H_

#include <string>

#include <GL/gl.h>

#include "kov/core/exception.h"

namespace Kov {
namespace GL {

// The message is the compiler's or linker's info log.
class CompileError: public Exception
{
public:
	explicit CompileError(const std::string &t): Exception(t) { }
	~CompileError() throw() override { }
};

// A parameter and the info log of a shader or program object.
int get_object_param(unsigned, GLenum);
std::string get_object_info_log(unsigned);

class ShaderObject
{
private:
	unsigned id;
	bool compiled;

public:
	// A vertex shader needs GL_ARB_vertex_program, a fragment shader
	// GL_ARB_fragment_program.
	explicit ShaderObject(GLenum);
	ShaderObject(GLenum, const std::string &);
	~ShaderObject();
	ShaderObject(const ShaderObject &) = delete;
	ShaderObject &operator=(const ShaderObject &) = delete;

	unsigned get_id() const { return id; }
	bool is_compiled() const { return compiled; }

	void source(int, const char **, const int *);
	void source(const char *, int);
	void source(const std::string &);
	void compile();
	int get_param(GLenum p) const { return get_object_param(id, p); }
	std::string get_info_log() const { return get_object_info_log(id); }

private:
	void create(GLenum);
};

} // namespace GL
} // namespace Kov

#endif
