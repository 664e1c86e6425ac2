/*
 * Builds the record of a loaded ad: the clock is narrowed to float, the texts are moved in, and
 * the sprites remain plain pointers that the record does not own.
 */
#include "ads/NativeAdData.h"

#include "platform/engine/Time.h"

NativeAdData NativeAdData::FromParts(const Sprite* icon, const Sprite* main, const Sprite* adChoice,
    std::string headline, std::string body, std::string action)
{
    NativeAdData data;
    data.isEnable = true;
    data.getTime = static_cast<float>(Time::RealtimeSinceStartup());
    data.textureIcon = icon;
    data.textureMain = main;
    data.textureADChoice = adChoice;
    data.strHeadline = std::move(headline);
    data.strBody = std::move(body);
    data.strAction = std::move(action);
    return data;
}
