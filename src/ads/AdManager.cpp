/*
 * Passes the screens' ad requests to the mediation and native managers and brings the SDKs'
 * answers back to the game. Update pumps the networks; an event then reaches one of the Callback
 * methods, which sets the music mute at once but queues the game's handler for a coroutine on the
 * next frame. One set of handlers is stored per kind of full-screen ad, so a later show replaces
 * the earlier one's. Init has to come first: until then state queries answer NONE, subscriptions
 * come back empty and requests to show an ad are logged.
 */
#include "ads/AdManager.h"

#include "ads/AdNetworks.h"
#include "ads/MediationManager.h"
#include "ads/NativeAdManager.h"
#include "feedback/SoundManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace {

// The music is silenced on top of the player's switch while a full-screen
// ad is on screen; afterwards the switch alone decides again.
void ForceMuteMusic(bool isMute)
{
    // The mute is a plain flag, not a count, so one close event lifts it however many opens came
    // before.
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetForceMute(isMute);
}

} // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// Callers must be ready for null, which comes back when no engine is running or the node cannot be
// created.
AdManager* AdManager::Instance()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (AdManager* found = engine->FindObjectOfType<AdManager>())
        return found;
    Node* node = Node::Create("AdManager");
    return node ? node->AddComponent<AdManager>() : nullptr;
}

void AdManager::Awake()
{
    if (Engine* engine = Engine::Current())
        engine->DontDestroyOnLoad(GetNode());
}

// Without this pump the SDKs' due events would not reach the adapters, and open, close and reward
// handlers would stay unrun.
void AdManager::Update()
{
    if (IsInitialized())
        AdNetworks::Instance().Pump();
}

void AdManager::Init()
{
    if (IsInitialized()) {
        Log::Error("AdManager: Init was called again; the running units are kept");
        return;
    }
    AdNetworks& networks = AdNetworks::Instance();
    // Both managers exist before either is initialised, so an event raised during Init already
    // finds them. The lambdas below capture a bare this, which fits because this object owns both
    // managers.
    m_mediationManager = std::make_unique<MediationManager>(networks.Mediation());
    m_nativeAdManager = std::make_unique<NativeAdManager>(networks.Native());
    m_mediationManager->Init(
        [this](float seconds, Callback callback) { CallbackWaitAction(seconds, std::move(callback)); },
        [this] { CallbackInterstitialOpen(); }, [this] { CallbackInterstitialClose(); },
        [this] { CallbackRewardOpen(); }, [this] { CallbackRewardClose(); }, [this] { CallbackRewardComplete(); });
    m_nativeAdManager->Init([this](NATIVE_TYPE type) { CallBackNativeLoaded(type); });
    InitNativeData();
}

void AdManager::InitNativeData()
{
    // MAX is 1, so there is a single entry, for NORMAL. Filling it after the native manager's Init
    // loses nothing, as a loaded ad is stored through the queue a frame later.
    m_arrayNativeData.assign(static_cast<std::size_t>(NATIVE_TYPE::MAX), NativeAdData::Cleared(false));
}

bool AdManager::CheckInitialized(const char* operation) const
{
    if (IsInitialized())
        return true;
    Log::Error(std::string("AdManager: ") + operation + " before Init; nothing is shown");
    return false;
}

// ---- frame hand-off ---------------------------------------------------------

void AdManager::AddCallbackEvent(Callback callback)
{
    // Each call starts its own coroutine. With three callbacks queued in one frame, the first
    // coroutine to resume runs all three and the other two find the queue empty and end.
    m_queueCallbacks.push_back(std::move(callback));
    StartRoutine(CallbackEvent());
}

Routine AdManager::CallbackEvent()
{
    co_await NextFrame {};
    // The first drain to resume runs everything queued so far, in order;
    // a callback that queues another one is run in this same pass.
    while (!m_queueCallbacks.empty()) {
        // Taken out of the queue before it runs, so the queue holds only waiting callbacks even
        // while this one adds more.
        Callback callback = std::move(m_queueCallbacks.front());
        m_queueCallbacks.pop_front();
        if (callback)
            callback();
    }
}

