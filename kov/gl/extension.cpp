/*
 * Answers whether the current OpenGL context offers an extension or version, and loads the
 * matching entry points from entry_points.h when it does. Text comes from glGetString unless
 * set_context_string_source installs another source, which also clears the caches. The extension
 * set is read once and kept; the version is cached against the current RenderContext's serial and
 * read again when that serial changes.
 */
#include "kov/gl/extension.h"

#include <set>
#include <vector>

#include "kov/core/render_context.h"
#include "kov/gl/entry_points.h"
#include "kov/strings/format.h"
#include "kov/strings/lexical_cast.h"

namespace Kov {
namespace GL {

namespace {

// When set, replaces glGetString for both GL_EXTENSIONS and GL_VERSION.
ContextStringSource string_source = nullptr;

const char *get_context_string(GLenum name)
{
	const GLubyte *str = (string_source ? string_source(name) : glGetString(name));
	return reinterpret_cast<const char *>(str);
}

std::set<std::string> &get_extension_set()
{
	static std::set<std::string> extensions;
	return extensions;
}

bool extension_list_read = false;

// Pieces of text between separator characters, empty ones dropped.
std::vector<std::string> split_text(const std::string &text, const char *seps)
{
	std::vector<std::string> pieces;
	std::string::size_type start = 0;
	// "GL_A  GL_B\n" gives GL_A and GL_B; when no separator follows the last piece, end is npos,
	// substr takes the rest and the loop stops.
	while((start = text.find_first_not_of(seps, start))!=std::string::npos)
	{
		std::string::size_type end = text.find_first_of(seps, start);
		pieces.push_back(text.substr(start, end-start));
		start = end;
	}
	return pieces;
}

// The version is read once per context record; a check on the drawing path
// then costs a comparison of serials.  0 is no record's.
Version version = { 0, 0 };
std::uint64_t version_serial = 0;

void read_extension_list()
{
	std::set<std::string> &extensions = get_extension_set();
	if(const char *list = get_context_string(GL_EXTENSIONS))
		for(const std::string &name: split_text(list, " \t\r\n"))
			extensions.insert(name);

	if(extensions.count("GL_ARB_shader_objects"))
		init_arb_shader_objects();
	if(extensions.count("GL_ARB_vertex_shader"))
		init_arb_vertex_shader();
	if(extensions.count("GL_EXT_framebuffer_object"))
		init_ext_framebuffer_object();
	if(extensions.count("GL_ARB_vertex_buffer_object"))
		init_arb_vertex_buffer_object();

	// Set even when no list came back, so the set stays as read until set_context_string_source
	// clears it.
	extension_list_read = true;
}

Version parse_version(const char *text)
{
	// Without a context there is no version text: report 0.0 so that every
	// demand fails cleanly.
	Version result = { 0, 0 };
	if(!text)
		return result;

	std::string str(text);
	// Only the text before the first space is split: "2.1.0 vendor text" gives pieces 2, 1 and 0
	// and version 2.1, the third piece being ignored.
	std::vector<std::string> pieces = split_text(str.substr(0, str.find(' ')), ".");

	if(pieces.size()>=1)
		result.major = lexical_cast<unsigned>(pieces[0]);
	if(pieces.size()>=2)
		result.minor = lexical_cast<unsigned>(pieces[1]);
	return result;
}

} // namespace


bool has_extension(const std::string &name)
{
	if(!extension_list_read)
		read_extension_list();
	return get_extension_set().count(name);
}

void need_extension(const std::string &name)
{
	if(!has_extension(name))
		throw UnsupportedExtension(name+" is not supported");
}

const Version &query_gl_version()
{
	std::uint64_t serial = RenderContext::current().get_serial();
	if(serial==version_serial)
		return version;

	const char *text = get_context_string(GL_VERSION);
	version = parse_version(text);
	// Without text there may be no context yet: one made current later must be read.
	version_serial = (text ? serial : 0);

	// Major and minor are packed into one number: 1.2 is 0x102 and 2.0 is 0x200. Above 0x101 the
	// 1.2 entry points load, and every version past 1.2 also loads the 1.3 ones.
	unsigned v = version.major*0x100+version.minor;
	if(v>0x101)
	{
		init_version_1_2();
		if(v!=0x102)
			init_version_1_3();
	}

	return version;
}

bool has_gl_version(unsigned major, unsigned minor)
{
	const Version &v = query_gl_version();
	// 2.0 meets a demand for 1.3 on its major alone; 1.5 fails a demand for 2.0.
	return v.major>major || (v.major==major && v.minor>=minor);
}

void need_gl_version(unsigned major, unsigned minor)
{
	if(has_gl_version(major, minor))
		return;
	throw UnsupportedExtension((FormatString("OpenGL %d.%d") % major % minor).str()+" is not supported");
}

void set_context_string_source(ContextStringSource source)
{
	string_source = source;
	get_extension_set().clear();
	extension_list_read = false;
	version_serial = 0;
}


// #name turns each list entry's function name into the string that lookup_gl_function searches
// for.
#define KOV_GL_LOAD_ENTRY_POINT(name, type) name = reinterpret_cast<type>(lookup_gl_function(#name));

void init_version_1_2()
{
	KOV_GL_VERSION_1_2_FUNCTIONS(KOV_GL_LOAD_ENTRY_POINT)
}

void init_version_1_3()
{
	KOV_GL_VERSION_1_3_FUNCTIONS(KOV_GL_LOAD_ENTRY_POINT)
}

void init_arb_shader_objects()
{
	KOV_GL_ARB_SHADER_OBJECTS_FUNCTIONS(KOV_GL_LOAD_ENTRY_POINT)
}

void init_arb_vertex_shader()
{
	KOV_GL_ARB_VERTEX_SHADER_FUNCTIONS(KOV_GL_LOAD_ENTRY_POINT)
}

void init_ext_framebuffer_object()
{
	KOV_GL_EXT_FRAMEBUFFER_OBJECT_FUNCTIONS(KOV_GL_LOAD_ENTRY_POINT)
}

void init_arb_vertex_buffer_object()
{
	KOV_GL_ARB_VERTEX_BUFFER_OBJECT_FUNCTIONS(KOV_GL_LOAD_ENTRY_POINT)
}

#undef KOV_GL_LOAD_ENTRY_POINT

} // namespace GL
} // namespace Kov
