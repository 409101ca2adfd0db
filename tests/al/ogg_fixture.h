// Helpers for the sound tests: Ogg Vorbis files made at run time, page
// patching for damaged streams, and OpenAL set-ups without a sound card.
#ifndef KOV_TESTS_AL_OGG_FIXTURE_H_
#define KOV_TESTS_AL_OGG_FIXTURE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kov/al/context.h"
#include "kov/al/device.h"
#include "kov/al/loopback_device.h"

namespace KovTest {

// A complete Ogg Vorbis file of a tone, as bytes.  Each stream of a chained
// file needs its own serial number.
std::string encode_ogg(unsigned channels, unsigned rate, unsigned frames, int serial = 1, float amplitude = 0.5f);

// Calls the function on every page (header bytes, body bytes) and fixes the
// page's checksum afterwards.
void patch_pages(std::string &ogg, const std::function<void(unsigned index, unsigned char *header, unsigned char *body)> &);

// Rewrites the sample rate in the stream's identification header.
void set_header_rate(std::string &ogg, std::uint32_t rate);

// The default (null) output with its context current.
struct NullOutput
{
	Kov::AL::Device device;
	Kov::AL::Context context;

	NullOutput(): context(device) { }
};

// A device that mixes only when asked to, into memory.
struct LoopbackOutput
{
	Kov::AL::LoopbackDevice device;
	Kov::AL::Context context;

	explicit LoopbackOutput(unsigned freq): device(freq), context(device) { }

	// Mixes the given number of frames and appends them (two floats each).
	void render(std::vector<float> &out, unsigned frames);
};

// The number of OpenAL buffers alive on the current context's device.
unsigned count_buffers();

} // namespace KovTest

#endif
