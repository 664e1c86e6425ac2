/*
 * Both answers come straight from fields of the current Device object.
 */
#include "screens/AndroidNative.h"

#include "platform/Device.h"

std::string AndroidNative::GetLanguageCode() { return Device::Current().languageCode; }

std::string AndroidNative::GetCountryCode() { return Device::Current().countryCode; }
