#include <gtest/gtest.h>
#include <IL/il.h>

#include "kov/gl/texture_2d.h"
#include "kov/gltk/graphic.h"
#include "kov/gltk/resources.h"
#include "tests/gltk/toolkit_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/test_images.h"

using namespace Kov;
using namespace Kov::GLtk;
using KovTest::load_resources;

namespace {

// A graphic read from resource text, on a texture of the given size.
struct GraphicFixture
{
	Resources res;
	const Graphic *graphic = nullptr;

	GraphicFixture(unsigned tex_w, unsigned tex_h, const std::string &body)
	{
		KovTest::reset_view();
		GL::Texture2D *tex = new GL::Texture2D;
		tex->storage(GL::RGBA, tex_w, tex_h, 0);
		res.add<GL::Texture2D>("tex", tex);
		load_resources(res, "graphic \"g\" { texture \"tex\"; " + body + " };");
		graphic = res.get<Graphic>("g");
	}

	std::vector<Graphic::Quad> quads(unsigned w, unsigned h) const
	{
		const GL::Texture2D *tex = graphic->get_texture();
		return graphic->build_quads(w, h, tex->get_width(), tex->get_height());
	}
};

// The distinct left edges of the cells of the bottom row.
std::vector<float> column_edges(const std::vector<Graphic::Quad> &quads)
{
	std::vector<float> edges;
	for(const Graphic::Quad &q : quads)
		if(q.y0 == quads.front().y0)
			edges.push_back(q.x0);
	return edges;
}

} // namespace

TEST(GraphicTest, WithoutBordersOneQuadOfTheWholeSlice)
{
	GraphicFixture f(32, 16, "slice 8 4 16 8;");
	std::vector<Graphic::Quad> q = f.quads(50, 30);
	ASSERT_EQ(q.size(), 1u);
	EXPECT_EQ(q[0].x0, 0);
	EXPECT_EQ(q[0].y0, 0);
	EXPECT_EQ(q[0].x1, 50);
	EXPECT_EQ(q[0].y1, 30);
	EXPECT_FLOAT_EQ(q[0].s0, 8.0f / 32);
	EXPECT_FLOAT_EQ(q[0].s1, 24.0f / 32);
	EXPECT_FLOAT_EQ(q[0].t0, 4.0f / 16);
	EXPECT_FLOAT_EQ(q[0].t1, 12.0f / 16);
}

TEST(GraphicTest, NineSlice)
{
	GraphicFixture f(16, 16, "border { top 4; right 4; bottom 4; left 4; };");
	std::vector<Graphic::Quad> q = f.quads(100, 20);
	ASSERT_EQ(q.size(), 9u);
	// Rows bottom to top, columns left to right.
	const float xs[] = {0, 4, 96, 100};
	const float ys[] = {0, 4, 16, 20};
	const float st[] = {0, 0.25f, 0.75f, 1};
	for(unsigned i = 0; i < 9; ++i)
	{
		unsigned row = i / 3, col = i % 3;
		SCOPED_TRACE(i);
		EXPECT_EQ(q[i].x0, xs[col]);
		EXPECT_EQ(q[i].x1, xs[col + 1]);
		EXPECT_EQ(q[i].y0, ys[row]);
		EXPECT_EQ(q[i].y1, ys[row + 1]);
		EXPECT_FLOAT_EQ(q[i].s0, st[col]);
		EXPECT_FLOAT_EQ(q[i].s1, st[col + 1]);
		EXPECT_FLOAT_EQ(q[i].t0, st[row]);
		EXPECT_FLOAT_EQ(q[i].t1, st[row + 1]);
	}
}

TEST(GraphicTest, MissingBordersAndShadows)
{
	// No left or bottom border: their cells are gone, not degenerate.
	GraphicFixture f(16, 16, "border { top 4; right 4; };");
	std::vector<Graphic::Quad> q = f.quads(40, 20);
	ASSERT_EQ(q.size(), 4u);
	EXPECT_EQ(q[0].x0, 0);
	EXPECT_EQ(q[0].x1, 36);
	EXPECT_EQ(q[0].y0, 0);
	EXPECT_EQ(q[0].y1, 16);

	// A shadow of 3 on the right ends the right border 3 pixels outside.
	GraphicFixture s(16, 16, "border { right 4; }; shadow { right 3; bottom 2; };");
	q = s.quads(40, 20);
	ASSERT_EQ(q.size(), 2u);
	EXPECT_EQ(q[0].x0, 0);
	EXPECT_EQ(q[0].y0, -2);
	EXPECT_EQ(q[1].x0, 39);
	EXPECT_EQ(q[1].x1, 43);
	EXPECT_EQ(q[1].y1, 20);
}

