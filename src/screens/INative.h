#pragma once

#include <string>

// Where the device's locale codes come from. Each platform has its own
// answer; NativeManager picks one on first use.
class INative {
public:
    virtual ~INative() = default;
    virtual std::string GetLanguageCode() = 0;
    virtual std::string GetCountryCode() = 0;
};
