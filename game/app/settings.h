// The player's choices with their defaults, the per-user settings file "conf"
// that keeps them, and named holders through which the settings screen edits
// them in place.
#ifndef GAME_APP_SETTINGS_H_
#define GAME_APP_SETTINGS_H_

#include <map>
#include <string>

#include "game/world/world_host.h"
#include "kov/core/variant.h"
#include "kov/datafile/loader.h"
#include "kov/fs/path.h"
#include "kov/io/base.h"

class Settings: public WorldSettings
{
public:
	class Loader: public Kov::DataFile::Loader
	{
	private:
		Settings &settings;

	public:
		explicit Loader(Settings &);

		Settings &get_object() const { return settings; }

		// A hand-edited file may hold values that would break the game; they
		// are brought back in range once the whole file is in.
		void finish() override;

	private:
		void control(const std::string &, unsigned);
	};

	// Beyond these the game would not start or would run unplayably.
	static constexpr unsigned max_side = 16384;
	// A window smaller than this cannot show the menus.
	static constexpr unsigned min_width = 320;
	static constexpr unsigned min_height = 240;
	static constexpr unsigned max_volume = 100;
	static constexpr unsigned max_shadow_quality = 12;
	static constexpr unsigned max_speed = 20;
	static constexpr unsigned max_difficulty = 3;
	static constexpr unsigned max_physics_quality = 4;

	Kov::FS::Path file;
	unsigned width = 800;
	unsigned height = 600;
	bool fullscreen = false;
	bool vertex_buffers = true;
	unsigned physics_quality = 2;
	// Control name to binding code: kind << 24 | input-hub index.
	std::map<std::string, unsigned> controls;
	bool music_enabled = true;
	// Percent; 100 is full gain.
	unsigned music_volume = 100;

private:
	std::map<std::string, Kov::Variant> stores;

public:
	Settings();
	// The holders point into this object.
	Settings(const Settings &) = delete;
	Settings &operator=(const Settings &) = delete;

	// The holder of a bool or unsigned setting: value<bool *>() or
	// value<unsigned *>() writes straight into the member.
	Kov::Variant &get(const std::string &name);

	// Reads the file when it is a regular file; keeps the values otherwise.
	void load();
	// Writes the whole file, replacing the old one only once the new one is
	// complete; the folder is made with its parents when missing.
	void save() const;
	// Every setting as statements in the text syntax, in the file's order.
	void write(Kov::IO::Base &) const;

	// Holds the shadow map within the largest texture the OpenGL offers.
	void limit_shadow_quality(unsigned max_texture_size);
	// The bounds of a hand-edited file.
	void bound();
};

#endif
