#include "game/app/jukebox.h"

#include "kov/al/sound.h"
#include "kov/al/source.h"
#include "kov/al/streamer.h"
#include "kov/core/exception.h"
#include "kov/fs/dir.h"

using namespace Kov;

namespace {

const char music_folder[] = "music";

} // namespace

Jukebox::Jukebox(bool silent):
	files(FS::list_filtered(music_folder, "\\.ogg$"))
{
	if(!silent)
	{
		source.reset(new AL::Source);
		streamer.reset(new AL::Streamer(*source));
	}
	current = files.begin();
}

Jukebox::~Jukebox()
{
	if(streamer)
		streamer->stop();
	sound.reset();
	streamer.reset();
	source.reset();
}

void Jukebox::play()
{
	if(!streamer || sound)
		return;

	// Each failure drops a file, so this ends once a track plays or the
	// list is empty.
	while(!files.empty())
	{
		sound.reset(new AL::Sound);
		try
		{
			sound->open_file((FS::Path(music_folder)/ *current).native());
			streamer->play(sound.get());
			return;
		}
		catch(const Exception &)
		{
			release_sound();
			drop_current();
		}
	}
}

void Jukebox::stop()
{
	if(streamer)
		release_sound();
}

void Jukebox::set_volume(unsigned volume)
{
	if(source)
		source->set_gain(volume/100.0f);
}

void Jukebox::tick()
{
	if(!streamer)
		return;

	try
	{
		streamer->tick();
	}
	catch(const Exception &)
	{
		// A track that turns out damaged in the middle is dropped like one
		// that does not open.
		release_sound();
		drop_current();
		play();
		return;
	}

	if(sound && sound->eof())
	{
		sound.reset();
		advance();
		play();
	}
}

void Jukebox::release_sound()
{
	streamer->stop();
	sound.reset();
}

void Jukebox::drop_current()
{
	current = files.erase(current);
	if(current==files.end())
		current = files.begin();
}

void Jukebox::advance()
{
	if(++current==files.end())
		current = files.begin();
}
