/*
 * Tests the JIS X 0208 codec: decoding byte pairs, encoding code points, chosen row-cell values
 * through jisx0208_to_ucs, and agreement between the two lookup tables. The sweep checks every row
 * and cell. Each assigned cell must hold a distinct character that encodes to bytes row+0x20 and
 * cell+0x20 and decodes back. The reverse table must be strictly ordered.
 */
#include <gtest/gtest.h>

#include <set>

#include "kov/codecs/jis_x0208.h"
#include "codec_test_helpers.h"

using namespace Kov::Codecs;
using namespace CodecTest;

TEST(JisX0208, Decoding)
{
	static const Case cases[] =
	{
		{ "jisx0208", "30 21 21 40 21 21", "4E9C 5C 3000", "4E9C 5C 3000", "4E9C 5C 3000" },
		{ "jisx0208", "30 21 30", "!Incomplete JIS X 0208 character", "4E9C", "4E9C FFFE" },
		// Both bytes of an undefined pair go, whatever is wrong with them.
		{ "jisx0208", "21 7F 30 21", "!Undefined JIS X 0208 character", "4E9C", "FFFE 4E9C" },
		{ "jisx0208", "20 21 30 21", "!Undefined JIS X 0208 character", "4E9C", "FFFE 4E9C" },
		{ "jisx0208", "29 21 A1 A1 7E 7E 30 21", "!Undefined JIS X 0208 character", "4E9C",
			"FFFE FFFE FFFE 4E9C" },
	};
	check_decoding(cases);
}

TEST(JisX0208, Encoding)
{
	static const Case cases[] =
	{
		{ "jisx0208", "4E9C 5C 3000 FF1F", "30 21 21 40 21 21 21 29", "30 21 21 40 21 21 21 29",
			"30 21 21 40 21 21 21 29" },
		// ASCII letters are not in the table; 0x14E9C must not be taken for U+4E9C.
		{ "jisx0208", "4E9C 41 14E9C FF3C FFFFFFFF", "!Can't express character in JIS X 0208", "30 21",
			"30 21 21 29 21 29 21 29 21 29" },
	};
	check_encoding(cases);
}

TEST(JisX0208, Checkpoints)
{
	// A character of 0 marks a cell with no assignment, such as row 2 cell 15 or the whole of row
	// 9.
	static const struct { unsigned short ku, ten; UnicodeChar ch; } cases[] =
	{
		{ 1, 1, 0x3000 },
		{ 1, 9, 0xFF1F },
		{ 1, 32, 0x005C },
		{ 1, 33, 0x301C },
		{ 1, 34, 0x2016 },
		{ 1, 61, 0x2212 },
		{ 1, 81, 0x00A2 },
		{ 1, 82, 0x00A3 },
		{ 2, 44, 0x00AC },
		{ 16, 1, 0x4E9C },
		{ 84, 6, 0x7199 },
		{ 2, 15, 0 },
		{ 9, 1, 0 },
		{ 84, 7, 0 },
		{ 94, 94, 0 },
	};
	for(const auto &c: cases)
	{
		Kuten jis;
		jis.ku = c.ku;
		jis.ten = c.ten;
		EXPECT_EQ(c.ch, jisx0208_to_ucs(jis)) << c.ku << '-' << c.ten;
	}
}

TEST(JisX0208, TablesAgreeAndEveryCellRoundTrips)
{
	// 6879 is both the reverse table's size and the count of non-zero cells found below.
	ASSERT_EQ(6879u, ucs_to_jisx0208_table_size);

	std::set<UnicodeChar> seen;
	JisX0208::Encoder enc;
	JisX0208::Decoder dec;
	unsigned assigned = 0;
	for(unsigned ku = 1; ku<=94; ++ku)
		for(unsigned ten = 1; ten<=94; ++ten)
		{
			// The forward table is 94 cells per row, starting at row 1 cell 1. Row 16 cell 1 is
			// index 15*94+0 = 1410.
			UnicodeChar ch = jisx0208_to_ucs_table[(ku-1)*94+(ten-1)];
			if(!ch)
				continue;
			++assigned;
			// A character appearing in two cells would make encoding ambiguous, so duplicates fail
			// here.
			EXPECT_TRUE(seen.insert(ch).second) << std::hex << ch;

			std::string bytes = { static_cast<char>(ku+0x20), static_cast<char>(ten+0x20) };
			std::string out;
			enc.encode_char(ch, out);
			EXPECT_EQ(bytes, out) << ku << '-' << ten;
			auto i = bytes.cbegin();
			EXPECT_EQ(ch, dec.decode_char(bytes, i)) << ku << '-' << ten;
		}
	EXPECT_EQ(6879u, assigned);

	// The low 16 bits must strictly increase, which also rules out repeats. Because only the low
	// 16 bits order the table, the encoding case above checks that 0x14E9C is not taken for
	// U+4E9C.
	for(unsigned i = 1; i<ucs_to_jisx0208_table_size; ++i)
		EXPECT_LT(ucs_to_jisx0208_table[i-1]&0xFFFF, ucs_to_jisx0208_table[i]&0xFFFF) << i;
}
