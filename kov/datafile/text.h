// The text of a keyword or an argument in eight bytes: up to six characters
// in place, longer ones behind a pointer.  A text that a parser read points
// into the storage of its statement tree and is never freed by itself; any
// text made or copied by code owns its characters.  Reads like a
// std::string and converts to one.
#ifndef KOV_DATAFILE_TEXT_H_
#define KOV_DATAFILE_TEXT_H_

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "kov/datafile/packed_word.h"

namespace Kov {
namespace DataFile {

class Statement;
class TreeBuilder;

class Text
{
public:
	typedef std::size_t size_type;
	typedef const char *const_iterator;
	typedef const char *iterator;
	static const size_type npos = std::string::npos;

private:
	// The lowest bit of the first byte tells the forms apart: 1 in place,
	// with the length above it; 0 a pointer to a length word followed by the
	// characters and a null, four-byte aligned, owned when its second bit is
	// set.
	PackedWord bits;

	static const unsigned IN_PLACE = 6;
	static const std::uint64_t OWNED = 2;

	std::uint64_t word() const { return bits.get(); }
	void set_word(std::uint64_t w) { bits.set(w); }
	bool in_place() const { return bits.first_byte()&1; }
	bool owned() const { return (bits.first_byte()&3)==OWNED; }
	const char *chars() const { return reinterpret_cast<const char *>(word()&~std::uint64_t(3)); }

	void assign(const char *, size_type);
	void release()
	{
		if(owned())
			free_owned();
		set_word(1);
	}
	void free_owned();
	// Replaces borrowed characters with a copy of its own.
	void copy_borrowed() noexcept;
	// The word of characters that fit in place, the rest of the bytes zero.
	// Made from at most two loads, without copying through memory: this is
	// what a parser does for most tokens.
	static std::uint64_t in_place_word(const char *s, size_type n)
	{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__==__ORDER_LITTLE_ENDIAN__
		std::uint64_t w = 0;
		if(n>=4)
		{
			// Two loads that overlap when there are fewer than eight.
			std::uint32_t head, tail;
			std::memcpy(&head, s, sizeof(head));
			std::memcpy(&tail, s+n-4, sizeof(tail));
			w = head|static_cast<std::uint64_t>(tail)<<((n-4)*8);
		}
		else if(n)
		{
			const unsigned char *u = reinterpret_cast<const unsigned char *>(s);
			w = u[0]|static_cast<std::uint64_t>(u[n/2])<<(n/2*8)|static_cast<std::uint64_t>(u[n-1])<<((n-1)*8);
		}
		return w<<8|(n<<1|1);
#else
		unsigned char b[8] = {static_cast<unsigned char>(n<<1|1)};
		std::memcpy(b+1, s, n);
		std::uint64_t w;
		std::memcpy(&w, b, sizeof(w));
		return w;
#endif
	}
	void set_in_place(const char *s, size_type n) { set_word(in_place_word(s, n)); }
	// As in_place_word(), for characters just written a byte at a time,
	// read back the same way: loading a word from narrower stores stalls.
	static std::uint64_t in_place_word_bytewise(const volatile char *s, size_type n)
	{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__==__ORDER_LITTLE_ENDIAN__
		std::uint64_t w = n<<1|1;
		for(size_type i=0; i<n; ++i)
			w |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i]))<<(8*(i+1));
		return w;
#else
		return in_place_word(const_cast<const char *>(s), n);
#endif
	}
	// The word of a decimal integer's text made without a buffer, or 0
	// when it does not fit in place.
	static std::uint64_t in_place_integer_word(std::int64_t v)
	{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__==__ORDER_LITTLE_ENDIAN__
		if(v<-99999 || v>999999)
			return 0;
		// Digits from the last, each going in below the ones after it.
		std::uint64_t u = (v<0 ? -v : v);
		std::uint64_t chars = 0;
		unsigned n = 0;
		do
		{
			chars = chars<<8|('0'+u%10);
			u /= 10;
			++n;
		}
		while(u);
		if(v<0)
		{
			chars = chars<<8|'-';
			++n;
		}
		return chars<<8|(n<<1|1);
#else
		(void)v;
		return 0;
#endif
	}

	friend class Statement;
	friend class TreeBuilder;

