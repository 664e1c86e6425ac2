#pragma once

#include "ads/IMediationSdk.h"
#include "ads/INativeAdSdk.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A mediation SDK that only remembers what it was asked, as "Call argument"
// lines; the tests raise its events themselves, as the SDK would.
class FakeMediationSdk : public IMediationSdk {
public:
    std::vector<std::string> calls;

    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
    void InitializeSdk() override { calls.push_back("InitializeSdk"); }
    void SetVerboseLogging(bool enabled) override { calls.push_back(std::string("SetVerboseLogging ") + (enabled ? "on" : "off")); }
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override
    {
        // Records how many ids were passed, not the ids.
        calls.push_back("SetTestDevices " + std::to_string(ids.size()));
    }
    void CreateBanner(const std::string& id, BannerPosition position) override
    {
        // Any position other than BottomCenter is written as "top".
        calls.push_back("CreateBanner " + id + (position == BannerPosition::BottomCenter ? " bottom" : " top"));
    }
    void ShowBanner(const std::string& id) override { calls.push_back("ShowBanner " + id); }
    void HideBanner(const std::string& id) override { calls.push_back("HideBanner " + id); }
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial " + id); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("LoadRewardedAd " + id); }
    void ShowRewardedAd(const std::string& id) override { calls.push_back("ShowRewardedAd " + id); }
    AdInfo GetAdInfo(const std::string&) const override { return { networkName }; }
    // Empty because there are no pending answers to deliver: events are raised directly by the
    // tests.
    void Pump() override {}

    // Compares whole lines, so the id has to be part of the text: "LoadInterstitial" alone counts
    // 0 even after a load.
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    std::string networkName = "fakenet";
};

// An ad with fixed texts whose registrations all succeed. The icon and the image list start empty
// and can be filled by a test, and `destroyed` shows whether the ad was released.
class FakeNativeAd : public INativeAd {
public:
    const Sprite* icon = nullptr;
    std::vector<const Sprite*> images;
    bool destroyed = false;

    const Sprite* GetIconTexture() const override { return icon; }
    std::vector<const Sprite*> GetImageTextures() const override { return images; }
    const Sprite* GetAdChoicesLogoTexture() const override { return nullptr; }
    std::string GetHeadlineText() const override { return "Headline"; }
    std::string GetBodyText() const override { return "Body"; }
    std::string GetCallToActionText() const override { return "Act"; }
    bool RegisterIconImageGameObject(Node*) override { return true; }
    int RegisterImageGameObjects(const std::vector<Node*>& nodes) override { return static_cast<int>(nodes.size()); }
    bool RegisterAdChoicesLogoGameObject(Node*) override { return true; }
    bool RegisterHeadlineTextGameObject(Node*) override { return true; }
    bool RegisterAdvertiserTextGameObject(Node*) override { return true; }
    void Destroy() override { destroyed = true; }
};

class FakeNativeLoader : public INativeAdLoaderSdk {
public:
    std::string id;
    int loads = 0;
    void LoadAd() override { ++loads; }
};

// A native-ad SDK whose start the test completes by hand.
class FakeNativeSdk : public INativeAdSdk {
public:
    std::function<void(const InitializationStatus&)> completion;
    // Borrowed pointers in order of creation. The caller of CreateAdLoader owns the loaders, so an
    // entry is valid only as long as that caller keeps its loader.
    std::vector<FakeNativeLoader*> loaders;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override { completion = std::move(onComplete); }
    void SetiOSAppPauseOnBackground(bool) override {}
    std::unique_ptr<INativeAdLoaderSdk> CreateAdLoader(const std::string& adUnitId, INativeAdLoaderSdk::AdKind) override
    {
        auto loader = std::make_unique<FakeNativeLoader>();
        loader->id = adUnitId;
        // The pointer has to be taken before the return hands the ownership over.
        loaders.push_back(loader.get());
        return loader;
    }
    void Pump() override {}

    void Complete()
    {
        // Does nothing if Initialize has not been called yet. The callback is kept, so a second
        // Complete() would report the start again.
        if (completion)
            completion(InitializationStatus { true });
    }
};
