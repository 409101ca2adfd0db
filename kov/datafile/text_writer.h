// Writes statements in the text syntax, a statement with a block over
// several lines indented with tabs.
#ifndef KOV_DATAFILE_TEXT_WRITER_H_
#define KOV_DATAFILE_TEXT_WRITER_H_

#include "kov/datafile/writer_mode.h"

namespace Kov {
namespace DataFile {

class TextWriter: public WriterMode
{
public:
	explicit TextWriter(IO::Base &);

	void write(const Statement &) override;

private:
	void write_statement(const Statement &, int level);
};

} // namespace DataFile
} // namespace Kov

#endif
