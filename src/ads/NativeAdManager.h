#pragma once

#include "ads/AdManager.h"
#include "ads/INativeAdSdk.h"
#include "ads/NativeAdData.h"

#include <functional>
#include <memory>
#include <vector>

class NativeAdLoader;

// The game's adapter to the native-ad SDK: it starts the SDK and, once the
// SDK is ready, creates one loader per configured native slot.
class NativeAdManager {
public:
    using LoadedCallback = std::function<void(AdManager::NATIVE_TYPE)>;

    explicit NativeAdManager(INativeAdSdk& sdk);
    ~NativeAdManager();
    NativeAdManager(const NativeAdManager&) = delete;
    NativeAdManager& operator=(const NativeAdManager&) = delete;

    void Init(LoadedCallback actionNativeLoaded);
    void InitNativeAdSdk();
    // The SDK's start is done; its status is not examined.
    void CallbackInitNativeAdSdk(const INativeAdSdk::InitializationStatus& status);
    void InitNativeAD();

    // NONE before the SDK has started or for a slot without a loader.
    AdManager::NATIVE_STATE GetNativeState(AdManager::NATIVE_TYPE type) const;
    void LoadNative(AdManager::NATIVE_TYPE type);
    void ReloadNativeAD(AdManager::NATIVE_TYPE type);
    void SetNativeObjects(Node* objIcon, const std::vector<Node*>& listImageObjs, Node* objAdChoice,
        Node* objHeadline, Node* objBody, AdManager::NATIVE_TYPE type);
    NativeAdData GetNativeData(AdManager::NATIVE_TYPE type);
    void CallbackNativeLoaded(AdManager::NATIVE_TYPE type);

    std::vector<std::unique_ptr<NativeAdLoader>> m_natives; // empty until the SDK has started
    LoadedCallback m_actionNativeLoaded;

private:
    NativeAdLoader* Loader(AdManager::NATIVE_TYPE type) const;

    INativeAdSdk& m_sdk;
    // The SDK may finish starting after this adapter is gone.
    std::shared_ptr<NativeAdManager*> m_self;
};
