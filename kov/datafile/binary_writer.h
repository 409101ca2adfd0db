// Writes statements in the binary syntax, numbering keywords and short
// strings itself: every definition a statement needs goes out before it.
#ifndef KOV_DATAFILE_BINARY_WRITER_H_
#define KOV_DATAFILE_BINARY_WRITER_H_

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "kov/datafile/writer_mode.h"

namespace Kov {
namespace DataFile {

class BinaryWriter: public WriterMode
{
private:
	typedef std::pair<std::string, std::string> Key;

	std::map<Key, unsigned> keywords;
	unsigned next_keyword_id;
	std::map<std::string, unsigned> strings;
	unsigned next_string_id;

public:
	explicit BinaryWriter(IO::Base &);

	void write(const Statement &) override;

private:
	void collect_keywords(const Statement &);
	void write_statement(const Statement &);
	Key get_key(const Statement &) const;
	void write_int(std::int64_t);
	void write_float(float);
	void write_string(const std::string &);
	void write_enum(const std::string &);
};

} // namespace DataFile
} // namespace Kov

#endif
