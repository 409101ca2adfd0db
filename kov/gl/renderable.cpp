#include "kov/gl/renderable.h"

namespace Kov {
namespace GL {

namespace {

// Bytes count as signed, so bytes from 0x80 add a negative amount.
std::uint32_t hash_pass_name(const char *begin, const char *end)
{
	std::uint32_t h = 0;
	for(const char *i=begin; i!=end; ++i)
		h = h*h+static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*i)));
	return h;
}

} // namespace


PassTag::PassTag(const char *name):
	id(hash_pass_name(name, name+std::char_traits<char>::length(name)))
{ }

PassTag::PassTag(const std::string &name):
	id(hash_pass_name(name.data(), name.data()+name.size()))
{ }

} // namespace GL
} // namespace Kov
