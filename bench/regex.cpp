// Figures for the regular-expression compiler and matcher on the patterns the
// game uses, on a few whose live alternatives multiply, and for the listing
// of a code near the size cap.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "kov/strings/regex.h"

namespace {

template<typename F>
void measure(const char *label, unsigned count, F func)
{
	auto start = std::chrono::steady_clock::now();
	unsigned hits = 0;
	for(unsigned i=0; i<count; ++i)
		hits += func();
	std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now()-start;
	std::printf("%-44s %10.3f us/op  (%u of %u matched)\n", label, elapsed.count()/count, hits, count);
}

} // namespace

int main()
{
	measure("compile \"\\.data$\"", 100000, [] { return Kov::Regex("\\.data$").match("").operator bool(); });
	measure("compile \"([0-9]+)x([0-9]+)\"", 100000, [] { return Kov::Regex("([0-9]+)x([0-9]+)").match("").operator bool(); });

	Kov::Regex suffix("\\.data$");
	measure("\"\\.data$\" on \"brick_textures.data\"", 100000, [&] { return bool(suffix.match("brick_textures.data")); });
	measure("\"\\.data$\" on \"brick_textures.data.bak\"", 100000, [&] { return bool(suffix.match("brick_textures.data.bak")); });

	Kov::Regex resolution("([0-9]+)x([0-9]+)");
	measure("resolution on \"1024x768\"", 100000, [&] { return bool(resolution.match("1024x768")); });

	std::string as(200, 'a');
	Kov::Regex two_groups("(a*)(a*)");
	measure("\"(a*)(a*)\" on 200 a", 20, [&] { return bool(two_groups.match(as)); });
	Kov::Regex empty_loop("(a*)*b");
	measure("\"(a*)*b\" on 200 a (no match)", 20, [&] { return bool(empty_loop.match(as)); });
	Kov::Regex alternatives("(a|a)*$");
	measure("\"(a|a)*$\" on 200 a", 20, [&] { return bool(alternatives.match(as)); });

	// A fuzzer's find: the listing of this code once outlasted the fuzz target's time limit.
	Kov::Regex near_cap("(ar)(c|bc\x1dW){23029}\xf1");
	const unsigned runs = 10;
	std::string text;
	auto start = std::chrono::steady_clock::now();
	for(unsigned i=0; i<runs; ++i)
		text = near_cap.dump();
	std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now()-start;
	std::size_t lines = std::count(text.begin(), text.end(), '\n');
	std::printf("%-44s %10.1f ns/line  (%zu lines, %zu bytes)\n", "dump of \"(ar)(c|bc\\x1dW){23029}\\xf1\"",
		elapsed.count()/runs/lines, lines, text.size());
	return 0;
}
