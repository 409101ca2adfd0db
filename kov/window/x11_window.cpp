// AppWindow on Xlib.  The window's visual is fixed at creation, so the GLX
// framebuffer configuration for the OpenGL context is chosen here.

#include "kov/window/app_window.h"

#include <string>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "kov/window/screen_display.h"
#include "kov/window/x11_keys.h"
#include "kov/window/x11_private.h"

namespace Kov {

namespace {

// StructureNotifyMask brings the ConfigureNotify events that handle_event turns into resize
// signals. ClientMessage events need no mask, so the window manager's close request arrives
// without one.
const long event_mask = KeyPressMask|KeyReleaseMask|ButtonPressMask|ButtonReleaseMask|PointerMotionMask
	|StructureNotifyMask;

// The richest configuration first: the context later asks only for a subset.
GLXFBConfig choose_fbconfig(::Display *display, int screen)
{
	// Choosing by framebuffer configuration needs GLX 1.3. Below that the function returns null,
	// and init creates the window with the screen's default visual and no colormap.
	int major = 0;
	int minor = 0;
	if(!glXQueryVersion(display, &major, &minor) || (major==1 && minor<3))
		return nullptr;

	// The rows are tried top to bottom, so a wanted feature is dropped only when no configuration
	// offers it. Alpha and stencil asked as 0 are minimums, so those rows accept buffers with or
	// without them.
	static const bool wanted[][3] =
	{
		// double buffer, alpha, stencil
		{ true, true, true },
		{ true, true, false },
		{ true, false, true },
		{ true, false, false },
		{ false, true, true },
		{ false, true, false },
		{ false, false, true },
		{ false, false, false },
	};
	// The first row that yields a configuration with a visual ends the search. For example, a
	// server without stencil buffers fails the first row and is served by the second: double
	// buffer and alpha.
	for(const bool *w: wanted)
	{
		// In the last four rows the double-buffer attribute is GLX_DONT_CARE rather than False, so
		// single- and double-buffered configurations both match.
		int attribs[] =
		{
			GLX_X_RENDERABLE, True,
			GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
			GLX_RENDER_TYPE, GLX_RGBA_BIT,
			GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
			GLX_RED_SIZE, 1,
			GLX_GREEN_SIZE, 1,
			GLX_BLUE_SIZE, 1,
			GLX_DEPTH_SIZE, 1,
			GLX_DOUBLEBUFFER, (w[0] ? True : static_cast<int>(GLX_DONT_CARE)),
			GLX_ALPHA_SIZE, (w[1] ? 1 : 0),
			GLX_STENCIL_SIZE, (w[2] ? 1 : 0),
			None
		};
		int count = 0;
		GLXFBConfig *configs = glXChooseFBConfig(display, screen, attribs, &count);
		if(!configs)
			continue;
		// A visual deeper than the screen's (32-bit ARGB) would let a
		// compositor show the desktop through the window wherever alpha is
		// below one.
		GLXFBConfig chosen = nullptr;
		GLXFBConfig fallback = nullptr;
		// Configurations that have no X visual are skipped. The loop stops at the first one whose
		// depth equals the screen's default depth. The first one of another depth is kept only as
		// a fallback.
		for(int i=0; (!chosen && i<count); ++i)
			if(XVisualInfo *visual = glXGetVisualFromFBConfig(display, configs[i]))
			{
				if(visual->depth==DefaultDepth(display, screen))
					chosen = configs[i];
				else if(!fallback)
					fallback = configs[i];
				XFree(visual);
			}
		// The handles were copied out of the array, so freeing the array leaves chosen and
		// fallback usable.
		XFree(configs);
		if(!chosen)
			chosen = fallback;
		if(chosen)
			return chosen;
	}
	return nullptr;
}

} // namespace

// The GLX configuration must be chosen before XCreateWindow, because its visual fixes the window's
// depth and visual for good. An error anywhere in the set-up is turned into an exception after a
// round trip, with the window torn down first.
void AppWindow::init()
{
	::Display *dpy = display.get_private().display;
	int screen = DefaultScreen(dpy);
	::Window root = RootWindow(dpy, screen);

	XSetWindowAttributes attr = { };
	// With no background pixmap the server does not clear the window on exposure or resize, so it
	// does not paint over what OpenGL drew.
	attr.background_pixmap = None;
	attr.border_pixel = 0;
	attr.event_mask = event_mask;
	unsigned long mask = CWBackPixmap|CWBorderPixel|CWEventMask;

	Visual *visual = DefaultVisual(dpy, screen);
	int depth = DefaultDepth(dpy, screen);
	// A window with a non-default visual needs a colormap of that visual, or XCreateWindow fails.
	// So the colormap is created and added to the mask only when a GLX visual was found.
	priv->fbconfig = choose_fbconfig(dpy, screen);
	if(priv->fbconfig)
		if(XVisualInfo *info = glXGetVisualFromFBConfig(dpy, priv->fbconfig))
		{
			visual = info->visual;
			depth = info->depth;
			priv->colormap = XCreateColormap(dpy, root, visual, AllocNone);
			attr.colormap = priv->colormap;
			mask |= CWColormap;
			XFree(info);
		}

	// Seeding the stored size with the requested size means a first ConfigureNotify of that same
	// size emits no resize.
	priv->width = options.width;
	priv->height = options.height;
	priv->frame_resizable = options.resizable;
	priv->window = XCreateWindow(dpy, root, 0, 0, options.width, options.height, 0, depth, InputOutput, visual,
		mask, &attr);

	// Both atoms are kept so handle_event can recognise the window manager's close request.
	priv->wm_protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
	priv->wm_delete_window = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
	XSetWMProtocols(dpy, priv->window, &priv->wm_delete_window, 1);

	char class_name[] = "kovgbase";
	XClassHint class_hint;
	class_hint.res_name = class_name;
	class_hint.res_class = class_name;
	XSetClassHint(dpy, priv->window, &class_hint);

	XWMHints wm_hints = { };
	wm_hints.flags = InputHint|StateHint;
	wm_hints.input = True;
	wm_hints.initial_state = NormalState;
	XSetWMHints(dpy, priv->window, &wm_hints);

	set_title("Window");
	// set_size_hints reads frame_resizable and options.fullscreen, so both must be set before this
	// call.
	set_size_hints();
	if(options.fullscreen)
	{
		// The window is not mapped yet, so this only writes the _NET_WM_STATE property, and the
		// window manager reads it at mapping.
		set_fullscreen_state(true);
		display.switch_mode(DisplayMode(options.width, options.height, 0));
	}

	display.add_window(*this);
	// XSync returns once the server has handled every request above. Any error those requests
	// caused has therefore come back before check_pending_error runs.
	XSync(dpy, False);
	try
	{
		ScreenDisplay::check_pending_error();
	}
	catch(...)
	{
		// destroy unregisters the window, frees the window and colormap, and puts the start-up
		// mode back if full screen was asked.
		destroy();
		throw;
	}
}

void AppWindow::destroy()
{
	::Display *dpy = display.get_private().display;
	// The window leaves the display's list before its X resources go. The colormap exists only
	// when a GLX visual was found.
	display.remove_window(*this);
	XDestroyWindow(dpy, priv->window);
	if(priv->colormap)
		XFreeColormap(dpy, priv->colormap);
	// The flush sends the destroy requests before the screen mode is changed back.
	XFlush(dpy);
	if(options.fullscreen)
		display.switch_mode(display.get_startup_mode());
}

// XAllocSizeHints returns zeroed hints, so a resizable or full-screen window gets hints with no
// flags. That clears any earlier fixed size. A fixed 800x600 window gets minimum and maximum both
// 800x600.
void AppWindow::set_size_hints()
{
	::Display *dpy = display.get_private().display;
	XSizeHints *hints = XAllocSizeHints();
	if(!hints)
		return;
	if(!options.fullscreen && !priv->frame_resizable)
	{
		hints->flags = PMinSize|PMaxSize;
		hints->min_width = hints->max_width = options.width;
		hints->min_height = hints->max_height = options.height;
	}
	XSetWMNormalHints(dpy, priv->window, hints);
	XFree(hints);
}

void AppWindow::set_fullscreen_state(bool fullscreen)
{
	::Display *dpy = display.get_private().display;
	Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
	Atom full = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);

