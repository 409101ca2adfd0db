// A stand-in for the application in World tests: a resource collection on
// which a test registers the item keywords it needs, settings that a test
// may change, a profiler and controls whose signals a test emits.  Its
// settings start with the shadows, glow, reflection and sound off, so that a
// World builds and steps without a window or a sound device.
#ifndef TESTS_WORLD_WORLD_FIXTURE_H_
#define TESTS_WORLD_WORLD_FIXTURE_H_

#include <cstdint>
#include <string>

#include "kov/core/profiler.h"
#include "kov/core/time_delta.h"
#include "kov/datafile/collection.h"
#include "kov/gltk/resources.h"
#include "kov/input/binary_control.h"
#include "kov/input/smooth_control.h"

#include "game/world/object.h"
#include "game/world/world_host.h"

#include "game/world/world.h"

namespace WorldTest {

class FixtureCollection: public Kov::DataFile::Collection
{
public:
	// A statement with the keyword makes a T, loaded with T's loader (given
	// the collection when with_collection), stored as an S.
	template<typename T, typename S = T, bool with_collection = false>
	void register_keyword(const std::string &keyword)
	{
		add_keyword<T, S, with_collection>(keyword);
	}

	// The "ball" and "paddle" keywords of the ball and paddle types.
	void register_ball_and_paddle();

	// Loads data-file text with the registered keywords.
	void load(const std::string &text);
};

class WorldFixture: public WorldHost
{
public:
	FixtureCollection resources;
	Kov::GLtk::Resources ui_resources;
	WorldSettings settings;
	Kov::Debug::Profiler profiler;
	Kov::Input::SmoothControl move_right;
	Kov::Input::SmoothControl move_left;
	Kov::Input::BinaryControl flip_left;
	Kov::Input::BinaryControl flip_right;
	Kov::Input::BinaryControl turbo;
	unsigned window_width = 800;
	unsigned window_height = 600;

	WorldFixture();
	~WorldFixture();

	Kov::DataFile::Collection &get_resources() override { return resources; }
	const Kov::GLtk::Resources &get_ui_resources() override { return ui_resources; }
	const WorldSettings &get_world_settings() const override { return settings; }
	Kov::Debug::Profiler &get_profiler() override { return profiler; }
	PaddleControls get_paddle_controls() override;
	unsigned get_window_width() const override { return window_width; }
	unsigned get_window_height() const override { return window_height; }
	float get_aspect() const override { return float(window_width)/window_height; }
};

// A plain box body that meets what a brick meets, with the rest logic.
class Block: public DynamicObject
{
public:
	Block(World &, double size, const Vector3 &position);
	~Block() override;
};

const Kov::Time::TimeDelta default_step = Kov::Time::msec*20;

void step(World &, unsigned count, const Kov::Time::TimeDelta & = default_step);

// How many objects of the World are a T.
template<typename T>
unsigned count_objects(const World &world)
{
	unsigned n = 0;
	for(const Object *obj: world.get_objects())
		n += dynamic_cast<const T *>(obj)!=nullptr;
	return n;
}

// A hash of the positions, orientations and velocities of every body, and of
// the World's counters, in the World's object order.
std::uint64_t state_hash(const World &);

} // namespace WorldTest

#endif
