#include "kov/gltk/graphic.h"

#include <algorithm>
#include <cmath>

#include "kov/gl/immediate.h"
#include "kov/gl/texture_2d.h"
#include "kov/gltk/resources.h"

namespace Kov {
namespace GLtk {

namespace {

// Far more pieces than any screen is wide; keeps a tiny middle band from
// turning a huge extent into an endless loop.
const int max_pieces = 4096;
// Both axes together: a graphic tiled over a huge panel would otherwise
// build millions of cells every frame.
const long long max_total_pieces = 1 << 16;

// How many pieces the middle band of one axis is tiled in.
int piece_count(float start, float end, unsigned low, unsigned high, unsigned slice_size, bool repeat)
{
	if(!repeat)
		return 1;
	float middle = static_cast<float>(slice_size - low - high);
	float extent = end - start - low - high;
	float quotient = extent / middle;
	// A zero middle gives an infinite or undefined quotient; a negative
	// extent a negative one: either way one piece.
	if(!(middle > 0))
		return 1;
	if(quotient >= max_pieces)
		return max_pieces;
	if(quotient >= 1)
		return static_cast<int>(quotient);
	return 1;
}

// Cell edges along one axis, the middle band in count pieces.
std::vector<float> positions(float start, float end, unsigned low, unsigned high, int count)
{
	std::vector<float> result;
	result.push_back(start);
	result.push_back(start + low);
	float piece = (end - start - low - high) / count;
	for(int i = 1; i < count; ++i)
		result.push_back(start + low + i * piece);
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
	float x0 = -static_cast<float>(shadow.left), x1 = static_cast<float>(w) + shadow.right;
	float y0 = -static_cast<float>(shadow.bottom), y1 = static_cast<float>(h) + shadow.top;
	int nx = piece_count(x0, x1, border.left, border.right, slice.w, repeat);
	int ny = piece_count(y0, y1, border.bottom, border.top, slice.h, repeat);
	// Over the total, both axes give up pieces in proportion (each piece
	// then stretches further), so that the tiling stays even.
	if(static_cast<long long>(nx) * ny > max_total_pieces)
	{
		double f = std::sqrt(static_cast<double>(max_total_pieces) / (static_cast<double>(nx) * ny));
		nx = std::max(1, static_cast<int>(nx * f));
		ny = std::max(1, static_cast<int>(ny * f));
		// Rounding of f may leave the product a little over.
		while(static_cast<long long>(nx) * ny > max_total_pieces)
		{
			if(nx > ny)
				--nx;
			else
				--ny;
		}
	}
	std::vector<float> xs = positions(x0, x1, border.left, border.right, nx);
	std::vector<float> ys = positions(y0, y1, border.bottom, border.top, ny);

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