void AdManager::CallbackWaitAction(float seconds, Callback callback) { StartRoutine(WaitAction(seconds, std::move(callback))); }

// The callback is taken by value so that the coroutine frame owns it; a reference would dangle
// once CallbackWaitAction has returned.
Routine AdManager::WaitAction(float seconds, Callback callback)
{
    co_await Seconds { seconds };
    if (callback)
        callback();
}

// ---- banner -----------------------------------------------------------------

void AdManager::ShowBanner(BANNER_TYPE type)
{
    // The state query can itself start a failed banner again, so a call that shows nothing may
    // still have that effect.
    if (CheckInitialized("ShowBanner") && GetBannerState(type) == BANNER_STATE::CREATED)
        m_mediationManager->ShowBanner(type);
}

void AdManager::HideBanner(BANNER_TYPE type)
{
    if (IsInitialized())
        m_mediationManager->HideBanner(type);
}

AdManager::BANNER_STATE AdManager::GetBannerState(BANNER_TYPE type)
{
    return IsInitialized() ? m_mediationManager->GetBannerState(type) : BANNER_STATE::NONE;
}

// ---- interstitial -----------------------------------------------------------

void AdManager::ShowInterstitial(INTERSTITIAL_TYPE type, Callback onOpen, Callback onClose)
{
    // The handlers are moved away only in this branch, so they are still intact for the direct
    // calls below. They are stored before the show, in case the open event arrives during that
    // call.
    if (IsInitialized() && GetInsterstitialState(type) == INTERSTITIAL_STATE::LOADED) {
        m_actionInterstitialOpen = std::move(onOpen);
        m_actionInterstitialClose = std::move(onClose);
        m_mediationManager->ShowInterstitial(type);
        return;
    }
    if (CheckInitialized("ShowInterstitial"))
        m_mediationManager->LoadInsterstitial(type);
    // Nothing to show: the caller goes on at once, as if the ad had closed.
    if (onOpen)
        onOpen();
    if (onClose)
        onClose();
}

AdManager::INTERSTITIAL_STATE AdManager::GetInsterstitialState(INTERSTITIAL_TYPE type)
{
    return IsInitialized() ? m_mediationManager->GetInterstitialState(type) : INTERSTITIAL_STATE::NONE;
}

void AdManager::CallbackInterstitialOpen()
{
    ForceMuteMusic(true);
    // The queue gets a copy of the handler, so a later ShowInterstitial that replaces the member
    // does not change what is already waiting.
    if (m_actionInterstitialOpen)
        AddCallbackEvent(m_actionInterstitialOpen);
}

void AdManager::CallbackInterstitialClose()
{
    ForceMuteMusic(false);
    if (m_actionInterstitialClose)
        AddCallbackEvent(m_actionInterstitialClose);
}

// ---- rewarded ---------------------------------------------------------------

void AdManager::ShowReward(REWARD_TYPE type, Callback onOpen, Callback onClose, Callback onRewarded)
{
    // The handlers are replaced even when the check below fails. Unlike ShowInterstitial, nothing
    // here calls them directly; they run only when the SDK reports an event.
    m_actionRewardOpen = std::move(onOpen);
    m_actionRewardClose = std::move(onClose);
    m_actionRewardComplete = std::move(onRewarded);
    if (CheckInitialized("ShowReward"))
        m_mediationManager->ShowReward(type);
}

AdManager::REWARD_STATE AdManager::GetRewardState(REWARD_TYPE type)
{
    return IsInitialized() ? m_mediationManager->GetRewardState(type) : REWARD_STATE::NONE;
}

void AdManager::CallbackRewardOpen()
{
    ForceMuteMusic(true);
    if (m_actionRewardOpen)
        AddCallbackEvent(m_actionRewardOpen);
}

