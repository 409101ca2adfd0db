// A stream over bytes in memory: read-only over a range the caller keeps
// alive, or readable and writable over a string that grows as it is written.
// For parsing from memory and for tests of stream users.
#ifndef KOV_IO_MEMORY_H_
#define KOV_IO_MEMORY_H_

#include <string>

#include "kov/io/base.h"

namespace Kov {
namespace IO {

class Memory: public Base
{
private:
	const char *data;
	unsigned data_size;
	std::string *target;
	unsigned pos;

public:
	Memory(const char *data, unsigned size);
	Memory(const char *begin, const char *end);
	// Writes overwrite the string at the current position and extend it.
	explicit Memory(std::string &target);

	Handle get_event_handle() override;

	unsigned write(const char *, unsigned) override;
	unsigned read(char *, unsigned) override;

	// As a file's: asks buffers above to flush first, clears the end-of-file
	// flag.  Positions past the end read nothing; writing there fills the gap
	// with zeros.
	unsigned seek(int offset, SeekType type);
	unsigned tell() const { return pos; }

private:
	unsigned size() const;
	const char *bytes() const;
};

} // namespace IO
} // namespace Kov

#endif
