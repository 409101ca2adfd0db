// The message of the exception of type E that f throws, or "(no exception)".
// An exception of another type escapes to fail the test.
#ifndef KOV_TESTS_ERROR_TEXT_H_
#define KOV_TESTS_ERROR_TEXT_H_

#include <string>

template<typename E, typename F>
std::string error_text(F f)
{
	try
	{
		f();
	}
	catch(const E &e)
	{
		return e.what();
	}
	return "(no exception)";
}

#endif
