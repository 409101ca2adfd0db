/*
 * Implements the World test helpers: a box Block registered with its World, stepping by a fixed
 * delta, and a state hash. The hash folds each object's creation number, flags and body motion,
 * then the World's counters, into one 64-bit FNV-1a value, so two runs can be compared by one
 * number.
 */
#include "tests/world/world_fixture.h"

#include "game/world/collision_category.h"
#include "game/world/object.h"
#include "game/world/world.h"

namespace WorldTest {

Block::Block(World &w, double size, const Vector3 &position):
	DynamicObject(w)
{
	geom = dCreateBox(w.get_space(), size, size, size);
	dGeomSetBody(geom, body);
	dGeomSetCategoryBits(geom, CollisionCategory::brick);
	dGeomSetCollideBits(geom, CollisionCategory::brick_meets);
	// The geom's data is the Object base pointer, not the Block pointer.
	dGeomSetData(geom, static_cast<Object *>(this));
	dMass mass;
	dMassSetZero(&mass);
	// Density 1, so the mass is size cubed.
	dMassSetBox(&mass, 1, size, size, size);
	dBodySetMass(body, &mass);
	set_position(position);
	w.add_object(this);
}

Block::~Block()
{
	world.remove_object(this);
}

void step(World &world, unsigned count, const Kov::Time::TimeDelta &dt)
{
	for(unsigned i=0; i<count; ++i)
		world.tick(dt);
}

namespace {

void mix(std::uint64_t &h, const void *data, std::size_t size)
{
	// FNV-1a over the bytes.
	const unsigned char *bytes = static_cast<const unsigned char *>(data);
	for(std::size_t i=0; i<size; ++i)
	{
		h ^= bytes[i];
		h *= 1099511628211ull;
	}
}

void mix_vector(std::uint64_t &h, const dReal *v, unsigned n)
{
	mix(h, v, n*sizeof(dReal));
}

} // namespace

std::uint64_t state_hash(const World &world)
{
	std::uint64_t h = 14695981039346656037ull;
	for(const Object *obj: world.get_objects())
	{
		std::uint64_t c = obj->get_creation();
		mix(h, &c, sizeof(c));
		// Objects without a body still add their creation number and flags.
		bool flags[2] = { obj->is_awake(), obj->is_dead() };
		mix(h, flags, sizeof(flags));
		if(const DynamicObject *dyn = dynamic_cast<const DynamicObject *>(obj))
		{
			dBodyID body = dyn->get_body();
			mix_vector(h, dBodyGetPosition(body), 3);
			mix_vector(h, dBodyGetQuaternion(body), 4);
			mix_vector(h, dBodyGetLinearVel(body), 3);
			mix_vector(h, dBodyGetAngularVel(body), 3);
		}
	}
	// The counters go in after every object, so a change in object count shows even when the
	// objects' own data match.
	unsigned counts[3] = { unsigned(world.get_objects().size()), world.get_contact_joints(), world.get_most_balls() };
	mix(h, counts, sizeof(counts));
	return h;
}

} // namespace WorldTest
