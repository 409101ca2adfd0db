// Reading speed of the data-file parser: generated files of several megabytes
// in each syntax, read the way loading from a file reads them (a file, an
// 8192-byte buffered stream and the parser).  Two kinds of content: a level's
// bricks (many small statements) and a mesh's vertices (rows of reals).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

void measure(const char *what, const std::string &data)
{
	std::string name = write_temp(data);
	double best = 1e9;
	unsigned statements = 0;
	for(unsigned round=0; round<5; ++round)
	{
		auto start = std::chrono::steady_clock::now();
		IO::File file(name, IO::READ);
		IO::Buffered buffered(file, 8192);
		Parser parser(buffered, name);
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
	std::printf("%-14s %6.2f MB, %6u top-level statements: %7.1f MB/s\n", what, mb, statements, mb/best);
}

} // namespace

// With an argument, "text" or "binary", only that syntax is measured.
int main(int argc, char **argv)
{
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
	return 0;
}
