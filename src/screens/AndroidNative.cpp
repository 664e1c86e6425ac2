/*
 * Passes on the language and country codes that Device::Current() holds.
 */
#include "screens/AndroidNative.h"

#include "platform/base/Device.h"

std::string AndroidNative::GetLanguageCode() { return Device::Current().languageCode; }

std::string AndroidNative::GetCountryCode() { return Device::Current().countryCode; }