void AdManager::CallbackRewardClose()
{
    ForceMuteMusic(false);
    if (m_actionRewardClose)
        AddCallbackEvent(m_actionRewardClose);
}

void AdManager::CallbackRewardComplete()
{
    // The handler is looked up when the queued call runs, so a screen that
    // shows another ad in between is paid through its own handler.
    if (m_actionRewardComplete)
        AddCallbackEvent([this] {
            if (m_actionRewardComplete)
                m_actionRewardComplete();
        });
}

// ---- native -----------------------------------------------------------------

void AdManager::CallBackNativeLoaded(NATIVE_TYPE type)
{
    // Reading the ad's data is put off to the next frame as well, so m_arrayNativeData does not
    // change in the middle of an SDK event.
    AddCallbackEvent([this, type] { SetNativeData(type); });
}

void AdManager::SetNativeData(NATIVE_TYPE type)
{
    const auto index = static_cast<std::size_t>(type);
    if (index < m_arrayNativeData.size() && m_nativeAdManager)
        m_arrayNativeData[index] = m_nativeAdManager->GetNativeData(type);
}

NativeAdData AdManager::GetNativeAdData(NATIVE_TYPE type) const
{
    // MAX, or a negative value that turns into a huge index, fails the size test and yields
    // cleared data; so does a call before Init, while the array is empty.
    const auto index = static_cast<std::size_t>(type);
    return index < m_arrayNativeData.size() ? m_arrayNativeData[index] : NativeAdData::Cleared(false);
}

void AdManager::ReloadNative(NATIVE_TYPE type)
{
    if (m_nativeAdManager)
        m_nativeAdManager->ReloadNativeAD(type);
}

void AdManager::SetNativeObjects(Node* objIcon, const std::vector<Node*>& listImageObjs, Node* objAdChoice,
    Node* objHeadline, Node* objBody, NATIVE_TYPE type)
{
    if (m_nativeAdManager)
        m_nativeAdManager->SetNativeObjects(objIcon, listImageObjs, objAdChoice, objHeadline, objBody, type);
}

// ---- state subscriptions ----------------------------------------------------

Subscription AdManager::AddChangeBannerStateEvent(std::function<void(BANNER_STATE)> callback, BANNER_TYPE type)
{
    // A subscription asked for before Init is not remembered: the caller gets an empty token and
    // has to subscribe again afterwards.
    return IsInitialized() ? m_mediationManager->AddEventChangeBannerState(std::move(callback), type) : Subscription();
}

Subscription AdManager::AddChangeInterstitialStateEvent(std::function<void(INTERSTITIAL_STATE)> callback, INTERSTITIAL_TYPE type)
{
    return IsInitialized() ? m_mediationManager->AddEventChangeInterstitialState(std::move(callback), type) : Subscription();
}

Subscription AdManager::AddEventChangeRewardState(std::function<void(REWARD_STATE)> callback, REWARD_TYPE type)
{
    return IsInitialized() ? m_mediationManager->AddEventChangeRewardState(std::move(callback), type) : Subscription();
}

// ---- names ------------------------------------------------------------------

namespace {
// Shared by the four type enums because they all use 0 for NORMAL and 1 for MAX; an enum that
// gains a value needs its own mapping.
const char* TypeName(std::int32_t value)
{
    switch (value) {
    case 0: return "NORMAL";
    case 1: return "MAX";
    default: return "(unknown type)";
    }
}
} // namespace

const char* ToString(AdManager::BANNER_TYPE type) { return TypeName(static_cast<std::int32_t>(type)); }
const char* ToString(AdManager::INTERSTITIAL_TYPE type) { return TypeName(static_cast<std::int32_t>(type)); }
const char* ToString(AdManager::REWARD_TYPE type) { return TypeName(static_cast<std::int32_t>(type)); }
const char* ToString(AdManager::NATIVE_TYPE type) { return TypeName(static_cast<std::int32_t>(type)); }
