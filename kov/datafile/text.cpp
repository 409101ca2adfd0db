#include "kov/datafile/text.h"

#include <new>

namespace Kov {
namespace DataFile {

void Text::copy_borrowed() noexcept
{
	const char *from = data();
	size_type n = size();
	set_word(1);
	// Copying may fail to allocate; a move has nowhere to report it, so
	// that ends the program as it would in a destructor.
	assign(from, n);
}

Text &Text::operator=(const Text &other)
{
	if(this!=&other)
	{
		Text copy(other);
		release();
		set_word(copy.word());
		copy.set_word(1);
	}
	return *this;
}

Text &Text::operator=(Text &&other) noexcept
{
	if(this!=&other)
	{
		Text moved(std::move(other));
		release();
		set_word(moved.word());
		moved.set_word(1);
	}
	return *this;
}

void Text::assign(const char *s, size_type n)
{
	std::uint64_t w;
	if(n<=IN_PLACE)
	{
		w = in_place_word(s, n);
	}
	else
	{
		if(n>UINT32_MAX)
			throw std::bad_alloc();
		// New storage gives at least eight-byte alignment, which leaves the
		// two lowest bits free.
		char *stored = static_cast<char *>(::operator new(4+n+1));
		std::uint32_t n32 = n;
		std::memcpy(stored, &n32, sizeof(n32));
		std::memcpy(stored+4, s, n);
		stored[4+n] = 0;
		w = reinterpret_cast<std::uintptr_t>(stored)|OWNED;
	}
	// The source may be this text's own characters.
	release();
	set_word(w);
}

void Text::free_owned()
{
	::operator delete(const_cast<char *>(chars()));
}

} // namespace DataFile
} // namespace Kov
