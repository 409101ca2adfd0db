// What the bundled data pack declares, read from its files as statements:
// every name an item mentions is declared before it (or is a loose file),
// every model draws in the passes the world uses, and the pack holds what
// the game looks up by name.

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov/fs/stat.h"
#include "tests/pack/pack_files.h"

using namespace KovTest;
using Kov::DataFile::Statement;

namespace {

bool loose_file_exists(const std::string &name)
{
	return Kov::FS::is_reg(pack_data_dir()+"/"+name);
}

// The uniforms a program's sources declare, with whether each is a sampler.
std::map<std::string, bool> declared_uniforms(const Statement &program)
{
	static const std::regex declaration("uniform\\s+(\\w+)\\s+(\\w+)\\s*;");
	std::map<std::string, bool> uniforms;
	for(const Statement &source: program.sub)
	{
		const std::string &text = source.args.at(0).text;
		for(std::sregex_iterator i(text.begin(), text.end(), declaration), end; i!=end; ++i)
			uniforms[(*i)[2]] = (*i)[1].str().compare(0, 7, "sampler")==0;
	}
	return uniforms;
}

// Every "bind" statement inside a statement, at any depth.
void collect_bindings(const Statement &st, std::vector<const Statement *> &out)
{
	for(const Statement &s: st.sub)
	{
		if(s.keyword=="bind")
			out.push_back(&s);
		collect_bindings(s, out);
	}
}

} // namespace

TEST(PackContents, EveryFileParses)
{
	std::vector<std::string> files = pack_files();
	ASSERT_GE(files.size(), 5u);
	for(const std::string &f: files)
	{
		SCOPED_TRACE(f);
		EXPECT_FALSE(read_statements(f).empty());
	}
}

TEST(PackContents, ItemNamesAreUniqueAcrossKinds)
{
	PackIndex pack;
	for(const auto &n: pack.get_names())
		EXPECT_EQ(n.second.size(), 1u) << n.first << " declared by " << n.second.front() << " and " << n.second.back();
}

TEST(PackContents, NamesAreDeclaredBeforeUse)
{
	PackIndex pack;
	// Referring item keyword, sub-statement keyword, keyword of the named item.
	struct Reference { const char *item, *keyword, *target; };
	const Reference references[] = {
		{ "brick", "color_scheme", "color_scheme" },
		{ "brick", "explode", "brick" },
		{ "brick", "material", "material" },
		{ "ball", "material", "material" },
		{ "paddle", "material", "material" },
		{ "bonus", "fill_bonus", "bonus" },
		{ "bonus", "new_ball", "ball" },
		{ "level", "brick", "brick" },
		{ "series", "level", "level" },
	};
	for(const Reference &r: references)
		for(const auto &item: pack.of(r.item))
			for(const std::string &name: sub_names(*item.second.statement, r.keyword))
			{
				SCOPED_TRACE(std::string(r.item)+" "+item.first+": "+r.keyword+" "+name);
				const PackItem *target = pack.find(r.target, name);
				ASSERT_TRUE(target);
				EXPECT_LT(target->order, item.second.order);
			}

	// Bonuses a level puts on single bricks.
	for(const auto &level: pack.of("level"))
		for(const Statement &b: level.second.statement->sub)
			for(const std::string &bonus: sub_names(b, "bonus"))
			{
				SCOPED_TRACE(level.first+": bonus "+bonus);
				EXPECT_TRUE(pack.find("bonus", bonus));
			}

	// Programs, meshes, textures and sounds: declared, or loose files.
	const char *const users[] = { "ball", "paddle", "brick", "bonus", "background" };
	const char *const file_keywords[] = { "mesh", "texture", "hit_sound", "collect_sound" };
	for(const char *user: users)
		for(const auto &item: pack.of(user))
		{
			const Statement &st = *item.second.statement;
			std::vector<std::string> programs = sub_names(st, "shader");
			for(const Statement &pass: st.sub)
				if(pass.keyword=="pass")
				{
					std::vector<std::string> p = sub_names(pass, "shader");
					programs.insert(programs.end(), p.begin(), p.end());
				}
			for(const std::string &p: programs)
			{
				SCOPED_TRACE(item.first+": shader "+p);
				EXPECT_TRUE(pack.find("shader", p));
			}
			for(const char *k: file_keywords)
				for(const std::string &name: sub_names(st, k))
				{
					SCOPED_TRACE(item.first+": "+k+" "+name);
					EXPECT_TRUE(loose_file_exists(name));
				}
			for(const Statement &lod: st.sub)
				if(lod.keyword=="lod_mesh")
				{
					EXPECT_TRUE(loose_file_exists(lod.args.at(1).text)) << lod.args.at(1).text;
				}
		}
}

TEST(PackContents, ModelsDrawInTheWorldsPasses)
{
	PackIndex pack;
	const char *const kinds[] = { "ball", "paddle", "brick", "bonus" };
	for(const char *kind: kinds)
	{
		ASSERT_FALSE(pack.of(kind).empty()) << kind;
		for(const auto &item: pack.of(kind))
		{
			SCOPED_TRACE(std::string(kind)+" "+item.first);
			const Statement &st = *item.second.statement;
			EXPECT_EQ(sub_names(st, "mesh").size(), 1u);
			std::vector<std::string> passes = sub_names(st, "pass");
			std::set<std::string> pass_set(passes.begin(), passes.end());
			for(const char *p: { "noshader", "light", "shadow" })
				EXPECT_TRUE(pass_set.count(p)) << p;
			if(std::string(kind)=="brick")
			{
				EXPECT_FALSE(colours_of(pack, st).empty());
			}
		}
	}
}

