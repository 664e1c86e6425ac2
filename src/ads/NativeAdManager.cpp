/*
 * Starts the native-ad SDK and passes calls for an ad slot on to the loader that serves it.
 * Loaders are built when the SDK reports that its start is done, so until then requests do nothing
 * and queries return a default. A slot's numeric type is also its position in the loader list. A
 * finished load travels back from the loader through this class to the callback given at
 * initialisation.
 */
#include "ads/NativeAdManager.h"

#include "ads/NativeAdLoader.h"
#include "platform/base/Log.h"
#include "services/SDKSettings.h"

NativeAdManager::NativeAdManager(INativeAdSdk& sdk)
    : m_sdk(sdk)
    , m_self(std::make_shared<NativeAdManager*>(this))
{
}

// Defined here, where NativeAdLoader is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
NativeAdManager::~NativeAdManager() = default;

void NativeAdManager::Init(LoadedCallback actionNativeLoaded)
{
    // Stored before the SDK starts, so a load that finishes early still finds its listener.
    m_actionNativeLoaded = std::move(actionNativeLoaded);
    InitNativeAdSdk();
}

void NativeAdManager::InitNativeAdSdk()
{
    // The lambda holds only a weak reference: once the manager is destroyed, lock() yields null
    // and a late report is dropped.
    std::weak_ptr<NativeAdManager*> self = m_self;
    m_sdk.Initialize([self](const INativeAdSdk::InitializationStatus& status) {
        if (auto alive = self.lock())
            (*alive)->CallbackInitNativeAdSdk(status);
    });
    m_sdk.SetiOSAppPauseOnBackground(true);
}

void NativeAdManager::CallbackInitNativeAdSdk(const INativeAdSdk::InitializationStatus&) { InitNativeAD(); }

void NativeAdManager::InitNativeAD()
{
    const SDKSettings settings = SDKSettings::Fetch();
    const auto& entries = settings.nativeAdUnitID();
    // The ad manager keeps the data of one slot per native type only.
    constexpr std::size_t slots = static_cast<std::size_t>(AdManager::NATIVE_TYPE::MAX);
    if (entries.size() > slots)
        Log::Error("NativeAdManager: the settings list more native units than the game has slots for; the extra ones are ignored");
    m_natives.clear();
    for (std::size_t i = 0; i < entries.size() && i < slots; ++i) {
        auto loader = std::make_unique<NativeAdLoader>(m_sdk);
        NativeAdLoader* raw = loader.get();
        // Added to the list before Init, so a listener called during the load can already reach
        // this slot; raw stays valid because only ownership moves.
        m_natives.push_back(std::move(loader));
        raw->Init(entries[i].GetID(), settings.isEnableLog(), static_cast<AdManager::NATIVE_TYPE>(i),
            [this](AdManager::NATIVE_TYPE type) { CallbackNativeLoaded(type); });
    }
}

NativeAdLoader* NativeAdManager::Loader(AdManager::NATIVE_TYPE type) const
{
    // With two loaders, type value 1 finds the second and value 2 gives null.
    const auto index = static_cast<std::size_t>(type);
    return index < m_natives.size() ? m_natives[index].get() : nullptr;
}

AdManager::NATIVE_STATE NativeAdManager::GetNativeState(AdManager::NATIVE_TYPE type) const
{
    const NativeAdLoader* loader = Loader(type);
    return loader ? loader->GetState() : AdManager::NATIVE_STATE::NONE;
}

void NativeAdManager::LoadNative(AdManager::NATIVE_TYPE type)
{
    if (NativeAdLoader* loader = Loader(type))
        loader->LoadNative();
}

void NativeAdManager::ReloadNativeAD(AdManager::NATIVE_TYPE type)
{
    if (NativeAdLoader* loader = Loader(type))
        loader->ReloadNativeAD();
}

void NativeAdManager::SetNativeObjects(Node* objIcon, const std::vector<Node*>& listImageObjs, Node* objAdChoice,
    Node* objHeadline, Node* objBody, AdManager::NATIVE_TYPE type)
{
    if (NativeAdLoader* loader = Loader(type))
        loader->SetNativeObjects(objIcon, listImageObjs, objAdChoice, objHeadline, objBody);
}

NativeAdData NativeAdManager::GetNativeData(AdManager::NATIVE_TYPE type)
{
    NativeAdLoader* loader = Loader(type);
    return loader ? loader->GetNativeData() : NativeAdData::Cleared(false);
}

void NativeAdManager::CallbackNativeLoaded(AdManager::NATIVE_TYPE type)
{
    // Calling an empty std::function would throw.
    if (m_actionNativeLoaded)
        m_actionNativeLoaded(type);
}
