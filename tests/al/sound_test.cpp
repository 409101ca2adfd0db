/*
 * Tests Sound's Ogg Vorbis decoding from files and memory blocks. Whole decoding (load, or
 * read_all) is checked against reading in pieces, along with the open/read/close state rules and
 * chained streams. Damaged length claims and the memory callbacks' bounds are covered too. The
 * helper decode_all gives the reference PCM that other decodes are compared against.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "kov/al/buffer.h"
#include "kov/al/sound.h"
#include "kov/core/exception.h"

#include "../error_text.h"
#include "../io/temp_dir.h"
#include "ogg_fixture.h"

using namespace Kov;
using namespace Kov::AL;
using KovTest::encode_ogg;

namespace {

// Reference decode: the whole block is decoded at once, then copied out.
std::string decode_all(const std::string &ogg)
{
	Sound sound;
	sound.load_memory(ogg.data(), ogg.size());
	return std::string(sound.get_data(), sound.get_size());
}

}

struct SoundCase
{
	unsigned channels;
	unsigned rate;
	ALenum format;
};

class SoundDecode: public testing::TestWithParam<SoundCase>
{ };

TEST_P(SoundDecode, WholeAndStreamedAgree)
{
	const SoundCase &c = GetParam();
	const unsigned frames = 5000;
	std::string ogg = encode_ogg(c.channels, c.rate, frames);

	Sound whole;
	whole.open_memory(ogg.data(), ogg.size());
	EXPECT_EQ(c.rate, whole.get_freq());
	EXPECT_EQ(c.format, whole.get_format());
	EXPECT_FALSE(whole.eof());
	whole.read_all();
	EXPECT_TRUE(whole.eof());
	// 16-bit samples: 5000 frames take 10000 bytes in mono and 20000 in stereo.
	ASSERT_EQ(frames*c.channels*2, whole.get_size());
	std::string pcm(whole.get_data(), whole.get_size());

	// Decoded data is handed out again in pieces, from the start.
	std::string pieces;
	char buf[4096];
	// After read_all, read serves the decoded bytes in pieces of at most the requested size until
	// it returns 0.
	while(unsigned n = whole.read(buf, 1000))
	{
		EXPECT_LE(n, 1000u);
		pieces.append(buf, n);
	}
	EXPECT_EQ(pcm, pieces);

	Sound streamed;
	streamed.open_memory(ogg.data(), ogg.size());
	std::string stream;
	// Without read_all, each read decodes as it goes.
	while(unsigned n = streamed.read(buf, sizeof(buf)))
		stream.append(buf, n);
	EXPECT_TRUE(streamed.eof());
	// A read at the end keeps returning 0 rather than throwing.
	EXPECT_EQ(0u, streamed.read(buf, sizeof(buf)));
	EXPECT_EQ(pcm, stream);

	// Rewinding starts over and forgets the end.
	streamed.rewind();
	EXPECT_FALSE(streamed.eof());
	unsigned n = streamed.read(buf, sizeof(buf));
	ASSERT_GT(n, 0u);
	EXPECT_EQ(0, std::memcmp(pcm.data(), buf, n));
}

INSTANTIATE_TEST_SUITE_P(Channels, SoundDecode,
	testing::Values(SoundCase{1, 22050, AL_FORMAT_MONO16}, SoundCase{2, 44100, AL_FORMAT_STEREO16}),
	[](const testing::TestParamInfo<SoundCase> &info) { return info.param.channels==1 ? "Mono" : "Stereo"; });

TEST(Sound, FileAndMemoryDecodeAlike)
{
	TempDir dir;
	std::string ogg = encode_ogg(2, 44100, 3000);
	dir.write("tone.ogg", ogg);
	std::string fn = dir/"tone.ogg";

	Sound from_file;
	from_file.load_file(fn);
	// load_file decodes everything and closes the file behind it.
	EXPECT_FALSE(from_file.is_open());
	EXPECT_EQ(decode_all(ogg), std::string(from_file.get_data(), from_file.get_size()));

	EXPECT_EQ("Could not open ogg vorbis file "+dir/"missing.ogg",
		error_text<Exception>([&]{ Sound().open_file(dir/"missing.ogg"); }));
}

// Names from data files use backslashes; errors name the file as given.
TEST(Sound, BackslashNamesOpenTheFile)
{
	TempDir dir;
	std::filesystem::create_directory(dir/"snd");
	std::string ogg = encode_ogg(1, 22050, 1000);
	dir.write("snd/tone.ogg", ogg);
	// The name uses backslashes under the real directory. The file holds 1000 mono frames, which
	// is the 2000 bytes checked below.
	std::string name = dir.str()+"\\snd\\tone.ogg";

	Sound sound;
	sound.open_file(name);
	sound.read_all();
	EXPECT_EQ(decode_all(ogg), std::string(sound.get_data(), sound.get_size()));

	KovTest::NullOutput output;
	Buffer buffer;
	buffer.load_data(name);
	ALint size = 0;
	alGetBufferi(buffer.get_id(), AL_SIZE, &size);
	EXPECT_EQ(2000, size);

	std::string missing = dir.str()+"\\snd\\missing.ogg";
	EXPECT_EQ("Could not open ogg vorbis file "+missing, error_text<Exception>([&]{ Sound().open_file(missing); }));
	EXPECT_EQ("Could not open ogg vorbis file "+missing, error_text<Exception>([&]{ buffer.load_data(missing); }));
}

TEST(Sound, MemoryBlockMayGoAfterLoad)
{
	std::string pcm;
	Sound sound;
	{
		std::string ogg = encode_ogg(1, 8000, 2000);
		pcm = decode_all(ogg);
		// The encoded block is destroyed at the end of this scope, before the decoded data is
		// compared.
		sound.load_memory(ogg.data(), ogg.size());
	}
	EXPECT_EQ(pcm, std::string(sound.get_data(), sound.get_size()));
}

TEST(Sound, RefusesWhatItCannotDecode)
{
	std::string three = encode_ogg(3, 22050, 1000);
	EXPECT_EQ("Unsupported number of channels",
		error_text<Exception>([&]{ Sound().open_memory(three.data(), three.size()); }));

	TempDir dir;
	dir.write("three.ogg", three);
	std::string fn = dir/"three.ogg";
	EXPECT_EQ("Unsupported number of channels", error_text<Exception>([&]{ Sound().load_file(fn); }));

	// A block that is not Ogg Vorbis leaves the object free for another.
	std::string garbage(3000, 'x');
	Sound sound;
	EXPECT_EQ("Could not open ogg vorbis memory block",
		error_text<Exception>([&]{ sound.open_memory(garbage.data(), garbage.size()); }));
	// A null pointer with zero length gives the same error as garbage.
	EXPECT_EQ("Could not open ogg vorbis memory block", error_text<Exception>([&]{ sound.open_memory(nullptr, 0); }));
	std::string ogg = encode_ogg(1, 8000, 500);
	sound.load_memory(ogg.data(), ogg.size());
	// 500 mono frames of 16 bits are 1000 bytes, so the earlier failures left nothing behind.
	EXPECT_EQ(1000u, sound.get_size());
}

TEST(Sound, StateErrors)
{
	Sound sound;
	char buf[16];
	// These state errors are InvalidState, narrower than the Exception used for bad data.
	EXPECT_EQ("No data available", error_text<InvalidState>([&]{ sound.read(buf, sizeof(buf)); }));
	EXPECT_EQ("No data available", error_text<InvalidState>([&]{ sound.read_all(); }));
	EXPECT_EQ("Data has not been loaded", error_text<InvalidState>([&]{ sound.get_data(); }));

	std::string ogg = encode_ogg(1, 8000, 500);
	sound.open_memory(ogg.data(), ogg.size());
	EXPECT_EQ("Sound has already been opened",
		error_text<InvalidState>([&]{ sound.open_memory(ogg.data(), ogg.size()); }));
	sound.read_all();
	EXPECT_EQ("Data has already been loaded", error_text<InvalidState>([&]{ sound.read_all(); }));

	// Opening again discards the earlier data and the end flag.
	sound.close();
	// A closed sound reports end of file.
	EXPECT_TRUE(sound.eof());
	sound.open_memory(ogg.data(), ogg.size());
	EXPECT_FALSE(sound.eof());
	EXPECT_EQ("Data has not been loaded", error_text<InvalidState>([&]{ sound.get_data(); }));
}

TEST(Sound, ChainedStreams)
{
	// Links of one format decode end to end, sized from all of them.
	std::string chained = encode_ogg(2, 22050, 3000, 1)+encode_ogg(2, 22050, 2000, 2);
	std::string pcm = decode_all(chained);
	// 3000 plus 2000 stereo frames at 4 bytes each.
	EXPECT_EQ(5000u*4, pcm.size());

	Sound streamed;
	streamed.open_memory(chained.data(), chained.size());
	std::string stream;
	char buf[4096];
	while(unsigned n = streamed.read(buf, sizeof(buf)))
		stream.append(buf, n);
	EXPECT_EQ(pcm, stream);

	// A later link of another rate or channel count would play as noise.
	for(const std::string &second: {encode_ogg(2, 44100, 2000, 2), encode_ogg(1, 22050, 2000, 2)})
	{
		std::string mixed = encode_ogg(2, 22050, 3000, 1)+second;
		EXPECT_EQ("Error reading ogg vorbis file",
		error_text<Exception>([&]{ Sound().open_memory(mixed.data(), mixed.size()); }));
	}
}

TEST(Sound, ForgedLengthsAreRefused)
{
	// The last page's granule position gives the length that sizes a whole
	// decode; a stream holding more than it claims is damaged.
	std::string short_claim = encode_ogg(2, 44100, 3000);
	KovTest::patch_pages(short_claim, [](unsigned, unsigned char *header, unsigned char *) {
		// Header byte 5 bit 4 marks the end-of-stream page, and bytes 6 to 13 hold its granule
		// position. It is rewritten to claim 2000 frames where 3000 are present.
		if(header[5]&4)
			for(unsigned i=0; i<8; ++i)
				header[6+i] = static_cast<std::uint64_t>(2000)>>(i*8);
	});
	Sound sound;
	sound.open_memory(short_claim.data(), short_claim.size());
	EXPECT_EQ("Error reading ogg vorbis file", error_text<Exception>([&]{ sound.read_all(); }));

	// A small file of long silent links adds up to more than a sound effect
	// may take; it is refused before anything is allocated or decoded.
	std::string link = encode_ogg(1, 8000, 480000, 1, 0.0f);
	std::string chain;
	for(unsigned serial=1; serial<=141; ++serial)
	{
		std::string copy = link;
		KovTest::patch_pages(copy, [serial](unsigned, unsigned char *header, unsigned char *) {
			// Bytes 14 to 17 of each page header hold the stream serial, so every copy becomes a
			// link of its own.
			for(unsigned i=0; i<4; ++i)
				header[14+i] = serial>>(i*8);
		});
		chain += copy;
	}
	Sound long_sound;
	long_sound.open_memory(chain.data(), chain.size());
	EXPECT_EQ("Error reading ogg vorbis file", error_text<Exception>([&]{ long_sound.read_all(); }));

	// Streaming such a file is fine: nothing is held.
	char buf[4096];
	EXPECT_GT(long_sound.read(buf, sizeof(buf)), 0u);
}

TEST(Sound, MemorySeekStaysInsideTheBlock)
{
	char block[100] = { };
	// A 100-byte block read from position 0.
	Sound::MemorySource src{block, sizeof(block), 0};
	struct Case { std::int64_t offset; int whence; long expected; };
	// The position carries from one case to the next. Seeking 1 past the end stops at 100. The
	// negative absolute offset and the offset of 200 leave it at 100, where it already was.
	for(const Case &c: {Case{0, SEEK_END, 100}, Case{10, SEEK_SET, 10}, Case{5, SEEK_CUR, 15},
			Case{-20, SEEK_END, 80}, Case{1, SEEK_END, 100}, Case{-1, SEEK_SET, 100}, Case{200, SEEK_SET, 100}})
	{
		EXPECT_NE(-1, Sound::memory_seek(&src, c.offset, c.whence));
		EXPECT_EQ(c.expected, Sound::memory_tell(&src)) << c.offset << " " << c.whence;
	}

	Sound::memory_seek(&src, 95, SEEK_SET);
	char out[8];
	// From 95, only 5 bytes remain, so 2 whole 4-byte items are counted. The position still moves
	// to the end of the block.
	EXPECT_EQ(2u, Sound::memory_read(out, 2, 4, &src));
	EXPECT_EQ(100, Sound::memory_tell(&src));
	// At the end of the block nothing more is read.
	EXPECT_EQ(0u, Sound::memory_read(out, 1, 8, &src));
}
