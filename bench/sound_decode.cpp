// Decoding speed of Ogg Vorbis sounds, whole and in the streamer's pieces,
// and the cost of one streamer tick.  Usage: bench_sound_decode [file.ogg]
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kov/al/context.h"
#include "kov/al/loopback_device.h"
#include "kov/al/sound.h"
#include "kov/al/source.h"
#include "kov/al/streamer.h"

using namespace Kov::AL;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now()-start).count();
}

std::string default_file()
{
	std::string here = __FILE__;
	return here.substr(0, here.rfind("/bench/"))+"/tests/data/tone.ogg";
}

}

int main(int argc, char **argv)
{
	std::string fn = (argc>1 ? argv[1] : default_file());
	const unsigned rounds = 10;

	Sound probe;
	probe.load_file(fn);
	// Bytes over bytes per frame (4 for 16-bit stereo, 2 for any other format) over the rate:
	// 176400 bytes of stereo at 44100 Hz is 1.0 s.
	double length = probe.get_size()/(probe.get_format()==AL_FORMAT_STEREO16 ? 4.0 : 2.0)/probe.get_freq();
	std::printf("%s: %.2f s of sound, %u bytes of PCM\n", fn.c_str(), length, probe.get_size());

	Clock::time_point start = Clock::now();
	for(unsigned i=0; i<rounds; ++i)
	{
		// A new Sound in each round, so every round decodes the file again.
		Sound sound;
		sound.load_file(fn);
	}
	double whole = seconds_since(start)/rounds;
	std::printf("whole decode:    %8.2f ms, %6.0fx real time\n", whole*1e3, length/whole);

	start = Clock::now();
	// The rate rounded down to a multiple of 16: 44100&~15 is 44096.
	std::vector<char> buf(probe.get_freq()&~15u);
	for(unsigned i=0; i<rounds; ++i)
	{
		Sound sound;
		sound.open_file(fn);
		// Reads until read returns zero.
		while(sound.read(buf.data(), buf.size())) { }
	}
	double streamed = seconds_since(start)/rounds;
	std::printf("streamed decode: %8.2f ms, %6.0fx real time\n", streamed*1e3, length/streamed);

	// Ticks on a loopback device, a quarter second of mixing between them.
	LoopbackDevice device(probe.get_freq());
	Context context(device);
	Source source;
	Streamer streamer(source);
	Sound sound;
	sound.open_file(fn);
	// A quarter second of frames, two floats each: 44100/4*2 is 22050 floats; render is given half
	// that, 11025 frames.
	std::vector<float> mix(probe.get_freq()/4*2);
	double ticking = 0;
	unsigned ticks = 0;
	streamer.play(&sound);
	while(!sound.eof())
	{
		// Only the tick is timed; the mixing before it stays outside the clock.
		device.render(mix.data(), mix.size()/2);
		start = Clock::now();
		streamer.tick();
		ticking += seconds_since(start);
		++ticks;
	}
	std::printf("streamer tick:   %8.3f ms on average over %u ticks\n", ticking/ticks*1e3, ticks);
	return 0;
}
