#pragma once

#include "ads/AdManager.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IMediationSdk;
class MediationBanner;
class MediationInterstitial;
class MediationReward;
class SDKSettings;

// The game's adapter to the ad-mediation SDK. It starts the SDK, creates one
// unit per configured ad unit, keeps each unit's state machine moving on the
// SDK's events (routed to the unit by the ad unit id they carry), reloads
// units after they are shown or fail, reports the network that filled each
// unit to analytics, and hands display, close and reward events to the ad
// manager.
class MediationManager {
public:
    using Callback = std::function<void()>;
    using WaitForAction = std::function<void(float seconds, Callback callback)>;

    // A failed load is tried again after this many seconds of game time.
    static constexpr float RETRY_SECONDS = 5.0f;

    explicit MediationManager(IMediationSdk& sdk);
    ~MediationManager();
    MediationManager(const MediationManager&) = delete;
    MediationManager& operator=(const MediationManager&) = delete;

    void Init(WaitForAction actionWaitForAction, Callback actionInsterstitialOpen, Callback actionInsterstitialClose,
        Callback actionRewardOpen, Callback actionRewardClose, Callback actionRewardComplete);

    AdManager::BANNER_STATE GetBannerState(AdManager::BANNER_TYPE type);
    void ShowBanner(AdManager::BANNER_TYPE type);
    void HideBanner(AdManager::BANNER_TYPE type);
    AdManager::INTERSTITIAL_STATE GetInterstitialState(AdManager::INTERSTITIAL_TYPE type);
    void LoadInsterstitial(AdManager::INTERSTITIAL_TYPE type);
    void LoadInsterstitial(const std::string& id);
    void ShowInterstitial(AdManager::INTERSTITIAL_TYPE type);
    AdManager::REWARD_STATE GetRewardState(AdManager::REWARD_TYPE type);
    void ShowReward(AdManager::REWARD_TYPE type);

    [[nodiscard]] Subscription AddEventChangeBannerState(std::function<void(AdManager::BANNER_STATE)> callback, AdManager::BANNER_TYPE type);
    void RemoveEventChangeBannerState(Subscription& subscription) { subscription.Reset(); }
    [[nodiscard]] Subscription AddEventChangeInterstitialState(std::function<void(AdManager::INTERSTITIAL_STATE)> callback, AdManager::INTERSTITIAL_TYPE type);
    void RemoveEventChangeInterstitialState(Subscription& subscription) { subscription.Reset(); }
    [[nodiscard]] Subscription AddEventChangeRewardState(std::function<void(AdManager::REWARD_STATE)> callback, AdManager::REWARD_TYPE type);
    void RemoveEventChangeRewardState(Subscription& subscription) { subscription.Reset(); }

    // The unit of a type; nullptr (logged once per kind) when the settings
    // gave none.
    MediationBanner* GetMediationBanner(AdManager::BANNER_TYPE type);
    MediationInterstitial* GetMediationInterstitial(AdManager::INTERSTITIAL_TYPE type);
    MediationReward* GetMediationReward(AdManager::REWARD_TYPE type);

    IMediationSdk& Sdk() { return m_sdk; }
    // Runs the callback later through the delay service, when one is set.
    void RunAfterRetryDelay(Callback callback);

    std::map<std::string, std::unique_ptr<MediationBanner>> m_dicIDBanner;
    std::map<std::string, std::unique_ptr<MediationInterstitial>> m_dicIDInterstitial;
    std::map<std::string, std::unique_ptr<MediationReward>> m_dicIDReward;
    std::array<std::string, 1> m_arrayBannerIDs;
    std::array<std::string, 1> m_arrayInterstitialIDs;
    std::array<std::string, 1> m_arrayRewardIDs;
    WaitForAction m_actionWaitForAction;
    Callback m_actionInsterstitialOpen;
    Callback m_actionInsterstitialClose;
    Callback m_actionRewardOpen;
    Callback m_actionRewardClose;
    Callback m_actionRewardComplete;

private:
    void SetLog();
    void SetCallback();
    void InitAds(const SDKSettings& settings);
    void InitBanner(const SDKSettings& settings);
    void InitInterstitial(const SDKSettings& settings);
    void InitReward(const SDKSettings& settings);
    // How a diagnostic line names a unit: by its kind's type, never by its id.
    std::string BannerName(const std::string& id) const;
    std::string InterstitialName(const std::string& id) const;
    std::string RewardName(const std::string& id) const;

    IMediationSdk& m_sdk;
    std::vector<Subscription> m_subscriptions;
    std::array<bool, 3> m_reportedMissing {};
};
