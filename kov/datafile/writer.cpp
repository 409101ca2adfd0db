#include "kov/datafile/writer.h"

#include "kov/datafile/binary_writer.h"
#include "kov/datafile/text_writer.h"

namespace Kov {
namespace DataFile {

Writer::Writer(IO::Base &o):
	out(o),
	mode(new TextWriter(o)),
	binary(false)
{ }

Writer::~Writer()
{ }

void Writer::write(const Statement &st)
{
	mode->write(st);
}

void Writer::set_binary(bool b)
{
	if(b==binary)
		return;

	Statement st;
	st.keyword = (b ? "__bin" : "__text");
	// A new binary mode starts numbering afresh, as the reader does.
	std::unique_ptr<WriterMode> next(b ? static_cast<WriterMode *>(new BinaryWriter(out)) : new TextWriter(out));
	mode->write(st);
	mode = std::move(next);
	binary = b;
}

} // namespace DataFile
} // namespace Kov
