/*
 * Reads a pair of identifiers from JSON and answers the Android one on Android, the iOS one
 * everywhere else.
 */
#include "services/SDKPlatformSettings.h"

#include "platform/base/Device.h"

const std::string& SDKPlatformSettings::GetID() const
{
    return Device::Current().platform == RuntimePlatform::Android ? m_ID_AOS : m_ID_iOS;
}

void from_json(const Json& json, SDKPlatformSettings& settings)
{
    JsonUtil::ReadField(json, "ID_iOS", settings.m_ID_iOS);
    JsonUtil::ReadField(json, "ID_AOS", settings.m_ID_AOS);
}
