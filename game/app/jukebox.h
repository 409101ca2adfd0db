// Background music: every ".ogg" file of the "music" folder, one after the
// other in the folder's order, round and round, streamed through one source.
// A file that cannot be decoded is dropped from the list; without a sound
// device, or without a playable file, the player stays silent.
#ifndef GAME_APP_JUKEBOX_H_
#define GAME_APP_JUKEBOX_H_

#include <list>
#include <memory>
#include <string>

namespace Kov {
namespace AL {
class Sound;
class Source;
class Streamer;
} // namespace AL
} // namespace Kov

class Jukebox
{
private:
	std::list<std::string> files;
	// Null when there is no sound device.
	std::unique_ptr<Kov::AL::Source> source;
	std::unique_ptr<Kov::AL::Streamer> streamer;
	std::unique_ptr<Kov::AL::Sound> sound;
	std::list<std::string>::iterator current;

public:
	// Lists the folder at once; later additions are not picked up.  Silent
	// makes no OpenAL object, for a game without a sound device.
	explicit Jukebox(bool silent = false);
	~Jukebox();
	Jukebox(const Jukebox &) = delete;
	Jukebox &operator=(const Jukebox &) = delete;

	const std::list<std::string> &get_files() const { return files; }
	bool is_playing() const { return sound!=nullptr; }

	// Starts the current track from its beginning; nothing while playing.
	void play();
	// The next play starts the same track again.
	void stop();
	// Percent; 100 is full gain.
	void set_volume(unsigned);
	// Once a frame: keeps the stream fed and moves on at the end of a track.
	void tick();

private:
	void release_sound();
	// Drops the current file from the list after a decoding failure.
	void drop_current();
	void advance();
};

#endif
