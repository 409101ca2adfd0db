// Throughput of the codecs in daily use (UTF-8, decoded one character at a
// time as the text renderers do) and of the JIS X 0208 table searches.
#include <chrono>
#include <cstdio>
#include <string>

#include "kov/codecs/iso2022_jp.h"
#include "kov/codecs/jis_x0208.h"
#include "kov/codecs/utf8.h"

using namespace Kov::Codecs;

namespace {

template<typename F>
void measure(const char *what, std::size_t bytes, std::size_t chars, F &&run)
{
	const unsigned rounds = 20;
	auto start = std::chrono::steady_clock::now();
	for(unsigned i = 0; i<rounds; ++i)
		run();
	double secs = std::chrono::duration<double>(std::chrono::steady_clock::now()-start).count()/rounds;
	std::printf("%-28s %8.1f MB/s %8.1f Mchar/s\n", what, bytes/secs/1e6, chars/secs/1e6);
}

} // namespace

int main()
{
	// A mix of one- to four-byte characters, and every JIS X 0208 character.
	ustring mixed;
	for(unsigned i = 0; mixed.size()<1000000; ++i)
		mixed += static_cast<UnicodeChar>(i%4==0 ? 0x41+i%26 : i%4==1 ? 0xE9 : i%4==2 ? 0x20AC : 0x1F600);
	std::string mixed_utf8 = encode<Utf8>(mixed);

	ustring kanji;
	while(kanji.size()<1000000)
		for(unsigned i = 0; i<ucs_to_jisx0208_table_size; ++i)
			kanji += static_cast<UnicodeChar>(ucs_to_jisx0208_table[(i*7919)%ucs_to_jisx0208_table_size]&0xFFFF);
	std::string kanji_jis = encode<Iso2022Jp>(kanji);

	volatile UnicodeChar sink = 0;
	measure("utf8 decode_char", mixed_utf8.size(), mixed.size(), [&] {
		Utf8::Decoder dec;
		for(auto i = mixed_utf8.cbegin(); i!=mixed_utf8.cend();)
			sink = dec.decode_char(mixed_utf8, i);
	});
	measure("utf8 encode", mixed_utf8.size(), mixed.size(), [&] {
		std::string out;
		Utf8::Encoder().encode(mixed, out);
		sink = out.size();
	});
	measure("iso2022jp encode (kanji)", kanji_jis.size(), kanji.size(), [&] {
		std::string out;
		Iso2022Jp::Encoder enc;
		enc.encode(kanji, out);
		enc.sync(out);
		sink = out.size();
	});
	measure("iso2022jp decode (kanji)", kanji_jis.size(), kanji.size(), [&] {
		ustring out;
		Iso2022Jp::Decoder().decode(kanji_jis, out);
		sink = out.size();
	});
	return 0;
}
