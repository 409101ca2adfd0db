#include "kov/gl/image_file_type.h"

#include <cstdint>
#include <cstring>

namespace Kov {
namespace GL {

namespace {

using Byte = unsigned char;

unsigned get_be16(const Byte *p) { return p[0]<<8 | p[1]; }
unsigned get_le16(const Byte *p) { return p[0] | p[1]<<8; }
std::uint32_t get_be32(const Byte *p) { return std::uint32_t(get_be16(p))<<16 | get_be16(p+2); }
std::uint32_t get_le32(const Byte *p) { return get_le16(p) | std::uint32_t(get_le16(p+2))<<16; }

bool dimensions_fit(std::uint64_t width, std::uint64_t height)
{
	return width && height && width<=max_image_side && height<=max_image_side && width*height<=max_image_pixels;
}

/* The PNG decoder believes chunk lengths: one running past the end of the data
has it read hundreds of megabytes that are not there.  Every chunk up to the
end marker must lie within the data. */
ImageFileType check_png(const Byte *data, std::size_t size)
{
	static const Byte signature[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
	if(size<sizeof(signature) || std::memcmp(data, signature, sizeof(signature)))
		return UNKNOWN_IMAGE;

	// Length, type and checksum around each chunk's body.
	const std::size_t frame = 12;
	bool header = true;
	for(std::size_t pos=sizeof(signature); size-pos>=frame; )
	{
		std::uint32_t length = get_be32(data+pos);
		if(length>size-pos-frame)
			return UNKNOWN_IMAGE;
		const Byte *type = data+pos+4;
		const Byte *body = data+pos+8;
		if(header)
		{
			if(std::memcmp(type, "IHDR", 4) || length!=13 || !dimensions_fit(get_be32(body), get_be32(body+4)))
				return UNKNOWN_IMAGE;
			header = false;
		}
		else if(!std::memcmp(type, "IEND", 4))
			return PNG_IMAGE;
		pos += frame+length;
	}
	return UNKNOWN_IMAGE;
}

bool is_jpeg_frame(Byte marker)
{
	// SOF0 to SOF15, except DHT, JPG and DAC, which share the range.
	return marker>=0xC0 && marker<=0xCF && marker!=0xC4 && marker!=0xC8 && marker!=0xCC;
}

/* Marker segments must lie within the data; the frame header gives the size.
The entropy-coded data after each scan header is only searched for the next
marker, to count the scans: each one is a pass over the whole picture. */
ImageFileType check_jpeg(const Byte *data, std::size_t size)
{
	if(size<3 || data[0]!=0xFF || data[1]!=0xD8 || data[2]!=0xFF)
		return UNKNOWN_IMAGE;

	bool frame = false;
	unsigned scans = 0;
	std::size_t pos = 2;
	while(true)
	{
		// Skip to the next marker as the decoder does: fill bytes, stuffed
		// zeros and restart markers belong to no segment.
		while(pos+1<size && (data[pos]!=0xFF || data[pos+1]==0x00 || data[pos+1]==0xFF
			|| (data[pos+1]>=0xD0 && data[pos+1]<=0xD7)))
			++pos;
		if(pos+1>=size)
			break;
		Byte marker = data[pos+1];
		pos += 2;
		if(marker==0xD9)
			break;
		if(marker==0x01)
			continue;
		if(size-pos<2)
			return UNKNOWN_IMAGE;
		unsigned length = get_be16(data+pos);
		if(length<2 || length>size-pos)
			return UNKNOWN_IMAGE;
		if(is_jpeg_frame(marker))
		{
			// Precision, height, width, component count.
			if(length<8)
				return UNKNOWN_IMAGE;
			unsigned components = data[pos+7];
			if(!dimensions_fit(get_be16(data+pos+5), get_be16(data+pos+3)) || components<1 || components>4)
				return UNKNOWN_IMAGE;
			frame = true;
		}
		else if(marker==0xDA && (!frame || ++scans>max_jpeg_scans))
			return UNKNOWN_IMAGE;
		pos += length;
	}
	return (frame ? JPEG_IMAGE : UNKNOWN_IMAGE);
}

/* A Targa file has no signature; a header with known values throughout is
what tells it from other data. */
ImageFileType check_targa(const Byte *data, std::size_t size)
{
	const std::size_t header_size = 18;
	if(size<header_size)
		return UNKNOWN_IMAGE;
	unsigned id_length = data[0];
	unsigned map_type = data[1];
	unsigned image_type = data[2];
	unsigned map_length = get_le16(data+5);
	unsigned map_bits = data[7];
	unsigned depth = data[16];

	bool mapped = (image_type==1 || image_type==9);
	bool known_type = (mapped || image_type==2 || image_type==3 || image_type==10 || image_type==11);
	if(!known_type || map_type>1 || (mapped && (!map_type || !map_length)))
		return UNKNOWN_IMAGE;
	if(depth!=8 && depth!=15 && depth!=16 && depth!=24 && depth!=32)
		return UNKNOWN_IMAGE;
	std::size_t map_size = 0;
	if(map_type)
	{
		if(map_bits!=15 && map_bits!=16 && map_bits!=24 && map_bits!=32)
			return UNKNOWN_IMAGE;
		map_size = map_length*((map_bits+7)/8);
	}
	if(!dimensions_fit(get_le16(data+12), get_le16(data+14)) || header_size+id_length+map_size>size)
		return UNKNOWN_IMAGE;
	return TARGA_IMAGE;
}

/* The decoder allocates the palette the header states and seeks to the pixels
by the stated offset, both unchecked: the headers, the palette and the pixels
must follow one another within the data. */
ImageFileType check_bmp(const Byte *data, std::size_t size)
{
	const std::size_t file_header_size = 14;
	if(size<file_header_size+4 || data[0]!='B' || data[1]!='M')
		return UNKNOWN_IMAGE;
	std::uint32_t pixel_offset = get_le32(data+10);
	const Byte *info = data+file_header_size;
	std::uint32_t info_size = get_le32(info);
	if(info_size>size-file_header_size)
		return UNKNOWN_IMAGE;

	std::int64_t width;
	std::int64_t height;
	unsigned depth;
	std::uint64_t colors;
	unsigned color_size;
	std::uint64_t masks_size = 0;
	if(info_size==12)
	{
		width = get_le16(info+4);
		height = get_le16(info+6);
		depth = get_le16(info+10);
		colors = 0;
		color_size = 3;
	}
	else if(info_size>=40)
	{
		width = std::int32_t(get_le32(info+4));
		height = std::int32_t(get_le32(info+8));
		depth = get_le16(info+14);
		colors = get_le32(info+32);
		color_size = 4;
		// Bit-field masks follow the short form of the header.
		if(info_size==40 && get_le32(info+16)==3)
			masks_size = 12;
	}
	else
		return UNKNOWN_IMAGE;
	if(!colors && depth<=8)
		colors = 1U<<depth;

	// A negative height stores the rows top down.
	if(width<0 || !dimensions_fit(width, (height<0 ? -height : height)))
		return UNKNOWN_IMAGE;
	std::uint64_t pixels_start = file_header_size+info_size+masks_size+colors*color_size;
	if(pixel_offset<pixels_start || pixel_offset>size)
		return UNKNOWN_IMAGE;
	return BMP_IMAGE;
}

} // namespace


ImageFileType identify_image(const void *data, std::size_t size)
{
	const Byte *bytes = static_cast<const Byte *>(data);
	if(!bytes)
		return UNKNOWN_IMAGE;
	if(size>=8 && bytes[0]==0x89)
		return check_png(bytes, size);
	if(size>=2 && bytes[0]==0xFF && bytes[1]==0xD8)
		return check_jpeg(bytes, size);
	if(size>=2 && bytes[0]=='B' && bytes[1]=='M')
		return check_bmp(bytes, size);
	return check_targa(bytes, size);
}

} // namespace GL
} // namespace Kov
