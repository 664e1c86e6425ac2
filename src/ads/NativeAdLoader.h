#pragma once

#include "ads/AdManager.h"
#include "ads/INativeAdSdk.h"
#include "ads/NativeAdData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One native slot: it requests one ad, keeps the ad it receives and turns it
// into a NativeAdData value on request. A failed load is not retried by
// itself.
class NativeAdLoader {
public:
    using STATE = AdManager::NATIVE_STATE;
    using LoadedCallback = std::function<void(AdManager::NATIVE_TYPE)>;

    // A reload is refused until this many real seconds have passed since
    // the last ad arrived.
    static constexpr float RELOAD_AFTER_SECONDS = 300.0f;

    explicit NativeAdLoader(INativeAdSdk& sdk);
    ~NativeAdLoader();
    NativeAdLoader(const NativeAdLoader&) = delete;
    NativeAdLoader& operator=(const NativeAdLoader&) = delete;

    STATE GetState() const { return m_state; }
    // Builds the SDK loader for the unit, subscribes to it and loads.
    void Init(const std::string& id, bool isEnableLog, AdManager::NATIVE_TYPE type, LoadedCallback actionLoaded);
    // Starts a load unless one is under way.
    void LoadNative();
    void ReloadNativeAD();
    // The current ad's parts; taking them marks the slot LOAD_COMPLETE.
    NativeAdData GetNativeData();
    void SetNativeObjects(Node* objIcon, const std::vector<Node*>& listImageObjs, Node* objAdChoice, Node* objHeadline, Node* objBody);
    // Destroys the ad held, if any.
    void Release();

    void CallbackLoaded(const std::shared_ptr<INativeAd>& ad);
    void CallbackLoadFail(const std::string& message);
    void CallbackAdsClick() {}
    void SetLog(bool isEnableLog);

    const Sprite* GetIconTexture() const;
    const Sprite* GetMainTexture() const;
    const Sprite* GetADChioceTexture() const;
    std::string GetHeadline() const;
    std::string GetBodyline() const;
    std::string GetCallAction() const;

    STATE m_state = STATE::NONE;
    std::unique_ptr<INativeAdLoaderSdk> m_adLoader;
    std::shared_ptr<INativeAd> m_nativeAd;
    AdManager::NATIVE_TYPE m_type = AdManager::NATIVE_TYPE::NORMAL;
    LoadedCallback m_actionLoaded;
    float m_loadedTime = 0.0f;

private:
    INativeAdSdk& m_sdk;
    std::vector<Subscription> m_subscriptions;
};
