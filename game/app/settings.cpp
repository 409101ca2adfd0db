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
T Settings::*member(T C::*m)
{
	return static_cast<T Settings::*>(m);
}

DataFile::Value integer(unsigned value)
{
	return DataFile::Value(DataFile::Value::INTEGER, lexical_cast(value));
}

DataFile::Value boolean(bool value)
{
	return DataFile::Value(DataFile::Value::BOOLEAN, value ? "1" : "0");
}

template<typename T>
DataFile::Statement statement(const std::string &keyword, T value)
{
	DataFile::Statement st(keyword);
	if constexpr(std::is_same_v<T, bool>)
		st.args.push_back(boolean(value));
	else
		st.args.push_back(integer(value));
	return st;
}

} // namespace

Settings::Settings():
	file(FS::get_user_data_dir("kalvoro")/"conf")
{
	stores["fullscreen"] = &fullscreen;
	stores["vertex_buffers"] = &vertex_buffers;
	stores["simple_models"] = &simple_models;
	stores["use_shaders"] = &use_shaders;
	stores["glow"] = &glow;
	stores["reflection"] = &reflection;
	stores["shadows"] = &shadows;
	stores["shadow_quality"] = &shadow_quality;
	stores["difficulty"] = &difficulty;
	stores["explosions"] = &explosions;
	stores["physics_quality"] = &physics_quality;
	stores["optimize_physics"] = &optimize_physics;
	stores["sensitivity"] = &sensitivity;
	stores["speed"] = &speed;
	stores["music_enabled"] = &music_enabled;
	stores["music_volume"] = &music_volume;
	stores["sfx_enabled"] = &sfx_enabled;
	stores["sfx_volume"] = &sfx_volume;
}

Variant &Settings::get(const std::string &name)
{
	auto i = stores.find(name);
	if(i==stores.end())
		throw KeyError("Unknown setting", name);
	return i->second;
}

void Settings::load()
{
	if(FS::is_reg(file))
		DataFile::load_from_file(*this, file.native());
}

void Settings::save() const
{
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
	writer.write(statement("fullscreen", fullscreen));
	writer.write(statement("vertex_buffers", vertex_buffers));
	writer.write(statement("simple_models", simple_models));
	writer.write(statement("use_shaders", use_shaders));
	writer.write(statement("glow", glow));
	writer.write(statement("reflection", reflection));
	writer.write(statement("shadows", shadows));
	writer.write(statement("shadow_quality", shadow_quality));
	writer.write(statement("difficulty", difficulty));
	writer.write(statement("explosions", explosions));
	writer.write(statement("physics_quality", physics_quality));
	writer.write(statement("optimize_physics", optimize_physics));
	for(const auto &c: controls)
	{
		DataFile::Statement st("control");
		st.args.push_back(DataFile::Value(DataFile::Value::STRING, c.first));
		st.args.push_back(integer(c.second));
		writer.write(st);
	}
	writer.write(statement("sensitivity", sensitivity));
	writer.write(statement("speed", speed));
	writer.write(statement("music_enabled", music_enabled));
	writer.write(statement("music_volume", music_volume));
	writer.write(statement("sfx_enabled", sfx_enabled));
	writer.write(statement("sfx_volume", sfx_volume));
}

void Settings::limit_shadow_quality(unsigned max_texture_size)
{
	while(shadow_quality>0 && (1u<<shadow_quality)>max_texture_size)
		--shadow_quality;
}

void Settings::bound()
{
	if(width==0 || height==0 || width>max_side || height>max_side)
	{
		width = 800;
		height = 600;
	}
	shadow_quality = std::min(shadow_quality, max_shadow_quality);
	speed = std::min(speed, max_speed);
	sensitivity = std::min(sensitivity, max_speed);
	difficulty = std::min(difficulty, max_difficulty);
	physics_quality = std::min(physics_quality, max_physics_quality);
}


Settings::Loader::Loader(Settings &s):
	settings(s)
{
	add("resolution", &Settings::width, &Settings::height);
	add("fullscreen", &Settings::fullscreen);
	add("vertex_buffers", &Settings::vertex_buffers);
	add("simple_models", member(&Settings::simple_models));
	add("use_shaders", member(&Settings::use_shaders));
	add("glow", member(&Settings::glow));
	add("reflection", member(&Settings::reflection));
	add("shadows", member(&Settings::shadows));
	add("shadow_quality", member(&Settings::shadow_quality));
	add("difficulty", member(&Settings::difficulty));
	add("explosions", member(&Settings::explosions));
	add("physics_quality", &Settings::physics_quality);
	add("optimize_physics", member(&Settings::optimize_physics));
	add("control", &Loader::control);
	add("sensitivity", member(&Settings::sensitivity));
	add("speed", member(&Settings::speed));
	add("music_enabled", &Settings::music_enabled);
	add("music_volume", &Settings::music_volume);
	add("sfx_enabled", member(&Settings::sfx_enabled));
	add("sfx_volume", member(&Settings::sfx_volume));
}

void Settings::Loader::finish()
{
	settings.bound();
}

void Settings::Loader::control(const std::string &name, unsigned code)
{
	settings.controls[name] = code;
}
