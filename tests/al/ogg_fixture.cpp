/*
 * Builds Ogg Vorbis files in memory with the libvorbis encoder. It also edits their pages in place
 * for the damaged-stream tests, collects mixed audio from a loopback device, and counts live
 * OpenAL buffers. encode_ogg's output is what patch_pages and set_header_rate expect. patch_pages
 * reads the page layout straight from the bytes.
 */
#include "ogg_fixture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <AL/al.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace KovTest {

namespace {

void append_page(std::string &out, const ogg_page &page)
{
	out.append(reinterpret_cast<const char *>(page.header), page.header_len);
	out.append(reinterpret_cast<const char *>(page.body), page.body_len);
}

}

std::string encode_ogg(unsigned channels, unsigned rate, unsigned frames, int serial, float amplitude)
{
	vorbis_info vi;
	vorbis_info_init(&vi);
	// VBR encoding at quality 0.3. A nonzero return means libvorbis refused the channel count and
	// rate.
	if(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f))
		throw std::runtime_error("vorbis_encode_init_vbr failed");

	vorbis_comment vc;
	vorbis_comment_init(&vc);
	vorbis_dsp_state vd;
	vorbis_analysis_init(&vd, &vi);
	vorbis_block vb;
	vorbis_block_init(&vd, &vb);
	ogg_stream_state os;
	ogg_stream_init(&os, serial);

	std::string out;
	ogg_packet header, comment, code;
	vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
	ogg_stream_packetin(&os, &header);
	ogg_stream_packetin(&os, &comment);
	ogg_stream_packetin(&os, &code);
	ogg_page page;
	// Flushing puts the three headers on pages of their own before any audio page, as Vorbis
	// streams require.
	while(ogg_stream_flush(&os, &page))
		append_page(out, page);

	const unsigned step = 1024;
	unsigned done = 0;
	bool end = false;
	while(!end)
	{
		// Samples go in 1024 frames at a time. For 2500 frames the chunks are 1024, 1024 and 452.
		// After that n is 0, and writing 0 frames marks the end of the stream.
		unsigned n = std::min(step, frames-done);
		if(n)
		{
			float **buf = vorbis_analysis_buffer(&vd, n);
			for(unsigned i=0; i<n; ++i)
				for(unsigned c=0; c<channels; ++c)
					buf[c][i] = amplitude*std::sin((done+i)*(0.05f+0.02f*c));
			vorbis_analysis_wrote(&vd, n);
			done += n;
		}
		else
			vorbis_analysis_wrote(&vd, 0);

		while(vorbis_analysis_blockout(&vd, &vb)==1)
		{
			vorbis_analysis(&vb, nullptr);
			vorbis_bitrate_addblock(&vb);
			ogg_packet packet;
			while(vorbis_bitrate_flushpacket(&vd, &packet))
			{
				ogg_stream_packetin(&os, &packet);
				while(ogg_stream_pageout(&os, &page))
				{
					append_page(out, page);
					// The loop ends once the page with the end-of-stream flag has been written
					// out.
					if(ogg_page_eos(&page))
						end = true;
				}
			}
		}
	}

	ogg_stream_clear(&os);
	vorbis_block_clear(&vb);
	vorbis_dsp_clear(&vd);
	vorbis_comment_clear(&vc);
	vorbis_info_clear(&vi);
	return out;
}

void patch_pages(std::string &ogg, const std::function<void(unsigned, unsigned char *, unsigned char *)> &func)
{
	unsigned char *bytes = reinterpret_cast<unsigned char *>(&ogg[0]);
	std::size_t pos = 0;
	// Every page starts with a 27-byte header whose last byte is the segment count. The segment
	// sizes follow it and add up to the body length.
	for(unsigned index=0; pos+27<=ogg.size(); ++index)
	{
		if(std::memcmp(bytes+pos, "OggS", 4))
			throw std::runtime_error("not an Ogg page");
		unsigned segments = bytes[pos+26];
		unsigned header_len = 27+segments;
		unsigned body_len = 0;
		for(unsigned i=0; i<segments; ++i)
			body_len += bytes[pos+27+i];

		ogg_page page;
		page.header = bytes+pos;
		page.header_len = header_len;
		page.body = bytes+pos+header_len;
		page.body_len = body_len;
		func(index, page.header, page.body);
		// The checksum covers header and body, so it is recomputed after the callback may have
		// changed either.
		ogg_page_checksum_set(&page);
		pos += header_len+body_len;
	}
}

void set_header_rate(std::string &ogg, std::uint32_t rate)
{
	// The rate is written little-endian at byte 12 of the first page's body.
	patch_pages(ogg, [rate](unsigned index, unsigned char *, unsigned char *body) {
		// Packet type, "vorbis", version (4 bytes), channels (1 byte), rate.
		if(index==0)
			for(unsigned i=0; i<4; ++i)
				body[12+i] = rate>>(i*8);
	});
}


void LoopbackOutput::render(std::vector<float> &out, unsigned frames)
{
	std::size_t start = out.size();
	// Two floats per frame are reserved, matching the device's stereo float output.
	out.resize(start+frames*2);
	device.render(out.data()+start, frames);
}

unsigned count_buffers()
{
	// Names are handed out from the bottom up and reused once freed.
	unsigned count = 0;
	// Only buffer names from 1 to 4096 are checked.
	for(ALuint id=1; id<=4096; ++id)
		if(alIsBuffer(id))
			++count;
	return count;
}

} // namespace KovTest
