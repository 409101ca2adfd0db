/*
 * Fills one collection with every named item the game loads, and loads a name that no loaded item
 * defines through a creator for levels, meshes, textures, shader programs and sounds.
 * load_directory sets the folder before it reads any ".data" file, so lookups made while those
 * files load already resolve loose files against that folder. The Loader's own shader and sound
 * blocks can store a null entry, and its ui_resources and userinterface blocks feed the toolkit
 * resources, which each user interface then uses with the window set beforehand. Noise textures
 * take their bytes from Random, so they depend on the seed and on how many draws came before.
 */
#include "game/world/resources.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/world/award.h"
#include "game/world/background.h"
#include "game/world/ball_type.h"
#include "game/world/bonus_type.h"
#include "game/world/brick_type.h"
#include "game/world/color_scheme.h"
#include "game/world/level.h"
#include "game/world/paddle_type.h"
#include "game/world/random.h"
#include "game/world/series.h"
#include "kov/al/buffer.h"
#include "kov/datafile/load_from_file.h"
#include "kov/fs/dir.h"
#include "kov/gl/extension.h"
#include "kov/gl/material.h"
#include "kov/gl/mesh.h"
#include "kov/gl/program.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/volume_texture.h"
#include "kov/gltk/user_interface.h"

using namespace Kov;

namespace {

// Texels per side: a 2D noise texture takes 64*64 = 4096 draws and a 3D one takes 64*64*64 =
// 262144.
const unsigned noise_size = 64;

std::vector<unsigned char> noise(unsigned count)
{
	std::vector<unsigned char> data(count);
	// Keeps the low eight bits of each draw, so each byte falls in 0 to 255.
	for(unsigned char &d: data)
		d = Random::draw()&0xFF;
	return data;
}

} // namespace

// Item keywords in name order; each type's loader that names other items
// gets the collection (the third template argument).
Resources::Resources():
	window(nullptr),
	silent(false)
{
	add_keyword<Award>("award");
	add_keyword<Background, Background, true>("background");
	add_keyword<BallType, BallType, true>("ball");
	add_keyword<BonusType, BonusType, true>("bonus");
	add_keyword<BrickType, BrickType, true>("brick");
	add_keyword<ColorScheme>("color_scheme");
	add_keyword<Level, Level, true>("level");
	add_keyword<GL::Material>("material");
	add_keyword<GL::Mesh>("mesh");
	add_keyword<PaddleType, PaddleType, true>("paddle");
	add_keyword<Series, Series, true>("series");
	add_keyword<GL::Program>("shader");
	add_keyword<AL::Buffer>("sound");
	// Texture blocks build a Texture2D, while the creator is registered under GL::Texture, so one
	// creator can return either the volume noise or a 2D texture.
	add_keyword<GL::Texture2D, GL::Texture>("texture");

	// A creator runs when a lookup names an item that no loaded block defined.
	add_creator<Level>(&Resources::create_level);
	add_creator<GL::Mesh>(&Resources::create_mesh);
	add_creator<GL::Texture>(&Resources::create_texture);
	add_creator<GL::Program>(&Resources::create_program);
	add_creator<AL::Buffer>(&Resources::create_sound);
}

void Resources::load_file(const std::string &file_name)
{
	DataFile::load_from_file(*this, file_name);
}

void Resources::load_directory(const FS::Path &dir)
{
	// Set before any file is read, so creators called from inside the ".data" files find loose
	// files in this folder.
	folder = dir;
	ui_resources.set_path(dir);
	// A regular expression: the escaped dot is a literal dot and $ anchors the end, so "a.data"
	// matches and "a.data.bak" does not.
	std::list<std::string> names = FS::list_filtered(dir, "\\.data$");
	names.sort();
	for(const std::string &n: names)
		load_file((dir/n).native());
}

std::string Resources::loose_file(const std::string &name) const
{
	return (folder/FS::Path(name)).native();
}

Level *Resources::create_level(const std::string &name)
{
	// The unique_ptr owns the level until loading returns, so a throwing load frees it; passing
	// the collection lets the level look up other items by name.
	std::unique_ptr<Level> level(new Level);
	DataFile::load_from_file(*level, loose_file(name), *this);
	return level.release();
}

