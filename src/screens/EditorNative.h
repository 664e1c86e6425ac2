#pragma once

#include "screens/INative.h"

// Development builds (the editor, the desktop build) answer as a Korean
// device, the strictest case: the Korean terms screen is due until it has
// been answered. The command line's --country overrides this through
// NativeManager::SetCountryOverride.
class EditorNative : public INative {
public:
    std::string GetLanguageCode() override { return "KO"; }
    std::string GetCountryCode() override { return "KR"; }
};
