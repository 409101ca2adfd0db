#include "game/world/brick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kov/al/source.h"
#include "kov/gl/matrix.h"
#include "kov/gl/program.h"

#include "game/world/bonus.h"
#include "game/world/brick_overlap.h"
#include "game/world/brick_type.h"
#include "game/world/collision_category.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "game/world/world_host.h"

Brick::Brick(World &w, const BrickType &t, Origin o):
	DynamicObject(w, kind.bits),
	ObjectInstance(t),
	type(t),
	origin(o),
	durability(t.get_durability()),
	bonus(nullptr)
{
	const std::array<float, 3> &size = type.get_size();
	geom = dCreateBox(w.get_space(), size[0]-0.02, size[1]-0.02, size[2]-0.02);
	dMass mass;
	dMassSetZero(&mass);
	dMassSetBox(&mass, 1.0, size[0], size[1], size[2]);
	dBodySetMass(body, &mass);
	dGeomSetBody(geom, body);
	dGeomSetCategoryBits(geom, CollisionCategory::brick);
	dGeomSetCollideBits(geom, CollisionCategory::brick_meets);
	dGeomSetData(geom, static_cast<Object *>(this));

	set_color(type.get_color(std::string()));

	const Kov::GL::ObjectPass &pass = type.get_pass(Kov::GL::PassTag());
	if(pass.shader)
	{
		shader_data.reset(new Kov::GL::ProgramData);
		float r[4];
		for(float &v: r)
			v = Random::draw()/(Random::max+1.0f);
		shader_data->uniform4f(pass.shader->get_uniform_location("random"), r[0], r[1], r[2], r[3]);
	}

	w.add_brick(this);
	w.get_scene().add(*this);
}

Brick::~Brick()
{
	world.remove_brick(this);
	world.get_scene().remove(*this);
}

void Brick::set_color(const BrickColor &c)
{
	set_color(c.pick());
}

void Brick::set_color(const Color &c)
{
	material.set_diffuse(c[0], c[1], c[2], c[3]);
	material.set_ambient(c[0], c[1], c[2], c[3]);
}

void Brick::tick(const Kov::Time::TimeDelta &step)
{
	DynamicObject::tick(step);

	/* A drag that grows with the square of the spin.  It at most stops the
	spin within the step: the mass shrinks with the cube of the size and the
	moment of inertia with its fifth power, and on a small brick the drag
	would turn a fast spin around ever faster, step after step. */
	const dReal *w = dBodyGetAngularVel(body);
	dMass mass;
	dBodyGetMass(body, &mass);
	// In float, as get_mass gives the mass: the drag stays what it was to the
	// last bit.
	double k = -static_cast<float>(mass.mass) * std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]) * 0.005;
	double least_moment = std::min({mass.I[0], mass.I[5], mass.I[10]});
	k = std::max(k, -least_moment / (step / Kov::Time::sec));
	dBodyAddTorque(body, k*w[0], k*w[1], k*w[2]);

	if(timeout)
	{
		timeout -= step;
		if(timeout<=Kov::Time::TimeDelta())
			dead = true;
	}
}

void Brick::hit(unsigned power, float speed)
{
	const Vector3 b = get_position();

	const WorldSettings &settings = world.get_host().get_world_settings();
	if(settings.sfx_enabled && speed>0.5f && type.get_hit_sound())
		// No free voice: the hit is simply not heard.
		if(Kov::AL::Source *src = world.get_sound_pool().play(*type.get_hit_sound(), b.x, b.y, b.z))
		{
			src->set_rolloff_factor(0);
			src->set_gain(std::min(speed*0.2f, 1.0f)*settings.sfx_volume/100.0f);
		}

	if(type.get_indestructible() || !durability)
		return;

	if(speed>=1.0f)
	{
		if(durability>power)
		{
			durability -= power;
			return;
		}
	}
	else if(durability>=power)
		return;

	durability = 0;
	dead = true;
	world.signal_score.emit(type.get_score());

	release_bonus(b);

	if(type.get_explosion().type && settings.explosions)
		explode();
}

