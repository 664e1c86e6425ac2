#pragma once

#include "platform/base/Event.h"

#include <string>
#include <vector>

// The ad-mediation SDK, by the roles the game uses. Its events are global
// and carry the ad unit id that the request named; they are raised on the
// main thread, from Pump.
class IMediationSdk {
public:
    struct SdkConfiguration {
        bool isSuccessfullyInitialized = false;
        std::string countryCode;
        // A text form for diagnostics. It carries no key and no ad unit id.
        std::string ToString() const;
    };
    struct AdInfo {
        std::string networkName; // the ad network that filled the unit
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
        bool IsValid() const { return !label.empty() && amount > 0; }
    };
    enum class BannerPosition { TopCenter, BottomCenter };

    using AdEvent = Event<const std::string&, const AdInfo&>;
    using ErrorEvent = Event<const std::string&, const ErrorInfo&>;
    using DisplayErrorEvent = Event<const std::string&, const ErrorInfo&, const AdInfo&>;

    virtual ~IMediationSdk() = default;

    // Sets the key the SDK reports to its service; before InitializeSdk.
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the SDK; OnSdkInitializedEvent follows.
    virtual void InitializeSdk() = 0;
    // Switches the SDK's own verbose logging.
    virtual void SetVerboseLogging(bool enabled) = 0;
    // Devices that always receive test ads.
    virtual void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) = 0;
    // Creates and starts loading a banner; it stays hidden until shown.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Loads one interstitial; OnInterstitialLoadedEvent or ...LoadFailedEvent follows.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // Shows the loaded interstitial full screen; ...DisplayedEvent or ...AdFailedToDisplayEvent follows.
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    // What the SDK knows of the ad last loaded for a unit.
    virtual AdInfo GetAdInfo(const std::string& adUnitId) const = 0;
    // Raises the events that are due; called once per frame on the main thread.
    virtual void Pump() = 0;

    Event<const SdkConfiguration&> OnSdkInitializedEvent;

    AdEvent OnBannerAdLoadedEvent;
    ErrorEvent OnBannerAdLoadFailedEvent;
    AdEvent OnBannerAdExpandedEvent;
    AdEvent OnBannerAdCollapsedEvent;
    AdEvent OnBannerAdClickedEvent;

    AdEvent OnInterstitialLoadedEvent;
    ErrorEvent OnInterstitialLoadFailedEvent;
    AdEvent OnInterstitialDisplayedEvent;
    DisplayErrorEvent OnInterstitialAdFailedToDisplayEvent;
    AdEvent OnInterstitialClickedEvent;
    AdEvent OnInterstitialHiddenEvent;

    AdEvent OnRewardedAdLoadedEvent;
    ErrorEvent OnRewardedAdLoadFailedEvent;
    AdEvent OnRewardedAdDisplayedEvent;
    DisplayErrorEvent OnRewardedAdFailedToDisplayEvent;
    AdEvent OnRewardedAdClickedEvent;
    AdEvent OnRewardedAdHiddenEvent;
    Event<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
};
