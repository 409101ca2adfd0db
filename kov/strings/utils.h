// Free functions on byte strings: case-insensitive comparison, trimming,
// case mapping, C-style escapes and splitting.  Bytes from 0x80 up belong to
// no character class and pass through untouched.
#ifndef KOV_STRINGS_UTILS_H_
#define KOV_STRINGS_UTILS_H_

#include <string>
#include <vector>

namespace Kov {

// Zero when equal ignoring ASCII case; otherwise the sign orders a before b.
int strcasecmp(const std::string &, const std::string &);

// Removes leading and trailing space, tab, carriage return and line feed.
std::string strip(const std::string &);
std::string toupper(const std::string &);
std::string tolower(const std::string &);

// Escapes control characters, quotes and backslashes; bytes 0x80 and up too
// when escape_8bit is set.  The result is not quoted.
std::string c_escape(const std::string &, bool escape_8bit = true);
// Reverses c_escape, and also reads \xHH.  Throws InvalidParameterValue.
std::string c_unescape(const std::string &);

// Splits at any one byte of seps, dropping empty fields.  With max_split 0 or
// more, the rest of the input becomes the last field once max_split fields
// have been taken.
std::vector<std::string> split(const std::string &, const std::string &seps, int max_split = -1);
std::vector<std::string> split(const std::string &, char sep, int max_split = -1);

// Splits at each occurrence of the whole separator, keeping empty fields.
std::vector<std::string> split_fields(const std::string &, const std::string &sep, int max_split = -1);
std::vector<std::string> split_fields(const std::string &, char sep, int max_split = -1);

// Splits at each occurrence of the whole separator, dropping empty fields.
std::vector<std::string> split_on_string(const std::string &, const std::string &sep, int max_split = -1);

// Splits at any one byte of seps, without a limit.
std::vector<std::string> split_any(const std::string &, const std::string &seps, bool allow_empty = false);
std::vector<std::string> split_any(const std::string &, char sep, bool allow_empty = false);

} // namespace Kov

#endif