TEST(PackContents, ShaderBlocksSetEveryUniformTheirProgramReads)
{
	/* Uniform values stay in a program from one use to the next, so a model
	that leaves one unset draws with whatever the model before it set.  Only
	the samplers of the model's textures (set when the model loads) and the
	bricks' per-brick "random" are left out. */
	PackIndex pack;
	for(const char *kind: { "ball", "paddle", "brick", "bonus" })
		for(const auto &item: pack.of(kind))
		{
			const Statement &st = *item.second.statement;
			std::set<std::string> texture_samplers;
			if(!sub_names(st, "texture").empty())
				texture_samplers.insert("texture");
			for(const std::string &t: sub_names(st, "shader_texture"))
				texture_samplers.insert(t.substr(0, t.find('=')));
			std::vector<const Statement *> blocks;
			for(const Statement &s: st.sub)
				if(s.keyword=="shader")
					blocks.push_back(&s);
				else if(s.keyword=="pass")
					for(const Statement &p: s.sub)
						if(p.keyword=="shader")
							blocks.push_back(&p);
			for(const Statement *block: blocks)
			{
				SCOPED_TRACE(item.first+" at "+block->get_location());
				const PackItem *program = pack.find("shader", block->args.at(0).text);
				ASSERT_TRUE(program);
				std::set<std::string> set;
				for(const Statement &u: block->sub)
					set.insert(u.args.at(0).text);
				for(const auto &u: declared_uniforms(*program->statement))
					if(u.first!="random" && !texture_samplers.count(u.first))
					{
						EXPECT_TRUE(set.count(u.first)) << u.first;
					}
			}
		}
}

TEST(PackContents, HoldsWhatTheGameLooksUp)
{
	PackIndex pack;
	EXPECT_TRUE(pack.find("ball", "normal ball"));
	EXPECT_TRUE(pack.find("paddle", "normal paddle"));
	EXPECT_TRUE(pack.find("shader", "glow"));
	for(const char *award: { "Immortal", "Collector", "Juggler" })
		EXPECT_TRUE(pack.find("award", award)) << award;

	// "Immortal" is asked for the value 1: its first threshold must be 1 or less.
	const PackItem *immortal = pack.find("award", "Immortal");
	ASSERT_TRUE(immortal);
	const Statement *first = sub(*immortal->statement, "level");
	ASSERT_TRUE(first);
	EXPECT_LE(arg_float(*first, 0), 1.0f);
	EXPECT_GT(arg_float(*first, 1), 0.0f);

	// The toolkit styles whose fonts the splash texts and floating texts use.
	std::set<std::string> styles;
	for(const std::string &f: pack_files())
		for(const Statement &st: read_statements(f))
			if(st.keyword=="ui_resources")
				for(const std::string &name: sub_names(st, "style"))
					styles.insert(name);
	for(const char *style: { "splash", "float" })
		EXPECT_TRUE(styles.count(style)) << style;

	// The menu's series buttons name series of the pack.
	for(const auto &ui: pack.of("userinterface"))
	{
		std::vector<const Statement *> bindings;
		collect_bindings(*ui.second.statement, bindings);
		for(const Statement *b: bindings)
		{
			const std::string &action = b->args.at(1).text;
			if(action.compare(0, 13, "start_series:")==0)
			{
				EXPECT_TRUE(pack.find("series", action.substr(13))) << b->get_location() << " " << action;
			}
		}
	}

	ASSERT_GE(pack.of("background").size(), 2u);
	for(const auto &bg: pack.of("background"))
	{
		SCOPED_TRACE(bg.first);
		EXPECT_EQ(sub_names(*bg.second.statement, "texture").size(), 1u);
		const Statement *reflect = sub(*bg.second.statement, "reflect");
		ASSERT_TRUE(reflect);
		EXPECT_GE(arg_float(*reflect, 0), 0.2f);
		EXPECT_LE(arg_float(*reflect, 0), 0.35f);
	}

	// Every kind of bonus action is in some bonus type.
	std::set<std::string> actions;
	for(const auto &bonus: pack.of("bonus"))
		for(const Statement &s: bonus.second.statement->sub)
			actions.insert(s.keyword);
	for(const char *a: { "score", "extra_life", "new_ball", "text", "quake", "ball_magnet", "fill_bonus", "friction",
			"gravity", "unlimited_balls" })
		EXPECT_TRUE(actions.count(a)) << a;
}

TEST(PackContents, LevelsUseColoursTheirBricksHave)
{
	PackIndex pack;
	EXPECT_GE(pack.of("level").size(), 12u);
	EXPECT_GE(pack.of("series").size(), 2u);
	for(const auto &level: pack.of("level"))
	{
		const Statement &st = *level.second.statement;
		EXPECT_EQ(sub_names(st, "title").size(), 1u) << level.first;
		for(const Statement &b: st.sub)
			if(b.keyword=="brick")
			{
				const PackItem *type = pack.find("brick", b.args.at(0).text);
				ASSERT_TRUE(type) << b.get_location();
				for(const std::string &colour: sub_names(b, "color"))
					EXPECT_TRUE(colours_of(pack, *type->statement).count(colour)) << b.get_location() << " " << colour;
			}
	}
}

TEST(PackContents, FirstLevelHasOnlySingleHitBricks)
{
	PackIndex pack;
	const PackItem *series = pack.find("series", "first steps");
	ASSERT_TRUE(series);
	std::vector<std::string> levels = sub_names(*series->statement, "level");
	ASSERT_FALSE(levels.empty());
	const PackItem *first = pack.find("level", levels.front());
	ASSERT_TRUE(first);
	std::vector<std::string> types = sub_names(*first->statement, "brick");
	EXPECT_FALSE(types.empty());
	for(const std::string &t: types)
		EXPECT_EQ(t, "normal");
}
