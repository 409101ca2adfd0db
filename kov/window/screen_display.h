// The screen: its display modes, the registry of the engine's windows and
// the message pump through which all input reaches the program.
#ifndef KOV_WINDOW_SCREEN_DISPLAY_H_
#define KOV_WINDOW_SCREEN_DISPLAY_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kov {

class AppWindow;

struct DisplayMode
{
	unsigned width;
	unsigned height;
	// 0 leaves the refresh rate to the system.
	unsigned rate;

	DisplayMode(): width(0), height(0), rate(0) { }
	DisplayMode(unsigned w, unsigned h, unsigned r = 0): width(w), height(h), rate(r) { }

	bool operator==(const DisplayMode &m) const { return width==m.width && height==m.height && rate==m.rate; }
	bool operator!=(const DisplayMode &m) const { return !(*this==m); }
};

class ScreenDisplay
{
public:
	// Platform state; defined by the X11 layer.
	struct Private;

private:
	std::vector<DisplayMode> modes;
	DisplayMode startup_mode;
	std::map<unsigned long, AppWindow *> windows;
	std::unique_ptr<Private> priv;

public:
	// An empty name means the default display.
	explicit ScreenDisplay(const std::string &name);
	~ScreenDisplay();

	ScreenDisplay(const ScreenDisplay &) = delete;
	ScreenDisplay &operator=(const ScreenDisplay &) = delete;

	const std::vector<DisplayMode> &get_modes() const { return modes; }
	const DisplayMode &get_startup_mode() const { return startup_mode; }

	// A refused switch is silent.
	void switch_mode(const DisplayMode &);

	void add_window(AppWindow &);
	void remove_window(AppWindow &);

	// Dispatches every waiting event and returns; never waits for one.
	void pump_messages();

	// Platform layers park asynchronous errors here; the next window creation
	// or pump throws them.  One slot for the whole program.
	static void set_pending_error(const std::string &);
	static void check_pending_error();

	Private &get_private() const { return *priv; }

private:
	AppWindow *find_window(unsigned long handle) const;
};

} // namespace Kov

#endif
