/*
 * Supplies byte-wise and line reading on top of a subclass's read, and the signals that layers
 * above a stream connect to.
 */
#include "kov/io/base.h"

namespace Kov {
namespace IO {

Base::Base():
	mode(READ),
	events(E_NONE),
	eof_flag(false)
{ }

Base::~Base()
{
	signal_deleted.emit();
}

unsigned Base::put(char c)
{
	return write(&c, 1);
}

bool Base::getline(std::string &line)
{
	line.clear();
	if(eof_flag)
		return false;

	while(1)
	{
		int c = get();
		if(c==-1 || c=='\n')
			break;
		line += static_cast<char>(c);
	}

	// A last line with no line feed still returns true; the next call returns false once the read
	// has set the end flag.
	return !eof_flag || !line.empty();
}

int Base::get()
{
	char c;
	if(read(&c, 1)==0)
		return -1;
	return static_cast<unsigned char>(c);
}

void Base::event(EventMask ev)
{
	if(ev&INPUT)
		signal_data_available.emit();
	on_event(ev);
}

void Base::set_events(EventMask e)
{
	events = e;
	signal_events_changed.emit(events);
}

} // namespace IO
} // namespace Kov
