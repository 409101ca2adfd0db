#include "kov/datafile/parser.h"

#include "kov/datafile/binary_parser.h"
#include "kov/datafile/text_parser.h"

namespace Kov {
namespace DataFile {

namespace {

// Compared as strings, which tests the length first.
const std::string TO_BINARY = "__bin";
const std::string TO_TEXT = "__text";

} // namespace

Parser::Parser(IO::Base &stream, const std::string &source):
	in(stream),
	src(source),
	good(true),
	mode(new TextParser(in, src))
{ }

Parser::~Parser()
{ }

Statement Parser::parse()
{
	// The mode is missing only when making it ran out of memory.
	if(!good || !mode)
		throw Exception("Parser is not good");

	try
	{
		while(1)
		{
			Statement st = mode->parse();
			// The old mode goes before the new one is made: binary ids never
			// outlive their section.
			if(st.keyword==TO_BINARY)
			{
				mode.reset();
				mode.reset(new BinaryParser(in, src));
			}
			else if(st.keyword==TO_TEXT)
			{
				mode.reset();
				mode.reset(new TextParser(in, src));
			}
			else
				return st;
		}
	}
	catch(const Exception &)
	{
		good = false;
		throw;
	}
}

} // namespace DataFile
} // namespace Kov

