#pragma once

#include "platform/base/Prefs.h"
#include "platform/sdl/SdlBackend.h"

#include <functional>
#include <vector>

// The game as a web page: the SDL backend compiled for the browser, with
// the few things a page does differently from a desktop window. The page's
// own script (shell/pre.js) holds the other half: the browser storage of the
// data folder, the one-tab lock, the loading bar and the history gesture.
namespace WebPage {

// The canvas fills the browser's viewport; the game letterboxes itself in
// it as in a desktop window of that size.
SdlBackendOptions WindowOptions();

// Copies the data folder to the browser's persistent storage soon. Calls
// while a copy is running are folded into one more copy after it, so the
// last write always reaches the storage.
void RequestFlush();

// Whether the page's second package (everything but what the boot and
// intro screens draw) is still downloading.
bool AssetsArriving();

// The start has ended, with a session or without: the page takes its
// loading bar down and starts telling the game about the viewport.
void GameStarted();

// The game has quit with this status: the page says so and offers to start
// again, as the browser cannot close the tab.
void GameEnded(int status);

// The phone's vibration through the browser's navigator.vibrate, or empty
// where the browser has none (as on iOS): the game then offers no
// Vibration line.
std::function<void(const std::vector<int>&)> Vibrator();
// The trouble the page last had with the browser's storage (None once a
// write has succeeded again).
StorageProblem BrowserStorageProblem();

// Asks the browser, once, to keep the page's storage rather than clear it
// when space runs short; the answer goes to the log.
void AskToKeepData();

} // namespace WebPage
