/*
 * Holds a level: its title, size, gravity, bonus chance and brick definitions. Loader reads them
 * from data file statements, refusing values out of range, too many bricks and too much overlap,
 * while save and save_level_file write them back, and read_back passes bricks through the writer
 * and parser to give them as a reload would. create_world builds a World with a Brick for each
 * definition and draws random bonuses, and render draws the floor and the definitions directly,
 * without a World.
 */
#include "game/world/level.h"

#include <cmath>
#include <memory>

#include "game/world/bonus_type.h"
#include "game/world/brick.h"
#include "game/world/brick_type.h"
#include "game/world/checked.h"
#include "game/world/geometry.h"
#include "game/world/random.h"
#include "game/world/world.h"
#include "game/world/world_host.h"
#include "kov/codecs/utf8.h"
#include "kov/datafile/collection.h"
#include "kov/datafile/parser.h"
#include "kov/datafile/writer.h"
#include "kov/gl/immediate.h"
#include "kov/gl/material.h"
#include "kov/gl/matrix.h"
#include "kov/io/memory.h"
#include "kov/io/replace_file.h"
#include "kov/strings/lexical_cast.h"

namespace {

const double pi = 3.141592653589793;

const float max_gravity = 1000.0f;

Kov::DataFile::Value string_value(const std::string &s)
{
	return Kov::DataFile::Value(Kov::DataFile::Value::STRING, s);
}

// Six significant digits, as every number of a data file.  A number that is
// not finite would write a file that no reader takes back.
Kov::DataFile::Value float_value(float f)
{
	if(!std::isfinite(f))
		throw Kov::Exception("Invalid value");
	return Kov::DataFile::Value(Kov::DataFile::Value::FLOAT, Kov::lexical_cast(f));
}

Kov::DataFile::Statement statement(const std::string &keyword, std::initializer_list<Kov::DataFile::Value> args)
{
	Kov::DataFile::Statement st(keyword);
	st.args.assign(args);
	return st;
}

Kov::DataFile::Statement brick_statement(const Level::BrickDef &def, const Kov::DataFile::Collection &coll)
{
	// A brick statement carries the type's name as its argument and the definition's own
	// statements as its sub-statements.
	Kov::DataFile::Statement st = statement("brick", {string_value(coll.get_name(def.type))});
	std::list<Kov::DataFile::Statement> sub;
	def.save(sub, coll);
	st.sub.splice(st.sub.end(), sub);
	return st;
}

} // namespace


Level::BrickDef::BrickDef(const BrickType &t):
	type(&t),
	x(0),
	y(0),
	layer(0),
	angle(0),
	bonus(nullptr)
{ }

void Level::BrickDef::save(std::list<Kov::DataFile::Statement> &st, const Kov::DataFile::Collection &coll) const
{
	// Everything that can fail comes before the first statement is added.
	std::string bonus_name = (bonus ? coll.get_name(bonus) : std::string());
	std::list<Kov::DataFile::Statement> sub;
	sub.push_back(statement("color", { string_value(color) }));
	sub.push_back(statement("position", { float_value(x), float_value(y) }));
	// A zero layer and an angle within 0.00001 radians are left out; a BrickDef starts with both
	// at 0, so a load gives them back as 0. An angle of pi/2 writes 90.
	if(layer!=0)
		sub.push_back(statement("layer", { float_value(layer) }));
	if(std::fabs(angle)>0.00001)
		sub.push_back(statement("angle", { float_value(angle*180/pi) }));
	if(bonus)
		sub.push_back(statement("bonus", { string_value(bonus_name) }));
	st.splice(st.end(), sub);
}


Level::Level():
	width(20.0f),
	height(15.0f),
	gravity(8.0f),
	bonus_chance(0.3f)
{ }

void Level::set_size(float w, float h)
{
	width = w;
	height = h;
}

void Level::add_brick(const BrickDef &def)
{
	bricks.push_back(def);
}

void Level::remove_brick(const BrickDef *def)
{
	// Found by address, so only a pointer into this level's own list removes anything; any other
	// pointer changes nothing.
	for(auto i=bricks.begin(); i!=bricks.end(); ++i)
		if(&*i==def)
		{
			bricks.erase(i);
			return;
		}
}

void Level::save(std::list<Kov::DataFile::Statement> &st, const Kov::DataFile::Collection &coll) const
{
	// An empty title writes nothing and loads back as empty; all statements are appended after
	// whatever st already holds.
	if(!title.empty())
		st.push_back(statement("title", { string_value(title) }));
	st.push_back(statement("size", { float_value(width), float_value(height) }));
	st.push_back(statement("gravity", { float_value(gravity) }));
	st.push_back(statement("bonus_chance", { float_value(bonus_chance) }));
	for(const BrickDef &b : bricks)
		st.push_back(brick_statement(b, coll));
}

