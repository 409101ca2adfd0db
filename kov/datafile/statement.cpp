#include "kov/datafile/statement.h"

#include "kov/strings/format.h"

namespace Kov {
namespace DataFile {

Statement::Statement():
	valid(false),
	line(0)
{ }

Statement::Statement(const std::string &kw):
	keyword(kw),
	valid(true),
	line(0)
{ }

std::string Statement::get_location() const
{
	std::string result = source;
	if(line)
		result += (FormatString(":%d") % line).str();
	return result;
}

} // namespace DataFile
} // namespace Kov
