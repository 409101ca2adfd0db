/*
 * Checks that reading a vertex format word from a stream accepts upper-case component names joined
 * by single underscores, rejects malformed words, and gives the expected value and stride.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "kov/gl/vertex_format.h"

using namespace Kov::GL;

TEST(VertexFormatTest, ReadingWordsAndStrides)
{
	struct Case
	{
		const char *word;
		bool ok;
		unsigned value;
		unsigned stride;
	};
	// Eight components are accepted and a ninth fails; trailing, leading and doubled underscores,
	// lower case and an unknown size fail too.
	const Case cases[] =
	{
		{ "VERTEX3", true, 0x2, 3 },
		{ "NORMAL3_VERTEX3", true, 0x62, 6 },
		{ "COLOR4UB_TEXCOORD2_VERTEX2", true, 0xC91, 5 },
		{ "COLOR4F_TEXCOORD4_NORMAL3_VERTEX4", true, 0xFB63, 15 },
		{ "TEXCOORD1_COLOR3F", true, 0x8E, 4 },
		{ "VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2", true, 0x11111111, 16 },
		{ "VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX2_VERTEX3", false, 0, 0 },
		{ "VERTEX3_", false, 0, 0 },
		{ "_VERTEX3", false, 0, 0 },
		{ "VERTEX3__NORMAL3", false, 0, 0 },
		{ "vertex3", false, 0, 0 },
		{ "VERTEX5", false, 0, 0 }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.word);
		std::istringstream in(c.word);
		VertexFormat f = NODATA;
		in >> f;
		// Success is judged by the stream's fail bit, and only successful reads have their value
		// and stride compared.
		EXPECT_EQ(!in.fail(), c.ok);
		if(c.ok)
		{
			EXPECT_EQ(f, c.value);
			EXPECT_EQ(get_stride(f), c.stride);
		}
	}
	EXPECT_EQ(get_stride(NODATA), 0u);
}
