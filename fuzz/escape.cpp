// c_unescape reads quoted strings of data files: any input either unescapes
// or is refused with InvalidParameterValue, and escaping round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kov/core/exception.h"
#include "kov/strings/utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	std::string input(reinterpret_cast<const char *>(data), size);
	try
	{
		std::string plain = Kov::c_unescape(input);
		if(plain.size()>input.size())
			std::abort();
	}
	catch(const Kov::InvalidParameterValue &)
	{ }

	for(bool escape_8bit: { false, true })
		if(Kov::c_unescape(Kov::c_escape(input, escape_8bit))!=input)
			std::abort();

	Kov::split(input, ",. ", static_cast<int>(size%5)-2);
	Kov::split_fields(input, ",", static_cast<int>(size%3)-1);
	return 0;
}
