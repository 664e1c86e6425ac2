/*
 * Each SDK slot is filled on first use with the local network unless one was set, so the getters
 * never return an empty slot.
 */
#include "ads/AdNetworks.h"

#include "ads/LocalAdNetwork.h"
#include "ads/LocalNativeAdNetwork.h"

AdNetworks::AdNetworks() = default;
AdNetworks::~AdNetworks() = default;

IMediationSdk& AdNetworks::Mediation()
{
    if (!m_mediation)
        m_mediation = std::make_unique<LocalAdNetwork>();
    return *m_mediation;
}

INativeAdSdk& AdNetworks::Native()
{
    if (!m_native)
        m_native = std::make_unique<LocalNativeAdNetwork>();
    return *m_native;
}

// Destroys the SDK held before, so references from earlier Mediation() calls dangle.
void AdNetworks::SetMediation(std::unique_ptr<IMediationSdk> sdk) { m_mediation = std::move(sdk); }
void AdNetworks::SetNative(std::unique_ptr<INativeAdSdk> sdk) { m_native = std::move(sdk); }

void AdNetworks::Pump()
{
    Mediation().Pump();
    Native().Pump();
}
