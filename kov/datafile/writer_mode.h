// The abstract syntax writer between which a Writer switches.
#ifndef KOV_DATAFILE_WRITER_MODE_H_
#define KOV_DATAFILE_WRITER_MODE_H_

#include "kov/datafile/statement.h"
#include "kov/io/base.h"

namespace Kov {
namespace DataFile {

class WriterMode
{
protected:
	IO::Base &out;

	explicit WriterMode(IO::Base &o): out(o) { }

public:
	WriterMode(const WriterMode &) = delete;
	WriterMode &operator=(const WriterMode &) = delete;
	virtual ~WriterMode() { }

	// One statement with all its sub-statements.
	virtual void write(const Statement &) = 0;
};

} // namespace DataFile
} // namespace Kov

#endif
