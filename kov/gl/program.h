// A linked shader program of the ARB shader-object extensions, and the record
// of which program is current.
#ifndef KOV_GL_PROGRAM_H_
#define KOV_GL_PROGRAM_H_

#include <list>
#include <string>

#include <GL/gl.h>

#include "kov/datafile/loader.h"
#include "kov/gl/shader_object.h"

namespace Kov {
namespace GL {

class Program
{
public:
	// Shaders compile as their statements load; the block's end links.
	class Loader: public DataFile::Loader
	{
	private:
		Program &program;

	public:
		explicit Loader(Program &);

		void finish() override { program.link(); }

	private:
		void vertex_shader(const std::string &s) { attach_new(GL_VERTEX_SHADER_ARB, s); }
		void fragment_shader(const std::string &s) { attach_new(GL_FRAGMENT_SHADER_ARB, s); }
		void attribute(unsigned i, const std::string &n) { program.bind_attribute(i, n); }
		void attach_new(GLenum, const std::string &);
	};

private:
	unsigned id;
	std::list<ShaderObject *> shaders;
	bool del_shaders;
	bool linked;

	static const Program *current;

public:
	// Both need GL_ARB_shader_objects and GL_ARB_vertex_shader.
	Program();
	// Owns the two shaders it compiles and links at once.
	Program(const std::string &vertex_src, const std::string &fragment_src);
	virtual ~Program();
	Program(const Program &) = delete;
	Program &operator=(const Program &) = delete;

	unsigned get_id() const { return id; }
	bool is_linked() const { return linked; }

	// With true, the attached shader objects are deleted with the program.
	void set_del_shaders(bool d) { del_shaders = d; }
	void attach_shader(ShaderObject &);
	void detach_shader(ShaderObject &);
	// Takes effect at the next link.
	void bind_attribute(unsigned, const std::string &);
	void link();

	int get_param(GLenum p) const { return get_object_param(id, p); }
	std::string get_info_log() const { return get_object_info_log(id); }
	// -1 for a name that is not an active uniform.
	int get_uniform_location(const std::string &) const;

	void bind() const;
	void ensure_bound() const;
	static void unbind();

private:
	void create();
};

} // namespace GL
} // namespace Kov

#endif
