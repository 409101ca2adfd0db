// Reading a data-file-sized file byte by byte and line by line through an
// 8192-byte Buffered, against the unbuffered File, and writing many small
// pieces through a Buffered.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include "kov/io/buffered.h"
#include "kov/io/file.h"

namespace {

using namespace Kov::IO;

// Counts the calls that reach the file.
class CountingFile: public File
{
public:
	// Counts each read and write that reaches the File through the overrides below.
	unsigned calls = 0;

	CountingFile(const std::string &n, Mode m): File(n, m) { }
	unsigned read(char *b, unsigned s) override { ++calls; return File::read(b, s); }
	unsigned write(const char *d, unsigned s) override { ++calls; return File::write(d, s); }
};

// Runs f once. The rate is bytes over seconds in millions, printed beside f's count of file calls.
void measure(const char *what, unsigned bytes, const std::function<unsigned()> &f)
{
	auto start = std::chrono::steady_clock::now();
	unsigned calls = f();
	std::chrono::duration<double> elapsed = std::chrono::steady_clock::now()-start;
	std::printf("%-36s %8.1f MB/s %8u file calls\n", what, bytes/elapsed.count()/1e6, calls);
}

} // namespace

int main()
{
	char tmpl[] = "/tmp/kov-bench-XXXXXX";
	// mkstemp creates the file under a unique name. Its descriptor is closed at once, and only the
	// name is reused.
	int fd = mkstemp(tmpl);
	if(fd<0)
		return 1;
	close(fd);
	std::string name = tmpl;

	// 16<<20 is 16777216 bytes. The 35-byte line is written whole while n<size, so the file ends
	// at 479350 lines, 16777250 bytes.
	const unsigned size = 16<<20;
	std::string line = "statement \"some text\" 1.5 2.5 3.5;\n";
	measure("write 16 MB in lines, buffered", size, [&] {
		CountingFile f(name, WRITE);
		Buffered b(f, 8192);
		for(unsigned n=0; n<size; n+=line.size())
			b.write(line.data(), line.size());
		// Flushes before counting, so the last partly filled buffer reaches the file.
		b.flush();
		return f.calls;
	});

	// The reads use the file written above, so the write has to run first.
	measure("get() 16 MB, buffered", size, [&] {
		CountingFile f(name, READ);
		Buffered b(f, 8192);
		while(b.get()>=0) ;
		return f.calls;
	});

	measure("getline() 16 MB, buffered", size, [&] {
		CountingFile f(name, READ);
		Buffered b(f, 8192);
		std::string l;
		while(b.getline(l)) ;
		return f.calls;
	});

	const unsigned small = 1<<20;
	// Only 1 MB without a buffer; its file calls set against the buffered runs' counts show what
	// the buffer saves.
	measure("get() first 1 MB, unbuffered", small, [&] {
		CountingFile f(name, READ);
		for(unsigned i=0; i<small; ++i)
			f.get();
		return f.calls;
	});

	unlink(name.c_str());
	return 0;
}
