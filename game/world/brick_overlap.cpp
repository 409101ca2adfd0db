#include "game/world/brick_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/brick_type.h"
#include "game/world/level.h"

namespace {

typedef BrickOverlap::Box Box;

// Boxes nearer than this only touch: the turns of bricks laid side by side
// leave rounding errors far below it.
const float touch = 1e-4f;

// A box reaching into more cells than this is kept in the big list.
const double max_cells = 24;
// Cells further out than this are not numbered; their boxes go to the big
// list too.
const float max_cell_coord = 1e6f;

struct Rect
{
	float lo[2];
	float hi[2];
};

void envelope(const Box &b, float *lo, float *hi)
{
	float c = std::fabs(b.cos), s = std::fabs(b.sin);
	float ex = c*b.half[0]+s*b.half[1], ey = s*b.half[0]+c*b.half[1];
	lo[0] = b.x-ex;
	lo[1] = b.y-ey;
	hi[0] = b.x+ex;
	hi[1] = b.y+ey;
}

// The rectangles of a and b overlap along a's axes.
bool overlap_along(const Box &a, const Box &b)
{
	float dx = b.x-a.x, dy = b.y-a.y;
	const float axes[2][2] = { { a.cos, a.sin }, { -a.sin, a.cos } };
	for(unsigned i=0; i<2; ++i)
	{
		float ux = axes[i][0], uy = axes[i][1];
		float dist = std::fabs(dx*ux+dy*uy);
		float reach = a.half[i]+b.half[0]*std::fabs(b.cos*ux+b.sin*uy)+b.half[1]*std::fabs(-b.sin*ux+b.cos*uy);
		if(!(dist<reach-touch))
			return false;
	}
	return true;
}

bool overlap(const Box &a, const Box &b)
{
	if(!(a.lo<b.hi-touch && b.lo<a.hi-touch))
		return false;
	return overlap_along(a, b) && overlap_along(b, a);
}

// 21 bits an axis hold every cell nearer than max_cell_coord.
std::uint64_t cell_key(long cx, long cy, long cz)
{
	const std::uint64_t mask = (1<<21)-1;
	return (std::uint64_t(cx)&mask)<<42 | (std::uint64_t(cy)&mask)<<21 | (std::uint64_t(cz)&mask);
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

// The most rectangles covering one point.
unsigned rectangle_depth(const std::vector<Rect> &rects)
{
	if(rects.empty())
		return 0;

	std::vector<float> ys;
	for(const Rect &r: rects)
	{
		ys.push_back(r.lo[1]);
		ys.push_back(r.hi[1]);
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
	for(const Rect &r: rects)
	{
		unsigned first = cell(r.lo[1]), end = cell(r.hi[1]);
		events.push_back({ r.lo[0], 1, first, end });
		events.push_back({ r.hi[0], -1, first, end });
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

} // namespace

bool BrickOverlap::Box::operator==(const Box &o) const
{
	return x==o.x && y==o.y && half[0]==o.half[0] && half[1]==o.half[1] && cos==o.cos && sin==o.sin &&
		lo==o.lo && hi==o.hi;
}

BrickOverlap::BrickOverlap(unsigned d, unsigned p):
	depth_limit(d),
	pair_limit(p),
	pairs(0),
	mark(0)
{ }

BrickOverlap::Box BrickOverlap::brick_box(const BrickType &type, float x, float y, float layer, float angle)
{
	// The World's collision box is 0.02 smaller than the type's size.
	const std::array<float, 3> &size = type.get_size();
	float hz = (size[2]-0.02f)/2;
	float z = layer + Level::brick_lift;
	return Box{ x, y, { (size[0]-0.02f)/2, (size[1]-0.02f)/2 }, std::cos(angle), std::sin(angle), z-hz, z+hz };
}

unsigned BrickOverlap::next_mark() const
{
	if(++mark==0)
	{
		std::fill(marks.begin(), marks.end(), 0);
		mark = 1;
	}
	marks.resize(kept.size(), 0);
	return mark;
}

template<typename F>
void BrickOverlap::for_cells(const Kept &k, F f) const
{
	long x0 = std::floor(k.env_lo[0]), x1 = std::floor(k.env_hi[0]);
	long y0 = std::floor(k.env_lo[1]), y1 = std::floor(k.env_hi[1]);
	long z0 = std::floor(k.box.lo), z1 = std::floor(k.box.hi);
	for(long cx=x0; cx<=x1; ++cx)
		for(long cy=y0; cy<=y1; ++cy)
			for(long cz=z0; cz<=z1; ++cz)
				f(cell_key(cx, cy, cz));
}

namespace {

// Whether a box with the given envelope is better kept in the big list than
// in every cell it reaches into.
bool takes_many_cells(const Box &box, const float *lo, const float *hi)
{
	double n = 1;
	for(unsigned i=0; i<3; ++i)
	{
		float l = (i<2 ? lo[i] : box.lo), h = (i<2 ? hi[i] : box.hi);
		if(!(l>-max_cell_coord && h<max_cell_coord))
			return true;
		n *= std::floor(double(h))-std::floor(double(l))+1;
	}
	return n>max_cells;
}

} // namespace

std::vector<std::uint32_t> BrickOverlap::partners_of(const Box &box) const
{
	Kept q;
	q.box = box;
	envelope(box, q.env_lo, q.env_hi);

	std::vector<std::uint32_t> found;
	const Bounds qb = { { q.env_lo[0], q.env_lo[1], box.lo }, { q.env_hi[0], q.env_hi[1], box.hi } };
	auto test = [&](std::uint32_t i) {
		const Bounds &b = bounds[i];
		if(qb.lo[0]<b.hi[0] && b.lo[0]<qb.hi[0] && qb.lo[1]<b.hi[1] && b.lo[1]<qb.hi[1] && qb.lo[2]<b.hi[2] &&
			b.lo[2]<qb.hi[2] && overlap(box, kept[i].box))
			found.push_back(i);
	};

	if(takes_many_cells(box, q.env_lo, q.env_hi))
	{
		// Fewer cells hold boxes than such a box reaches into.
		for(std::uint32_t i=0; i<bounds.size(); ++i)
			test(i);
		return found;
	}

	unsigned m = next_mark();
	auto consider = [&](std::uint32_t i) {
		if(marks[i]==m)
			return;
		marks[i] = m;
		test(i);
	};

	for(std::uint32_t i: big)
		consider(i);
	for_cells(q, [&](std::uint64_t key) {
		auto j = cells.find(key);
		if(j!=cells.end())
			for(std::uint32_t i: j->second)
				consider(i);
	});
	return found;
}

/* The most boxes sharing a point inside q, q itself included, of q and the
given kept boxes that overlap it; stops once more than stop are found.
Every deepest point can be taken at the highest floor (within q) of the
boxes that share it, and all of them overlap the box with that floor: so
each box in turn is taken for the highest, and its partners that reach
that height are swept in the floor plane within it. */
unsigned BrickOverlap::deepest(const Box &q, const std::vector<std::uint32_t> &inside, unsigned stop) const
{
	float qlo[2], qhi[2];
	envelope(q, qlo, qhi);
	unsigned m = next_mark();
	for(std::uint32_t i: inside)
		marks[i] = m;

	unsigned best = 1;
	std::vector<std::uint32_t> near;
	std::vector<Rect> rects;
	for(std::uint32_t top: inside)
	{
		const Kept &t = kept[top];
		float z = std::max(t.box.lo, q.lo);

		near.clear();
		if(t.partners.size()<=inside.size())
		{
			for(std::uint32_t i: t.partners)
				if(marks[i]==m)
					near.push_back(i);
		}
		else
		{
			for(std::uint32_t i: inside)
				if(i!=top && overlap(t.box, kept[i].box))
					near.push_back(i);
		}
		if(near.size()+2<=best)
			continue;

		Rect area;
		for(unsigned a=0; a<2; ++a)
		{
			area.lo[a] = std::max(t.env_lo[a], qlo[a]);
			area.hi[a] = std::min(t.env_hi[a], qhi[a]);
		}
		rects.clear();
		for(std::uint32_t i: near)
		{
			const Kept &k = kept[i];
			if(!(std::max(k.box.lo, q.lo)<=z && z<k.box.hi))
				continue;
			Rect r;
			for(unsigned a=0; a<2; ++a)
			{
				r.lo[a] = std::max(k.env_lo[a], area.lo[a]);
				r.hi[a] = std::min(k.env_hi[a], area.hi[a]);
			}
			if(r.lo[0]<r.hi[0] && r.lo[1]<r.hi[1])
				rects.push_back(r);
		}
		if(rects.size()+2<=best)
			continue;
		best = std::max(best, rectangle_depth(rects)+2);
		if(best>stop)
			break;
	}
	return best;
}

BrickOverlap::Result BrickOverlap::add(const Box &box)
{
	std::vector<std::uint32_t> found = partners_of(box);
	if(found.size()>=depth_limit && deepest(box, found, depth_limit)>depth_limit)
		return TOO_DEEP;
	if(found.size()>pair_limit-pairs)
		return TOO_MANY_PAIRS;

	std::uint32_t id;
	if(free_slots.empty())
	{
		id = kept.size();
		kept.emplace_back();
	}
	else
	{
		id = free_slots.back();
		free_slots.pop_back();
	}
	Kept &k = kept[id];
	k.box = box;
	envelope(box, k.env_lo, k.env_hi);
	bounds.resize(kept.size());
	bounds[id] = Bounds{ { k.env_lo[0], k.env_lo[1], box.lo }, { k.env_hi[0], k.env_hi[1], box.hi } };
	k.alive = true;
	k.big = takes_many_cells(box, k.env_lo, k.env_hi);
	for(std::uint32_t i: found)
		kept[i].partners.push_back(id);
	pairs += found.size();
	k.partners = std::move(found);
	if(k.big)
		big.push_back(id);
	else
		for_cells(k, [&](std::uint64_t key) { cells[key].push_back(id); });
	return KEPT;
}

bool BrickOverlap::remove(const Box &box)
{
	std::uint32_t id = kept.size();
	for(std::uint32_t i=0; (i<kept.size() && id==kept.size()); ++i)
		if(kept[i].alive && kept[i].box==box)
			id = i;
	if(id==kept.size())
		return false;

	Kept &k = kept[id];
	auto drop = [id](std::vector<std::uint32_t> &list) {
		list.erase(std::find(list.begin(), list.end(), id));
	};
	for(std::uint32_t i: k.partners)
		drop(kept[i].partners);
	pairs -= k.partners.size();
	k.partners.clear();
	if(k.big)
		drop(big);
	else
		for_cells(k, [&](std::uint64_t key) {
			auto j = cells.find(key);
			drop(j->second);
			if(j->second.empty())
				cells.erase(j);
		});
	k.alive = false;
	// Nothing meets a taken-out box.
	const float inf = std::numeric_limits<float>::infinity();
	bounds[id] = Bounds{ { inf, inf, inf }, { -inf, -inf, -inf } };
	free_slots.push_back(id);
	return true;
}

unsigned BrickOverlap::depth_within(const Box &box) const
{
	return deepest(box, partners_of(box), std::numeric_limits<unsigned>::max());
}
