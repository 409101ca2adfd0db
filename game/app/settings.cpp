/*
 * Keeps the settings of one value each in one table, plain_settings, which drives three things:
 * the constructor's named holders for the settings screen, the Loader's actions that read the
 * file, and write's output. Adding a row therefore adds a setting to all three at once. The
 * resolution and the control bindings are outside the table and are handled by hand in the Loader
 * and in write. load reads the file through the Loader, whose finish clamps the values with bound.
 * save writes through write into a file that replaces the old one.
 */
#include "game/app/settings.h"

#include <algorithm>

#include "kov/core/exception.h"
#include "kov/datafile/load_from_file.h"
#include "kov/datafile/writer.h"
#include "kov/fs/dir.h"
#include "kov/fs/stat.h"
#include "kov/fs/utils.h"
#include "kov/io/replace_file.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;

namespace {

// The world's settings are members of the base; the loader's value actions
// want members of the class they fill.
template<typename T, typename C>
constexpr T Settings::*member(T C::*m)
{
	// The language allows converting a member pointer of a base into one of the derived class, so
	// every row of plain_settings can hold the same member type.
	return static_cast<T Settings::*>(m);
}

// The settings of one value each, in the order of the file; the control
// lines go before "sensitivity".
struct Setting
{
	const char *keyword;
	// Exactly one of flag and number is set in each row. Every user tests flag and otherwise takes
	// number.
	bool Settings::*flag;
	unsigned Settings::*number;
};

const Setting plain_settings[] = {
	{ "fullscreen", &Settings::fullscreen, nullptr },
	{ "vertex_buffers", &Settings::vertex_buffers, nullptr },
	{ "simple_models", member(&Settings::simple_models), nullptr },
	{ "use_shaders", member(&Settings::use_shaders), nullptr },
	{ "glow", member(&Settings::glow), nullptr },
	{ "reflection", member(&Settings::reflection), nullptr },
	{ "shadows", member(&Settings::shadows), nullptr },
	{ "shadow_quality", nullptr, member(&Settings::shadow_quality) },
	{ "difficulty", nullptr, member(&Settings::difficulty) },
	{ "explosions", member(&Settings::explosions), nullptr },
	{ "physics_quality", nullptr, &Settings::physics_quality },
	{ "optimize_physics", member(&Settings::optimize_physics), nullptr },
	{ "sensitivity", nullptr, member(&Settings::sensitivity) },
	{ "speed", nullptr, member(&Settings::speed) },
	{ "music_enabled", &Settings::music_enabled, nullptr },
	{ "music_volume", nullptr, &Settings::music_volume },
	{ "sfx_enabled", member(&Settings::sfx_enabled), nullptr },
	{ "sfx_volume", nullptr, member(&Settings::sfx_volume) },
};

DataFile::Value integer(unsigned value)
{
	// The value is written as an integer-typed value with its decimal text.
	return DataFile::Value(DataFile::Value::INTEGER, lexical_cast(value));
}

} // namespace

Settings::Settings():
	file(FS::get_user_data_dir("kalvoro")/"conf")
{
	for(const Setting &s: plain_settings)
	{
		// The holder is a bool * or an unsigned *, according to the row. Callers of get must ask
		// for the matching value<> type.
		if(s.flag)
			stores[s.keyword] = &(this->*s.flag);
		else
			stores[s.keyword] = &(this->*s.number);
	}
}

Variant &Settings::get(const std::string &name)
{
	auto i = stores.find(name);
	// Only names from plain_settings are found. "resolution" and "control" throw KeyError.
	if(i==stores.end())
		throw KeyError("Unknown setting", name);
	return i->second;
}

void Settings::load()
{
	// When the file is absent, the defaults stay and bound is not run.
	if(FS::is_reg(file))
		DataFile::load_from_file(*this, file.native());
}

void Settings::save() const
{
	// The folder and its parents are created with mode 0755.
	FS::mkpath(FS::dirname(file), 0755);
	IO::replace_file(file, [this](IO::Base &out) { write(out); });
}

void Settings::write(IO::Base &out) const
{
	DataFile::Writer writer(out);
	DataFile::Statement resolution("resolution");
	resolution.args.push_back(integer(width));
	resolution.args.push_back(integer(height));
	writer.write(resolution);
	for(const Setting &s: plain_settings)
	{
		// The control lines are placed just before "sensitivity" by comparing member pointers.
		// Without that row, the controls would never be written.
		if(s.number==member(&Settings::sensitivity))
			for(const auto &c: controls)
			{
				DataFile::Statement st("control");
				st.args.push_back(DataFile::Value(DataFile::Value::STRING, c.first));
				st.args.push_back(integer(c.second));
				writer.write(st);
			}

		DataFile::Statement st(s.keyword);
		if(s.flag)
			st.args.push_back(DataFile::Value(DataFile::Value::BOOLEAN, this->*s.flag ? "1" : "0"));
		else
			st.args.push_back(integer(this->*s.number));
		writer.write(st);
	}
}

void Settings::limit_shadow_quality(unsigned max_texture_size)
{
	// Example: with max_texture_size 2048 and shadow_quality 12, 1<<12 = 4096 is over the limit,
	// so the quality drops to 11, where 2048 is not over and the loop stops. It never goes below
	// 0.
	while(shadow_quality>0 && (1u<<shadow_quality)>max_texture_size)
		--shadow_quality;
}

void Settings::bound()
{
	// Either side out of range resets both sides to 800x600.
	if(width<min_width || height<min_height || width>max_side || height>max_side)
	{
		width = 800;
		height = 600;
	}
	shadow_quality = std::min(shadow_quality, max_shadow_quality);
	speed = std::min(speed, max_speed);
	// Sensitivity shares the bound of speed.
	sensitivity = std::min(sensitivity, max_speed);
	difficulty = std::min(difficulty, max_difficulty);
	physics_quality = std::min(physics_quality, max_physics_quality);
	// Percentages of full gain: more would only distort.
	music_volume = std::min(music_volume, max_volume);
	sfx_volume = std::min(sfx_volume, max_volume);
}


Settings::Loader::Loader(Settings &s):
	settings(s)
{
	// "resolution" takes two arguments, width then height.
	add("resolution", &Settings::width, &Settings::height);
	add("control", &Loader::control);
	for(const Setting &p: plain_settings)
	{
		if(p.flag)
			add(p.keyword, p.flag);
		else
			add(p.keyword, p.number);
	}
}

void Settings::Loader::finish()
{
	// Runs once, after the whole file is read, so values are checked together.
	settings.bound();
}

void Settings::Loader::control(const std::string &name, unsigned code)
{
	// A repeated control line overwrites the earlier binding for that name.
	settings.controls[name] = code;
}
