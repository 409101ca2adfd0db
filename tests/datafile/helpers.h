// Shared helpers of the data-file tests: parsing from memory and a compact
// text form of statement trees for comparing them in tables.
#ifndef KOV_TESTS_DATAFILE_HELPERS_H_
#define KOV_TESTS_DATAFILE_HELPERS_H_

#include <initializer_list>
#include <istream>
#include <string>
#include <vector>

#include "kov/datafile/loader.h"
#include "kov/datafile/parser.h"
#include "kov/datafile/statement.h"
#include "kov/io/memory.h"

namespace DataFileTest {

inline std::string bytes(std::initializer_list<int> list)
{
	std::string result;
	for(int b: list)
		result += static_cast<char>(b);
	return result;
}

// An enumeration read from its words, as the engine's enumerations are.
enum Filter
{
	NEAREST,
	LINEAR
};

inline std::istream &operator>>(std::istream &in, Filter &f)
{
	std::string word;
	in >> word;
	if(word=="NEAREST")
		f = NEAREST;
	else if(word=="LINEAR")
		f = LINEAR;
	else
		in.setstate(std::ios_base::failbit);
	return in;
}

// keyword, " tag:text" per argument, then " {" sub-statements "}".
inline std::string dump(const Kov::DataFile::Statement &st)
{
	std::string result = st.valid ? st.keyword : "<invalid>";
	for(const Kov::DataFile::Value &v: st.args)
		result += " "+std::to_string(v.type)+":"+v.text;
	if(!st.sub.empty())
	{
		result += " {";
		bool first = true;
		for(const Kov::DataFile::Statement &s: st.sub)
		{
			result += (first ? "" : "; ")+dump(s);
			first = false;
		}
		result += "}";
	}
	return result;
}

inline std::vector<Kov::DataFile::Statement> parse_all(const std::string &data, const std::string &src = "f.data")
{
	Kov::IO::Memory mem(data.data(), data.size());
	Kov::DataFile::Parser parser(mem, src);
	std::vector<Kov::DataFile::Statement> result;
	while(parser)
	{
		Kov::DataFile::Statement st = parser.parse();
		if(st.valid)
			result.push_back(st);
	}
	return result;
}

// The valid statements, dumped and joined with " | ".
inline std::string parse_dump(const std::string &data)
{
	std::string result;
	for(const Kov::DataFile::Statement &st: parse_all(data))
		result += (result.empty() ? "" : " | ")+dump(st);
	return result;
}

// The message of the error that parsing the whole input ends with, or "" if
// none.
inline std::string parse_failure(const std::string &data)
{
	try
	{
		parse_all(data);
	}
	catch(const std::exception &e)
	{
		return e.what();
	}
	return std::string();
}

// Loads the whole input with the loader; the error's message, or "" if none.
inline std::string load_text(Kov::DataFile::Loader &loader, const std::string &data, const std::string &src = "f.data")
{
	Kov::IO::Memory mem(data.data(), data.size());
	Kov::DataFile::Parser parser(mem, src);
	try
	{
		loader.load(parser);
	}
	catch(const std::exception &e)
	{
		return e.what();
	}
	return std::string();
}

} // namespace DataFileTest

#endif