float Level::highest_layer()
{
	// If box_above were 10 and brick_lift 0.25, this would give 9, the highest whole layer whose
	// lifted brick stays at or below box_above.
	return std::floor(World::box_above - brick_lift);
}

Level::BrickList Level::read_back(const BrickList &bricks, Kov::DataFile::Collection &coll)
{
	// Through the writer and the parser themselves, in the binary syntax a
	// level file is written in, so that no rounding of theirs is missed.
	std::string bytes;
	{
		Kov::IO::Memory out(bytes);
		Kov::DataFile::Writer writer(out);
		writer.set_binary(true);
		for(const BrickDef &b : bricks)
			writer.write(brick_statement(b, coll));
	}

	BrickList result;
	Kov::IO::Memory in(bytes.data(), bytes.size());
	Kov::DataFile::Parser parser(in, "read back");
	// One statement is parsed back per input brick, in the same order, into a def that starts from
	// the type alone, so every field not written keeps its loading default.
	for(const BrickDef &b: bricks)
	{
		Kov::DataFile::Statement st = parser.parse();
		BrickDef def(*b.type);
		BrickDef::Loader ldr(def, coll);
		ldr.load(st);
		result.push_back(def);
	}
	return result;
}

World *Level::create_world(WorldHost &host) const
{
	// Held by unique_ptr so that a throw while adding bricks frees the world; the caller owns what
	// release hands back.
	std::unique_ptr<World> world(new World(host, width, height));
	world->set_gravity(gravity);

	// The bonus types are listed once for all bricks.
	std::list<BonusType *> bonus_types = host.get_resources().get_list<BonusType>();
	for(const BrickDef &def: bricks)
	{
		const BrickType &type = *def.type;
		Brick *brick = new Brick(*world, type);
		// Every brick is lifted by brick_lift above its layer and turned about the z axis by its
		// angle.
		brick->set_position(Vector3(def.x, def.y, def.layer + brick_lift));
		brick->set_quaternion(quat_from_axis_angle(Vector3(0, 0, 1), def.angle));
		brick->set_color(type.get_color(def.color));
		if(def.bonus)
			brick->set_bonus(def.bonus);
		else
		{
			// Drawn for every brick without a bonus of its own, so that the
			// draws do not depend on the brick types.
			float r = Random::unit();
			// With bonus_chance 0.3 and a type chance of 0.5 the product is 0.15, so a bonus comes
			// when the draw is below 0.15; indestructible bricks still draw but never get one.
			if(!type.get_indestructible() && bonus_chance*type.get_bonus_chance()>r)
				brick->set_bonus(random_bonus_type(bonus_types));
		}
	}

	return world.release();
}

bool Level::title_fits(const std::string &t)
{
	// No character takes more than four bytes: a longer text is refused
	// before it is decoded.
	return t.size() <= 4 * max_title_length && Kov::Codecs::decode<Kov::Codecs::Utf8>(t).size() <= max_title_length;
}

const BonusType *Level::random_bonus_type(const std::list<BonusType *> &types)
{
	double total = 0;
	for(const BonusType *t: types)
		total += t->get_probability();

	// A weighted pick: r is the draw scaled by the total weight, and the walk subtracts each
	// weight until r fits. With weights 1, 0 and 3 and r = 2.5, the first leaves 1.5, the second
	// is passed over and the third takes it. An empty list throws.
	double r = Random::draw()*total/Random::max;
	const BonusType *last_chance = nullptr;
	for(const BonusType *t: types)
	{
		if(r<=t->get_probability())
			return t;
		r -= t->get_probability();
		if(t->get_probability()!=0)
			last_chance = t;
	}

	// Rounding can leave a draw at the very top just past the last weight.
	if(last_chance)
		return last_chance;
	throw Kov::Exception("Ran out of bonus types in Level::random_bonus_type");
}


// overlap belongs to the Loader, so its counts run over every brick this loader reads, within
// max_overlap and max_overlap_pairs.
Level::Loader::Loader(Level &l, Kov::DataFile::Collection &c):
	level(l),
	coll(c),
	overlap(max_overlap, max_overlap_pairs)
{
	add("title", &Loader::title);
	add("size", &Loader::size);
	add("gravity", &Loader::gravity);
	add("bonus_chance", &Level::bonus_chance);
	add("brick", &Loader::brick);
}

