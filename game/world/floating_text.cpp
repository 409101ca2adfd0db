/*
 * A text mesh is built once from the font's glyphs in one colour, and the object joins the world's
 * objects and scene on construction and leaves both on destruction. Each tick lifts it along z
 * until it is marked dead, and render centres it on its position, tilted by the camera, with
 * lighting and depth test off.
 */
#include "game/world/floating_text.h"

#include <GL/gl.h>

#include "game/world/world.h"
#include "kov/codecs/utf8.h"
#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gl/mesh_builder.h"
#include "kov/gl/state.h"
#include "kov/gl/texture_2d.h"

FloatingText::FloatingText(World &w, const Kov::GL::Font &font, const std::string &text, const Color &color):
	Object(w),
	mesh(Kov::GL::COLOR4UB_TEXCOORD2_VERTEX2),
	texture(font.get_texture()),
	position(0, 0, 0)
{
	Kov::Codecs::Utf8::Decoder dec;
	width = font.get_string_width(text, dec);

	{
		Kov::GL::MeshBuilder bld(mesh);
		bld.color(color[0], color[1], color[2], color[3]);
		font.build_string(text, dec, bld);
	}

	// Registered only after the font calls that may throw, so a failed construction leaves no
	// pointer to it in the world or the scene.
	world.add_object(this);
	world.get_scene().add(*this);
}

FloatingText::~FloatingText()
{
	world.remove_object(this);
	world.get_scene().remove(*this);
}

void FloatingText::tick(const Kov::Time::TimeDelta &dt)
{
	// The step's seconds are added to the height: a 16 ms tick adds 0.016.
	position.z += dt/Kov::Time::sec;
	if(position.z>3.0)
		set_dead();
}

bool FloatingText::has_pass(const Kov::GL::PassTag &tag) const
{
	return tag==Kov::GL::PassTag() || tag==Kov::GL::PassTag("noshader") || tag==Kov::GL::PassTag("glow");
}

void FloatingText::render(const Kov::GL::PassTag &) const
{
	Kov::GL::push_matrix();
	texture.bind();
	Kov::GL::disable(GL_LIGHTING);
	Kov::GL::disable(GL_DEPTH_TEST);
	// Shifting by half the width centres the text on position.x: a width of 2.4 starts it 1.2 to
	// the left.
	Kov::GL::translate(position.x-width*0.5, position.y, position.z);
	world.get_camera().apply_tilt();
	mesh.draw();
	Kov::GL::Texture::unbind();
	Kov::GL::enable(GL_LIGHTING);
	Kov::GL::enable(GL_DEPTH_TEST);
	Kov::GL::pop_matrix();
}
