// Writes statements to a byte stream in the text syntax and, after
// set_binary(true), in the binary syntax; the switches are written as
// statements too, so the parser follows them.
#ifndef KOV_DATAFILE_WRITER_H_
#define KOV_DATAFILE_WRITER_H_

#include <memory>

#include "kov/datafile/statement.h"
#include "kov/datafile/writer_mode.h"
#include "kov/io/base.h"

namespace Kov {
namespace DataFile {

class Writer
{
private:
	IO::Base &out;
	std::unique_ptr<WriterMode> mode;
	bool binary;

public:
	// The stream stays the caller's, who flushes and closes it.
	explicit Writer(IO::Base &);
	Writer(const Writer &) = delete;
	Writer &operator=(const Writer &) = delete;
	// Writes nothing: a writer left in binary mode leaves the stream so.
	~Writer();

	void write(const Statement &);
	void set_binary(bool);
};

} // namespace DataFile
} // namespace Kov

#endif
