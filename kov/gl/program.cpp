/*
 * Wraps an ARB program object: each shader is attached once, compiled if needed at link, and the
 * program binds only when linked. A static pointer records the program last bound through this
 * class, so ensure_bound and unbind skip redundant calls and a destroyed program is unbound first.
 * Shaders are deleted with the program when del_shaders is set, as the loader and the two-source
 * constructor do.
 */
#include "kov/gl/program.h"

#include <algorithm>
#include <memory>

#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

namespace Kov {
namespace GL {

const Program *Program::current = nullptr;

Program::Loader::Loader(Program &p):
	program(p)
{
	// Shaders made by the loader have no other owner, so the program deletes them.
	program.set_del_shaders(true);
	add("vertex_shader", &Loader::vertex_shader);
	add("fragment_shader", &Loader::fragment_shader);
	add("attribute", &Loader::attribute);
}

void Program::Loader::attach_new(GLenum type, const std::string &src)
{
	// The unique_ptr frees the shader if attaching throws; once it is in the list the program owns
	// it.
	std::unique_ptr<ShaderObject> shader(new ShaderObject(type, src));
	program.attach_shader(*shader);
	shader.release();
}


Program::Program():
	id(0),
	del_shaders(false),
	linked(false)
{
	create();
}

Program::Program(const std::string &vertex_src, const std::string &fragment_src):
	id(0),
	del_shaders(true),
	linked(false)
{
	create();
	try
	{
		attach_shader(*new ShaderObject(GL_VERTEX_SHADER_ARB, vertex_src));
		attach_shader(*new ShaderObject(GL_FRAGMENT_SHADER_ARB, fragment_src));
		link();
	}
	catch(...)
	{
		// Shaders attached before the failure are freed here, since the destructor does not run.
		for(ShaderObject *s: shaders)
			delete s;
		glDeleteObjectARB(id);
		throw;
	}
}

Program::~Program()
{
	// OpenGL keeps a deleted program in use until another is bound.
	if(current==this)
		unbind();
	if(del_shaders)
		for(ShaderObject *s: shaders)
			delete s;
	glDeleteObjectARB(id);
}

void Program::create()
{
	need_extension("GL_ARB_shader_objects");
	need_extension("GL_ARB_vertex_shader");
	id = glCreateProgramObjectARB();
}

void Program::attach_shader(ShaderObject &shader)
{
	// Attaching the same shader twice is ignored, so it is never deleted twice.
	if(std::find(shaders.begin(), shaders.end(), &shader)!=shaders.end())
		return;
	glAttachObjectARB(id, shader.get_id());
	shaders.push_back(&shader);
}

void Program::detach_shader(ShaderObject &shader)
{
	auto i = std::find(shaders.begin(), shaders.end(), &shader);
	if(i==shaders.end())
		return;
	shaders.erase(i);
	glDetachObjectARB(id, shader.get_id());
}

void Program::bind_attribute(unsigned index, const std::string &name)
{
	glBindAttribLocationARB(id, index, name.c_str());
}

void Program::link()
{
	for(ShaderObject *s: shaders)
		if(!s->is_compiled())
			s->compile();

	glLinkProgramARB(id);
	linked = get_param(GL_OBJECT_LINK_STATUS_ARB);
	if(!linked)
		throw CompileError(get_info_log());
}

int Program::get_uniform_location(const std::string &name) const
{
	return glGetUniformLocationARB(id, name.c_str());
}

void Program::bind() const
{
	if(!linked)
		throw InvalidState("Program is not linked");
	glUseProgramObjectARB(id);
	current = this;
}

void Program::ensure_bound() const
{
	if(current!=this)
		bind();
}

void Program::unbind()
{
	if(!current)
		return;
	glUseProgramObjectARB(0);
	current = nullptr;
}

} // namespace GL
} // namespace Kov
