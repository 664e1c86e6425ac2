#pragma once

#include "screens/INative.h"

// On an Android device the codes are those of the default locale. The
// locale can change while the game runs, so it is asked at every call and
// nothing is cached.
class AndroidNative : public INative {
public:
    std::string GetLanguageCode() override;
    std::string GetCountryCode() override;
};
