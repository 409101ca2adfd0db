/*
 * Window registry and error slot of ScreenDisplay. Windows are keyed by their X window id, so a
 * window needs its id both when added and when removed, and a second window with the same id
 * replaces the first. The pending error is one function-local static shared by every display.
 */
#include "kov/window/screen_display.h"

#include <utility>

#include "kov/core/exception.h"
#include "kov/window/app_window.h"

namespace Kov {

namespace {

struct PendingError
{
	bool set = false;
	std::string message;
};

PendingError &pending_error()
{
	static PendingError error;
	return error;
}

} // namespace

void ScreenDisplay::add_window(AppWindow &window)
{
	windows[window.get_handle()] = &window;
}

void ScreenDisplay::remove_window(AppWindow &window)
{
	windows.erase(window.get_handle());
}

AppWindow *ScreenDisplay::find_window(unsigned long handle) const
{
	auto i = windows.find(handle);
	return i!=windows.end() ? i->second : nullptr;
}

void ScreenDisplay::set_pending_error(const std::string &message)
{
	// The first error is the cause; later ones usually follow from it.
	PendingError &error = pending_error();
	if(!error.set)
	{
		error.set = true;
		error.message = message;
	}
}

void ScreenDisplay::check_pending_error()
{
	PendingError &error = pending_error();
	if(error.set)
	{
		error.set = false;
		std::string message;
		// The slot is emptied before the throw, so the next check starts clear.
		std::swap(message, error.message);
		throw Exception(message);
	}
}

} // namespace Kov
