// Editing at random from fixed seeds, as an author would and past every
// limit: whatever the editor lets an author make saves, loads back as it was
// drawn, and plays without a brick lost.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/editor.h"
#include "game/world/brick.h"
#include "game/world/brick_overlap.h"
#include "game/world/brick_type.h"
#include "game/world/level.h"
#include "game/world/world.h"
#include "kov/core/time_delta.h"
#include "kov/datafile/load_from_file.h"
#include "kov/gltk/dropdown.h"
#include "kov/gltk/entry.h"
#include "kov/gltk/label.h"
#include "kov/gltk/list.h"
#include "kov/strings/lexical_cast.h"
#include "tests/app/editor_fixture.h"

namespace
{

using EditorTesting::EditorTest;

const unsigned key_left = 160;
const unsigned key_right = 161;
const unsigned key_up = 162;
const unsigned key_down = 163;

const double pi = 3.141592653589793;

// Six significant digits, as a level file keeps a number.
std::string six(double v)
{
	return Kov::lexical_cast(static_cast<float>(v));
}

class EditorRandomTest : public EditorTest
{
protected:
	std::mt19937 random;
	// A window pixel for every cursor position the pointer can reach in the
	// level view, keyed by twice the cursor's coordinates.
	std::map<std::pair<int, int>, std::pair<int, int>> spots;
	std::vector<std::pair<int, int>> spot_keys;
	// Refusals seen, by their message.
	std::map<std::string, unsigned> refusals;

