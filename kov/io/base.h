// The engine's abstract byte stream, with the signals through which a stream
// tells its users (a buffer above it, a waiter) what happens to it.
#ifndef KOV_IO_BASE_H_
#define KOV_IO_BASE_H_

#include <string>

#include <sigc++/signal.h>

namespace Kov {
namespace IO {

enum Mode: unsigned
{
	M_NONE = 0,
	READ = 1,
	WRITE = 2,
	APPEND = 4,
	// Recorded by a file's set_block; nothing reads it.
	M_BLOCK = 8
};

inline Mode operator|(Mode a, Mode b) { return static_cast<Mode>(static_cast<unsigned>(a)|static_cast<unsigned>(b)); }
inline Mode operator&(Mode a, Mode b) { return static_cast<Mode>(static_cast<unsigned>(a)&static_cast<unsigned>(b)); }
inline Mode operator~(Mode a) { return static_cast<Mode>(~static_cast<unsigned>(a)); }

enum CreateMode: unsigned
{
	C_NONE = 0,
	CREATE = 1,
	TRUNCATE = 2
};

inline CreateMode operator|(CreateMode a, CreateMode b)
{
	return static_cast<CreateMode>(static_cast<unsigned>(a)|static_cast<unsigned>(b));
}

enum SeekType
{
	FROM_START,
	FROM_CURRENT,
	FROM_END
};

enum EventMask: unsigned
{
	E_NONE = 0,
	INPUT = 1
};

inline EventMask operator|(EventMask a, EventMask b)
{
	return static_cast<EventMask>(static_cast<unsigned>(a)|static_cast<unsigned>(b));
}

// What a waiter would wait on: a file descriptor, -1 for none.
using Handle = int;

class Base
{
public:
	// Data can be read (emitted by event() for INPUT).
	sigc::signal<void> signal_data_available;
	// A read found the end of the data.
	sigc::signal<void> signal_end_of_file;
	// Buffered output above this stream must reach it now: it is about to
	// move or close.
	sigc::signal<void> signal_flush_required;
	sigc::signal<void> signal_closing;
	sigc::signal<void, const EventMask &> signal_events_changed;
	sigc::signal<void> signal_deleted;

protected:
	Mode mode;
	EventMask events;
	bool eof_flag;

	Base();

public:
	Base(const Base &) = delete;
	Base &operator=(const Base &) = delete;
	virtual ~Base();

	virtual void set_block(bool) { }
	virtual unsigned put(char);
	// Reads up to a line feed, which is consumed and not stored.  Returns
	// false only when nothing was left to read.
	virtual bool getline(std::string &);
	// One byte as 0 to 255, or -1 when nothing could be read.
	virtual int get();
	virtual Handle get_event_handle() = 0;

	virtual unsigned write(const char *, unsigned) = 0;
	virtual unsigned read(char *, unsigned) = 0;

	Mode get_mode() const { return mode; }
	EventMask get_events() const { return events; }
	bool eof() const { return eof_flag; }

	void event(EventMask);

protected:
	void set_events(EventMask);
	virtual void on_event(EventMask) { }
};

} // namespace IO
} // namespace Kov

#endif
