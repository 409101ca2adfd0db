// What both data-file fuzz targets check besides reading: every statement
// read writes out and reads back as the same statement.
#ifndef KOV_FUZZ_DATAFILE_ROUND_TRIP_H_
#define KOV_FUZZ_DATAFILE_ROUND_TRIP_H_

#include <cstdlib>
#include <string>
#include <vector>

#include "kov/core/exception.h"
#include "kov/datafile/parser.h"
#include "kov/datafile/writer.h"
#include "kov/io/memory.h"

namespace FuzzRoundTrip {

inline bool same(const Kov::DataFile::Statement &a, const Kov::DataFile::Statement &b)
{
	if(a.keyword!=b.keyword || a.args.size()!=b.args.size() || a.sub.size()!=b.sub.size())
		return false;
	for(unsigned i=0; i<a.args.size(); ++i)
		if(a.args[i].type!=b.args[i].type || a.args[i].text!=b.args[i].text)
			return false;
	for(auto i=a.sub.begin(), j=b.sub.begin(); i!=a.sub.end(); ++i, ++j)
		if(!same(*i, *j))
			return false;
	return true;
}

// Statements that no writer is meant to reproduce: an empty sub-statement
// left by the end of input, and keywords of the binary syntax's own
// definitions.
inline bool writable(const Kov::DataFile::Statement &st)
{
	if(!st.valid || st.keyword.compare(0, 2, "__")==0)
		return false;
	for(const Kov::DataFile::Statement &s: st.sub)
		if(!writable(s))
			return false;
	return true;
}

inline std::vector<Kov::DataFile::Statement> read_all(const std::string &data)
{
	Kov::IO::Memory mem(data.data(), data.size());
	Kov::DataFile::Parser parser(mem, "fuzz");
	std::vector<Kov::DataFile::Statement> result;
	try
	{
		while(parser)
		{
			Kov::DataFile::Statement st = parser.parse();
			if(st.valid)
				result.push_back(st);
		}
	}
	catch(const Kov::Exception &)
	{ }
	return result;
}

// Statements are written in the syntax they were read in (binary ones carry
// no line): each syntax keeps number texts in its own form.
inline void check(const std::string &data, bool binary)
{
	for(const Kov::DataFile::Statement &st: read_all(data))
	{
		if(!writable(st) || binary!=(st.line==0))
			continue;
		std::string out;
		try
		{
			Kov::IO::Memory mem(out);
			Kov::DataFile::Writer writer(mem);
			writer.set_binary(binary);
			writer.write(st);
		}
		catch(const Kov::Exception &)
		{
			// Texts that do not convert, such as a real that is not a number.
			continue;
		}
		std::vector<Kov::DataFile::Statement> back = read_all(out);
		if(back.size()!=1 || !same(st, back[0]))
			std::abort();
	}
}

} // namespace FuzzRoundTrip

#endif
