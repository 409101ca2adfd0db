// A byte stream over an operating-system file.  It does no buffering of its
// own: wrap it in a Buffered where many small reads or writes are made.
#ifndef KOV_IO_FILE_H_
#define KOV_IO_FILE_H_

#include <string>

#include "kov/core/exception.h"
#include "kov/io/base.h"

namespace Kov {
namespace IO {

class FileNotFound: public Exception
{
private:
	std::string filename;

public:
	explicit FileNotFound(const std::string &fn): Exception("Can't find file "+fn), filename(fn) { }
	~FileNotFound() throw() override { }

	const std::string &get_filename() const { return filename; }
};

// An open File holds a lock on its file: shared when opened only for
// reading, exclusive when opened for writing.  Any number of readers may have
// a file open together, but a File that would write fails to open while
// another File has it open, and none opens while a writer has it.
class File: public Base
{
private:
	int fd;

public:
	File(const std::string &name, Mode mode = READ, CreateMode create_mode = CREATE|TRUNCATE);
	~File() override;

	void close();

	void set_block(bool) override;
	Handle get_event_handle() override { return fd; }

	unsigned write(const char *, unsigned) override;
	unsigned read(char *, unsigned) override;

	// Makes written data durable on disk.
	virtual void sync();
	virtual unsigned seek(int offset, SeekType type);
	virtual unsigned tell() const;

private:
	void check_access(Mode) const;
	void do_close(bool in_destructor);
};

} // namespace IO
} // namespace Kov

#endif
