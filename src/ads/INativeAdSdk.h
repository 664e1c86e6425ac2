#pragma once

#include "platform/base/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Node;
struct Sprite;

// One native ad as the native-ad SDK hands it over: its parts, and the
// registration of the scene objects that show them (the SDK counts
// impressions and clicks on those).
class INativeAd {
public:
    virtual ~INativeAd() = default;

    virtual const Sprite* GetIconTexture() const = 0;
    virtual std::vector<const Sprite*> GetImageTextures() const = 0;
    virtual const Sprite* GetAdChoicesLogoTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetBodyText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual bool RegisterIconImageGameObject(Node* node) = 0;
    virtual int RegisterImageGameObjects(const std::vector<Node*>& nodes) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(Node* node) = 0;
    virtual bool RegisterHeadlineTextGameObject(Node* node) = 0;
    virtual bool RegisterAdvertiserTextGameObject(Node* node) = 0;
    // Releases the ad; its parts must not be used afterwards.
    virtual void Destroy() = 0;
};

// The SDK's loader of one native ad unit. Its events are raised on the
// main thread, from the SDK's Pump.
class INativeAdLoaderSdk {
public:
    enum class AdKind { Native, CustomTemplate };

    virtual ~INativeAdLoaderSdk() = default;

    // Requests one ad with an empty request; OnNativeAdLoaded or OnAdFailedToLoad follows.
    virtual void LoadAd() = 0;

    Event<const std::shared_ptr<INativeAd>&> OnNativeAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    EventVoid OnNativeAdClicked;
    EventVoid OnNativeAdImpression;
    EventVoid OnNativeAdOpening;
    EventVoid OnNativeAdClosed;
    EventVoid OnNativeAdLeavingApplication;
    EventVoid OnCustomNativeTemplateAdLoaded;
};

// The native-ad SDK, by the roles the game uses.
class INativeAdSdk {
public:
    struct InitializationStatus {
        bool ready = false;
    };

    virtual ~INativeAdSdk() = default;

    // Starts the SDK; the completion runs later, from Pump.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // On iOS, pause the app while an ad is in front of it.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // A loader for one ad unit that loads ads of one kind.
    virtual std::unique_ptr<INativeAdLoaderSdk> CreateAdLoader(const std::string& adUnitId, INativeAdLoaderSdk::AdKind kind) = 0;
    // Delivers what is due; called once per frame on the main thread.
    virtual void Pump() = 0;
};
