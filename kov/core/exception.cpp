#include "kov/core/exception.h"

#include <cstring>
#include <sstream>

namespace Kov {

Exception::Exception(const std::string &m):
	message(m),
	backtrace(Debug::Backtrace::create())
{ }

void Exception::at(const std::string &location)
{
	message = location+message;
}


KeyError::KeyError(const std::string &text):
	Exception(text)
{ }

KeyError::KeyError(const std::string &text, const std::string &k):
	Exception(text+" ("+k+")"),
	key(k)
{ }


SystemError::SystemError(const std::string &text, int c):
	Exception(get_message(text, c)),
	code(c)
{ }

std::string SystemError::get_message(const std::string &text, int code)
{
	std::ostringstream ss;
	ss << text << ": ";
	char buf[1024];
	buf[0] = 0;
	// GNU strerror_r returns a pointer that may or may not be buf; glibc
	// answers "Unknown error N" for codes it does not know.
	const char *desc = strerror_r(code, buf, sizeof(buf));
	if(desc && *desc && std::strncmp(desc, "Unknown error", 13)!=0)
		ss << desc;
	else
		ss << code;
	return ss.str();
}

} // namespace Kov
