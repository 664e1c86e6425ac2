#pragma once

#include "screens/INative.h"

// The iOS build has no locale bridge of its own and answers as a Korean
// device, so the Korean terms screen is always due until it is answered.
class iOSNative : public INative {
public:
    std::string GetLanguageCode() override { return "KO"; }
    std::string GetCountryCode() override { return "KR"; }
};
