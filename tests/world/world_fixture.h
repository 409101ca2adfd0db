// What World tests share: the stand-in for the application (a resource
// collection on which a test registers the item keywords it needs, settings
// with the effects and sound off that a test may change, a profiler and
// controls whose signals a test emits), a plain body, stepping and a hash of
// a World's state.
#ifndef TESTS_WORLD_WORLD_FIXTURE_H_
#define TESTS_WORLD_WORLD_FIXTURE_H_

#include <cstdint>
#include <string>

#include "kov/core/time_delta.h"

#include "game/stand_in/stand_in_host.h"
#include "game/world/object.h"
#include "game/world/world.h"

namespace WorldTest {

using FixtureCollection = StandIn::HeadlessCollection;
using WorldFixture = StandIn::HeadlessHost;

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
