#include "kov/gltk/graphic.h"

#include "kov/gl/immediate.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/resources.h"

namespace Kov {
namespace GLtk {

namespace {

// Far more pieces than any screen is wide; keeps a tiny middle band from
// turning a huge extent into an endless loop.
const int max_pieces = 4096;

// Cell edges along one axis.
std::vector<float> positions(float start, float end, unsigned low, unsigned high, unsigned slice_size, bool repeat)
{
	std::vector<float> result;
	result.push_back(start);
	result.push_back(start + low);
	if(repeat)
	{
		float middle = static_cast<float>(slice_size - low - high);
		float extent = end - start - low - high;
		float quotient = extent / middle;
		// A zero middle gives an infinite or undefined quotient; a negative
		// extent a negative one: either way one piece.
		int count = 1;
		if(!(middle > 0))
			count = 1;
		else if(quotient >= max_pieces)
			count = max_pieces;
		else if(quotient >= 1)
			count = static_cast<int>(quotient);
		float piece = extent / count;
		for(int i = 1; i < count; ++i)
			result.push_back(start + low + i * piece);
	}
	result.push_back(end - high);
	result.push_back(end);
	return result;
}

} // namespace

Graphic::Graphic():
	texture(nullptr),
	repeat(false)
{ }

std::vector<Graphic::Quad> Graphic::build_quads(unsigned w, unsigned h, unsigned tex_w, unsigned tex_h) const
{
	std::vector<float> xs = positions(-static_cast<float>(shadow.left), static_cast<float>(w) + shadow.right,
	                                  border.left, border.right, slice.w, repeat);
	std::vector<float> ys = positions(-static_cast<float>(shadow.bottom), static_cast<float>(h) + shadow.top,
	                                  border.bottom, border.top, slice.h, repeat);

	float tw = static_cast<float>(tex_w);
	float th = static_cast<float>(tex_h);
	const float s[4] = {slice.x / tw, (slice.x + static_cast<float>(border.left)) / tw,
	                    (slice.x + static_cast<float>(slice.w) - border.right) / tw,
	                    (slice.x + static_cast<float>(slice.w)) / tw};
	const float t[4] = {slice.y / th, (slice.y + static_cast<float>(border.bottom)) / th,
	                    (slice.y + static_cast<float>(slice.h) - border.top) / th,
	                    (slice.y + static_cast<float>(slice.h)) / th};

	std::vector<Quad> quads;
	std::size_t rows = ys.size() - 1;
	std::size_t columns = xs.size() - 1;
	for(std::size_t i = 0; i < rows; ++i)
	{
		if((i == 0 && !border.bottom) || (i + 1 == rows && !border.top))
			continue;
		std::size_t tb = (i == 0 ? 0 : i + 1 == rows ? 2 : 1);
		for(std::size_t k = 0; k < columns; ++k)
		{
			if((k == 0 && !border.left) || (k + 1 == columns && !border.right))
				continue;
			std::size_t sb = (k == 0 ? 0 : k + 1 == columns ? 2 : 1);
			quads.push_back(Quad{xs[k], ys[i], xs[k + 1], ys[i + 1], s[sb], t[tb], s[sb + 1], t[tb + 1]});
		}
	}
	return quads;
}

void Graphic::render(unsigned w, unsigned h) const
{
	if(!texture)
		return;

	std::vector<Quad> quads = build_quads(w, h, texture->get_width(), texture->get_height());
	texture->bind();
	GL::Immediate imm(GL::COLOR4UB_TEXCOORD2_VERTEX2);
	imm.color(1.0f, 1.0f, 1.0f, 1.0f);
	imm.begin(GL::QUADS);
	for(const Quad &q : quads)
	{
		imm.texcoord(q.s0, q.t0);
		imm.vertex(q.x0, q.y0);
		imm.texcoord(q.s1, q.t0);
		imm.vertex(q.x1, q.y0);
		imm.texcoord(q.s1, q.t1);
		imm.vertex(q.x1, q.y1);
		imm.texcoord(q.s0, q.t1);
		imm.vertex(q.x0, q.y1);
	}
	imm.end();
}

Graphic::Loader::Loader(Graphic &g, Resources &r):
	graphic(g),
	resources(r)
{
	add("texture", &Loader::texture);
	add("slice", &Loader::slice);
	add("border", &Loader::border);
	add("repeat", &Graphic::repeat);
	add("shadow", &Loader::shadow);
}

void Graphic::Loader::texture(const std::string &name)
{
	GL::Texture2D *tex = resources.get<GL::Texture2D>(name);
	graphic.texture = tex;
	graphic.slice = Geometry(0, 0, tex->get_width(), tex->get_height());
}

void Graphic::Loader::slice(unsigned x, unsigned y, unsigned w, unsigned h)
{
	graphic.slice = Geometry(x, y, w, h);
}

void Graphic::Loader::border()
{
	Sides::Loader ldr(graphic.border);
	load_sub(ldr);
}

void Graphic::Loader::shadow()
{
	Sides::Loader ldr(graphic.shadow);
	load_sub(ldr);
}

} // namespace GLtk
} // namespace Kov