TEST(GraphicTest, RepeatedMiddle)
{
	struct Case
	{
		unsigned slice_w;
		unsigned width;
		std::vector<float> edges;
	};
	const Case cases[] = {
	    // An 8-texel middle over 20 pixels: two pieces of 10.
	    {16, 28, {0, 4, 14}},
	    // Over 7 pixels: one piece of 7.
	    {16, 15, {0, 4}},
	    // A middle of no texels: one piece.
	    {8, 30, {0, 4}},
	    // Narrower than the borders: one piece of negative extent.
	    {16, 2, {0, 4}},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.width);
		GraphicFixture f(16, 16,
		                 "slice 0 0 " + std::to_string(c.slice_w) +
		                     " 16; repeat true; "
		                     "border { left 4; right 4; bottom 1; };");
		std::vector<Graphic::Quad> q = f.quads(c.width, 4);
		std::vector<float> edges = column_edges(q);
		edges.pop_back();
		EXPECT_EQ(edges, c.edges);
		// Every piece shows the whole middle band.
		for(std::size_t i = 1; i + 1 < column_edges(q).size(); ++i)
		{
			EXPECT_FLOAT_EQ(q[i].s0, 4.0f / 16);
			EXPECT_FLOAT_EQ(q[i].s1, (c.slice_w - 4.0f) / 16);
		}
	}

	// A one-texel middle over a huge width gives a bounded count.
	GraphicFixture f(16, 16, "slice 0 0 9 16; repeat true; border { left 4; right 4; bottom 1; };");
	std::vector<Graphic::Quad> q = f.quads(100000000, 4);
	EXPECT_LE(column_edges(q).size(), 4098u);
	EXPECT_EQ(q.back().x1, 100000000);
}

TEST(GraphicTest, TilingIsBoundedInAll)
{
	// One-texel middles both ways over 100000 by 100000 pixels: per axis
	// within bounds, but not together.  Both axes give up pieces alike and
	// the picture still covers the whole rectangle.
	GraphicFixture f(16, 16, "slice 0 0 9 9; repeat true; border { top 4; right 4; bottom 4; left 4; };");
	std::vector<Graphic::Quad> q = f.quads(100000, 100000);
	std::size_t columns = column_edges(q).size();
	std::size_t rows = q.size() / columns;
	EXPECT_LE((columns - 2) * (rows - 2), 65536u);
	EXPECT_EQ(columns, rows);
	EXPECT_GE(columns, 200u);
	EXPECT_EQ(q.front().x0, 0);
	EXPECT_EQ(q.front().y0, 0);
	EXPECT_EQ(q.back().x1, 100000);
	EXPECT_EQ(q.back().y1, 100000);
}

TEST(GraphicTest, SliceHoldsOnlyAfterTexture)
{
	GraphicFixture after(32, 16, "slice 1 2 3 4;");
	EXPECT_EQ(after.graphic->get_slice().x, 1);
	EXPECT_EQ(after.graphic->get_slice().w, 3u);

	Resources res;
	res.add<GL::Texture2D>("tex", new GL::Texture2D);
	res.get<GL::Texture2D>("tex")->storage(GL::RGBA, 32, 16, 0);
	load_resources(res, "graphic \"g\" { slice 1 2 3 4; texture \"tex\"; };");
	const Geometry &s = res.get<Graphic>("g")->get_slice();
	EXPECT_EQ(s.x, 0);
	EXPECT_EQ(s.y, 0);
	EXPECT_EQ(s.w, 32u);
	EXPECT_EQ(s.h, 16u);
}

TEST(GraphicTest, WithoutTextureDrawsNothing)
{
	KovTest::reset_view();
	Resources res;
	load_resources(res, "graphic \"g\" { border { left 2; }; };");
	res.get<Graphic>("g")->render(64, 64);
	EXPECT_EQ(KovTest::read_pixel(32, 32), KovTest::black);
}

TEST(GraphicTest, UndeclaredTextureComesFromTheSearchFolder)
{
	KovTest::reset_view();
	std::vector<unsigned char> pixels(4 * 2 * 3, 200);
	std::string path = KovTest::write_image("plain.png", 4, 2, IL_RGBA, pixels);
	Resources res;
	res.set_path(path.substr(0, path.rfind('/')));
	load_resources(res, "graphic \"a\" { texture \"plain.png\"; }; graphic \"b\" { texture \"plain.png\"; };");
	const GL::Texture2D *tex = res.get<Graphic>("a")->get_texture();
	EXPECT_EQ(tex, res.get<Graphic>("b")->get_texture());
	EXPECT_EQ(tex, res.get<GL::Texture2D>("plain.png"));
	EXPECT_EQ(res.get<Graphic>("a")->get_slice().w, 4u);
	tex->bind();
	GLint filter = 0;
	glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
	EXPECT_EQ(filter, GL_LINEAR);
	GL::Texture::unbind();

	// Without a search folder of its own, the current folder.
	Resources fresh;
	EXPECT_EQ(fresh.get_path().str(), ".");
}

TEST(GraphicTest, DrawsTheSliceOnScreen)
{
	GraphicFixture f(2, 1, "");
	GL::Texture2D *tex = f.res.get<GL::Texture2D>("tex");
	tex->raw_image(std::string("\xff\x00\x00\xff\x00\x00\xff\xff", 8));
	tex->parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	tex->parameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	f.graphic->render(40, 20);
	GL::Texture::unbind();
	EXPECT_EQ(KovTest::read_pixel(5, 5), (KovTest::Pixel{255, 0, 0, 255}));
	EXPECT_EQ(KovTest::read_pixel(35, 15), (KovTest::Pixel{0, 0, 255, 255}));
	EXPECT_EQ(KovTest::read_pixel(45, 5), KovTest::black);
	EXPECT_EQ(KovTest::read_pixel(5, 25), KovTest::black);
}
