#include "kov/al/sound.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "kov/core/exception.h"
#include "kov/fs/path.h"

namespace Kov {
namespace AL {

namespace {

// A whole decode is for sound effects; a stream claiming more than this is
// refused rather than allowed to take the memory it asks for.
const std::uint64_t max_decoded_size = 128u<<20;

const char read_error[] = "Error reading ogg vorbis file";

}

Sound::Sound():
	ovfile(new OggVorbis_File),
	freq(0),
	size(0),
	format(AL_FORMAT_MONO16),
	read_pos(0),
	eof_flag(false),
	channels(0),
	section(0)
{
	std::memset(ovfile.get(), 0, sizeof(OggVorbis_File));
}

Sound::~Sound()
{
	close();
}

bool Sound::is_open() const
{
	return ovfile->datasource;
}

void Sound::open_file(const std::string &fn)
{
	if(is_open())
		throw InvalidState("Sound has already been opened");

	if(ov_fopen(FS::Path(fn).native().c_str(), ovfile.get())<0)
		throw Exception("Could not open ogg vorbis file "+fn);
	file_name = FS::Path(fn).native();

	open_common();
}

void Sound::open_memory(const void *d, unsigned len)
{
	if(is_open())
		throw InvalidState("Sound has already been opened");

	memsrc.reset(new MemorySource{static_cast<const char *>(d), len, 0});
	open_memory_source();
	open_common();
}

void Sound::open_memory_source()
{
	memsrc->position = 0;
	ov_callbacks callbacks;
	callbacks.read_func = &memory_read;
	callbacks.seek_func = &memory_seek;
	callbacks.close_func = nullptr;
	callbacks.tell_func = &memory_tell;
	if(ov_open_callbacks(memsrc.get(), ovfile.get(), nullptr, 0, callbacks)<0)
	{
		memsrc.reset();
		throw Exception("Could not open ogg vorbis memory block");
	}
}

/* The decoder's own seek, after a crafted stream has been read to its end,
can leave its page state inconsistent and then write out of bounds on the next
read; decoding again from a freshly opened stream takes the path the first
reading already took safely. */
void Sound::reopen()
{
	ov_clear(ovfile.get());
	std::memset(ovfile.get(), 0, sizeof(OggVorbis_File));
	if(memsrc)
		open_memory_source();
	else if(ov_fopen(file_name.c_str(), ovfile.get())<0)
		throw Exception(read_error);
	long links = ov_streams(ovfile.get());
	if(links>1 && ov_pcm_seek(ovfile.get(), 0)<0)
		throw Exception(read_error);
	section = 0;
}

void Sound::open_common()
{
	data.reset();
	size = 0;
	read_pos = 0;
	eof_flag = false;
	section = 0;

	// The decoder leaves a chained stream positioned in its last link.
	long links = ov_streams(ovfile.get());
	if(links>1 && ov_pcm_seek(ovfile.get(), 0)<0)
		throw Exception(read_error);

	vorbis_info *info = ov_info(ovfile.get(), -1);
	freq = info->rate;
	channels = info->channels;
	if(channels==1)
		format = AL_FORMAT_MONO16;
	else if(channels==2)
		format = AL_FORMAT_STEREO16;
	else
		throw Exception("Unsupported number of channels");

	// The format is chosen once; a chained stream whose later links change
	// it would be played as noise.
	for(long i=1; i<links; ++i)
	{
		vorbis_info *link = ov_info(ovfile.get(), i);
		if(!link || link->channels!=info->channels || link->rate!=info->rate)
			throw Exception(read_error);
	}
}

unsigned Sound::read(char *dest, unsigned n)
{
	if(data)
	{
		unsigned count = std::min(n, size-read_pos);
		if(count)
			std::memcpy(dest, data.get()+read_pos, count);
		read_pos += count;
		return count;
	}

	if(!is_open())
		throw InvalidState("No data available");
	if(!n)
		return 0;

	long len = ov_read(ovfile.get(), dest, (n>INT_MAX ? INT_MAX : n), 0, 2, 1, &section);
	if(len<0)
		throw Exception(read_error);
	if(!len)
		eof_flag = true;
	return len;
}

void Sound::read_all()
{
	if(data)
		throw InvalidState("Data has already been loaded");
	if(!is_open())
		throw InvalidState("No data available");

	ogg_int64_t total = ov_pcm_total(ovfile.get(), -1);
	std::uint64_t frame = channels*2;
	if(total<0 || static_cast<std::uint64_t>(total)>max_decoded_size/frame)
		throw Exception(read_error);

	unsigned room = total*frame;
	std::unique_ptr<char[]> buf(new char[room]);
	unsigned pos = 0;
	while(pos<room)
	{
		unsigned len = read(buf.get()+pos, room-pos);
		if(!len)
			break;
		pos += len;
	}

	if(pos==room)
	{
		// Reaching the declared length must also be the end of the stream.
		char probe[4];
		if(read(probe, sizeof(probe)))
			throw Exception(read_error);
	}

	data = std::move(buf);
	size = pos;
	read_pos = 0;
}

const char *Sound::get_data() const
{
	if(!data)
		throw InvalidState("Data has not been loaded");
	return data.get();
}

void Sound::load_file(const std::string &fn)
{
	open_file(fn);
	read_all();
	close();
}

void Sound::load_memory(const void *d, unsigned len)
{
	open_memory(d, len);
	read_all();
	close();
}

void Sound::rewind()
{
	if(data)
		read_pos = 0;
	else if(is_open())
		reopen();
	eof_flag = false;
}

void Sound::close()
{
	if(is_open())
		ov_clear(ovfile.get());
	memsrc.reset();
	file_name.clear();
}

std::size_t Sound::memory_read(void *ptr, std::size_t esize, std::size_t count, void *src)
{
	MemorySource &m = *static_cast<MemorySource *>(src);
	if(!esize)
		return 0;
	std::size_t want = (count>SIZE_MAX/esize ? SIZE_MAX : esize*count);
	std::size_t len = std::min<std::size_t>(want, m.size-m.position);
	if(len)
		std::memcpy(ptr, m.data+m.position, len);
	m.position += len;
	return len/esize;
}

int Sound::memory_seek(void *src, std::int64_t offset, int whence)
{
	MemorySource &m = *static_cast<MemorySource *>(src);
	std::int64_t pos;
	if(whence==SEEK_SET)
		pos = offset;
	else if(whence==SEEK_CUR)
		pos = m.position+offset;
	else if(whence==SEEK_END)
		pos = m.size+offset;
	else
		return 0;

	if(pos<0 || pos>m.size)
		pos = m.size;
	m.position = pos;
	// Never -1: the block is always seekable.
	return 0;
}

long Sound::memory_tell(void *src)
{
	return static_cast<MemorySource *>(src)->position;
}

} // namespace AL
} // namespace Kov
