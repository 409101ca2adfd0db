// Reading speed of the data-file parser: a generated file of several megabytes
// in each syntax, read the way loading from a file reads it (a file, an
// 8192-byte buffered stream and the parser).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

#include "kov/datafile/parser.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"

namespace {

const unsigned BRICKS = 80000;

std::string make_text()
{
	std::string data = "/* Generated level */\n";
	char buf[512];
	for(unsigned i=0; i<BRICKS; ++i)
	{
		std::snprintf(buf, sizeof(buf),
			"brick \"normal_%u\"\n{\n\tcolor \"red\";\n\tposition %u.25 -3.5;\n\tlayer %u;\n\tangle 45.5;\n"
			"\tbonus \"extra_ball\"; // falls slowly\n\tindestructible false;\n\tfilter LINEAR;\n};\n",
			i, i%40, i%3);
		data += buf;
	}
	return data;
}

// A small encoder of the binary syntax.  Definitions are written by the
// define calls, which must come before the statement that uses them.
class BinaryEncoder
{
private:
	std::string &out;
	std::map<std::string, unsigned> keywords;
	std::map<std::string, unsigned> strings;

public:
	BinaryEncoder(std::string &o): out(o) { }

	void varint(std::int64_t v)
	{
		unsigned k = 1;
		while(k<8 && (v<-(std::int64_t(1)<<(7*k-1)) || v>=(std::int64_t(1)<<(7*k-1))))
			++k;
		for(unsigned i=k; i-->1;)
			out += static_cast<char>(((v>>(7*i))&0x7F)|0x80);
		out += static_cast<char>(v&0x7F);
	}

	void literal(const std::string &s)
	{
		varint(s.size());
		out += s;
	}

	void define_keyword(const std::string &kw, const std::string &sig)
	{
		if(keywords.count(kw+" "+sig))
			return;
		unsigned id = keywords.size()+3;
		out += '\x01';
		varint(id);
		literal(kw);
		literal(sig);
		out += '\0';
		keywords[kw+" "+sig] = id;
	}

	void define_string(const std::string &s)
	{
		if(strings.count(s))
			return;
		unsigned id = strings.size()+1;
		out += '\x02';
		varint(id);
		literal(s);
		out += '\0';
		strings[s] = id;
	}

	void keyword(const std::string &kw, const std::string &sig) { varint(keywords[kw+" "+sig]); }
	void string(const std::string &s) { varint(-static_cast<std::int64_t>(strings[s])); }
	void enumeration(const std::string &s) { varint(strings[s]); }

	void real(float f)
	{
		std::uint32_t bits;
		std::memcpy(&bits, &f, 4);
		for(int s=24; s>=0; s-=8)
			out += static_cast<char>(bits>>s);
	}
};

std::string make_binary()
{
	std::string data = "/* Generated level */\n__bin;\n";
	BinaryEncoder enc(data);
	const char *keywords[][2] = {{"brick", "s"}, {"color", "s"}, {"position", "ff"}, {"layer", "i"}, {"angle", "f"},
		{"bonus", "s"}, {"indestructible", "b"}, {"filter", "e"}};
	for(unsigned i=0; i<BRICKS; ++i)
	{
		std::string name = "normal_"+std::to_string(i);
		for(const auto &k: keywords)
			enc.define_keyword(k[0], k[1]);
		enc.define_string(name);
		enc.define_string("red");
		enc.define_string("extra_ball");
		enc.define_string("LINEAR");

		enc.keyword("brick", "s");
		enc.string(name);
		enc.varint(7);
		enc.keyword("color", "s");
		enc.string("red");
		enc.varint(0);
		enc.keyword("position", "ff");
		enc.real(i%40+0.25f);
		enc.real(-3.5f);
		enc.varint(0);
		enc.keyword("layer", "i");
		enc.varint(i%3);
		enc.varint(0);
		enc.keyword("angle", "f");
		enc.real(45.5f);
		enc.varint(0);
		enc.keyword("bonus", "s");
		enc.string("extra_ball");
		enc.varint(0);
		enc.keyword("indestructible", "b");
		data += '\0';
		enc.varint(0);
		enc.keyword("filter", "e");
		enc.enumeration("LINEAR");
		enc.varint(0);
	}
	return data;
}

std::string write_temp(const std::string &data)
{
	const char *dir = std::getenv("TMPDIR");
	std::string name = std::string(dir ? dir : "/tmp")+"/datafile_read_XXXXXX";
	int fd = mkstemp(&name[0]);
	if(fd<0 || write(fd, data.data(), data.size())!=static_cast<ssize_t>(data.size()))
	{
		std::perror("temporary file");
		std::exit(1);
	}
	close(fd);
	return name;
}

void measure(const char *what, const std::string &data)
{
	std::string name = write_temp(data);
	double best = 1e9;
	unsigned statements = 0;
	for(unsigned round=0; round<5; ++round)
	{
		auto start = std::chrono::steady_clock::now();
		Kov::IO::File file(name, Kov::IO::READ);
		Kov::IO::Buffered buffered(file, 8192);
		Kov::DataFile::Parser parser(buffered, name);
		statements = 0;
		while(parser)
			if(parser.parse().valid)
				++statements;
		std::chrono::duration<double> elapsed = std::chrono::steady_clock::now()-start;
		if(elapsed.count()<best)
			best = elapsed.count();
	}
	unlink(name.c_str());
	double mb = data.size()/1e6;
	std::printf("%-8s %6.2f MB, %u statements: %7.1f MB/s\n", what, mb, statements, mb/best);
}

} // namespace

// With an argument, "text" or "binary", only that syntax is measured.
int main(int argc, char **argv)
{
	std::string only = (argc>1 ? argv[1] : "");
	if(only!="binary")
		measure("text", make_text());
	if(only!="text")
		measure("binary", make_binary());
	return 0;
}
