/*
 * Construction and teardown of AppWindow: both constructors settle the options and then call init,
 * the destructor calls destroy, and the X window id lives in Private.
 */
#include "kov/window/app_window.h"

#include "kov/window/screen_display.h"
#include "kov/window/x11_private.h"

namespace Kov {

AppWindow::AppWindow(ScreenDisplay &d, const AppWindowOptions &o):
	display(d),
	options(o),
	priv(new Private)
{
	init();
}

AppWindow::AppWindow(ScreenDisplay &d, unsigned w, unsigned h, bool f):
	display(d),
	priv(new Private)
{
	options.width = w;
	options.height = h;
	options.fullscreen = f;
	options.resizable = false;
	init();
}

AppWindow::~AppWindow()
{
	destroy();
}

unsigned long AppWindow::get_handle() const
{
	return priv->window;
}

} // namespace Kov
