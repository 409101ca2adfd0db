// Drawing-path costs with a real context (run under an X server, for example
// xvfb-run): version checks on texture-unit switches, a two-texture pass,
// immediate text-sized batches, and mesh draws from client memory and from a
// vertex buffer.
#include <chrono>
#include <cstdio>
#include <exception>

#include <GL/gl.h>

#include "kov/gl/extension.h"
#include "kov/gl/immediate.h"
#include "kov/gl/mesh.h"
#include "kov/gl/mesh_builder.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/texture_unit_state.h"
#include "kov/window/app_window.h"
#include "kov/window/opengl_context.h"
#include "kov/window/screen_display.h"

using namespace Kov::GL;

namespace {

// One untimed run and a glFinish come first, so first-use costs stay out of the figure. The
// glFinish after the 10 timed rounds makes the queued GL work count inside the time.
template<typename F>
void measure(const char *what, const char *unit, double count, F &&run)
{
	run();
	glFinish();
	const unsigned rounds = 10;
	auto start = std::chrono::steady_clock::now();
	for(unsigned i = 0; i<rounds; ++i)
		run();
	glFinish();
	double secs = std::chrono::duration<double>(std::chrono::steady_clock::now()-start).count()/rounds;
	std::printf("%-40s %10.3f M%s/s\n", what, count/secs/1e6, unit);
}

} // namespace

int main()
try
{
	// The doubled parentheses keep this a variable definition; without them the line would declare
	// a function.
	Kov::ScreenDisplay display((std::string()));
	Kov::AppWindow window(display, 256, 256, false);
	window.show();
	Kov::OpenGLContext context(window, Kov::OpenGLContextOptions());
	glViewport(0, 0, 256, 256);
	// One unit per pixel over the 256 x 256 viewport, so the quads drawn below are one unit wide
	// each.
	glMatrixMode(GL_PROJECTION);
	glOrtho(0, 256, 0, 256, -1, 1);
	glMatrixMode(GL_MODELVIEW);

	const unsigned checks = 1000000;
	measure("need_gl_version(1, 3)", "check", checks, [&] {
		for(unsigned i = 0; i<checks; ++i)
			need_gl_version(1, 3);
	});
	measure("TextureUnitState::activate, switching", "switch", checks, [&] {
		// i&1 alternates between units 0 and 1, so every call is a switch.
		for(unsigned i = 0; i<checks; ++i)
			TextureUnitState::activate(i&1);
	});
	// Leaves unit 0 active for the pass that follows.
	TextureUnitState::activate(0);

	// As an object's pass with two textures binds them and unbinds them again.
	Texture2D first;
	Texture2D second;
	Texture::unbind();
	const unsigned passes = 100000;
	measure("Two-texture pass, bind and unbind", "pass", passes,
	        [&]
	        {
		        for(unsigned i = 0; i < passes; ++i)
		        {
			        TextureUnitState::activate(0);
			        first.bind();
			        TextureUnitState::activate(1);
			        second.bind();
			        // Unit 1 is activated a second time, as the pass does before unbinding, so the
			        // repeated call is timed too.
			        TextureUnitState::activate(1);
			        Texture::unbind();
			        TextureUnitState::activate(0);
			        Texture::unbind();
		        }
	        });

	// Text-sized batches: twenty quads each, as a line of text draws.
	const unsigned batches = 2000;
	measure("Immediate batches of 20 quads", "batch", batches, [&] {
		// One Immediate serves all 2000 batches; each begin/end pair carries 80 vertices (20 quads
		// of 4).
		Immediate imm(COLOR4UB_TEXCOORD2_VERTEX2);
		for(unsigned b = 0; b<batches; ++b)
		{
			imm.begin(QUADS);
			for(unsigned q = 0; q<20; ++q)
			{
				imm.texcoord(0, 0);
				imm.vertex(q, 0);
				imm.texcoord(1, 0);
				imm.vertex(q+1, 0);
				imm.texcoord(1, 1);
				imm.vertex(q+1, 1);
				imm.texcoord(0, 1);
				imm.vertex(q, 1);
			}
			imm.end();
		}
	});

	Mesh mesh(COLOR4UB_TEXCOORD2_NORMAL3_VERTEX3);
	{
		MeshBuilder bld(mesh);
		bld.begin(TRIANGLES);
		// 30000 vertices in TRIANGLES make 10000 triangles; i%256 and i/256%256 keep each position
		// within 0 to 255.
		for(unsigned i = 0; i<30000; ++i)
			bld.vertex(i%256, i/256%256, 0);
		bld.end();
	}
	const unsigned draws = 200;
	// The same mesh is timed from client memory, then with a vertex buffer. measure's untimed
	// first run takes any one-time cost of the switch out of the figure.
	for(bool vbo: { false, true })
	{
		mesh.use_vertex_buffer(vbo);
		measure(vbo ? "Mesh draw, 10000 triangles, buffer" : "Mesh draw, 10000 triangles, client", "draw", draws, [&] {
			for(unsigned i = 0; i<draws; ++i)
				mesh.draw();
		});
	}
	return 0;
}
catch(const std::exception &e)
{
	// Failures from creating the display, window or context end here with exit status 1.
	std::fprintf(stderr, "%s (needs an X server with GLX)\n", e.what());
	return 1;
}