GL::Mesh *Resources::create_mesh(const std::string &name)
{
	std::unique_ptr<GL::Mesh> mesh(new GL::Mesh);
	DataFile::load_from_file(*mesh, loose_file(name));
	return mesh.release();
}

GL::Texture *Resources::create_texture(const std::string &name)
{
	// Tested before the shorter "noise" prefix because every "noise3d" name also starts with
	// "noise": "noise3d_a" becomes a volume texture, "noise_b" a 2D one, and "noisy" is read from
	// a file.
	if(name.compare(0, 7, "noise3d")==0)
	{
		std::unique_ptr<GL::VolumeTexture> tex(new GL::VolumeTexture);
		std::vector<unsigned char> data = noise(noise_size*noise_size*noise_size);
		tex->storage(GL::LUMINANCE, noise_size, noise_size, noise_size, 0);
		tex->image(0, GL::LUMINANCE, GL_UNSIGNED_BYTE, data.data());
		tex->parameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		return tex.release();
	}

	std::unique_ptr<GL::Texture2D> tex(new GL::Texture2D);
	if(name.compare(0, 5, "noise")==0)
	{
		std::vector<unsigned char> data = noise(noise_size*noise_size);
		tex->storage(GL::LUMINANCE, noise_size, noise_size, 0);
		tex->image(0, GL::LUMINANCE, GL_UNSIGNED_BYTE, data.data());
	}
	else
		tex->load_image(loose_file(name));
	tex->parameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	return tex.release();
}

GL::Program *Resources::create_program(const std::string &name)
{
	// Only a missing extension yields the null entry; any other exception from loading leaves this
	// function.
	try
	{
		std::unique_ptr<GL::Program> program(new GL::Program);
		DataFile::load_from_file(*program, loose_file(name));
		return program.release();
	}
	catch(const GL::UnsupportedExtension &)
	{
		return nullptr;
	}
}

AL::Buffer *Resources::create_sound(const std::string &name)
{
	// Silent play stores a null entry and opens no file.
	if(silent)
		return nullptr;
	std::unique_ptr<AL::Buffer> buffer(new AL::Buffer);
	buffer->load_data(loose_file(name));
	return buffer.release();
}


Resources::Loader::Loader(Resources &r):
	Collection::Loader(r),
	resources(r)
{
	add("shader", &Loader::shader);
	add("sound", &Loader::sound);
	add("ui_resources", &Loader::ui_resources);
	add("userinterface", &Loader::userinterface);
}

void Resources::Loader::shader(const std::string &name)
{
	std::unique_ptr<GL::Program> program;
	try
	{
		program.reset(new GL::Program);
		GL::Program::Loader loader(*program);
		load_sub(loader);
	}
	catch(const GL::UnsupportedExtension &)
	{
		// An empty entry: drawing goes on without the program.
		program.reset();
	}
	// The entry is added while the unique_ptr still owns the program, which may be null, so a
	// throwing add frees it; release then gives ownership to the collection.
	resources.add<GL::Program>(name, program.get());
	program.release();
}

void Resources::Loader::sound(const std::string &name)
{
	std::unique_ptr<AL::Buffer> buffer;
	if(!resources.silent)
	{
		buffer.reset(new AL::Buffer);
		AL::Buffer::Loader loader(*buffer);
		load_sub(loader);
	}
	// The buffer is null when silent; it uses the same add-then-release order as shader.
	resources.add<AL::Buffer>(name, buffer.get());
	buffer.release();
}

void Resources::Loader::ui_resources()
{
	Kov::GLtk::Resources::Loader loader(resources.ui_resources);
	load_sub(loader);
}

void Resources::Loader::userinterface(const std::string &name)
{
	// Checked before anything is built, because every user interface is constructed with the
	// window.
	if(!resources.window)
		throw InvalidState("No window for user interfaces");
	std::unique_ptr<GLtk::UserInterface> ui(new GLtk::UserInterface(resources.ui_resources, *resources.window));
	{
		GLtk::UserInterface::Loader loader(*ui);
		load_sub(loader);
	}
	resources.add<GLtk::UserInterface>(name, ui.get());
	ui.release();
}
