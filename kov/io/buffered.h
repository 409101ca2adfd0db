// A stream layered over another one with one fixed buffer, which serves either
// reading or writing at a time, so that byte-wise reading and many small
// writes cost one call of the lower stream per buffer.
//
// The destructor writes out pending output but cannot report a failure: a
// writer calls flush() itself before the stream goes away, so that an error
// reaches it as an exception.
#ifndef KOV_IO_BUFFERED_H_
#define KOV_IO_BUFFERED_H_

#include <memory>

#include <sigc++/connection.h>

#include "kov/io/base.h"

namespace Kov {
namespace IO {

class Buffered: public Base
{
private:
	Base *below;
	unsigned buf_size;
	std::unique_ptr<char[]> buf;
	// Offsets into buf: the next byte to hand out or the first pending one,
	// and the end of the valid bytes.
	unsigned begin;
	unsigned end;
	Mode cur_op;
	bool flushing;
	sigc::connection flush_conn;
	sigc::connection deleted_conn;

public:
	// The lower stream is not owned.
	Buffered(Base &below, unsigned size = 8192);
	~Buffered() override;

	// Writes out pending output, or drops read-ahead bytes.
	void flush();
	unsigned get_current_size() const { return end-begin; }

	unsigned put(char) override;
	bool getline(std::string &) override;
	int get() override;
	Handle get_event_handle() override;

	unsigned write(const char *, unsigned) override;
	unsigned read(char *, unsigned) override;

private:
	void set_op(Mode);
	Base &lower();
	void below_deleted();
};

} // namespace IO
} // namespace Kov

#endif