public:
	Text(): bits(1) { }
	Text(const char *s): bits(1) { assign(s, std::strlen(s)); }
	Text(const char *s, size_type n): bits(1)
	{
		if(n<=IN_PLACE)
			set_in_place(s, n);
		else
			assign(s, n);
	}
	// Explicit, so that a choice between a text and a std::string, as in
	// "c ? s : t", gives the std::string.
	explicit Text(const std::string &s): bits(1) { assign(s.data(), s.size()); }
	explicit Text(std::string_view s): bits(1) { assign(s.data(), s.size()); }
	Text(const Text &other): bits(1) { assign(other.data(), other.size()); }
	// A text pointing into a tree is copied, so that it may outlive the tree.
	Text(Text &&other) noexcept:
		bits(other.word())
	{
		if(other.owned())
			other.set_word(1);
		else if(!in_place())
			copy_borrowed();
	}
	~Text() { release(); }

	Text &operator=(const Text &other);
	Text &operator=(Text &&other) noexcept;
	Text &operator=(const std::string &s) { assign(s.data(), s.size()); return *this; }
	Text &operator=(const char *s) { assign(s, std::strlen(s)); return *this; }

	size_type size() const
	{
		if(in_place())
			return bits.first_byte()>>1;
		std::uint32_t n;
		std::memcpy(&n, chars(), sizeof(n));
		return n;
	}
	size_type length() const { return size(); }
	bool empty() const { return size()==0; }
	const char *data() const { return in_place() ? reinterpret_cast<const char *>(bits.bytes()+1) : chars()+4; }
	const char *c_str() const { return data(); }
	const char *begin() const { return data(); }
	const char *end() const { return data()+size(); }
	char operator[](size_type i) const { return data()[i]; }

	std::string_view view() const { return std::string_view(data(), size()); }
	std::string str() const { return std::string(data(), size()); }
	operator std::string() const { return str(); }

	int compare(std::string_view s) const { return view().compare(s); }
	int compare(size_type pos, size_type n, std::string_view s) const { return view().compare(pos, n, s); }
	size_type find(char c, size_type pos = 0) const { return view().find(c, pos); }
	size_type find(std::string_view s, size_type pos = 0) const { return view().find(s, pos); }
	std::string substr(size_type pos = 0, size_type n = npos) const { return std::string(view().substr(pos, n)); }
};

inline bool operator==(const Text &a, const Text &b) { return a.view()==b.view(); }
inline bool operator==(const Text &a, const std::string &b) { return a.view()==b; }
inline bool operator==(const std::string &a, const Text &b) { return b==a; }
inline bool operator==(const Text &a, const char *b) { return a.view()==b; }
inline bool operator==(const char *a, const Text &b) { return b==a; }
inline bool operator!=(const Text &a, const Text &b) { return !(a==b); }
inline bool operator!=(const Text &a, const std::string &b) { return !(a==b); }
inline bool operator!=(const std::string &a, const Text &b) { return !(b==a); }
inline bool operator!=(const Text &a, const char *b) { return !(a==b); }
inline bool operator!=(const char *a, const Text &b) { return !(b==a); }
inline bool operator<(const Text &a, const Text &b) { return a.view()<b.view(); }

inline std::string operator+(const std::string &a, const Text &b) { return a+std::string(b.view()); }
inline std::string operator+(const Text &a, const std::string &b) { return std::string(a.view())+b; }
inline std::string operator+(const char *a, const Text &b) { return a+std::string(b.view()); }
inline std::string operator+(const Text &a, const char *b) { return std::string(a.view())+b; }
inline std::string operator+(char a, const Text &b) { return a+std::string(b.view()); }
inline std::string operator+(const Text &a, char b) { return std::string(a.view())+b; }

inline std::ostream &operator<<(std::ostream &out, const Text &t) { return out << t.view(); }

} // namespace DataFile
} // namespace Kov

#endif