	unsigned draw_below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random); }

	const Level::BrickList &bricks() const { return editor->get_level().get_bricks(); }

	// The pointer's reach changes with the camera, so with the level's size.
	void map_spots()
	{
		spots.clear();
		spot_keys.clear();
		const Camera &camera = editor->get_camera();
		const float w = app->get_window_width();
		const float h = app->get_window_height();
		const Level &level = editor->get_level();
		for(int y = 0; y < h; y += 2)
			for(int x = 130; x < w; x += 2)
			{
				Vector3 p = camera.unproject((2 * x - w) / w, (h - 2 * y) / h);
				float cx = Editor::snap(p.x);
				float cy = Editor::snap(p.y);
				// A little beyond the level too, where the fit test refuses.
				if(std::fabs(cx) > level.get_width() / 2 + 1 || cy < -1 || cy > level.get_height() + 1)
					continue;
				std::pair<int, int> key(std::lround(cx * 2), std::lround(cy * 2));
				if(spots.emplace(key, std::make_pair(x, y)).second)
					spot_keys.push_back(key);
			}
	}

	// A level of the least size may show no spot the pointer can tell.
	std::pair<int, int> any_spot()
	{
		if(spot_keys.empty())
			resize("30", "24");
		return spot_keys[draw_below(spot_keys.size())];
	}

	// A spot where the cursor brick passes the fit test; the pointer is
	// left there.
	std::pair<int, int> fitting_spot()
	{
		for(;;)
		{
			std::pair<int, int> key = any_spot();
			point_at(key);
			if(cursor_fits())
				return key;
		}
	}

	void point_at(const std::pair<int, int> &key)
	{
		const std::pair<int, int> &px = spots.at(key);
		emit_pointer(px.first, px.second);
	}

	// The fit test of the cursor brick against the level's size.
	bool cursor_fits() const
	{
		const BrickType *type = editor->get_brick_type();
		if(!type)
			return false;
		const std::array<float, 3> &size = type->get_size();
		const float w = editor->get_level().get_width();
		const float h = editor->get_level().get_height();
		const float x = editor->get_cursor_x();
		const float y = editor->get_cursor_y();
		return x >= (size[0] - w) / 2 && x <= (w - size[0]) / 2 && y >= size[1] / 2 + 2 && y <= h - size[1] / 2;
	}

	// The brick a left click would place now; its colour is the type's first.
	Level::BrickDef cursor_brick() const
	{
		Level::BrickDef def(*editor->get_brick_type());
		def.x = editor->get_cursor_x();
		def.y = editor->get_cursor_y();
		def.layer = editor->get_layer();
		def.angle = editor->get_angle();
		return def;
	}

	/* A left click at the cursor, checked: outside the fit test nothing
	happens and nothing is said; inside, the brick is placed and the message
	cleared, or it is refused with one of the loader's own words.  Answers
	whether a brick was placed. */
	bool place()
	{
		const std::size_t before = bricks().size();
		const std::string said = message();
		const bool fits = cursor_fits();
		emit_button(400, 300, 1);
		if(!fits)
		{
			EXPECT_EQ(before, bricks().size());
			EXPECT_EQ(said, message());
			return false;
		}
		if(bricks().size() == before + 1)
		{
			EXPECT_EQ("", message());
			return true;
		}
		EXPECT_EQ(before, bricks().size());
		const std::string why = message();
		if(why == Level::Loader::too_many_bricks)
			EXPECT_EQ(Level::Loader::max_bricks, before);
		else
			EXPECT_TRUE(why == "Too many overlapping bricks" || why == "Too many overlapping pairs of bricks") << why;
		if(refusals[why]++ < 3)
			expect_loader_refuses(why);
		return false;
	}

	// The loader itself refuses the level with the refused brick added, in
	// the same words.
	void expect_loader_refuses(const std::string &why)
	{
		Level copy = editor->get_level();
		Level::BrickDef def = cursor_brick();
		copy.add_brick(def);
		std::filesystem::create_directories(dir / "user/kalvoro/levels");
		const std::string path = user_file("refused.level");
		save_level_file(copy, Kov::FS::Path(path), app->get_resources());
		Level loaded;
		std::string error = "(nothing thrown)";
		try
		{
			Kov::DataFile::load_from_file(loaded, path, app->get_resources());
		}
		catch(const std::exception &e)
		{
			error = e.what();
		}
		EXPECT_NE(std::string::npos, error.find(why)) << error;
	}

	// A right click on a brick, or beside the bricks; at most one goes.
	void remove(const std::pair<int, int> &key)
	{
		point_at(key);
		const std::size_t before = bricks().size();
		const std::string said = message();
		const std::pair<int, int> &px = spots.at(key);
		emit_button(px.first, px.second, 3);
		if(bricks().size() == before)
			EXPECT_EQ(said, message());
		else
		{
			EXPECT_EQ(before - 1, bricks().size());
			EXPECT_EQ("", message());
		}
	}

	void key_press(unsigned key)
	{
		const float layer = editor->get_layer();
		emit_key(key);
		if(key == key_up && layer >= Level::highest_layer())
		{
			EXPECT_EQ(layer, editor->get_layer());
			EXPECT_EQ("Highest layer", message());
			++refusals["Highest layer"];
		}
		else
			EXPECT_EQ("", message());
		EXPECT_LE(editor->get_layer(), Level::highest_layer());
	}

	void choose_any_type()
	{
		Kov::GLtk::Dropdown &types = widget<Kov::GLtk::Dropdown>("drp_brick_types");
		types.set_selected(draw_below(types.get_list().get_n_items()));
		Kov::GLtk::Dropdown &colors = widget<Kov::GLtk::Dropdown>("drp_brick_colors");
		colors.set_selected(draw_below(colors.get_list().get_n_items()));
	}

	// The properties panel with the texts; answers whether it took them.
	bool resize(const std::string &width, const std::string &height)
	{
		SCOPED_TRACE(width + " x " + height);
		editor->properties_clicked();
		widget<Kov::GLtk::Entry>("ent_width").set_text(width);
		widget<Kov::GLtk::Entry>("ent_height").set_text(height);
		editor->properties_ok();
		const bool taken = editor->get_mode() == Editor::EDITING;
		if(!taken)
			editor->properties_cancel();
		map_spots();
		EXPECT_TRUE(!spot_keys.empty() || editor->get_level().get_width() < 1 || editor->get_level().get_height() < 1);
		return taken;
	}

	/* Saved through the file panel, replaced by a new level, loaded back
	through the file panel: the level as it was, to the file's six digits,
	angles to six digits of their degrees. */
	void save_and_load_back()
	{
		const Level before = editor->get_level();
		editor->save_clicked();
		file_ok("random");
		ASSERT_EQ(Editor::EDITING, editor->get_mode()) << widget<Kov::GLtk::Label>("lbl_filesel_message").get_text();
		editor->new_clicked();
		editor->properties_ok();
		ASSERT_TRUE(bricks().empty());
		editor->load_clicked();
		file_ok("random");
		ASSERT_EQ(Editor::EDITING, editor->get_mode()) << widget<Kov::GLtk::Label>("lbl_filesel_message").get_text();

		const Level &after = editor->get_level();
		EXPECT_EQ(six(before.get_width()), six(after.get_width()));
		EXPECT_EQ(six(before.get_height()), six(after.get_height()));
		ASSERT_EQ(before.get_bricks().size(), after.get_bricks().size());
		auto b = before.get_bricks().begin();
		unsigned index = 0;
		for(const Level::BrickDef &a : after.get_bricks())
		{
			SCOPED_TRACE(index++);
			EXPECT_EQ(b->type, a.type);
			EXPECT_EQ(b->color, a.color);
			EXPECT_EQ(six(b->x), six(a.x));
			EXPECT_EQ(six(b->y), six(a.y));
			EXPECT_EQ(six(b->layer), six(a.layer));
			// Six digits of a half turn in degrees; an angle that small
			// is not written and reads back as none.
			EXPECT_NEAR(b->angle * 180 / pi, a.angle * 180 / pi, 0.0005);
			++b;
			if(HasFailure())
				return;
		}
		map_spots();
	}

	// A pile on one spot, past what one point may hold.
	void pile()
	{
		point_at(any_spot());
		for(unsigned i = 0; i <= Level::Loader::max_overlap; ++i)
			place();
	}

	/* The second run's own judge of the bricks it places, as the file gives
	them back: none overlaps another, and none reaches into a wall or into
	the barrier that keeps bricks out of the paddle's zone. */
	BrickOverlap judge{1, 0};
	static constexpr float barrier = 2;

	static std::array<float, 2> footprint(const Level::BrickDef &def)
	{
		const std::array<float, 3> &size = def.type->get_size();
		const float c = std::fabs(std::cos(def.angle));
		const float s = std::fabs(std::sin(def.angle));
		return {c * size[0] / 2 + s * size[1] / 2, s * size[0] / 2 + c * size[1] / 2};
	}

	bool inside_walls(const Level::BrickDef &def) const
	{
		const std::array<float, 2> half = footprint(def);
		const float w = editor->get_level().get_width();
		return def.x - half[0] >= -w / 2 && def.x + half[0] <= w / 2 && def.y - half[1] >= barrier &&
		       def.y + half[1] <= editor->get_level().get_height();
	}

	void rebuild_judge()
	{
		judge = BrickOverlap(1, 0);
		for(const Level::BrickDef &b : Level::read_back(bricks(), app->get_resources()))
			ASSERT_EQ(BrickOverlap::KEPT, judge.add(BrickOverlap::brick_box(*b.type, b.x, b.y, b.layer, b.angle)));
	}

	// One random action of an author who keeps the level playable.
	void act_tidily()
	{
		unsigned what = draw_below(100);
		if(what < 45)
		{
			point_at(any_spot());
			if(!cursor_fits())
			{
				place();
				return;
			}
			const Level::BrickDef def = Level::read_back({cursor_brick()}, app->get_resources()).front();
			if(inside_walls(def) &&
			   judge.add(BrickOverlap::brick_box(*def.type, def.x, def.y, def.layer, def.angle)) == BrickOverlap::KEPT)
			{
				EXPECT_TRUE(place());
			}
		}
		else if(what < 55)
		{
			if(bricks().empty())
				return;
			auto b = bricks().begin();
			std::advance(b, draw_below(bricks().size()));
			std::pair<int, int> key(std::lround(b->x * 2), std::lround(b->y * 2));
			if(!spots.count(key))
				return;
			remove(key);
			rebuild_judge();
		}
		else if(what < 65)
			key_press(draw_below(2) ? key_left : key_right);
		else if(what < 78)
			key_press(draw_below(3) ? key_up : key_down);
		else if(what < 92)
			choose_any_type();
		else if(what < 96)
		{
			// Never smaller than the bricks placed.
			float w = 8 + draw_below(40);
			float h = 6 + draw_below(30);
			for(const Level::BrickDef &b : Level::read_back(bricks(), app->get_resources()))
			{
				const std::array<float, 2> half = footprint(b);
				w = std::max(w, std::ceil(2 * (std::fabs(b.x) + half[0])));
				h = std::max(h, std::ceil(b.y + half[1]));
			}
			EXPECT_TRUE(resize(six(w), six(h)));
		}
		else
		{
			for(unsigned i = 0; i < Level::highest_layer() + 2; ++i)
				key_press(key_up);
		}
	}

	// One random action of an author.
	void act()
	{
		unsigned what = draw_below(100);
		if(what < 40)
		{
			point_at(any_spot());
			place();
		}
		else if(what < 55)
		{
			// Mostly on a brick, so that deletions happen.
			if(!bricks().empty() && draw_below(4))
			{
				auto b = bricks().begin();
				std::advance(b, draw_below(bricks().size()));
				std::pair<int, int> key(std::lround(b->x * 2), std::lround(b->y * 2));
				if(spots.count(key))
					return remove(key);
			}
			remove(any_spot());
		}
		else if(what < 65)
			key_press(draw_below(2) ? key_left : key_right);
		else if(what < 78)
			key_press(draw_below(3) ? key_up : key_down);
		else if(what < 90)
			choose_any_type();
		else if(what < 93)
		{
			// The loader's bounds and a little past them, but mostly sizes
			// to play in.
			static const char *const sizes[] = {"0.0009", "0.001", "1000", "1000.1", "0", "-4"};
			if(draw_below(5))
				resize(six(8 + draw_below(40) + 0.5 * draw_below(2)), six(6 + draw_below(30)));
			else
				resize(sizes[draw_below(6)], sizes[draw_below(6)]);
		}
		else if(what < 96)
			pile();
		else
		{
			for(unsigned i = 0; i < Level::highest_layer() + 2; ++i)
				key_press(key_up);
		}
	}
};

