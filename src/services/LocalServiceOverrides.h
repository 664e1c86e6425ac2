#pragma once

#include "platform/base/Context.h"

#include <optional>
#include <string>

// What the command line chose for the local services of the desktop build.
// A value left unset falls back to the shipped settings
// (Settings/LocalAdNetwork, Settings/LocalGameServices). The app fills this
// before the services start.
struct LocalServiceOverrides {
    static LocalServiceOverrides& Instance() { return Context::Current().Get<LocalServiceOverrides>(); }

    // "fill", "nofill" or "fail" (see LocalAdConfig::ParseFill).
    std::optional<std::string> adFill;
    // Whether every sign-in is refused.
    std::optional<bool> signInFails;
};
