// Reading speed and memory of the data-file parser: generated files of several
// megabytes in each syntax, read the way loading from a file reads them (a
// file, an 8192-byte buffered stream and the parser), once into a tree of all
// the statements and once dropping each top-level statement as the loader
// does.  Two kinds of content: a level's bricks (many small statements) and a
// mesh's vertices (rows of reals); and a file of the smallest statements, for
// the memory a tree can take per byte of input.  Bytes per statement are the
// peak of the heap while reading, over the statements of the tree.  Times are
// of the processor, the best of several rounds.  The reader is measured under
// allocator settings of its own, not the game's: everything freed stays in
// the process (see main).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "kov/datafile/parser.h"
#include "kov/datafile/writer.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"
#include "kov/io/memory.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;
using namespace Kov::DataFile;

namespace {

Statement make(const std::string &keyword, std::initializer_list<Value> args)
{
	Statement st(keyword);
	st.args = args;
	return st;
}

Value real(float f)
{
	return Value(Value::FLOAT, lexical_cast(static_cast<double>(f)));
}

std::vector<Statement> make_level()
{
	std::vector<Statement> result;
	for(unsigned i=0; i<80000; ++i)
	{
		Statement brick = make("brick", {Value(Value::STRING, "normal_"+std::to_string(i%500))});
		brick.sub.push_back(make("color", {Value(Value::STRING, "red")}));
		brick.sub.push_back(make("position", {real(i%40+0.25f), real(-3.5f)}));
		brick.sub.push_back(make("layer", {Value(Value::INTEGER, std::to_string(i%3))}));
		brick.sub.push_back(make("angle", {real(45.5f)}));
		brick.sub.push_back(make("bonus", {Value(Value::STRING, "extra_ball")}));
		brick.sub.push_back(make("indestructible", {Value(Value::BOOLEAN, "0")}));
		brick.sub.push_back(make("filter", {Value(Value::ENUM, "LINEAR")}));
		result.push_back(brick);
	}
	return result;
}

std::vector<Statement> make_mesh()
{
	std::vector<Statement> result;
	for(unsigned m=0; m<400; ++m)
	{
		Statement mesh = make("mesh", {Value(Value::STRING, "rock_"+std::to_string(m))});
		Statement vertices = make("vertices", {Value(Value::ENUM, "NORMAL3_VERTEX3")});
		for(unsigned i=0; i<500; ++i)
		{
			float a = i*0.0123f+m;
			vertices.sub.push_back(make("normal3", {real(a/1000), real(-0.577f), real(0.577f)}));
			vertices.sub.push_back(make("vertex3", {real(a), real(a*0.5f-3), real(1.0f/(i+1))}));
		}
		mesh.sub.push_back(vertices);
		result.push_back(mesh);
	}
	return result;
}

std::string write_all(const std::vector<Statement> &sts, bool binary)
{
	std::string data;
	IO::Memory mem(data);
	Writer writer(mem);
	writer.set_binary(binary);
	for(const Statement &st: sts)
		writer.write(st);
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

// Live and peak bytes of the heap, counted by the replaced allocation
// functions below.
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

// The machine is shared: the time this thread ran, page faults included,
// varies less than the time on the clock.
double cpu_seconds()
{
	timespec ts;
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
	return ts.tv_sec+ts.tv_nsec*1e-9;
}

unsigned count_statements(const Statement &st)
{
	unsigned n = 1;
	for(const Statement &s: st.sub)
		n += count_statements(s);
	return n;
}

struct Figures
{
	double first_seconds = 0;
	double seconds = 1e9;
	unsigned top_level = 0;
	unsigned statements = 0;
	std::size_t peak = 0;
};

// Reads the whole file; keeps every top-level statement when tree is set,
// drops each one as soon as it is read otherwise.
Figures read_file(const std::string &name, bool tree, unsigned rounds)
{
	Figures result;
	std::vector<Statement> kept;
	for(unsigned round=0; round<rounds; ++round)
	{
		kept.clear();
		kept.shrink_to_fit();
		kept.reserve(result.top_level);
		std::size_t base = live_bytes;
		peak_bytes = base;
		unsigned top_level = 0;
		double start = cpu_seconds();
		{
			IO::File file(name, IO::READ);
			IO::Buffered buffered(file, 8192);
			Parser parser(buffered, name);
			while(parser)
			{
				Statement st = parser.parse();
				if(st.valid)
				{
					++top_level;
					if(tree)
						kept.push_back(std::move(st));
				}
			}
		}
		double seconds = cpu_seconds()-start;
		if(!round)
			result.first_seconds = seconds;
		result.seconds = std::min(result.seconds, seconds);
		result.top_level = top_level;
		result.peak = peak_bytes-base;
	}
	if(tree)
	{
		result.statements = 0;
		for(const Statement &st: kept)
			result.statements += count_statements(st);
	}
	return result;
}

void measure(const char *what, const std::string &data)
{
	std::string name = write_temp(data);
	Figures tree = read_file(name, true, 5);
	Figures dropped = read_file(name, false, 5);
	unlink(name.c_str());
	double mb = data.size()/1e6;
	std::printf("%-13s %6.2f MB %7u statements: tree %6.1f ms %6.1f MB/s %5.1f B/statement (first %6.1f ms); "
		"dropped %6.1f ms\n",
		what, mb, tree.statements, tree.seconds*1e3, mb/tree.seconds, static_cast<double>(tree.peak)/tree.statements,
		tree.first_seconds*1e3, dropped.seconds*1e3);
}

// One top-level statement holding as many of the smallest statements as fit
// in about 10 MB: the most statements a file of that size can make.
void measure_crafted(bool binary)
{
	const unsigned count = 5*1024*1024;
	std::string data;
	if(binary)
	{
		// "__bin", then: keyword 3 = "a" with no arguments; one "a" with
		// count children, each "a" with none.
		std::string head = "__bin;\n";
		head += std::string("\x01\x03\x01" "a" "\x00\x00", 6);
		data = head+"\x03";
		unsigned n = count;
		std::string groups;
		groups += static_cast<char>(n&0x7F);
		for(n>>=7; n; n>>=7)
			groups.insert(groups.begin(), static_cast<char>((n&0x7F)|0x80));
		// A leading group with the sign bit set would read as negative.
		if(groups[0]&0x40)
			groups.insert(groups.begin(), '\x80');
		data += groups;
		data.reserve(data.size()+2*count);
		for(unsigned i=0; i<count; ++i)
			data.append("\x03\x00", 2);
	}
	else
	{
		data = "a{";
		data.reserve(2*count+4);
		for(unsigned i=0; i<count; ++i)
			data += "a;";
		data += "};";
	}
	std::string name = write_temp(data);
	Figures tree = read_file(name, true, 1);
	unlink(name.c_str());
	std::printf("%-13s %6.2f MB %7u statements: tree %7.1f ms, peak %6.1f MB (%5.1f B/statement)\n",
		binary ? "binary tiny" : "text tiny", data.size()/1e6, tree.statements, tree.seconds*1e3, tree.peak/1e6,
		static_cast<double>(tree.peak)/tree.statements);
}

} // namespace

// Not inlined, so that the compiler sees no malloc to pair with delete.
[[gnu::noinline]] void *operator new(std::size_t size)
{
	void *p = std::malloc(size ? size : 1);
	if(!p)
		throw std::bad_alloc();
	live_bytes += malloc_usable_size(p);
	peak_bytes = std::max(peak_bytes, live_bytes);
	return p;
}

[[gnu::noinline]] void operator delete(void *p) noexcept
{
	if(p)
		live_bytes -= malloc_usable_size(p);
	std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
	operator delete(p);
}

// With an argument, "text" or "binary", only that syntax is measured.
int main(int argc, char **argv)
{
	// Memory freed between rounds stays with the allocator, so that the best
	// round measures reading rather than the kernel handing out fresh pages,
	// which on a virtual machine can cost more than the reading.  The first
	// round shows the cost with fresh pages.
	mallopt(M_TRIM_THRESHOLD, 1<<30);
	mallopt(M_MMAP_THRESHOLD, 1<<30);
	std::string only = (argc>1 ? argv[1] : "");
	std::vector<Statement> level = make_level();
	std::vector<Statement> mesh = make_mesh();
	if(only!="binary")
	{
		measure("text level", write_all(level, false));
		measure("text mesh", write_all(mesh, false));
	}
	if(only!="text")
	{
		measure("binary level", write_all(level, true));
		measure("binary mesh", write_all(mesh, true));
	}
	if(only!="binary")
		measure_crafted(false);
	if(only!="text")
		measure_crafted(true);
	return 0;
}
