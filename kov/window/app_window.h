// The engine's top-level window.  It turns the window system's events into
// seven signals, the only source of input in the system.
#ifndef KOV_WINDOW_APP_WINDOW_H_
#define KOV_WINDOW_APP_WINDOW_H_

#include <memory>
#include <string>

#include <sigc++/signal.h>

union _XEvent;

namespace Kov {

class ScreenDisplay;

struct AppWindowOptions
{
	unsigned width;
	unsigned height;
	bool fullscreen;
	// Matters only for a windowed window.
	bool resizable;

	AppWindowOptions(): width(640), height(480), fullscreen(false), resizable(false) { }
};

class AppWindow
{
public:
	// Platform state; defined by the X11 layer.
	struct Private;

	// Coordinates are client pixels from the top-left corner.  Buttons are
	// 1 left, 2 middle, 3 right.  Keys are Windows virtual-key codes, which
	// the key-code table maps to engine codes.  Modifiers are always 0.
	sigc::signal<void, int, int, unsigned, unsigned> signal_button_press;
	sigc::signal<void, int, int, unsigned, unsigned> signal_button_release;
	sigc::signal<void, int, int> signal_pointer_motion;
	sigc::signal<void, unsigned, unsigned, unsigned> signal_key_press;
	sigc::signal<void, unsigned, unsigned> signal_key_release;
	sigc::signal<void, unsigned, unsigned> signal_resize;
	sigc::signal<void> signal_close;

private:
	ScreenDisplay &display;
	AppWindowOptions options;
	std::unique_ptr<Private> priv;

public:
	AppWindow(ScreenDisplay &display, const AppWindowOptions &options);
	AppWindow(ScreenDisplay &display, unsigned width, unsigned height, bool fullscreen);
	~AppWindow();

	AppWindow(const AppWindow &) = delete;
	AppWindow &operator=(const AppWindow &) = delete;

	void show();
	void hide();
	// The bytes are passed on as they are (UTF-8).
	void set_title(const std::string &title);

	const AppWindowOptions &get_options() const { return options; }
	void apply_options(const AppWindowOptions &options);

	ScreenDisplay &get_display() const { return display; }
	// The X window id.
	unsigned long get_handle() const;

	// Turns one event of this window into a signal; true when the event was
	// one the window handles.
	bool handle_event(const _XEvent &event);

	Private &get_private() const { return *priv; }

private:
	void init();
	void destroy();
	void set_size_hints();
	void set_fullscreen_state(bool fullscreen);
};

} // namespace Kov

#endif
