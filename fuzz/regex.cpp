// Compiles a pattern and runs it on a subject, both taken from the input: the
// first two bytes give the pattern's length, the rest after the pattern is
// the subject.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kov/core/exception.h"
#include "kov/strings/regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	if(size<2)
		return 0;
	std::size_t length = data[0] | data[1]<<8;
	data += 2;
	size -= 2;
	if(length>size)
		length = size;
	std::string pattern(reinterpret_cast<const char *>(data), length);
	// The matcher keeps every alternative apart by design, so its work grows
	// with the subject; a short one finds the same faults much faster.
	std::string subject(reinterpret_cast<const char *>(data+length), std::min<std::size_t>(size-length, 32));

	try
	{
		Kov::Regex re(pattern);
		re.dump();
		Kov::RegMatch m = re.match(subject);
		if(m && m.group(0).end>subject.size())
			__builtin_trap();
		for(const Kov::RegMatch &part: re.match_consecutive(subject))
			if(part.group(0).end>subject.size())
				__builtin_trap();
	}
	catch(const Kov::InvalidParameterValue &)
	{ }
	return 0;
}
