/*
 * Starts the ad manager on fake SDKs and hands the tests raw pointers to them, so that a test
 * plays the part of the SDK. Data flows from the events it raises, through the manager, into
 * `analytics`, the recorded SDK calls and `ran`.
 */
#pragma once

#include "ads/AdManager.h"
#include "ads/AdNetworks.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationManager.h"
#include "ads/MediationReward.h"
#include "ads/NativeAdManager.h"
#include "platform/headless/TestDriver.h"
#include "services/AnalyticsManager.h"

#include "ads/AdSettingsFolder.h"
#include "ads/FakeAdSdks.h"
#include "services/RecordingClients.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An ad manager started against scripted SDKs, with analytics recorded.
// The ids are the iOS ones: tests run as the editor platform.
class AdsFixture : public testing::Test {
public:
    static constexpr const char* BANNER = "banner-ios-77";
    static constexpr const char* INTER = "inter-ios-77";
    static constexpr const char* REWARD = "reward-ios-77";

protected:

    // The order matters: the settings and both fakes have to be in place before ads->Init() uses
    // them. AdNetworks owns the fakes; `sdk` and `native` only borrow them. Clearing the lines
    // drops whatever analytics wrote while starting.
    void SetUp() override
    {
        settings.WriteSdkSettings(EnableLog());
        analytics = RecordAnalytics();
        AnalyticsManager::Instance().Init();
        analytics->lines.clear();
        auto mediation = std::make_unique<FakeMediationSdk>();
        sdk = mediation.get();
        AdNetworks::Instance().SetMediation(std::move(mediation));
        auto nativeSdk = std::make_unique<FakeNativeSdk>();
        native = nativeSdk.get();
        AdNetworks::Instance().SetNative(std::move(nativeSdk));
        ads = AdManager::Instance();
        ads->Init();
    }

    // Called from SetUp, not from a constructor, so an override in a derived fixture takes effect.
    virtual bool EnableLog() const { return true; }

    // Callbacks that write their name into `ran` when they run.
    AdManager::Callback Note(std::string name)
    {
        return [this, name] { ran.push_back(name); };
    }

    void Loaded(const std::string& id)
    {
        if (id == INTER)
            sdk->OnInterstitialLoadedEvent.Invoke(id, { "fakenet" });
        else if (id == REWARD)
            sdk->OnRewardedAdLoadedEvent.Invoke(id, { "fakenet" });
        else
            sdk->OnBannerAdLoadedEvent.Invoke(id, { "fakenet" });
    }

    // Declared ahead of the driver, so the asset roots are set before it is built and the folder
    // outlives it.
    AdSettingsFolder settings;
    std::shared_ptr<AnalyticsRecord> analytics;
    FakeMediationSdk* sdk = nullptr;
    FakeNativeSdk* native = nullptr;
    TestDriver driver;
    AdManager* ads = nullptr;
    std::vector<std::string> ran;
};
