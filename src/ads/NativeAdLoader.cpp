/*
 * Loads native ads for one slot and keeps the latest one. Init creates the SDK loader, subscribes
 * to its events and starts the first load; each answer then moves m_state on from LOADING. A
 * loaded ad is announced through the callback with the slot's type, after which the owner reads
 * its parts with GetNativeData and registers its nodes with SetNativeObjects. A new load leaves
 * the current ad in place until the next one arrives.
 */
#include "ads/NativeAdLoader.h"

#include "platform/base/Log.h"
#include "platform/engine/Time.h"

NativeAdLoader::NativeAdLoader(INativeAdSdk& sdk)
    : m_sdk(sdk)
{
}

NativeAdLoader::~NativeAdLoader()
{
    // The handlers go before the loader they listen to.
    m_subscriptions.clear();
    // Unlike a replaced ad, the one still held here is destroyed with the loader.
    Release();
}

void NativeAdLoader::Init(const std::string& id, bool isEnableLog, AdManager::NATIVE_TYPE type, LoadedCallback actionLoaded)
{
    m_type = type;
    m_actionLoaded = std::move(actionLoaded);
    m_adLoader = m_sdk.CreateAdLoader(id, INativeAdLoaderSdk::AdKind::Native);
    // All handlers are attached before LoadNative at the end, so even an answer given during that
    // call is received.
    m_subscriptions.push_back(m_adLoader->OnNativeAdClicked.Subscribe([this] { CallbackAdsClick(); }));
    m_subscriptions.push_back(m_adLoader->OnNativeAdLoaded.Subscribe(
        [this](const std::shared_ptr<INativeAd>& ad) { CallbackLoaded(ad); }));
    m_subscriptions.push_back(m_adLoader->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { CallbackLoadFail(message); }));
    SetLog(isEnableLog);
    LoadNative();
}

void NativeAdLoader::LoadNative()
{
    // Only a load under way blocks a new one; holding an ad does not.
    if (m_state == STATE::LOADING || !m_adLoader)
        return;
    // Set before LoadAd, so an answer that arrives inside the call is not overwritten by LOADING.
    m_state = STATE::LOADING;
    m_adLoader->LoadAd();
}

void NativeAdLoader::ReloadNativeAD()
{
    // The age counts from the last successful load, and a failure does not reset it. An ad exactly
    // RELOAD_AFTER_SECONDS old is still kept.
    if (Time::RealtimeSinceStartup() - m_loadedTime > RELOAD_AFTER_SECONDS)
        LoadNative();
}

void NativeAdLoader::CallbackLoaded(const std::shared_ptr<INativeAd>& ad)
{
    m_state = STATE::LOAD_SUCCESS;
    // The previous ad is dropped, not destroyed: its owner may still show it.
    m_nativeAd = ad;
    // State, ad and time are all in place before the callback runs, so it may call GetNativeData
    // straight away.
    m_loadedTime = static_cast<float>(Time::RealtimeSinceStartup());
    if (m_actionLoaded)
        m_actionLoaded(m_type);
}

// The previous ad, if there is one, stays available. No retry starts here, and the message is
// written only by the handler in SetLog.
void NativeAdLoader::CallbackLoadFail(const std::string&) { m_state = STATE::LOAD_FAIL; }

NativeAdData NativeAdLoader::GetNativeData()
{
    if (!m_nativeAd) {
        Log::Error(std::string("NativeAdLoader: no ad has arrived for slot ") + ToString(m_type));
        return NativeAdData::Cleared(false);
    }
    // Reading the ad also marks it as taken, so this is not a plain getter.
    m_state = STATE::LOAD_COMPLETE;
    return NativeAdData::FromParts(GetIconTexture(), GetMainTexture(), GetADChioceTexture(), GetHeadline(),
        GetBodyline(), GetCallAction());
}

void NativeAdLoader::SetNativeObjects(Node* objIcon, const std::vector<Node*>& listImageObjs, Node* objAdChoice,
    Node* objHeadline, Node* objBody)
{
    // Without an ad nothing is registered, so call this after a load has succeeded.
    if (!m_nativeAd)
        return;
    m_nativeAd->RegisterIconImageGameObject(objIcon);
    m_nativeAd->RegisterImageGameObjects(listImageObjs);
    m_nativeAd->RegisterAdChoicesLogoGameObject(objAdChoice);
    m_nativeAd->RegisterHeadlineTextGameObject(objHeadline);
    m_nativeAd->RegisterAdvertiserTextGameObject(objBody);
}

// Destroy acts on the shared ad itself, so other holders are affected too. The reset makes a
// second call do nothing.
void NativeAdLoader::Release()
{
    if (m_nativeAd) {
        m_nativeAd->Destroy();
        m_nativeAd.reset();
    }
}

const Sprite* NativeAdLoader::GetIconTexture() const { return m_nativeAd ? m_nativeAd->GetIconTexture() : nullptr; }

const Sprite* NativeAdLoader::GetMainTexture() const
{
    if (!m_nativeAd)
        return nullptr;
    const std::vector<const Sprite*> images = m_nativeAd->GetImageTextures();
    // The first image counts as the main one; an ad without images gives nullptr.
    return images.empty() ? nullptr : images.front();
}

const Sprite* NativeAdLoader::GetADChioceTexture() const
{
    return m_nativeAd ? m_nativeAd->GetAdChoicesLogoTexture() : nullptr;
}

std::string NativeAdLoader::GetHeadline() const { return m_nativeAd ? m_nativeAd->GetHeadlineText() : std::string(); }
std::string NativeAdLoader::GetBodyline() const { return m_nativeAd ? m_nativeAd->GetBodyText() : std::string(); }
std::string NativeAdLoader::GetCallAction() const { return m_nativeAd ? m_nativeAd->GetCallToActionText() : std::string(); }

void NativeAdLoader::SetLog(bool isEnableLog)
{
    if (!isEnableLog || !m_adLoader)
        return;
    const std::string slot = ToString(m_type);
    Log::Info("Native Init Type : " + slot);
    // Each line is built once, when the handler is made, and stored by value because slot ends
    // with this function.
    auto info = [slot](const char* text) { return [line = std::string(text) + slot] { Log::Info(line); }; };
    m_subscriptions.push_back(m_adLoader->OnAdFailedToLoad.Subscribe([slot](const std::string& message) {
        Log::Error("Native OnAdFailedToLoad Type : " + slot + ", " + message);
    }));
    m_subscriptions.push_back(m_adLoader->OnCustomNativeTemplateAdLoaded.Subscribe(info("Native OnCustomNativeTemplateAdLoaded Type : ")));
    m_subscriptions.push_back(m_adLoader->OnNativeAdLoaded.Subscribe(
        [slot](const std::shared_ptr<INativeAd>&) { Log::Info("Native OnUnifiedNativeAdLoaded Type : " + slot); }));
    m_subscriptions.push_back(m_adLoader->OnNativeAdImpression.Subscribe(info("Native OnNativeAdImpression Type : ")));
    m_subscriptions.push_back(m_adLoader->OnNativeAdClicked.Subscribe(info("Native OnNativeAdClicked Type : ")));
    m_subscriptions.push_back(m_adLoader->OnNativeAdOpening.Subscribe(info("Native OnNativeAdOpening Type : ")));
    m_subscriptions.push_back(m_adLoader->OnNativeAdClosed.Subscribe(info("Native OnNativeAdClosed Type : ")));
    m_subscriptions.push_back(m_adLoader->OnNativeAdLeavingApplication.Subscribe(info("Native OnNativeAdLeavingApplication Type : ")));
}
