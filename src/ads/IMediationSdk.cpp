/*
 * Builds the one-line diagnostic text, writing an empty country code as "unknown".
 */
#include "ads/IMediationSdk.h"

std::string IMediationSdk::SdkConfiguration::ToString() const
{
    return std::string("{ initialized: ") + (isSuccessfullyInitialized ? "true" : "false")
        + ", country: " + (countryCode.empty() ? "unknown" : countryCode) + " }";
}
