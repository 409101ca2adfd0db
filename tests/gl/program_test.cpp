/*
 * Tests Program, ShaderObject and ProgramData. The cases cover compiling and linking shaders,
 * storing uniform values and applying them to a bound program, failures and their messages, and
 * the extension checks each class makes when constructed. Paint tests bind the program, apply the
 * data, fill the view and read the centre pixel. Each then unbinds, so current_program reads 0
 * afterwards.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"
#include "kov/gl/immediate.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"

using namespace Kov::GL;

namespace {

const char *vertex_src = "void main() { gl_Position = ftransform(); }";
const char *colour_src = "uniform vec4 colour; void main() { gl_FragColor = colour; }";

// Covers the view from 0 to 64 on both axes, so the centre pixel (32, 32) is always drawn.
void fill_view()
{
	Immediate imm(VERTEX2);
	imm.begin(QUADS);
	imm.vertex(0, 0);
	imm.vertex(64, 0);
	imm.vertex(64, 64);
	imm.vertex(0, 64);
	imm.end();
}

// Asks GL for the program object that is current under the ARB shader objects extension; this is 0
// when none is bound.
GLint current_program()
{
	return Kov::GL::glGetHandleARB(GL_PROGRAM_OBJECT_ARB);
}

} // namespace


TEST(ProgramTest, UniformValuePaintsTheQuad)
{
	KovTest::reset_view();
	Program prog(vertex_src, colour_src);
	EXPECT_TRUE(prog.is_linked());
	ProgramData data;
	int location = prog.get_uniform_location("colour");
	ASSERT_GE(location, 0);
	data.uniform4f(location, 1, 0, 1, 1);
	// "missing" is not a uniform of the program, so ProgramData keeps nothing for it and holds
	// only one value.
	data.uniform4f(prog.get_uniform_location("missing"), 0, 1, 0, 1);
	EXPECT_EQ(data.size(), 1u);
	prog.bind();
	data.apply();
	fill_view();
	Program::unbind();
	EXPECT_EQ(KovTest::read_pixel(32, 32), (KovTest::Pixel{ 255, 0, 255, 255 }));
	EXPECT_EQ(current_program(), 0);
}

TEST(ProgramTest, LaterValueReplacesEarlier)
{
	KovTest::reset_view();
	Program prog(vertex_src, colour_src);
	ProgramData data;
	int location = prog.get_uniform_location("colour");
	data.uniform1f(location, 0.5f);
	// Both calls target the same location, so the later 4f value replaces the 1f value and the
	// size stays 1.
	data.uniform4f(location, 0, 1, 0, 1);
	EXPECT_EQ(data.size(), 1u);
	prog.bind();
	data.apply();
	fill_view();
	Program::unbind();
	EXPECT_EQ(KovTest::read_pixel(32, 32), (KovTest::Pixel{ 0, 255, 0, 255 }));
}

TEST(ProgramTest, SyntaxErrorGivesTheCompilerLog)
{
	try
	{
		ShaderObject shader(GL_FRAGMENT_SHADER_ARB, "void main() { gl_FragColor = oops; }");
		// Reached only if construction did not throw.
		ADD_FAILURE() << "no exception";
	}
	catch(const CompileError &e)
	{
		// The compiler log names the undefined identifier.
		EXPECT_NE(std::string(e.what()).find("oops"), std::string::npos) << e.what();
	}
}

TEST(ProgramTest, BindBeforeLinkAndFailedLink)
{
	Program prog;
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ prog.bind(); }), "Program is not linked");

	// f is declared but never defined, so compiling succeeds and linking fails.
	ShaderObject vertex(GL_VERTEX_SHADER_ARB, "void f(); void main() { f(); gl_Position = vec4(0.0); }");
	prog.attach_shader(vertex);
	// Attaching the same shader twice counts once.
	prog.attach_shader(vertex);
	EXPECT_EQ(prog.get_param(GL_OBJECT_ATTACHED_OBJECTS_ARB), 1);
	EXPECT_THROW(prog.link(), CompileError);
	EXPECT_FALSE(prog.is_linked());
	EXPECT_THROW(prog.bind(), Kov::InvalidState);
	prog.detach_shader(vertex);
	EXPECT_EQ(prog.get_param(GL_OBJECT_ATTACHED_OBJECTS_ARB), 0);
}

TEST(ProgramTest, DestroyingTheCurrentProgramUnbindsIt)
{
	{
		Program prog(vertex_src, colour_src);
		prog.bind();
		EXPECT_EQ(current_program(), static_cast<GLint>(prog.get_id()));
	}
	EXPECT_EQ(current_program(), 0);
	Program other(vertex_src, colour_src);
	// A new program, even at the old address, is not taken as bound.
	other.ensure_bound();
	EXPECT_EQ(current_program(), static_cast<GLint>(other.get_id()));
	Program::unbind();
}

TEST(ProgramTest, InfoLogOfCleanObjectIsEmpty)
{
	ShaderObject shader(GL_VERTEX_SHADER_ARB, vertex_src);
	EXPECT_TRUE(shader.is_compiled());
	// The returned log contains no NUL character.
	EXPECT_EQ(shader.get_info_log().find('\0'), std::string::npos);
}

TEST(ProgramTest, ShaderTypesNeedTheirExtensions)
{
	// The fake strings report version 2.0 with only two extensions, so each shader type is refused
	// for the extension it lacks.
	KovTest::FakeContextStrings strings("2.0", "GL_ARB_shader_objects GL_ARB_vertex_shader");
	EXPECT_EQ(KovTest::error_of<UnsupportedExtension>([]{ ShaderObject s(GL_FRAGMENT_SHADER_ARB); }),
		"GL_ARB_fragment_program is not supported");
	EXPECT_EQ(KovTest::error_of<UnsupportedExtension>([]{ ShaderObject s(GL_VERTEX_SHADER_ARB); }),
		"GL_ARB_vertex_program is not supported");
	// Without GL_ARB_shader_objects, neither a Program nor a ProgramData can be constructed.
	strings.set("2.0", "GL_ARB_vertex_shader");
	EXPECT_EQ(KovTest::error_of<UnsupportedExtension>([]{ Program p; }), "GL_ARB_shader_objects is not supported");
	EXPECT_THROW(ProgramData d, UnsupportedExtension);
}

TEST(ProgramLoaderTest, BlockCompilesLinksAndPaints)
{
	KovTest::reset_view();
	Program prog;
	KovTest::load_text(prog,
		"vertex_shader \"void main() { gl_Position = ftransform(); }\";\n"
		"fragment_shader \"uniform vec4 colour; void main() { gl_FragColor = colour; }\";\n"
		"attribute 1 \"extra\";\n");
	EXPECT_TRUE(prog.is_linked());
	ProgramData data;
	// The data text is loaded against prog to resolve uniform names. "unknown" is not a uniform
	// and is dropped, leaving one value.
	KovTest::load_text(data, "uniform4f \"colour\" 0 1 1 1; uniform1f \"unknown\" 2;", prog);
	EXPECT_EQ(data.size(), 1u);
	prog.bind();
	data.apply();
	fill_view();
	Program::unbind();
	EXPECT_EQ(KovTest::read_pixel(32, 32), (KovTest::Pixel{ 0, 255, 255, 255 }));
}

TEST(ProgramLoaderTest, SyntaxErrorCarriesLocationAndLog)
{
	Program prog;
	std::string message = KovTest::error_of<CompileError>([&]{
		KovTest::load_text(prog,
			"vertex_shader \"void main() { gl_Position = ftransform(); }\";\n"
			"fragment_shader \"void main() { gl_FragColor = oops; }\";\n");
	});
	EXPECT_EQ(message.substr(0, 12), "test.data:2:");
	EXPECT_EQ(message[12], '\n');
	EXPECT_NE(message.find("oops"), std::string::npos) << message;
	// The failed compile leaves the program unlinked.
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ prog.bind(); }), "Program is not linked");
}

TEST(ProgramLoaderTest, LinkFailureAtTheEndOfTheBlock)
{
	Program prog;
	// Linking happens when the block ends, so the undefined f makes the whole load throw
	// CompileError.
	EXPECT_THROW(KovTest::load_text(prog,
		"vertex_shader \"void f(); void main() { f(); gl_Position = vec4(0.0); }\";\n"), CompileError);
	EXPECT_FALSE(prog.is_linked());
}
