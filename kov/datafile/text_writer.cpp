#include "kov/datafile/text_writer.h"

#include "kov/strings/utils.h"

namespace Kov {
namespace DataFile {

namespace {

// Lexical conversion writes whole reals and large and small ones without a
// point, which the text syntax reads as an integer or not as a number at
// all; "2" goes out as "2." and "1e+06" as "1.e+06".
std::string real_text(const std::string &text)
{
	if(text.find('.')!=std::string::npos)
		return text;
	std::string::size_type e = text.find_first_of("eE");
	std::string::size_type digits_end = (e==std::string::npos ? text.size() : e);
	if(digits_end==0 || text.find_first_not_of("+-0123456789")<digits_end)
		return text;
	return text.substr(0, digits_end)+"."+text.substr(digits_end);
}

} // namespace

TextWriter::TextWriter(IO::Base &o):
	WriterMode(o)
{ }

void TextWriter::write(const Statement &st)
{
	write_statement(st, 0);
}

void TextWriter::write_statement(const Statement &st, int level)
{
	std::string indent(level, '\t');
	std::string line = indent+st.keyword;
	for(const Value &v: st.args)
	{
		line += ' ';
		if(v.type==Value::STRING)
			line += '"'+c_escape(v.text, false)+'"';
		else if(v.type==Value::BOOLEAN)
			line += (Internal::read_stream<bool>(v.text) ? "true" : "false");
		else if(v.type==Value::FLOAT)
			line += real_text(v.text);
		else
			line += v.text;
	}

	if(!st.sub.empty())
	{
		line += "\n"+indent+"{\n";
		out.write(line.data(), line.size());
		for(const Statement &s: st.sub)
			write_statement(s, level+1);
		line = indent+"}";
	}
	line += ";\n";
	out.write(line.data(), line.size());
}

} // namespace DataFile
} // namespace Kov
