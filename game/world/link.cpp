#include "game/world/link.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "kov/gl/immediate.h"

#include "game/world/ball.h"
#include "game/world/random.h"
#include "game/world/world.h"

Link::Link(World &w, Ball &b1, Ball &b2, double distance):
	Object(w),
	ball1(&b1),
	ball2(&b2),
	max_distance(distance),
	strength(10.0f)
{
	ball1->set_link(this);
	ball2->set_link(this);
	w.add_object(this);
	w.get_scene().add(*this);
}

Link::~Link()
{
	detach();
	world.remove_object(this);
	world.get_scene().remove(*this);
}

void Link::detach()
{
	for(Ball *b: { ball1, ball2 })
		if(b && b->get_link()==this)
			b->set_link(nullptr);
	ball1 = nullptr;
	ball2 = nullptr;
	dead = true;
}

void Link::tick(const Kov::Time::TimeDelta &)
{
	if(dead)
		return;

	Vector3 pa = ball1->get_position();
	Vector3 pb = ball2->get_position();
	Vector3 va = ball1->get_linear_velocity();
	Vector3 vb = ball2->get_linear_velocity();
	Vector3 d = pb-pa;
	float q = d.length_squared();
	float r = std::sqrt(q);
	// Coincident balls have no direction to pull along.
	float separation = (r>0) ? (vb-va).dot(d)/r : 0;
	float f = (r>0 ? separation*0.3f/r : 0)+strength/(q+1.0f);
	ball1->add_force(f*d);
	ball2->add_force(-f*d);

	if(q>max_distance*max_distance)
		detach();

	// Past 1.2 times the break distance the formula goes below zero bolts;
	// balls snapped far apart put it past any int, so it is tested first.
	float x = 5*(max_distance-r)/max_distance;
	int n = (x>-1 ? static_cast<int>(std::min(x, 5.0f))+1 : 0);
	set_bolt_count(n);
	for(Bolt &b: bolts)
		reshape(b);
}

void Link::set_bolt_count(unsigned n)
{
	bolts.resize(n);
	for(unsigned i=0; i<n; ++i)
	{
		bolts[i].angle = static_cast<float>(i*M_PI/n);
		bolts[i].offsets.resize(bolt_points, 0.0f);
	}
}

void Link::reshape(Bolt &bolt)
{
	// Midpoint displacement: each level adds a fresh jag to the sum of the
	// neighbours the coarser level placed.
	std::vector<float> &off = bolt.offsets;
	const unsigned n = bolt_points;
	for(unsigned step=n-1; step>1; step/=2)
	{
		unsigned half = step/2;
		for(unsigned k=0; k+half<n; k+=step)
			off[k+half] = off[k]+off[k+step]+(0.2f*Random::unit()-0.1f)*step/n;
	}
}

std::vector<Vector3> Link::get_bolt_points(const Bolt &bolt) const
{
	std::vector<Vector3> points;
	if(!ball1 || !ball2)
		return points;

	Vector3 pa = ball1->get_position();
	Vector3 d = ball2->get_position()-pa;
	double len = std::sqrt(d.length_squared());
	// Two directions across the link; a vertical or zero-length link takes
	// the x and y axes.
	Vector3 across_a(1, 0, 0);
	Vector3 across_b(0, 1, 0);
	if(len>0)
	{
		Vector3 e = d*(1/len);
		double h = std::sqrt(e.x*e.x+e.y*e.y);
		if(h>0)
		{
			across_a = Vector3(e.z*e.x/h, e.z*e.y/h, h);
			across_b = Vector3(-e.y/h, e.x/h, 0);
		}
	}
	Vector3 w = std::cos(bolt.angle)*across_a+std::sin(bolt.angle)*across_b;
	for(unsigned i=0; i<bolt.offsets.size(); ++i)
		points.push_back(pa+d*(double(i)/(bolt.offsets.size()-1))+w*bolt.offsets[i]);
	return points;
}

bool Link::has_pass(const Kov::GL::PassTag &tag) const
{
	return tag==Kov::GL::PassTag() || tag==Kov::GL::PassTag("noshader") || tag==Kov::GL::PassTag("glow");
}

void Link::render(const Kov::GL::PassTag &) const
{
	if(dead)
		return;

	glDisable(GL_LIGHTING);
	Kov::GL::Immediate imm(Kov::GL::COLOR4UB_VERTEX3);
	imm.color(1, 0, 0, 1);
	for(const Bolt &bolt: bolts)
	{
		imm.begin(Kov::GL::LINE_STRIP);
		for(const Vector3 &p: get_bolt_points(bolt))
			imm.vertex(p.x, p.y, p.z);
		imm.end();
	}
	glEnable(GL_LIGHTING);
}
