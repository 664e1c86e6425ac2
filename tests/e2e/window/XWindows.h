#pragma once

#include <string>

struct SDL_Window;

// The windows on the X display of $DISPLAY, as a user sees them. Kept apart
// from the tests: Xlib's macros clash with gtest's names.

// Finds a top-level window with this title and asks it to close, as a
// window manager does when its close button is pressed. False when the
// display cannot be opened or no such window is open.
bool CloseWindowTitled(const std::string& title);

// Whether a top-level window with this title is open on the display.
bool WindowTitledIsOpen(const std::string& title);

// Presses and releases a key in an SDL window on X11, through the X server
// as a keyboard would: the key named by its keysym name ("Escape", "a").
// False when the window is not an X11 one, the display cannot be opened or
// the key has no key code there.
bool PressKeyInWindow(SDL_Window* window, const std::string& keysym);