template <typename F> double milliseconds(F f)
{
	auto start = std::chrono::steady_clock::now();
	f();
	return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(EditorRandomTest, WhateverIsPlacedSavesAndLoadsBack)
{
	random.seed(4401);
	choose_type("normal");
	resize("30", "24");
	for(unsigned i = 0; i < 3000; ++i)
	{
		act();
		if(i % 500 == 499)
			save_and_load_back();
		if(HasFailure())
			return;
	}
	EXPECT_GT(refusals["Too many overlapping bricks"], 0u);
	EXPECT_GT(refusals["Highest layer"], 0u);
	const unsigned deep_before = refusals["Too many overlapping bricks"];

	/* As many overlapping pairs as a level file holds: upright cubes on
	every half unit, two on each spot, overlap eight deep and make some
	eight pairs a brick.  On a new level, so that each spot can be
	reached. */
	editor->new_clicked();
	widget<Kov::GLtk::Entry>("ent_width").set_text("40");
	widget<Kov::GLtk::Entry>("ent_height").set_text("40");
	editor->properties_ok();
	map_spots();
	choose_type("cube");
	while(editor->get_layer() > 0)
		key_press(key_down);
	while(std::lround(editor->get_angle() / (pi / 8)) % 16 != 0)
		key_press(key_left);
	for(int row = 6; row < 80 && !refusals["Too many overlapping pairs of bricks"]; ++row)
		for(int column = -38; column <= -8; ++column)
			for(unsigned twice = 0; twice < 2; ++twice)
			{
				point_at(std::make_pair(column, row));
				place();
			}
	EXPECT_EQ(0u, refusals["Too many overlapping bricks"] - deep_before);
	EXPECT_GT(refusals["Too many overlapping pairs of bricks"], 0u);

	// As many bricks as a level file holds, on a field wide enough for
	// them, and one more.
	ASSERT_TRUE(resize("160", "120"));
	for(unsigned tries = 0; bricks().size() < Level::Loader::max_bricks && tries < 100000 && !HasFailure(); ++tries)
	{
		point_at(any_spot());
		place();
		if(draw_below(8) == 0)
			choose_any_type();
	}
	// On a spot far from every brick, so that only the count refuses it.
	choose_type("cube");
	std::pair<int, int> free_spot;
	for(bool near = true; near;)
	{
		free_spot = fitting_spot();
		near = false;
		for(const Level::BrickDef &b : bricks())
			near =
			    near || (std::fabs(b.x - free_spot.first / 2.0f) < 3 && std::fabs(b.y - free_spot.second / 2.0f) < 3);
	}
	EXPECT_FALSE(place());
	EXPECT_EQ("Too many bricks", message());

	// What one action costs at the limit: a deletion picks among every
	// brick, a placement asks the guard.
	const Level::BrickDef &last = bricks().back();
	std::pair<int, int> last_spot(std::lround(last.x * 2), std::lround(last.y * 2));
	ASSERT_TRUE(spots.count(last_spot));
	double delete_ms = milliseconds([&] { remove(last_spot); });
	ASSERT_EQ(Level::Loader::max_bricks - 1, bricks().size());
	point_at(free_spot);
	double place_ms = milliseconds([&] { place(); });
	EXPECT_EQ(Level::Loader::max_bricks, bricks().size());
	std::printf("At %u bricks: a placement took %.3f ms, a deletion %.3f ms\n", Level::Loader::max_bricks, place_ms,
	            delete_ms);

	save_and_load_back();
	EXPECT_EQ(Level::Loader::max_bricks, bricks().size());
	EXPECT_GT(refusals["Too many bricks"], 0u);
}

// The level as drawn plays ten seconds without a ball: every brick stays
// inside the play box, so none is lost.
TEST_F(EditorRandomTest, WhatIsDrawnTidilyPlaysWithNoBrickLost)
{
	random.seed(4402);
	choose_type("normal");
	resize("30", "24");
	for(unsigned i = 0; i < 2000 && !HasFailure(); ++i)
		act_tidily();
	ASSERT_GT(bricks().size(), 100u);
	EXPECT_GT(refusals["Highest layer"], 0u);
	save_and_load_back();

	std::unique_ptr<World> world(editor->get_level().create_world(*app));
	for(unsigned i = 0; i < 1000; ++i)
		world->tick(Kov::Time::msec * 10);
	unsigned in_play = 0;
	for(const Object *obj : world->get_objects())
		if(const Brick *brick = dynamic_cast<const Brick *>(obj))
		{
			EXPECT_FALSE(brick->is_dead());
			EXPECT_TRUE(world->in_play_box(brick->get_position()));
			++in_play;
		}
	EXPECT_EQ(bricks().size(), in_play);
}

} // namespace