// Null means the brick is accepted; each of the two refusals has its own message, which brick
// throws.
const char *Level::Loader::overlap_refusal(BrickOverlap::Result result)
{
	switch(result)
	{
	case BrickOverlap::TOO_DEEP:
		return "Too many overlapping bricks";
	case BrickOverlap::TOO_MANY_PAIRS:
		return "Too many overlapping pairs of bricks";
	default:
		return nullptr;
	}
}

void Level::Loader::title(const std::string &t)
{
	// Every screen that shows the title decodes and lays it out, on every
	// frame.
	if(!title_fits(t))
		throw Kov::Exception("Title too long");
	level.title = t;
}

void Level::Loader::size(float w, float h)
{
	level.width = checked(w, min_extent, max_extent);
	level.height = checked(h, min_extent, max_extent);
}

void Level::Loader::gravity(float g)
{
	level.gravity = checked(g, -max_gravity, max_gravity);
}

void Level::Loader::brick(const std::string &type_name)
{
	// The count is checked before anything of the new brick is read.
	if(level.bricks.size()>=max_bricks)
		throw Kov::Exception(too_many_bricks);
	BrickDef def(*coll.get<BrickType>(type_name));
	BrickDef::Loader ldr(def, coll);
	load_sub(ldr);
	// The colour is looked up only so that a failing lookup stops the load here, before the brick
	// is kept, rather than later in create_world or render.
	def.type->get_color(def.color);
	// The box is built from the type and the placement just read; a refusal throws and the brick
	// is not kept.
	if(const char *refusal =
	       overlap_refusal(overlap.add(BrickOverlap::brick_box(*def.type, def.x, def.y, def.layer, def.angle))))
		throw Kov::Exception(refusal);
	level.bricks.push_back(def);
}


Level::BrickDef::Loader::Loader(BrickDef &d, Kov::DataFile::Collection &c):
	def(d),
	coll(c)
{
	add("angle", &Loader::angle);
	add("color", &BrickDef::color);
	add("layer", &Loader::layer);
	add("position", &Loader::position);
	add("bonus", &BrickDef::bonus);
}

// fmod keeps the sign: 450 degrees becomes 90, or pi/2, and -370 becomes -10.
void Level::BrickDef::Loader::angle(float degrees)
{
	// Whole turns change nothing; without them the angle always saves back
	// as a finite number of degrees.
	def.angle = std::fmod(double(degrees), 360.0)*pi/180;
}

void Level::BrickDef::Loader::layer(float l)
{
	def.layer = checked(l, -max_extent, max_extent);
}

void Level::BrickDef::Loader::position(float px, float py)
{
	def.x = checked(px, -max_extent, max_extent);
	def.y = checked(py, -max_extent, max_extent);
}


void save_level_file(const Level &level, const Kov::FS::Path &path, const Kov::DataFile::Collection &coll)
{
	// Built whole first: a level that cannot be saved writes nothing.
	std::list<Kov::DataFile::Statement> st;
	level.save(st, coll);

	Kov::IO::replace_file(path, [&st](Kov::IO::Base &out) {
		static const char header[] = "/* Kalvoro level */\n";
		// sizeof counts the terminating NUL, which is not written.
		out.write(header, sizeof(header)-1);
		Kov::DataFile::Writer writer(out);
		writer.set_binary(true);
		for(const Kov::DataFile::Statement &s: st)
			writer.write(s);
	});
}

void Level::render(const Kov::GL::PassTag &tag) const
{
	using namespace Kov::GL;

	// The floor is an unlit grey quad centred on x = 0, running from y = 0 to the height.
	glDisable(GL_LIGHTING);
	{
		Immediate imm(COLOR4UB_VERTEX3);
		imm.color(0.5f, 0.5f, 0.5f, 1);
		imm.begin(QUADS);
		imm.vertex(-width/2, 0, 0);
		imm.vertex(width/2, 0, 0);
		imm.vertex(width/2, height, 0);
		imm.vertex(-width/2, height, 0);
		imm.end();
	}
	glEnable(GL_LIGHTING);

	for(const BrickDef &def: bricks)
	{
		push_matrix();
		// Each brick is raised by half its type's size along z so that it rests on its layer.
		translate(def.x, def.y, def.layer+def.type->get_size()[2]/2);
		rotate(def.angle*180/M_PI, 0, 0, 1);
		// A fresh material per brick carries the colour that the brick's colour name picks from
		// its type.
		Material material;
		const Color &c = def.type->get_color(def.color).get_color();
		material.set_diffuse(c[0], c[1], c[2], c[3]);
		material.apply();
		def.type->render(def.type->pass_or_default(tag));
		pop_matrix();
	}
}