void Brick::release_bonus(const Vector3 &position)
{
	const BonusType *released = bonus;
	if(!released && type.get_bonus_chance()!=0)
		released = world.get_fill_bonus();
	if(!released)
		return;
	Bonus *item = new Bonus(world, *released);
	item->set_position(position);
	item->set_quaternion(get_quaternion());
}

void Brick::explode()
{
	const BrickType::Explosion &expl = type.get_explosion();
	const std::array<float, 3> &d = expl.type->get_size();
	const std::array<float, 3> &t = type.get_size();
	// Debris larger than the brick in an axis has no room to spread in it.
	double room[3];
	for(unsigned i=0; i<3; ++i)
		room[i] = std::max(0.0, double(t[i])-d[i]);

	/* As many pieces as fit side by side in the brick, times as many as a
	level may pile on one spot: debris as large as its brick all starts on
	one point, and every pair of a pile touches in every step. */
	double fit = BrickOverlap::max_overlap;
	for(unsigned i = 0; i < 3; ++i)
		fit *= std::max(1.0, std::floor(double(t[i]) / d[i]));
	unsigned count = static_cast<unsigned>(std::min<double>(expl.count, fit));
	// Near the World's bound on debris, fewer pieces; none at it.
	count = std::min(count, World::max_debris - world.get_debris_count());

	std::vector<Vector3> points;
	for(unsigned i = 0; i < count; ++i)
	{
		Vector3 p;
		p.z = room[2]*(Random::unit()-0.5);
		p.y = room[1]*(Random::unit()-0.5);
		p.x = room[0]*(Random::unit()-0.5);
		points.push_back(p);
	}

	// Push the pieces apart to about the size of a sphere of their volume.
	double radius = std::pow(3*d[0]*d[1]*d[2]/12.566371, 0.333);
	double spacing2 = 4*radius*radius;
	for(unsigned iter=0; iter<10; ++iter)
	{
		for(unsigned i=0; i<points.size(); ++i)
			for(unsigned j=i+1; j<points.size(); ++j)
			{
				Vector3 diff = points[j]-points[i];
				if(diff.length_squared()<spacing2)
				{
					points[i] = points[i]-diff*0.5;
					points[j] = points[j]+diff*0.5;
				}
			}
		for(Vector3 &p: points)
		{
			p.x = std::clamp(p.x, -room[0]/2, room[0]/2);
			p.y = std::clamp(p.y, -room[1]/2, room[1]/2);
			p.z = std::clamp(p.z, -room[2]/2, room[2]/2);
		}
	}

	const dReal *r = dBodyGetRotation(body);
	const Vector3 b = get_position();
	const float *color = material.get_diffuse();
	for(const Vector3 &p: points)
	{
		Vector3 w(r[0]*p.x+r[1]*p.y+r[2]*p.z+b.x, r[4]*p.x+r[5]*p.y+r[6]*p.z+b.y, r[8]*p.x+r[9]*p.y+r[10]*p.z+b.z);
		Brick *debris = new Brick(world, *expl.type, DEBRIS);
		debris->set_position(w);
		debris->set_color(Color{ color[0], color[1], color[2], color[3] });
		debris->set_linear_velocity(Vector3((w.x-b.x)*expl.speed, (w.y-b.y)*expl.speed, (w.z-b.z+room[2]/2)*expl.speed));
		Vector3 axis;
		axis.z = Random::unit()-0.5;
		axis.y = Random::unit()-0.5;
		axis.x = Random::unit()-0.5;
		debris->set_angular_velocity(axis);
		debris->set_quaternion(quat_from_axis_angle(axis, 6.28*Random::unit()));
		debris->set_timeout(Kov::Time::TimeDelta(static_cast<std::int64_t>(expl.timeout.raw()*(0.5*Random::unit()+0.5))));
	}
}

void Brick::setup_render(const Kov::GL::ObjectPass &pass) const
{
	double m[16];
	body_matrix(body, m);
	Kov::GL::push_matrix();
	Kov::GL::mult_matrix(m);
	if(pass.shader && shader_data)
		shader_data->apply();
	material.apply();
}

void Brick::finish_render(const Kov::GL::ObjectPass &) const
{
	Kov::GL::pop_matrix();
}

unsigned Brick::get_level_of_detail() const
{
	return world.get_host().get_world_settings().simple_models ? 1 : 0;
}
