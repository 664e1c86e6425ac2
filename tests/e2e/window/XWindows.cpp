/*
 * Looks up windows on the X display by title, asks one to close, and sends key events to an SDL
 * window. Each of the three public calls opens its own connection and closes it before returning,
 * so no state passes from one call to the next. The two title calls search the root window's
 * direct children for an exact match, while the key call takes its window from SDL.
 */
#include "XWindows.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The title as a window manager shows it: _NET_WM_NAME (UTF-8, the only
// one some windows set), else WM_NAME.
std::string TitleOf(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so at most 4096 bytes of title are read. A property that is
    // absent or of another type yields no items, which leaves the title empty for the WM_NAME
    // fallback.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
            XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &left, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// A top-level window with this title, or 0.
Window FindWindowTitled(Display* display, const std::string& title)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            if (TitleOf(display, children[i]) == title)
                found = children[i];
        XFree(children);
    }
    return found;
}

} // namespace

bool WindowTitledIsOpen(const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool open = FindWindowTitled(display, title) != 0;
    XCloseDisplay(display);
    return open;
}

bool CloseWindowTitled(const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window found = FindWindowTitled(display, title);
    if (found) {
        // The message is a request that the window's own program has to honour. A true result
        // means a matching window was found, not that it has gone.
        XEvent close {};
        close.xclient.type = ClientMessage;
        close.xclient.window = found;
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        XSendEvent(display, found, False, NoEventMask, &close);
        XFlush(display);
    }
    XCloseDisplay(display);
    return found != 0;
}

bool PressKeyInWindow(SDL_Window* sdlWindow, const std::string& keysym)
{
    SDL_SysWMinfo info;
    // SDL compares this version with its own before it fills the structure, so it has to be set
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    const Window window = info.info.x11.window;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // An unknown keysym name becomes NoSymbol and then key code 0, so nothing is sent and the call
    // returns false.
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
    if (code != 0) {
        for (int type : { KeyPress, KeyRelease }) {
            // The modifier state stays zero, so "A" arrives as the same unshifted key as "a".
            XEvent key {};
            key.xkey.type = type;
            key.xkey.display = display;
            key.xkey.window = window;
            key.xkey.root = DefaultRootWindow(display);
            key.xkey.subwindow = 0;
            key.xkey.time = CurrentTime;
            key.xkey.same_screen = True;
            key.xkey.keycode = code;
            XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &key);
        }
        XFlush(display);
    }
    XCloseDisplay(display);
    return code != 0;
}
