#pragma once

#include "ChildProcess.h"

#include <string>

// Helpers of the tests that start the real game.

// A new empty folder under the temporary folder ("" when none can be made).
std::string TempFolder(const char* stem);

// Writes a text file into a folder; answers its path.
std::string WriteFile(const std::string& folder, const std::string& name, const std::string& text);

// The environment of a game started by a test. Under the address
// sanitizer the game's own leak check is off: the GL driver and the
// desktop libraries leave allocations behind at exit that are none of the
// game's; the backend's own memory is checked in-process by the tests in
// BackendWindowTests.cpp. ASAN_OPTIONS in `env` are added to the tests' own.
ChildEnvironment GameEnvironment(ChildEnvironment env = {});
