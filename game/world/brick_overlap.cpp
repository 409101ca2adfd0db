#include "game/world/brick_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/brick_type.h"

namespace {

typedef BrickOverlap::Box Box;

bool overlap(const Box &a, const Box &b)
{
	for(unsigned i=0; i<3; ++i)
		if(!(a.lo[i]<b.hi[i] && b.lo[i]<a.hi[i]))
			return false;
	return true;
}

// Range additions over a row of cells and the largest cell value: the cover
// counts of one sweep line.
class CoverTree
{
private:
	unsigned cells;
	std::vector<int> pending;
	std::vector<int> best;

public:
	explicit CoverTree(unsigned n): cells(n), pending(4*n), best(4*n) { }

	void add(unsigned first, unsigned end, int delta) { add(1, 0, cells, first, end, delta); }
	int max() const { return best[1]; }

private:
	void add(unsigned node, unsigned lo, unsigned hi, unsigned first, unsigned end, int delta)
	{
		if(end<=lo || hi<=first)
			return;
		if(first<=lo && hi<=end)
		{
			pending[node] += delta;
			best[node] += delta;
			return;
		}
		unsigned mid = (lo+hi)/2;
		add(2*node, lo, mid, first, end, delta);
		add(2*node+1, mid, hi, first, end, delta);
		best[node] = pending[node]+std::max(best[2*node], best[2*node+1]);
	}
};

// The most rectangles (the boxes' first two axes) covering one point.
unsigned rectangle_depth(const std::vector<const Box *> &rects)
{
	std::vector<float> ys;
	for(const Box *r: rects)
	{
		ys.push_back(r->lo[1]);
		ys.push_back(r->hi[1]);
	}
	std::sort(ys.begin(), ys.end());
	ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
	auto cell = [&ys](float y) { return unsigned(std::lower_bound(ys.begin(), ys.end(), y)-ys.begin()); };

	struct Event
	{
		float x;
		int delta;
		unsigned first, end;
	};
	std::vector<Event> events;
	events.reserve(rects.size()*2);
	for(const Box *r: rects)
	{
		unsigned first = cell(r->lo[1]), end = cell(r->hi[1]);
		events.push_back({ r->lo[0], 1, first, end });
		events.push_back({ r->hi[0], -1, first, end });
	}
	// A rectangle that ends where another begins does not cover that line.
	std::sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
		return a.x<b.x || (a.x==b.x && a.delta<b.delta);
	});

	CoverTree tree(ys.size()-1);
	int deepest = 0;
	for(const Event &e: events)
	{
		tree.add(e.first, e.end, e.delta);
		if(e.delta>0)
			deepest = std::max(deepest, tree.max());
	}
	return deepest;
}

// The parts of the boxes that lie inside b, for those that overlap it.
std::vector<Box> clipped_to(const std::vector<Box> &boxes, const Box &b)
{
	std::vector<Box> inside;
	for(const Box &a: boxes)
		if(overlap(a, b))
		{
			Box clipped;
			for(unsigned i=0; i<3; ++i)
			{
				clipped.lo[i] = std::max(a.lo[i], b.lo[i]);
				clipped.hi[i] = std::min(a.hi[i], b.hi[i]);
			}
			inside.push_back(clipped);
		}
	return inside;
}

/* The most of the given boxes, all inside b, that share a point, plus b
itself; stops once more than stop are found.  A deepest point can be taken
at the highest floor of the boxes that share it, so the layers through the
boxes' floors are all that need a look. */
unsigned deepest_in(const std::vector<Box> &inside, unsigned stop)
{
	std::vector<float> floors;
	for(const Box &a: inside)
		floors.push_back(a.lo[2]);
	std::sort(floors.begin(), floors.end());
	floors.erase(std::unique(floors.begin(), floors.end()), floors.end());

	unsigned deepest = 1;
	std::vector<const Box *> layer;
	for(float z: floors)
	{
		layer.clear();
		for(const Box &a: inside)
			if(a.lo[2]<=z && z<a.hi[2])
				layer.push_back(&a);
		if(layer.size()+1<=deepest)
			continue;
		deepest = std::max(deepest, rectangle_depth(layer)+1);
		if(deepest>stop)
			break;
	}
	return deepest;
}

} // namespace

BrickOverlap::BrickOverlap(unsigned l):
	limit(l)
{ }

BrickOverlap::Box BrickOverlap::brick_box(const BrickType &type, float x, float y, float layer, float angle)
{
	// The World's collision box is 0.02 smaller than the type's size.
	const std::array<float, 3> &size = type.get_size();
	float hx = (size[0]-0.02f)/2, hy = (size[1]-0.02f)/2, hz = (size[2]-0.02f)/2;
	float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
	float ex = c*hx+s*hy, ey = s*hx+c*hy;
	float z = layer+0.5f;
	return Box{ { x-ex, y-ey, z-hz }, { x+ex, y+ey, z+hz } };
}

bool BrickOverlap::add(const Box &box)
{
	std::vector<Box> inside = clipped_to(boxes, box);
	if(inside.size()>=limit && deepest_in(inside, limit)>limit)
		return false;
	boxes.push_back(box);
	return true;
}

unsigned BrickOverlap::depth_within(const Box &box) const
{
	return deepest_in(clipped_to(boxes, box), std::numeric_limits<unsigned>::max());
}
