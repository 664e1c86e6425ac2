/*
 * Answers locale queries by asking one platform implementation, created on demand and then kept,
 * and upper-casing its reply. A country override comes before that implementation; the language
 * has no override.
 */
#include "screens/NativeManager.h"

#include "platform/base/Device.h"
#include "screens/AndroidNative.h"
#include "screens/EditorNative.h"
#include "screens/iOSNative.h"

#include <algorithm>
#include <cctype>

namespace {

std::string ToUpper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::unique_ptr<INative> ChooseNative()
{
    switch (Device::Current().platform) {
    case RuntimePlatform::Android:
        return std::make_unique<AndroidNative>();
    case RuntimePlatform::IPhone:
        return std::make_unique<iOSNative>();
    // Both leave the switch for the shared fallback below, which also catches a value outside the
    // enum.
    case RuntimePlatform::Editor:
    case RuntimePlatform::Desktop:
        break;
    }
    return std::make_unique<EditorNative>();
}

} // namespace

INative& NativeManager::native()
{
    NativeManager& self = Instance();
    // The platform is looked at only while this pointer is empty, so a later change of platform
    // does not replace the implementation.
    if (!self.m_native)
        self.m_native = ChooseNative();
    return *self.m_native;
}

std::string NativeManager::GetCountryCode()
{
    // Upper-cased here as well, so an override of "kr" compares equal to a device's "KR".
    if (const auto& forced = Instance().m_countryOverride)
        return ToUpper(*forced);
    return ToUpper(native().GetCountryCode());
}

std::string NativeManager::GetLanguageCode() { return ToUpper(native().GetLanguageCode()); }

void NativeManager::SetCountryOverride(const std::string& countryCode)
{
    if (countryCode.empty())
        Instance().m_countryOverride.reset();
    else
        Instance().m_countryOverride = countryCode;
}
