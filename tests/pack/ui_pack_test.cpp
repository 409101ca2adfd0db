// The bundled user interface: its fonts cover the characters the game shows
// and every style has the parts its widget class draws.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov/gl/font.h"
#include "kov/gltk/style.h"
#include "tests/pack/ui_pack.h"

using namespace Kov::GLtk;

namespace {

class UiPackTest: public testing::Test
{
protected:
	static std::unique_ptr<KovTest::UiPack> pack;

	static void SetUpTestSuite() { pack.reset(new KovTest::UiPack); }
	static void TearDownTestSuite() { pack.reset(); }
};

std::unique_ptr<KovTest::UiPack> UiPackTest::pack;

// The parts each widget class draws by name.
const std::map<std::string, std::vector<std::string>> special_parts = {
	{ "root", { "children" } },
	{ "panel", { "children" } },
	{ "label", { "text" } },
	{ "button", { "text" } },
	{ "toggle", { "text" } },
	{ "indicator", { } },
	{ "entry", { "text", "cursor" } },
	{ "list", { "items", "selection", "slider" } },
	{ "dropdown", { "text", "list" } },
	{ "table", { "cells" } },
	{ "hslider", { "slider" } },
	{ "vslider", { "slider" } }
};

std::string missing_parts(const Style &style, const std::string &cls)
{
	std::string missing;
	for(const std::string &name: special_parts.at(cls))
	{
		bool found = false;
		for(const Part &p: style.get_parts())
			found = found || p.get_name()==name;
		if(!found)
			missing += " "+name;
	}
	return missing;
}

} // namespace

TEST_F(UiPackTest, FontsCoverLatin1AndMicro)
{
	Resources &res = pack->get_resources();
	std::list<std::string> names = res.get_names<Kov::GL::Font>();
	ASSERT_GE(names.size(), 2u);
	EXPECT_EQ(&res.get_default_font(), res.get<Kov::GL::Font>("sans_17"));

	std::vector<unsigned> codes = { 0x3BC };
	for(unsigned c=32; c<127; ++c)
		codes.push_back(c);
	// The soft hyphen shows only where a line breaks, which no text here does.
	for(unsigned c=160; c<256; ++c)
		if(c!=0xAD)
			codes.push_back(c);
	for(const std::string &name: names)
	{
		SCOPED_TRACE(name);
		const Kov::GL::Font &font = *res.get<Kov::GL::Font>(name);
		EXPECT_NO_THROW(font.get_texture());
		// A list's rows are as high as its font's default size.
		EXPECT_GE(font.get_default_size(), 1.0f);
		EXPECT_GT(font.get_ascent(), 0.0f);
		EXPECT_LT(font.get_descent(), 0.0f);
		for(unsigned c: codes)
			EXPECT_GT(font.get_glyph_advance(c), 0.0f) << "character " << c;
	}
}

// Styles are named after their class, or the class, "-" and a variant.
TEST_F(UiPackTest, EveryStyleHasThePartsItsClassDraws)
{
	Resources &res = pack->get_resources();
	std::map<std::string, unsigned> per_class;
	for(const std::string &name: res.get_names<Style>())
	{
		std::string cls = name.substr(0, name.find('-'));
		if(!special_parts.count(cls))
			continue;
		++per_class[cls];
		EXPECT_EQ(missing_parts(*res.get<Style>(name), cls), "") << name;
	}
	// Every class has its plain style: widgets look it up when they are made.
	for(const auto &c: special_parts)
		EXPECT_TRUE(res.get<Style>(c.first)) << c.first;
	EXPECT_TRUE(res.get<Style>("label-number")) << "the award screen's numbers";

	// The play state's big messages and the texts of collected bonuses.
	for(const char *name: { "splash", "float" })
	{
		const Style *style = res.get<Style>(name);
		ASSERT_TRUE(style) << name;
		EXPECT_NO_THROW(style->get_font().get_texture()) << name;
		EXPECT_GE(style->get_font().get_default_size(), 1.0f) << name;
	}
}
