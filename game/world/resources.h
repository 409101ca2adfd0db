// The game's one store of everything loaded by name: the data pack and the
// ".data" files of the data folder fill it, and a missing level, mesh,
// texture, shader program or sound is read from a loose file of that folder
// on its first lookup.
#ifndef GAME_WORLD_RESOURCES_H_
#define GAME_WORLD_RESOURCES_H_

#include <string>

#include "kov/datafile/collection.h"
#include "kov/fs/path.h"
#include "kov/gltk/resources.h"

namespace Kov {
class AppWindow;
namespace AL {
class Buffer;
}
namespace GL {
class Mesh;
class Program;
class Texture;
} // namespace GL
} // namespace Kov

class Level;

class Resources: public Kov::DataFile::Collection
{
public:
	class Loader: public Kov::DataFile::Collection::Loader
	{
	private:
		Resources &resources;

	public:
		explicit Loader(Resources &);

	private:
		void shader(const std::string &name);
		void sound(const std::string &name);
		// May come in several files; the blocks add to the same resources.
		void ui_resources();
		void userinterface(const std::string &name);
	};

private:
	Kov::FS::Path folder;
	// The toolkit's styles, graphics, fonts and textures.
	Kov::GLtk::Resources ui_resources;
	// User interfaces follow this window's input and size.
	Kov::AppWindow *window;
	bool silent;

public:
	// Makes no OpenGL or OpenAL call: the window and the sound device come
	// later.
	Resources();

	// Without a sound device sounds are stored as empty entries (null), and
	// whatever would play one plays nothing.
	void set_silent(bool s) { silent = s; }
	bool is_silent() const { return silent; }

	// Needed before any user interface is loaded.
	void set_window(Kov::AppWindow &w) { window = &w; }

	// The folder of loose files; empty until a folder is loaded, when the
	// working folder stands in.
	const Kov::FS::Path &get_path() const { return folder; }
	Kov::GLtk::Resources &get_ui_resources() { return ui_resources; }

	void load_file(const std::string &file_name);
	// Makes the folder the one of loose files, also the toolkit's, and loads each of its ".data"
	// files in byte order of their names.
	void load_directory(const Kov::FS::Path &);

private:
	// A name may reach into a sub-folder.
	std::string loose_file(const std::string &name) const;

	Level *create_level(const std::string &);
	Kov::GL::Mesh *create_mesh(const std::string &);
	// Names beginning "noise3d" and "noise" are generated and read no file.
	Kov::GL::Texture *create_texture(const std::string &);
	// Null when the OpenGL lacks what the program needs.
	Kov::GL::Program *create_program(const std::string &);
	Kov::AL::Buffer *create_sound(const std::string &);
};

#endif
