// The engine's exception family: every engine and game error is a
// Kov::Exception, or one of the kinds derived directly from it.
#ifndef KOV_CORE_EXCEPTION_H_
#define KOV_CORE_EXCEPTION_H_

#include <exception>
#include <string>

#include "kov/core/backtrace.h"

namespace Kov {

class Exception: public std::exception
{
private:
	std::string message;
	Debug::Backtrace backtrace;

public:
	explicit Exception(const std::string &);
	~Exception() throw() override { }

	const char *what() const throw() override { return message.c_str(); }
	const Debug::Backtrace &get_backtrace() const { return backtrace; }

	// Puts a location in front of the message; the caller supplies the separator.
	void at(const std::string &);
};

class KeyError: public Exception
{
private:
	std::string key;

public:
	explicit KeyError(const std::string &text);
	KeyError(const std::string &text, const std::string &key);
	~KeyError() throw() override { }

	const std::string &get_key() const { return key; }
};

class SystemError: public Exception
{
private:
	int code;

public:
	SystemError(const std::string &text, int code);
	~SystemError() throw() override { }

	int get_code() const { return code; }

	static std::string get_message(const std::string &text, int code);
};

class InvalidState: public Exception
{
public:
	explicit InvalidState(const std::string &t): Exception(t) { }
	~InvalidState() throw() override { }
};

class InvalidParameterValue: public Exception
{
public:
	explicit InvalidParameterValue(const std::string &t): Exception(t) { }
	~InvalidParameterValue() throw() override { }
};

class UsageError: public Exception
{
private:
	bool brief;

public:
	UsageError(const std::string &t, bool b = true): Exception(t), brief(b) { }
	~UsageError() throw() override { }

	bool get_brief() const { return brief; }
};

} // namespace Kov

#endif
