// The layout of one play field: title, floor size, gravity, bonus chance and
// the bricks.  Levels load from data files and level files of their own,
// save for the editor, and build the World a level is played in.
#ifndef GAME_WORLD_LEVEL_H_
#define GAME_WORLD_LEVEL_H_

#include <list>
#include <string>

#include "kov/datafile/loader.h"
#include "kov/datafile/statement.h"
#include "kov/gl/renderable.h"

#include "game/world/brick_overlap.h"

namespace Kov {
namespace DataFile { class Collection; }
namespace FS { class Path; }
} // namespace Kov

class BonusType;
class BrickType;
class World;
class WorldHost;

class Level
{
public:
	/* Far beyond any playable level; beyond it the physics cannot hold the
	level (its collision grid overflows or its bodies fly off to infinity). */
	static constexpr float max_extent = 1000.0f;
	// A field of no width or a negative one has no walls to build.
	static constexpr float min_extent = 0.001f;
	// A brick's centre lies this far above its layer, whatever its height.
	static constexpr float brick_lift = 0.5f;
	// In characters: more than any title a person writes, and little to lay
	// out in every frame that shows it.
	static constexpr unsigned max_title_length = 256;

	class Loader;

	class BrickDef
	{
	public:
		class Loader;

		// Held by pointer so that definitions stay copyable.
		const BrickType *type;
		// Empty names the type's first colour.
		std::string color;
		float x, y;
		float layer;
		// Radians about the vertical axis; data files hold degrees.
		float angle;
		// Always released, whatever the chances.
		const BonusType *bonus;

		explicit BrickDef(const BrickType &);

		// Appends the sub-statements of one "brick" statement.
		void save(std::list<Kov::DataFile::Statement> &, const Kov::DataFile::Collection &) const;
	};

	typedef std::list<BrickDef> BrickList;

private:
	std::string title;
	float width;
	float height;
	// Entries keep their address while listed: the editor refers to them so.
	BrickList bricks;
	float gravity;
	float bonus_chance;

public:
	Level();

	const std::string &get_title() const { return title; }
	float get_width() const { return width; }
	float get_height() const { return height; }
	const BrickList &get_bricks() const { return bricks; }
	float get_gravity() const { return gravity; }
	float get_bonus_chance() const { return bonus_chance; }

	void set_title(const std::string &t) { title = t; }
	void set_size(float w, float h);
	// Appends a copy; the colour is checked when a World is built.
	void add_brick(const BrickDef &);
	// Does nothing for an address that is not listed.
	void remove_brick(const BrickDef *);

	// Appends the level's statements; the collection names the types.  Throws
	// KeyError "Item not found in collection" for a type it does not hold,
	// with the statements before the failing brick appended.
	void save(std::list<Kov::DataFile::Statement> &, const Kov::DataFile::Collection &) const;

	// A new World with the level's bricks, owned by the caller.  Bricks
	// without a bonus of their own draw one by the chances.
	World *create_world(WorldHost &) const;

	// The editor's preview in the current transformation: the floor and
	// every brick in its colour, without variation, in the given pass where
	// its type has it.
	void render(const Kov::GL::PassTag &) const;

	/* The highest whole layer whose bricks stay in play: their centres lie
	within the World's box, where the first step would otherwise lose them. */
	static float highest_layer();

	/* The bricks as a level file gives them back, every number through the
	file's own rounding: what the loader will judge.  The collection names
	the types, as for save. */
	static BrickList read_back(const BrickList &, Kov::DataFile::Collection &);

	// Whether a title is at most max_title_length characters long; throws
	// the decoder's error for text that is not UTF-8.
	static bool title_fits(const std::string &);

	// Chosen by the types' probabilities.  Throws "Ran out of bonus types in
	// Level::random_bonus_type" for an empty list.
	static const BonusType *random_bonus_type(const std::list<BonusType *> &);
};

// Level files come from players: a file holds at most max_bricks ("Too many
// bricks") and a title of at most max_title_length characters ("Title too
// long"); sizes below min_extent, and sizes, positions and gravity beyond
// 1000 are refused as "Invalid value".  Bricks may overlap, as the editor
// places them, but every overlapping pair pushes apart in every step: a
// brick that would make more than max_overlap of them overlap at one point
// ("Too many overlapping bricks") or more than max_overlap_pairs pairs
// overlap in the level ("Too many overlapping pairs of bricks") is refused.
// The pair limit lets every brick of a full level sit in a group of
// max_overlap that all overlap.
class Level::Loader: public Kov::DataFile::Loader
{
public:
	// Enough for several full layers of small bricks; more would only make
	// the level's first steps crawl.
	static constexpr unsigned max_bricks = 4096;
	static constexpr unsigned max_overlap = BrickOverlap::max_overlap;
	static constexpr unsigned max_overlap_pairs = max_bricks/max_overlap*(max_overlap*(max_overlap-1)/2);
	// The refusals' words, which the editor gives as well.
	static constexpr const char *too_many_bricks = "Too many bricks";
	// Null for a brick kept.
	static const char *overlap_refusal(BrickOverlap::Result);

private:
	Level &level;
	Kov::DataFile::Collection &coll;
	BrickOverlap overlap;

public:
	Loader(Level &, Kov::DataFile::Collection &);
	Level &get_object() const { return level; }
	Kov::DataFile::Collection &get_collection() const { return coll; }

private:
	void title(const std::string &);
	void size(float, float);
	void gravity(float);
	void brick(const std::string &);
};

class Level::BrickDef::Loader: public Kov::DataFile::Loader
{
private:
	BrickDef &def;
	Kov::DataFile::Collection &coll;

public:
	Loader(BrickDef &, Kov::DataFile::Collection &);
	BrickDef &get_object() const { return def; }
	Kov::DataFile::Collection &get_collection() const { return coll; }

private:
	void angle(float);
	void layer(float);
	void position(float, float);
};

// Writes a level file: the header comment, the switch to the binary syntax
// and the level's statements.  The file is replaced whole or not at all; a
// level that cannot be saved leaves the previous file as it was.
void save_level_file(const Level &, const Kov::FS::Path &, const Kov::DataFile::Collection &);

#endif
