// Everything that lives in a World, and the objects with a rigid body, whose
// rest logic puts them to sleep when they lie still.
#ifndef GAME_WORLD_OBJECT_H_
#define GAME_WORLD_OBJECT_H_

#include <cstdint>
#include <type_traits>

#include <ode/ode.h>

#include "kov/core/time_delta.h"

#include "game/world/geometry.h"

class World;

/* A class's kind bits, tied to the class that names them.  A class that names
no kind of its own inherits its base's, of the base's type, and kind_cast
refuses to compile for it: asking for it would answer every object of the
base. */
template <typename T> struct OwnKind
{
	unsigned bits;
};

class Object
{
public:
	/* A bit for each class that the step asks an object whether it is: the
	collision dispatch, the contact bookkeeping and the scan for lost bricks.
	An object carries the bits of its class and of its bases, so that asking
	needs no run-time type search, which cost a third of a step.  A class
	that is asked for names its own kind. */
	enum Kind : unsigned
	{
		BALL = 1,
		BRICK = 2,
		BONUS = 4,
		PADDLE = 8,
		WALL = 16,
		DYNAMIC = 32
	};
	// No bit of its own: every object is an Object.
	static constexpr OwnKind<Object> kind{0};

private:
	unsigned kinds;

protected:
	World &world;
	// The World's sets are ordered by it, so that every run walks the
	// objects in the same order.
	std::uint64_t creation;
	bool awake = false;
	bool dead = false;

public:
	explicit Object(World &, unsigned kinds = 0);
	virtual ~Object() { }
	Object(const Object &) = delete;
	Object &operator=(const Object &) = delete;

	World &get_world() const { return world; }
	bool has_kinds(unsigned k) const { return (kinds & k) == k; }
	std::uint64_t get_creation() const { return creation; }
	bool is_awake() const { return awake; }
	bool is_dead() const { return dead; }
	// An object never comes back from the dead: the World deletes it after
	// the step.
	void set_dead() { dead = true; }

	// Called on both objects of an accepted contact pair while physics
	// optimisation is on; other is null for a geom without an object.
	virtual void on_collision(Object *) { }
	virtual void tick(const Kov::Time::TimeDelta &) { }
};

// The object as a T, or null when it is none; a missing object is none.
template <typename T> T *kind_cast(Object *obj)
{
	static_assert(std::is_same<decltype(T::kind), const OwnKind<T>>::value,
	              "kind_cast asked for a class that names no kind of its own");
	return obj && obj->has_kinds(T::kind.bits) ? static_cast<T *>(obj) : nullptr;
}

// Orders objects by when they were made.
struct CreationOrder
{
	bool operator()(const Object *a, const Object *b) const { return a->get_creation()<b->get_creation(); }
};

class DynamicObject: public Object
{
public:
	static constexpr OwnKind<DynamicObject> kind{DYNAMIC};

protected:
	dBodyID body;
	// Made by the subclass, which stores the object as its data.
	dGeomID geom = nullptr;
	bool woken = false;
	Kov::Time::TimeDelta rest_timer;
	unsigned contacts = 0;
	unsigned last_contacts = 0;
	bool supported = false;

public:
	explicit DynamicObject(World &, unsigned kinds = 0);
	~DynamicObject() override;

	dBodyID get_body() const { return body; }
	dGeomID get_geom() const { return geom; }

	Vector3 get_position() const;
	void set_position(const Vector3 &);
	Quaternion get_quaternion() const;
	void set_quaternion(const Quaternion &);
	Vector3 get_linear_velocity() const;
	void set_linear_velocity(const Vector3 &);
	Vector3 get_angular_velocity() const;
	void set_angular_velocity(const Vector3 &);
	// Also wakes the object.
	void add_force(const Vector3 &);
	float get_mass() const;
	void wake() { woken = true; }

	void on_collision(Object *) override;
	// The rest logic; subclasses that rest call it from their own tick.
	void tick(const Kov::Time::TimeDelta &) override;

	// For tests of the rest logic.
	unsigned get_contacts() const { return contacts; }
	unsigned get_last_contacts() const { return last_contacts; }
};

#endif
