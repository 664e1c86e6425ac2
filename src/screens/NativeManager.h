#pragma once

#include "platform/base/Context.h"
#include "screens/INative.h"

#include <memory>
#include <optional>
#include <string>

// The device's country and language codes, upper-cased. The platform's
// implementation is chosen on first use: AndroidNative on Android,
// iOSNative on iOS, EditorNative everywhere else.
class NativeManager {
public:
    static NativeManager& Instance() { return Context::Current().Get<NativeManager>(); }

    // The chosen implementation (created on first use).
    static INative& native();

    static std::string GetCountryCode();
    static std::string GetLanguageCode();

    // A country given on the command line (--country) or by a test replaces
    // whatever the implementation answers. An empty code removes it.
    static void SetCountryOverride(const std::string& countryCode);

private:
    std::unique_ptr<INative> m_native;
    std::optional<std::string> m_countryOverride;
};
