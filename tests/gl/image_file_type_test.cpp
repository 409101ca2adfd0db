/*
 * Tests identify_image, which tells PNG, JPEG, Targa and BMP data apart and returns UNKNOWN_IMAGE
 * for malformed or oversized data. Helpers build each format from its fields, with checksums and
 * pixels as filler. The cases pin a pixel budget of 4096 × 4096 = 16777216, reached exactly by 256
 * × 65536 and 16384 × 1024, while Targa's 65535 × 256 = 16776960 fits under it. They also pin at
 * most max_jpeg_scans scans and every length and offset kept inside the data.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_images.h"
#include "kov/gl/image_file_type.h"

using namespace Kov::GL;
using KovTest::be16;
using KovTest::be32;
using KovTest::le16;
using KovTest::le32;

namespace {

// Checksums are left zero: the check does not read them.
std::string png_chunk(const std::string &type, const std::string &body)
{
	// A 4-byte big-endian body length, the type, the body and a 4-byte checksum.
	return be32(body.size())+type+body+be32(0);
}

std::string png(std::uint32_t w, std::uint32_t h, const std::string &chunks = png_chunk("IDAT", "xx"),
	const std::string &end = png_chunk("IEND", ""))
{
	// The header body is width, height and five more bytes, 13 in all, so signature and header
	// take 8 + 25 = 33 bytes.
	return std::string("\x89PNG\r\n\x1a\n", 8)+png_chunk("IHDR", be32(w)+be32(h)+std::string("\x08\0\0\0\0", 5))
		+chunks+end;
}

std::string jpeg_segment(unsigned char marker, const std::string &body)
{
	// The length counts its own two bytes but not the marker, so a 4-byte body gives 6.
	return std::string(1, '\xFF')+char(marker)+be16(body.size()+2)+body;
}

std::string jpeg_frame(unsigned w, unsigned h, unsigned components = 3)
{
	// One byte, height before width, the component count, then three bytes per component.
	std::string body = "\x08"+be16(h)+be16(w)+char(components);
	for(unsigned i=0; i<components; ++i)
		body += std::string({ char(i+1), '\x11', '\0' });
	return jpeg_segment(0xC2, body);
}

// A scan whose entropy-coded data holds a stuffed zero and a restart marker,
// which belong to the scan.
std::string jpeg_scan()
{
	return jpeg_segment(0xDA, std::string("\x01\x01\x00\x01\x3f\x00", 6))+std::string("\x12\xFF\x00\x34\xFF\xD0\x56", 7);
}

std::string jpeg(const std::string &frame, unsigned scans, const std::string &end = "\xFF\xD9")
{
	std::string data = "\xFF\xD8"+jpeg_segment(0xDB, std::string(65, '\x01'))+frame;
	for(unsigned i=0; i<scans; ++i)
		data += jpeg_scan();
	return data+end;
}

std::string targa(unsigned type, unsigned w, unsigned h, unsigned depth, unsigned map_type = 0,
	unsigned map_length = 0, unsigned map_bits = 0)
{
	// 18 header bytes: an empty first byte, map type, image type, map start and length, entry
	// bits, x and y origin, width, height, depth and a descriptor. Then come whole bytes per map
	// entry (4 entries of 24 bits take 12) and 16 filler bytes.
	std::string header = { '\0', char(map_type), char(type) };
	header += le16(0)+le16(map_length)+char(map_bits)+le16(0)+le16(0)+le16(w)+le16(h)+char(depth)+'\0';
	return header+std::string(map_length*((map_bits+7)/8), '\x10')+std::string(16, '\x20');
}

struct Bmp
{
	std::int32_t w, h;
	unsigned depth;
	unsigned compression;
	std::uint32_t colors;
	unsigned palette_entries;
	unsigned mask_bytes;
	// Negative: right after the headers and palette.
	std::int64_t offset;

	std::string bytes() const
	{
		std::string headers = le32(40)+le32(w)+le32(h)+le16(1)+le16(depth)+le32(compression)+le32(0)+le32(0)
			+le32(0)+le32(colors)+le32(0)+std::string(mask_bytes+palette_entries*4, '\x01');
		// 14 is the file header of "BM", two zero words and this offset; 40 header bytes plus 4
		// palette entries give 14 + 56 = 70.
		std::uint32_t pixel_offset = (offset<0 ? 14+headers.size() : offset);
		return "BM"+le32(0)+le32(0)+le32(pixel_offset)+headers+std::string(16, '\x30');
	}
};

std::string os2_bmp()
{
	// A 12-byte header with 16-bit width, height, planes and depth, then 256 three-byte entries,
	// so pixels start at 14 + 12 + 768 = 794.
	std::string headers = le32(12)+le16(2)+le16(1)+le16(1)+le16(8)+std::string(256*3, '\x01');
	return "BM"+le32(0)+le32(0)+le32(14+headers.size())+headers+std::string(4, '\0');
}

struct Case
{
	const char *name;
	std::string data;
	ImageFileType type;
};

void expect_types(const std::vector<Case> &cases)
{
	for(const Case &c: cases)
		EXPECT_EQ(identify_image(c.data.data(), c.data.size()), c.type) << c.name;
}

} // namespace


TEST(ImageFileTypeTest, Png)
{
	// Cutting at 40 stops 7 bytes into the 14-byte IDAT chunk that starts at 33. 65536 × 65536 is
	// 2^32, which wraps to 0 in 32 bits yet must be refused.
	expect_types(
	{
		{ "2x2", png(2, 2), PNG_IMAGE },
		{ "data after the end", png(2, 2)+"trailing", PNG_IMAGE },
		{ "pixel budget exactly", png(4096, 4096), PNG_IMAGE },
		{ "longest side", png(256, 65536), PNG_IMAGE },
		{ "signature only", png(2, 2).substr(0, 8), UNKNOWN_IMAGE },
		{ "chunk length past the end", png(2, 2, be32(0x3200000C)+"tEXtDescription"+png_chunk("IDAT", "xx")),
			UNKNOWN_IMAGE },
		{ "truncated chunk", png(2, 2, png_chunk("IDAT", "xx"), "").substr(0, 40), UNKNOWN_IMAGE },
		{ "no end chunk", png(2, 2, png_chunk("IDAT", "xx"), ""), UNKNOWN_IMAGE },
		{ "header not first", std::string("\x89PNG\r\n\x1a\n", 8)+png_chunk("IDAT", "xx")+png(2, 2).substr(8),
			UNKNOWN_IMAGE },
		{ "short header", std::string("\x89PNG\r\n\x1a\n", 8)+png_chunk("IHDR", be32(2)+be32(2))+png_chunk("IEND", ""),
			UNKNOWN_IMAGE },
		{ "zero width", png(0, 2), UNKNOWN_IMAGE },
		{ "side too long", png(1, 65537), UNKNOWN_IMAGE },
		{ "over the pixel budget", png(4097, 4096), UNKNOWN_IMAGE },
		{ "pixel count past 32 bits", png(65536, 65536), UNKNOWN_IMAGE }
	});
}

TEST(ImageFileTypeTest, Jpeg)
{
	// A segment length of 1 is below the two bytes it occupies. Data ending inside a scan still
	// counts, but a scan before any frame does not.
	expect_types(
	{
		{ "one scan", jpeg(jpeg_frame(16, 8), 1), JPEG_IMAGE },
		{ "grey", jpeg(jpeg_frame(16, 8, 1), 1), JPEG_IMAGE },
		{ "truncated in the scan", jpeg(jpeg_frame(16, 8), 1, ""), JPEG_IMAGE },
		{ "most scans", jpeg(jpeg_frame(16, 8), max_jpeg_scans), JPEG_IMAGE },
		{ "too many scans", jpeg(jpeg_frame(16, 8), max_jpeg_scans+1), UNKNOWN_IMAGE },
		{ "pixel budget exactly", jpeg(jpeg_frame(4096, 4096), 1), JPEG_IMAGE },
		{ "over the pixel budget", jpeg(jpeg_frame(4096, 4097), 1), UNKNOWN_IMAGE },
		{ "zero height", jpeg(jpeg_frame(16, 0), 1), UNKNOWN_IMAGE },
		{ "five components", jpeg(jpeg_frame(16, 8, 5), 1), UNKNOWN_IMAGE },
		{ "no frame", jpeg("", 0), UNKNOWN_IMAGE },
		{ "scan before the frame", jpeg("", 1, "")+jpeg_frame(16, 8)+"\xFF\xD9", UNKNOWN_IMAGE },
		{ "segment past the end", "\xFF\xD8"+jpeg_segment(0xE0, "JFIF").substr(0, 6), UNKNOWN_IMAGE },
		{ "segment length below its own size", "\xFF\xD8\xFF\xE0"+be16(1)+jpeg_frame(16, 8), UNKNOWN_IMAGE },
		{ "start marker only", "\xFF\xD8", UNKNOWN_IMAGE }
	});
}

TEST(ImageFileTypeTest, Targa)
{
	// "short header" keeps 17 of 18 header bytes; 256 three-byte map entries need 768 bytes, more
	// than the 200 kept.
	expect_types(
	{
		{ "true colour", targa(2, 2, 2, 24), TARGA_IMAGE },
		{ "grey, run-length", targa(11, 2, 2, 8), TARGA_IMAGE },
		{ "colour-mapped", targa(1, 2, 2, 8, 1, 4, 24), TARGA_IMAGE },
		{ "largest", targa(2, 65535, 256, 32), TARGA_IMAGE },
		{ "short header", targa(2, 2, 2, 24).substr(0, 17), UNKNOWN_IMAGE },
		{ "unknown image type", targa(4, 2, 2, 24), UNKNOWN_IMAGE },
		{ "unknown depth", targa(2, 2, 2, 12), UNKNOWN_IMAGE },
		{ "unknown map type", targa(2, 2, 2, 24, 2), UNKNOWN_IMAGE },
		{ "colour-mapped without a map", targa(1, 2, 2, 8), UNKNOWN_IMAGE },
		{ "colour map past the end", targa(1, 2, 2, 8, 1, 256, 24).substr(0, 200), UNKNOWN_IMAGE },
		{ "zero width", targa(2, 0, 2, 24), UNKNOWN_IMAGE },
		{ "over the pixel budget", targa(2, 65535, 65535, 24), UNKNOWN_IMAGE },
		{ "text", "not an image", UNKNOWN_IMAGE },
		{ "nothing", "", UNKNOWN_IMAGE }
	});
}

// With no colours given, depth 4 implies 16 entries ending at 14 + 40 + 64 = 118, so an 8-entry
// palette puts pixels at 86, inside it. In the same way, compression 3 needs 12 mask bytes before
// the pixels.
TEST(ImageFileTypeTest, Bmp)
{
	// Width, height, depth, compression, colours used, palette entries, mask
	// bytes, pixel offset.
	expect_types(
	{
		{ "true colour", Bmp{ 2, 2, 24, 0, 0, 0, 0, -1 }.bytes(), BMP_IMAGE },
		{ "top down", Bmp{ 2, -2, 24, 0, 0, 0, 0, -1 }.bytes(), BMP_IMAGE },
		{ "palette", Bmp{ 2, 2, 8, 0, 4, 4, 0, -1 }.bytes(), BMP_IMAGE },
		{ "palette of every colour", Bmp{ 2, 2, 4, 0, 0, 16, 0, -1 }.bytes(), BMP_IMAGE },
		{ "bit-field masks", Bmp{ 2, 2, 16, 3, 0, 0, 12, -1 }.bytes(), BMP_IMAGE },
		{ "short header", os2_bmp(), BMP_IMAGE },
		{ "pixel budget exactly", Bmp{ 16384, -1024, 24, 0, 0, 0, 0, -1 }.bytes(), BMP_IMAGE },
		{ "palette past the end", Bmp{ 2, 2, 8, 0, 0xFF000004, 4, 0, -1 }.bytes(), UNKNOWN_IMAGE },
		{ "pixels inside the palette", Bmp{ 2, 2, 4, 0, 0, 8, 0, -1 }.bytes(), UNKNOWN_IMAGE },
		{ "pixels inside the masks", Bmp{ 2, 2, 16, 3, 0, 0, 0, -1 }.bytes(), UNKNOWN_IMAGE },
		{ "pixel offset past the end", Bmp{ 2, 2, 24, 0, 0, 0, 0, 0xF6FFFFBA }.bytes(), UNKNOWN_IMAGE },
		{ "pixel offset inside the header", Bmp{ 2, 2, 24, 0, 0, 0, 0, 0 }.bytes(), UNKNOWN_IMAGE },
		{ "negative width", Bmp{ -2, 2, 24, 0, 0, 0, 0, -1 }.bytes(), UNKNOWN_IMAGE },
		{ "lowest height", Bmp{ 2, INT32_MIN, 24, 0, 0, 0, 0, -1 }.bytes(), UNKNOWN_IMAGE },
		{ "over the pixel budget", Bmp{ 16384, -1025, 24, 0, 0, 0, 0, -1 }.bytes(), UNKNOWN_IMAGE },
		{ "unknown header size", "BM"+le32(0)+le32(0)+le32(34)+le32(20)+std::string(16, '\x02'), UNKNOWN_IMAGE },
		{ "header past the end", "BM"+le32(0)+le32(0)+le32(54)+le32(40)+std::string(16, '\x02'), UNKNOWN_IMAGE }
	});
}
