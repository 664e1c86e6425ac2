/*
 * Writes one log line per SDK event by subscribing small handlers built from shared factories.
 * Each factory takes the event's text and a pointer to one of the three name methods, and returns
 * a handler with the signature that the event needs. When an event arrives, the handler turns the
 * id into a type name through the unit maps and logs it. Init calls SetLog before SetCallback, and
 * both keep their subscriptions in m_subscriptions.
 */
#include "ads/IMediationSdk.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationManager.h"
#include "ads/MediationReward.h"
#include "platform/base/Log.h"

// The diagnostic lines of the SDK's events, written only when the settings
// switch logging on.
//
// NOTE: the events carry the ad unit id, and ids are configuration that
// stays out of logs. A line names the unit by its type instead (NORMAL),
// which is all a developer needs to tell the units of a kind apart.

namespace {

// A template because the three maps hold different unit classes. The lookup happens when the event
// arrives, not when the handler is made, so units created after SetLog are still named. An id
// without a unit gives a fixed text, which keeps the id itself out of the log.
template <class Map>
std::string NameIn(const Map& map, const std::string& id)
{
    auto it = map.find(id);
    return it == map.end() ? std::string("(unknown unit)") : std::string(ToString(it->second->m_type));
}

} // namespace

// These three share one signature, so a single member pointer type can stand for any of them and
// the factories below serve all kinds of unit.
std::string MediationManager::BannerName(const std::string& id) const { return NameIn(m_dicIDBanner, id); }
std::string MediationManager::InterstitialName(const std::string& id) const { return NameIn(m_dicIDInterstitial, id); }
std::string MediationManager::RewardName(const std::string& id) const { return NameIn(m_dicIDReward, id); }

void MediationManager::SetLog()
{
    using AdInfo = IMediationSdk::AdInfo;
    using ErrorInfo = IMediationSdk::ErrorInfo;
    auto& s = m_subscriptions;

    // Returns a handler that owns copies of its captures, because it outlives this function. The
    // text is kept as a bare pointer, so pass string literals only. A loaded banner of type NORMAL
    // gives "OnBannerAdLoadedEvent = NORMAL".
    auto info = [this](const char* text, std::string (MediationManager::*name)(const std::string&) const) {
        return [this, text, name](const std::string& id, const AdInfo&) {
            Log::Info(std::string(text) + " = " + (this->*name)(id));
        };
    };
    // Like info, but at error level and with the SDK's error code at the end: code 7 on a NORMAL
    // banner gives "OnBannerAdLoadFailedEvent = NORMAL // 7".
    auto error = [this](const char* text, std::string (MediationManager::*name)(const std::string&) const) {
        return [this, text, name](const std::string& id, const ErrorInfo& e) {
            Log::Error(std::string(text) + " = " + (this->*name)(id) + " // " + std::to_string(e.code));
        };
    };
    // Display failures carry an AdInfo as a third argument, which error's handler does not accept.
    // This wraps that handler and drops the extra argument, so both kinds of failure share one
    // line format.
    auto displayError = [error](const char* text, std::string (MediationManager::*name)(const std::string&) const) {
        return [handler = error(text, name)](const std::string& id, const ErrorInfo& e, const AdInfo&) { handler(id, e); };
    };

    // This event belongs to the SDK as a whole and carries no unit id, so it does not use the
    // factories.
    s.push_back(m_sdk.OnSdkInitializedEvent.Subscribe([](const IMediationSdk::SdkConfiguration& configuration) {
        Log::Info("OnSdkInitializedEvent = " + configuration.ToString());
    }));

    s.push_back(m_sdk.OnBannerAdLoadedEvent.Subscribe(info("OnBannerAdLoadedEvent", &MediationManager::BannerName)));
    s.push_back(m_sdk.OnBannerAdLoadFailedEvent.Subscribe(error("OnBannerAdLoadFailedEvent", &MediationManager::BannerName)));
    // Expanded, collapsed and clicked events are only logged; SetCallback does not subscribe to
    // them, so they change no unit's state.
    s.push_back(m_sdk.OnBannerAdExpandedEvent.Subscribe(info("OnBannerAdExpandedEvent", &MediationManager::BannerName)));
    s.push_back(m_sdk.OnBannerAdCollapsedEvent.Subscribe(info("OnBannerAdCollapsedEvent", &MediationManager::BannerName)));
    s.push_back(m_sdk.OnBannerAdClickedEvent.Subscribe(info("OnBannerAdClickedEvent", &MediationManager::BannerName)));

    s.push_back(m_sdk.OnInterstitialLoadedEvent.Subscribe(info("OnInterstitialLoadedEvent", &MediationManager::InterstitialName)));
    s.push_back(m_sdk.OnInterstitialLoadFailedEvent.Subscribe(error("OnInterstitialLoadFailedEvent", &MediationManager::InterstitialName)));
    s.push_back(m_sdk.OnInterstitialDisplayedEvent.Subscribe(info("OnInterstitialDisplayedEvent", &MediationManager::InterstitialName)));
    s.push_back(m_sdk.OnInterstitialAdFailedToDisplayEvent.Subscribe(
        displayError("OnInterstitialAdFailedToDisplayEvent", &MediationManager::InterstitialName)));
    s.push_back(m_sdk.OnInterstitialClickedEvent.Subscribe(info("OnInterstitialClickedEvent", &MediationManager::InterstitialName)));
    s.push_back(m_sdk.OnInterstitialHiddenEvent.Subscribe(info("OnInterstitialHiddenEvent", &MediationManager::InterstitialName)));

    s.push_back(m_sdk.OnRewardedAdLoadedEvent.Subscribe(info("OnRewardedAdLoadedEvent", &MediationManager::RewardName)));
    s.push_back(m_sdk.OnRewardedAdLoadFailedEvent.Subscribe(error("OnRewardedAdLoadFailedEvent", &MediationManager::RewardName)));
    s.push_back(m_sdk.OnRewardedAdDisplayedEvent.Subscribe(info("OnRewardedAdDisplayedEvent", &MediationManager::RewardName)));
    s.push_back(m_sdk.OnRewardedAdFailedToDisplayEvent.Subscribe(
        displayError("OnRewardedAdFailedToDisplayEvent", &MediationManager::RewardName)));
    s.push_back(m_sdk.OnRewardedAdClickedEvent.Subscribe(info("OnRewardedAdClickedEvent", &MediationManager::RewardName)));
    s.push_back(m_sdk.OnRewardedAdHiddenEvent.Subscribe(info("OnRewardedAdHiddenEvent", &MediationManager::RewardName)));
    // Neither factory fits the Reward argument, so this handler is written out. It logs only
    // whether the reward is valid, not what it contains.
    s.push_back(m_sdk.OnRewardedAdReceivedRewardEvent.Subscribe(
        [this](const std::string& id, const IMediationSdk::Reward& reward, const AdInfo&) {
            Log::Info("OnRewardedAdReceivedRewardEvent = " + RewardName(id) + " // " + (reward.IsValid() ? "true" : "false"));
        }));
}
