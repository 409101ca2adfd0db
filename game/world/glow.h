// The glowing parts of the scene, drawn at half the window's size, blurred
// by the "glow" program in four passes and added over the finished frame.
#ifndef GAME_WORLD_GLOW_H_
#define GAME_WORLD_GLOW_H_

#include <memory>

#include "kov/gl/framebuffer_object.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"
#include "kov/gl/scene.h"
#include "kov/gl/texture_2d.h"

class WorldHost;

class Glow
{
private:
	unsigned width;
	unsigned height;
	std::unique_ptr<Kov::GL::FramebufferObject> framebuffer;
	std::unique_ptr<Kov::GL::RenderbufferObject> depth_buffer;
	// Ping-pong targets of the blur; a ends up holding the glow.
	std::unique_ptr<Kov::GL::Texture2D> texture_a;
	std::unique_ptr<Kov::GL::Texture2D> texture_b;
	const Kov::GL::Program &program;
	// Uniform values for sampling a (blurring along x) and b (along y).
	std::unique_ptr<Kov::GL::ProgramData> shader_data_a;
	std::unique_ptr<Kov::GL::ProgramData> shader_data_b;

public:
	// Half the host's window on each side.  Needs the framebuffer extension.
	Glow(WorldHost &, const Kov::GL::Program &);

	Kov::GL::FramebufferObject &get_framebuffer() { return *framebuffer; }

	/* The game's "glow" program, or null when the resources hold no program
	under that name or hold an empty entry (no shader support): then there is
	no glow. */
	static const Kov::GL::Program *find_program(WorldHost &);

	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	const Kov::GL::ProgramData &get_shader_data_a() const { return *shader_data_a; }
	const Kov::GL::ProgramData &get_shader_data_b() const { return *shader_data_b; }

	// Draws the "glow" pass and blurs it; leaves the viewport at half size.
	void prepare(const Kov::GL::Scene &);
	// Adds the glow over the frame.
	void render() const;

private:
	std::unique_ptr<Kov::GL::Texture2D> make_target() const;
	std::unique_ptr<Kov::GL::ProgramData> make_shader_data(float dx, float dy) const;
};

#endif