	XWindowAttributes attr;
	// _NET_WM_STATE is a property the window manager reads when the window is mapped. Once the
	// window is mapped, a change must be asked of the window manager with a client message
	// instead.
	if(XGetWindowAttributes(dpy, priv->window, &attr) && attr.map_state==IsUnmapped)
	{
		// The window manager reads the state when the window is mapped.
		if(fullscreen)
			XChangeProperty(dpy, priv->window, state, XA_ATOM, 32, PropModeReplace,
				reinterpret_cast<unsigned char *>(&full), 1);
		else
			XDeleteProperty(dpy, priv->window, state);
		return;
	}

	XEvent event = { };
	event.xclient.type = ClientMessage;
	event.xclient.window = priv->window;
	event.xclient.message_type = state;
	event.xclient.format = 32;
	// These are the EWMH fields: 1 adds the state and 0 removes it, l[1] names the state, and l[3]
	// set to 1 marks a normal application as the source.
	event.xclient.data.l[0] = (fullscreen ? 1 : 0);
	event.xclient.data.l[1] = full;
	event.xclient.data.l[3] = 1;
	// The message goes to the root window with the substructure masks, which is where a window
	// manager listens for it.
	XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask|SubstructureNotifyMask, &event);
}

void AppWindow::show()
{
	::Display *dpy = display.get_private().display;
	XMapRaised(dpy, priv->window);
	// The sync makes the map state read below current. Under a window manager the window is
	// usually not yet viewable at this point, so the focus is left alone.
	XSync(dpy, False);
	// A window manager gives the focus itself once it has mapped the window;
	// without one the window takes it.
	XWindowAttributes attr;
	if(XGetWindowAttributes(dpy, priv->window, &attr) && attr.map_state==IsViewable)
		XSetInputFocus(dpy, priv->window, RevertToParent, CurrentTime);
	XFlush(dpy);
}

