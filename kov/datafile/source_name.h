// The name of the input that a statement came from, in four bytes: names
// are numbered once for the life of the program, so that every statement
// of a file shares the one copy.  A program reads few distinct names (file
// names given by code, never taken from file contents), so they are kept.
#ifndef KOV_DATAFILE_SOURCE_NAME_H_
#define KOV_DATAFILE_SOURCE_NAME_H_

#include <cstdint>
#include <ostream>
#include <string>

namespace Kov {
namespace DataFile {

class SourceName
{
private:
	// 0 is the empty name.
	std::uint32_t id;

	static std::uint32_t number(const std::string &);

public:
	SourceName(): id(0) { }
	SourceName(const std::string &s): id(number(s)) { }
	SourceName(const char *s): id(number(s)) { }

	SourceName &operator=(const std::string &s) { id = number(s); return *this; }
	SourceName &operator=(const char *s) { id = number(s); return *this; }

	const std::string &str() const;
	operator const std::string &() const { return str(); }

	std::string::size_type size() const { return str().size(); }
	bool empty() const { return !id; }
	const char *c_str() const { return str().c_str(); }

	friend bool operator==(const SourceName &a, const SourceName &b) { return a.id==b.id; }
	friend bool operator!=(const SourceName &a, const SourceName &b) { return a.id!=b.id; }
};

inline bool operator==(const SourceName &a, const std::string &b) { return a.str()==b; }
inline bool operator==(const std::string &a, const SourceName &b) { return a==b.str(); }
inline bool operator==(const SourceName &a, const char *b) { return a.str()==b; }
inline bool operator==(const char *a, const SourceName &b) { return a==b.str(); }
inline bool operator!=(const SourceName &a, const std::string &b) { return !(a==b); }
inline bool operator!=(const std::string &a, const SourceName &b) { return !(a==b); }
inline bool operator!=(const SourceName &a, const char *b) { return !(a==b); }
inline bool operator!=(const char *a, const SourceName &b) { return !(a==b); }

inline std::string operator+(const std::string &a, const SourceName &b) { return a+b.str(); }
inline std::string operator+(const SourceName &a, const std::string &b) { return a.str()+b; }
inline std::string operator+(const char *a, const SourceName &b) { return a+b.str(); }
inline std::string operator+(const SourceName &a, const char *b) { return a.str()+b; }

inline std::ostream &operator<<(std::ostream &out, const SourceName &s) { return out << s.str(); }

} // namespace DataFile
} // namespace Kov

#endif
