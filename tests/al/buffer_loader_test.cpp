/*
 * Checks that the data-file loader of AL::Buffer decodes sound_data strings, which hold Ogg Vorbis
 * bytes generated at run time, into the OpenAL buffer. It also checks that bad data fails with the
 * file name and line. The fixture's NullOutput keeps a context current while buffers are created.
 */
#include <gtest/gtest.h>

#include "kov/al/buffer.h"
#include "kov/core/exception.h"
#include "kov/datafile/collection.h"
#include "kov/datafile/parser.h"
#include "kov/io/memory.h"
#include "kov/strings/utils.h"

#include "../error_text.h"
#include "ogg_fixture.h"

using namespace Kov;
using namespace Kov::AL;
using KovTest::encode_ogg;

namespace {

// A collection in which each "sound" statement creates a named Buffer.
class Sounds: public DataFile::Collection
{
public:
	Sounds() { add_keyword<Buffer>("sound"); }
};

// The text is parsed under the name test.data, so error messages carry that name and the line.
template<typename T>
void load_text(T &obj, const std::string &text)
{
	IO::Memory mem(text.data(), text.size());
	DataFile::Parser parser(mem, "test.data");
	typename T::Loader loader(obj);
	loader.load(parser);
}

ALint buffer_value(const Buffer &buf, ALenum param)
{
	// Starting at -1 shows a query that wrote nothing as -1 rather than as a plausible 0.
	ALint v = -1;
	alGetBufferi(buf.get_id(), param, &v);
	return v;
}

}

class BufferLoader: public testing::Test
{
protected:
	KovTest::NullOutput output;
};

TEST_F(BufferLoader, SoundBlockFillsTheBuffer)
{
	std::string mono = encode_ogg(1, 11025, 1200);
	std::string stereo = encode_ogg(2, 44100, 700);
	Sounds sounds;
	load_text(sounds, "sound \"hit\" { sound_data \""+c_escape(mono)+"\"; };\n"
		"sound \"bonus\"\n{\n\tsound_data \""+c_escape(stereo)+"\";\n};\n"
		"sound \"none\" { };\n");

	const Buffer *hit = sounds.get<const Buffer>("hit");
	// The decoded data is 16-bit: 1200 mono frames take 2 bytes each (2400), and 700 stereo frames
	// take 4 bytes each (2800).
	EXPECT_EQ(1200*2, buffer_value(*hit, AL_SIZE));
	EXPECT_EQ(11025, buffer_value(*hit, AL_FREQUENCY));
	EXPECT_EQ(1, buffer_value(*hit, AL_CHANNELS));

	const Buffer *bonus = sounds.get<const Buffer>("bonus");
	EXPECT_EQ(700*4, buffer_value(*bonus, AL_SIZE));
	EXPECT_EQ(44100, buffer_value(*bonus, AL_FREQUENCY));
	EXPECT_EQ(2, buffer_value(*bonus, AL_CHANNELS));

	// A block without sound data leaves the buffer empty.
	EXPECT_EQ(0, buffer_value(*sounds.get<const Buffer>("none"), AL_SIZE));
}

TEST_F(BufferLoader, BadSoundDataIsReportedWithItsLocation)
{
	std::string three = c_escape(encode_ogg(3, 22050, 300));
	struct Case { std::string text; std::string message; };
	for(const Case &c: {
			// The fourth message carries the location twice, since the parser's own error text
			// already holds it.
			Case{"sound_data \"not a sound\";", "test.data:1:\nCould not open ogg vorbis memory block"},
			Case{"\n\nsound_data \""+three+"\";", "test.data:3:\nUnsupported number of channels"},
			Case{"sound_data 42;", "test.data:1:\nType mismatch"},
			Case{"sound_data \"a\" \"b\";", "test.data:1:\ntest.data:1: Wrong number of arguments"}})
	{
		Buffer buf;
		EXPECT_EQ(c.message, error_text<Exception>([&]{ load_text(buf, c.text); }));
		// After each failure the buffer is still empty.
		EXPECT_EQ(0, buffer_value(buf, AL_SIZE));
	}
}