void AppWindow::hide()
{
	::Display *dpy = display.get_private().display;
	// XWithdrawWindow also tells the window manager, so the window leaves its management rather
	// than only being unmapped.
	XWithdrawWindow(dpy, priv->window, DefaultScreen(dpy));
	XFlush(dpy);
}

void AppWindow::set_title(const std::string &title)
{
	::Display *dpy = display.get_private().display;
	// WM_NAME serves older window managers. _NET_WM_NAME carries the same bytes as UTF-8 for EWMH
	// ones.
	XStoreName(dpy, priv->window, title.c_str());
	Atom net_wm_name = XInternAtom(dpy, "_NET_WM_NAME", False);
	Atom utf8_string = XInternAtom(dpy, "UTF8_STRING", False);
	XChangeProperty(dpy, priv->window, net_wm_name, utf8_string, 8, PropModeReplace,
		reinterpret_cast<const unsigned char *>(title.data()), title.size());
	XFlush(dpy);
}

void AppWindow::apply_options(const AppWindowOptions &o)
{
	::Display *dpy = display.get_private().display;
	// The comparison must be made before options is overwritten.
	bool fullscreen_changed = (o.fullscreen!=options.fullscreen);
	options = o;

	if(fullscreen_changed)
	{
		// The resizable option takes effect only here, together with the state change. A plain
		// option update keeps the earlier frame behaviour.
		priv->frame_resizable = options.resizable;
		set_fullscreen_state(options.fullscreen);
	}
	set_size_hints();
	// After a state change the window is mapped and raised again, which also hands it the focus
	// when no window manager does so.
	if(fullscreen_changed)
		show();

	if(options.fullscreen)
		XMoveResizeWindow(dpy, priv->window, 0, 0, options.width, options.height);
	else
		XResizeWindow(dpy, priv->window, options.width, options.height);
	XFlush(dpy);

	// Full screen switches the mode to the window's size on every call. Leaving full screen
	// restores the start-up mode only on the call that makes that change.
	if(options.fullscreen)
		display.switch_mode(DisplayMode(options.width, options.height, 0));
	else if(fullscreen_changed)
		display.switch_mode(display.get_startup_mode());
}

// The return value tells whether the event belonged to this window's handling.
bool AppWindow::handle_event(const XEvent &event)
{
	switch(event.type)
	{
	case ButtonPress:
	case ButtonRelease:
	{
		// The wheel and extra buttons produce nothing.
		unsigned button = event.xbutton.button;
		// Buttons 1 to 3 are the only ones passed on; higher numbers such as the wheel's 4 and 5
		// are consumed by nobody.
		if(button<1 || button>3)
			return false;
		if(event.type==ButtonPress)
			signal_button_press.emit(event.xbutton.x, event.xbutton.y, button, 0);
		else
			signal_button_release.emit(event.xbutton.x, event.xbutton.y, button, 0);
		return true;
	}
	case MotionNotify:
		signal_pointer_motion.emit(event.xmotion.x, event.xmotion.y);
		return true;
	case KeyPress:
	case KeyRelease:
	{
		// The event is copied because the Xlib lookup calls take a non-const pointer.
		XKeyEvent key = event.xkey;
		// The key symbols at levels 0 and 1 do not depend on the modifiers held, so the
		// virtual-key code stays the same whether or not Shift is down. Only Num Lock, read from
		// the event state, changes it.
		KeySym level0 = XLookupKeysym(&key, 0);
		KeySym level1 = XLookupKeysym(&key, 1);
		bool numlock = (key.state&display.get_private().numlock_mask);
		unsigned code = X11::key_event_system_key(level0, level1, numlock);
		if(event.type==KeyPress)
		{
			KeySym shifted = NoSymbol;
			char buf[32];
			// XLookupString applies the event's modifiers, such as Shift and Caps Lock, so shifted
			// is the symbol the character argument comes from.
			XLookupString(&key, buf, sizeof(buf), &shifted, nullptr);
			signal_key_press.emit(code, 0, X11::key_event_character(code, shifted));
		}
		else
			signal_key_release.emit(code, 0);
		return true;
	}
	case ConfigureNotify:
	{
		unsigned width = event.xconfigure.width;
		unsigned height = event.xconfigure.height;
		// options always follows the server's size, but a resize is emitted only on a change. A
		// move sends a ConfigureNotify with the same size and so emits nothing.
		options.width = width;
		options.height = height;
		if(width!=priv->width || height!=priv->height)
		{
			priv->width = width;
			priv->height = height;
			signal_resize.emit(width, height);
		}
		return true;
	}
	case ClientMessage:
		// Of the WM_PROTOCOLS messages, only WM_DELETE_WINDOW is handled; any other client message
		// is reported as unhandled.
		if(event.xclient.message_type==priv->wm_protocols
			&& static_cast<Atom>(event.xclient.data.l[0])==priv->wm_delete_window)
		{
			// The window stays; what a close means is up to the slots.
			signal_close.emit();
			return true;
		}
		return false;
	default:
		return false;
	}
}

} // namespace Kov
