// An Ogg Vorbis stream decoded to 16-bit PCM for OpenAL, either whole into
// memory (sound effects) or piece by piece as it plays (music).
#ifndef KOV_AL_SOUND_H_
#define KOV_AL_SOUND_H_

#include <cstdint>
#include <memory>
#include <string>

#include <AL/al.h>

struct OggVorbis_File;

namespace Kov {
namespace AL {

class Sound
{
public:
	// The block behind a stream opened from memory; not copied, so it must
	// outlive the open stream.
	struct MemorySource
	{
		const char *data;
		unsigned size;
		unsigned position;
	};

private:
	std::unique_ptr<OggVorbis_File> ovfile;
	std::unique_ptr<MemorySource> memsrc;
	// Where a stream opened from a file came from, to open it again.
	std::string file_name;
	unsigned freq;
	unsigned size;
	std::unique_ptr<char[]> data;
	ALenum format;
	unsigned read_pos;
	bool eof_flag;
	unsigned channels;
	int section;

public:
	Sound();
	~Sound();

	Sound(const Sound &) = delete;
	Sound &operator=(const Sound &) = delete;

	void open_file(const std::string &);
	void open_memory(const void *, unsigned);

	// Copies up to the given count of PCM bytes; 0 once nothing is left.
	// A single call may deliver fewer bytes than asked for.
	unsigned read(char *, unsigned);
	void read_all();

	void load_file(const std::string &);
	void load_memory(const void *, unsigned);

	void rewind();
	void close();

private:
	void open_memory_source();
	void reopen();

public:

	bool is_open() const;
	const char *get_data() const;
	unsigned get_freq() const { return freq; }
	unsigned get_size() const { return size; }
	ALenum get_format() const { return format; }
	bool eof() const { return eof_flag; }

	// The decoder's data-source callbacks for a stream in memory.
	static std::size_t memory_read(void *, std::size_t, std::size_t, void *);
	static int memory_seek(void *, std::int64_t, int);
	static long memory_tell(void *);

private:
	void open_common();
};

} // namespace AL
} // namespace Kov

#endif
