// The typed pair dispatch: each collider recognises one pair of object
// classes, in either order, and hands it to a World handler that sets the
// contact's surface or drops the pair.
#ifndef GAME_WORLD_COLLIDER_H_
#define GAME_WORLD_COLLIDER_H_

#include <ode/ode.h>
#include <sigc++/functors/slot.h>

#include "game/world/object.h"

class Collider
{
public:
	enum Result
	{
		NOT_MINE = -1,
		DROP = 0,
		ACCEPT = 1
	};

	virtual ~Collider() { }
	virtual int collide(Object *, Object *, dContact &) const = 0;
};

template<typename A, typename B>
class Collider2: public Collider
{
public:
	typedef sigc::slot<bool, A *, B *, dContact &> Slot;

private:
	Slot slot;

public:
	explicit Collider2(const Slot &s): slot(s) { }

	int collide(Object *o1, Object *o2, dContact &contact) const override
	{
		if(A *a = kind_cast<A>(o1))
			if(B *b = kind_cast<B>(o2))
				return call(a, b, contact);
		if(A *a = kind_cast<A>(o2))
			if(B *b = kind_cast<B>(o1))
				return call(a, b, contact);
		return NOT_MINE;
	}

private:
	int call(A *a, B *b, dContact &contact) const
	{
		if(slot.empty() || slot.blocked())
			return DROP;
		return slot(a, b, contact) ? ACCEPT : DROP;
	}
};

#endif
