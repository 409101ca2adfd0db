/*
 * Checks the fixed ids PassTag derives from names, and how Scene keeps, filters and orders
 * Renderables. Named appends its name to the shared drawn list when rendered, so the list shows
 * which objects a pass drew and in what order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov/gl/scene.h"

using namespace Kov::GL;

namespace {

std::vector<std::string> drawn;

class Named: public Renderable
{
private:
	std::string name;
	int order;
	bool in_pass;

public:
	Named(const std::string &n, int o, bool p = true): name(n), order(o), in_pass(p) { }

	int get_order() const override { return order; }
	bool has_pass(const PassTag &) const override { return in_pass; }
	void render(const PassTag &) const override { drawn.push_back(name); }
};

} // namespace


TEST(PassTagTest, HashOfNames)
{
	struct Case
	{
		std::string name;
		std::uint32_t id;
	};
	// Expected ids for fixed names. They include the empty name at 0, a non-ASCII byte, and a name
	// with an embedded NUL, which needs the length-taking string constructor.
	const Case cases[] =
	{
		{ "", 0 },
		{ "a", 97 },
		{ "ab", 9507 },
		{ "glow", 2014117047 },
		{ "light", 2656997044 },
		{ "shadow", 70525976 },
		{ "noshader", 680369526 },
		{ "\xe9", 4294967273 },
		{ std::string("a\0b", 3), 88529379 }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(PassTag(c.name).get_id(), c.id);
	}
	EXPECT_EQ(PassTag("glow"), PassTag(std::string("glow")));
	EXPECT_EQ(PassTag(""), PassTag());
	EXPECT_TRUE(PassTag("a")<PassTag("ab"));
}

TEST(SceneTest, DrawsInOrderThenAddress)
{
	drawn.clear();
	// Elements of an array sit at rising addresses, so pair[0] has the lower address and, at equal
	// order, is drawn first.
	Named pair[2] = { Named("low address", 0), Named("high address", 0) };
	Named late("late", 1);
	Named early("early", -1);
	Named absent("absent", 0, false);
	Scene scene;
	// late is added twice but kept once, which makes five entries.
	for(const Renderable *r: std::vector<const Renderable *>{ &late, &pair[1], &absent, &early, &pair[0], &late })
		scene.add(*r);
	EXPECT_EQ(scene.size(), 5u);
	// The scene reports the pass because members with in_pass set have every pass.
	EXPECT_TRUE(scene.has_pass(PassTag("anything")));

	scene.render(PassTag());
	// absent lacks the pass and is skipped. The rest follow orders -1, 0, 0, 1, with the two 0s
	// split by address.
	EXPECT_EQ(drawn, (std::vector<std::string>{ "early", "low address", "high address", "late" }));

	Named stranger("stranger", 0);
	// Removing an object that was never added leaves the size alone, so only late's removal lowers
	// it.
	scene.remove(stranger);
	scene.remove(late);
	EXPECT_EQ(scene.size(), 4u);
}
