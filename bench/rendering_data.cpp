// The parts of drawing that run without OpenGL: building vertices, measuring
// text, hashing pass names and walking a scene.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kov/codecs/utf8.h"
#include "kov/gl/font.h"
#include "kov/gl/renderable.h"
#include "kov/gl/scene.h"
#include "kov/gl/vertex_array.h"

using namespace Kov::GL;

namespace {

// Each call runs the work 20 times with no untimed first run, so one-time costs fall into the
// average. The printed rate is count over the mean seconds per run, in millions: 1000000 vertices
// in 0.05 s gives 20.0 Mvertex/s.
template<typename F>
void measure(const char *what, const char *unit, double count, F &&run)
{
	const unsigned rounds = 20;
	auto start = std::chrono::steady_clock::now();
	for(unsigned i = 0; i<rounds; ++i)
		run();
	double secs = std::chrono::duration<double>(std::chrono::steady_clock::now()-start).count()/rounds;
	std::printf("%-36s %10.1f M%s/s\n", what, count/secs/1e6, unit);
}

// Its render does nothing and its order is fixed, so the scene walk times only the scene's own
// dispatch. has_pass is true for every tag whose id is not 1.
class Member final: public Renderable
{
public:
	int order;
	explicit Member(int o): order(o) { }
	int get_order() const override { return order; }
	bool has_pass(const PassTag &t) const override { return t.get_id()!=1; }
	void render(const PassTag &) const override { }
};

} // namespace

int main()
{
	// Each result is stored here so the compiler cannot drop the timed loops as having no effect.
	volatile unsigned sink = 0;

	const unsigned vertices = 1000000;
	measure("vertices COLOR4UB_TEXCOORD2_NORMAL3_V3", "vertex", vertices, [&] {
		// A new array in each round, so every round builds its million vertices from empty.
		VertexArray array(COLOR4UB_TEXCOORD2_NORMAL3_VERTEX3);
		array.reserve(vertices);
		std::shared_ptr<VertexArrayBuilder> b = array.modify();
		for(unsigned i = 0; i<vertices; ++i)
		{
			b->color(0.5f, 0.25f, 1.0f);
			b->texcoord(i*0.001f, 0.5f);
			b->vertex(i, 1, 2);
		}
		sink = array.size();
	});

	Font font;
	for(unsigned c = 32; c<128; ++c)
		font.add_glyph(c, 0, 0, 1, 1, 1, 1, 0, 0, 0.5f+c%7*0.1f);
	std::string text;
	while(text.size()<1000000)
		text += "Juggler (12) Collector (85%) \xc3\xa9 ";
	measure("font get_string_width", "char", text.size(), [&] {
		// A fresh decoder in each round, so no decoder state carries between rounds.
		Kov::Codecs::Utf8::Decoder dec;
		sink = font.get_string_width(text, dec);
	});

	// Cycled by i%5, the empty name included; each iteration builds a tag from a std::string.
	std::vector<std::string> names = { "", "glow", "light", "shadow", "noshader" };
	const unsigned hashes = 1000000;
	measure("PassTag from std::string", "tag", hashes, [&] {
		for(unsigned i = 0; i<hashes; ++i)
			sink = PassTag(names[i%names.size()]).get_id();
	});

	std::vector<Member> members;
	for(unsigned i = 0; i<10000; ++i)
		members.emplace_back(i%3==0 ? 1 : 0);
	Scene scene;
	for(const Member &m: members)
		scene.add(m);
	measure("scene walk (10000 members)", "member", members.size()*100, [&] {
		for(unsigned i = 0; i<100; ++i)
			scene.render(PassTag("glow"));
	});
	return 0;
}
