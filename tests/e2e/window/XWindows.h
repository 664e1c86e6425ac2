#pragma once

#include <string>

// The windows on the X display of $DISPLAY, as a user sees them. Kept apart
// from the tests: Xlib's macros clash with gtest's names.

// Finds a top-level window with this title and asks it to close, as a
// window manager does when its close button is pressed. False when the
// display cannot be opened or no such window is open.
bool CloseWindowTitled(const std::string& title);
