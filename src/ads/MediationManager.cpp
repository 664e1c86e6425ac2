/*
 * Connects the game's ad calls to the mediation SDK through three maps of units keyed by ad unit
 * id. Init stores the game's callbacks, subscribes to the SDK's events, starts the SDK and then
 * creates and loads the units, and the later steps rely on that order. Game calls come in by type:
 * the type is an index into the kind's id list, and the id found there leads to the unit. SDK
 * events come in by id and go straight to the map, and an id with no unit is ignored. Closed ads,
 * and ads that fail to display, bring the next load from here.
 */
#include "ads/MediationManager.h"

#include "ads/IMediationSdk.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationReward.h"
#include "platform/base/Log.h"
#include "services/SDKSettings.h"

namespace {

// A plain enum, so its values index m_reportedMissing without a cast. They run from 0 to 2 and
// that array has three flags, so a new kind needs a larger array as well.
enum Kind : std::size_t { BANNER = 0, INTERSTITIAL = 1, REWARD = 2 };

// Uses find rather than operator[], which would insert an empty unique_ptr for an unknown id. The
// returned pointer does not own the unit; the map does.
template <class Unit, class Map>
Unit* FindUnit(Map& map, const std::string& id)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

// Goes from type to id to unit, and gives nullptr when either step fails. The caller passes its
// kind's flag by reference, so the first miss is logged and later ones of that kind are silent,
// however often a screen asks.
template <class Unit, class Map, class Array, class Type>
Unit* UnitOfType(Map& map, const Array& ids, Type type, bool& reported, const char* kind)
{
    // The cast is to an unsigned type, so a negative enum value would turn into a huge index and
    // fail the size check below instead of reading outside the array.
    const auto index = static_cast<std::size_t>(type);
    Unit* unit = index < ids.size() ? FindUnit<Unit>(map, ids[index]) : nullptr;
    if (!unit && !reported) {
        reported = true;
        Log::Error(std::string("MediationManager: no ") + kind + " unit of type " + ToString(type)
            + " (the settings give none)");
    }
    return unit;
}

} // namespace

// Only keeps the reference, so the SDK must outlive the manager. Nothing is subscribed or started
// until Init.
MediationManager::MediationManager(IMediationSdk& sdk)
    : m_sdk(sdk)
{
}

// Defined here because the header only forward-declares the unit classes, and unique_ptr needs the
// complete types to delete them. m_subscriptions is declared after the unit maps and is therefore
// destroyed before them.
MediationManager::~MediationManager() = default;

void MediationManager::Init(WaitForAction actionWaitForAction, Callback actionInsterstitialOpen,
    Callback actionInsterstitialClose, Callback actionRewardOpen, Callback actionRewardClose,
    Callback actionRewardComplete)
{
    // The callbacks are stored before any handler is subscribed, since the handlers read these
    // members when an event arrives. Each may be left empty; every use checks first.
    m_actionWaitForAction = std::move(actionWaitForAction);
    m_actionInsterstitialOpen = std::move(actionInsterstitialOpen);
    m_actionInsterstitialClose = std::move(actionInsterstitialClose);
    m_actionRewardOpen = std::move(actionRewardOpen);
    m_actionRewardClose = std::move(actionRewardClose);
    m_actionRewardComplete = std::move(actionRewardComplete);

    const SDKSettings settings = SDKSettings::Fetch();
    // The log handlers go first so that each event's line is written
    // before the event is handled.
    if (settings.isEnableLog())
        SetLog();
    // Subscribing before InitializeSdk and before the first loads means that an event raised
    // during those calls already has its handler.
    SetCallback();
    m_sdk.SetSdkKey(settings.mediationSdkKey());
    m_sdk.InitializeSdk();
    m_sdk.SetVerboseLogging(settings.isEnableLog());
    m_sdk.SetTestDeviceAdvertisingIdentifiers({});
    // The units load right away; the SDK queues their requests until it has started.
    InitAds(settings);
}

// ---- units ------------------------------------------------------------------

void MediationManager::InitAds(const SDKSettings& settings)
{
    InitBanner(settings);
    InitInterstitial(settings);
    InitReward(settings);
}

namespace {

// Only one unit per kind has a place in the id list; more entries in the
// settings would have no type to be reached by.
template <class Array>
bool HasPlace(const Array& ids, std::size_t index, const char* kind)
{
    // Called only for an index that has a settings entry, so a false result means a surplus entry.
    // The list has one slot: with three entries, index 0 passes, index 1 is logged and ends the
    // caller's loop, and index 2 is never looked at.
    if (index < ids.size())
        return true;
    Log::Error(std::string("MediationManager: the settings list more ") + kind
        + " units than the game has types for; the extra ones are ignored");
    return false;
}

} // namespace

// The entry's position in the settings decides the type: entry 0 gets the enum value 0 and id slot
// 0, which is how UnitOfType finds it again. The interstitial and reward versions follow the same
// steps, so a change here usually belongs in all three.
void MediationManager::InitBanner(const SDKSettings& settings)
{
    m_arrayBannerIDs = {};
    const auto& entries = settings.bannerUnitID();
    for (std::size_t i = 0; i < entries.size() && HasPlace(m_arrayBannerIDs, i, "banner"); ++i) {
        const std::string& id = entries[i].GetID();
        m_arrayBannerIDs[i] = id;
        auto unit = std::make_unique<MediationBanner>(*this);
        MediationBanner* banner = unit.get();
        // The map takes ownership before the banner is created, so an SDK event raised during
        // Create can already be routed by id. The raw pointer taken above stays usable because
        // moving a unique_ptr does not move the object.
        m_dicIDBanner[id] = std::move(unit);
        banner->Init(static_cast<AdManager::BANNER_TYPE>(i), id);
        // The unit leaves NONE for INIT before the request, so a state query can tell a configured
        // unit from a missing one.
        banner->ChangeState(AdManager::BANNER_STATE::INIT);
        banner->Create();
    }
}

void MediationManager::InitInterstitial(const SDKSettings& settings)
{
    m_arrayInterstitialIDs = {};
    const auto& entries = settings.interstitialUnitID();
    for (std::size_t i = 0; i < entries.size() && HasPlace(m_arrayInterstitialIDs, i, "interstitial"); ++i) {
        const std::string& id = entries[i].GetID();
        m_arrayInterstitialIDs[i] = id;
        auto unit = std::make_unique<MediationInterstitial>(*this);
        MediationInterstitial* interstitial = unit.get();
        // Stored before Load for the same reason as the banner: the loaded and failed handlers
        // look the unit up in this map.
        m_dicIDInterstitial[id] = std::move(unit);
        interstitial->Init(static_cast<AdManager::INTERSTITIAL_TYPE>(i), id);
        interstitial->ChangeState(AdManager::INTERSTITIAL_STATE::INIT);
        interstitial->Load();
    }
}

void MediationManager::InitReward(const SDKSettings& settings)
{
    m_arrayRewardIDs = {};
    const auto& entries = settings.rewardUnitID();
    for (std::size_t i = 0; i < entries.size() && HasPlace(m_arrayRewardIDs, i, "rewarded"); ++i) {
        const std::string& id = entries[i].GetID();
        m_arrayRewardIDs[i] = id;
        auto unit = std::make_unique<MediationReward>(*this);
        MediationReward* reward = unit.get();
        // The unit must be in the map before Load, because its answer is routed by id.
        m_dicIDReward[id] = std::move(unit);
        reward->Init(static_cast<AdManager::REWARD_TYPE>(i), id);
        reward->ChangeState(AdManager::REWARD_STATE::INIT);
        reward->Load();
    }
}

MediationBanner* MediationManager::GetMediationBanner(AdManager::BANNER_TYPE type)
{
    return UnitOfType<MediationBanner>(m_dicIDBanner, m_arrayBannerIDs, type, m_reportedMissing[BANNER], "banner");
}

MediationInterstitial* MediationManager::GetMediationInterstitial(AdManager::INTERSTITIAL_TYPE type)
{
    return UnitOfType<MediationInterstitial>(m_dicIDInterstitial, m_arrayInterstitialIDs, type,
        m_reportedMissing[INTERSTITIAL], "interstitial");
}

MediationReward* MediationManager::GetMediationReward(AdManager::REWARD_TYPE type)
{
    return UnitOfType<MediationReward>(m_dicIDReward, m_arrayRewardIDs, type, m_reportedMissing[REWARD], "rewarded");
}

// Without a delay service the callback is dropped, not run at once, so a retry that depends on it
// does not happen.
void MediationManager::RunAfterRetryDelay(Callback callback)
{
    if (m_actionWaitForAction)
        m_actionWaitForAction(RETRY_SECONDS, std::move(callback));
}

// ---- operations -------------------------------------------------------------

AdManager::BANNER_STATE MediationManager::GetBannerState(AdManager::BANNER_TYPE type)
{
    MediationBanner* unit = GetMediationBanner(type);
    // NONE stands for a type that has no unit, so callers need no null check. The call is more
    // than a read: GetState may start a new creation after a failure.
    return unit ? unit->GetState() : AdManager::BANNER_STATE::NONE;
}

void MediationManager::ShowBanner(AdManager::BANNER_TYPE type)
{
    if (MediationBanner* unit = GetMediationBanner(type))
        unit->ShowBanner();
}

void MediationManager::HideBanner(AdManager::BANNER_TYPE type)
{
    if (MediationBanner* unit = GetMediationBanner(type))
        unit->HideBanner();
}

AdManager::INTERSTITIAL_STATE MediationManager::GetInterstitialState(AdManager::INTERSTITIAL_TYPE type)
{
    MediationInterstitial* unit = GetMediationInterstitial(type);
    return unit ? unit->GetState() : AdManager::INTERSTITIAL_STATE::NONE;
}

void MediationManager::LoadInsterstitial(AdManager::INTERSTITIAL_TYPE type)
{
    if (MediationInterstitial* unit = GetMediationInterstitial(type))
        unit->Load();
}

// Looks the id up directly, without going through a type. An unknown id does nothing and, unlike a
// missing type, is not logged.
void MediationManager::LoadInsterstitial(const std::string& id)
{
    if (MediationInterstitial* unit = FindUnit<MediationInterstitial>(m_dicIDInterstitial, id))
        unit->Load();
}

void MediationManager::ShowInterstitial(AdManager::INTERSTITIAL_TYPE type)
{
    if (MediationInterstitial* unit = GetMediationInterstitial(type))
        unit->Show();
}

AdManager::REWARD_STATE MediationManager::GetRewardState(AdManager::REWARD_TYPE type)
{
    MediationReward* unit = GetMediationReward(type);
    return unit ? unit->GetState() : AdManager::REWARD_STATE::NONE;
}

void MediationManager::ShowReward(AdManager::REWARD_TYPE type)
{
    if (MediationReward* unit = GetMediationReward(type))
        unit->Show();
}

Subscription MediationManager::AddEventChangeBannerState(std::function<void(AdManager::BANNER_STATE)> callback, AdManager::BANNER_TYPE type)
{
    MediationBanner* unit = GetMediationBanner(type);
    // With no unit the callback is discarded and an empty Subscription comes back; it is not kept
    // for a unit created later. The interstitial and reward versions do the same.
    return unit ? unit->AddChangeStateEvent(std::move(callback)) : Subscription();
}

Subscription MediationManager::AddEventChangeInterstitialState(std::function<void(AdManager::INTERSTITIAL_STATE)> callback, AdManager::INTERSTITIAL_TYPE type)
{
    MediationInterstitial* unit = GetMediationInterstitial(type);
    return unit ? unit->AddChangeStateEvent(std::move(callback)) : Subscription();
}

Subscription MediationManager::AddEventChangeRewardState(std::function<void(AdManager::REWARD_STATE)> callback, AdManager::REWARD_TYPE type)
{
    MediationReward* unit = GetMediationReward(type);
    return unit ? unit->AddEventChangeState(std::move(callback)) : Subscription();
}

// ---- SDK events -------------------------------------------------------------

void MediationManager::SetCallback()
{
    using AdInfo = IMediationSdk::AdInfo;
    using ErrorInfo = IMediationSdk::ErrorInfo;
    // The same vector that SetLog fills, so both sets of handlers live as long as the manager.
    auto& s = m_subscriptions;

    // The SDK starts the units' requests by itself once it is up.
    s.push_back(m_sdk.OnSdkInitializedEvent.Subscribe([](const IMediationSdk::SdkConfiguration&) {}));

    s.push_back(m_sdk.OnBannerAdLoadedEvent.Subscribe([this](const std::string& id, const AdInfo&) {
        if (MediationBanner* unit = FindUnit<MediationBanner>(m_dicIDBanner, id))
            unit->OnCreated();
    }));
    s.push_back(m_sdk.OnBannerAdLoadFailedEvent.Subscribe([this](const std::string& id, const ErrorInfo&) {
        if (MediationBanner* unit = FindUnit<MediationBanner>(m_dicIDBanner, id))
            unit->OnCreateFailed();
    }));

    s.push_back(m_sdk.OnInterstitialLoadedEvent.Subscribe([this](const std::string& id, const AdInfo&) {
        if (MediationInterstitial* unit = FindUnit<MediationInterstitial>(m_dicIDInterstitial, id))
            unit->OnLoaded();
    }));
    s.push_back(m_sdk.OnInterstitialLoadFailedEvent.Subscribe([this](const std::string& id, const ErrorInfo&) {
        if (MediationInterstitial* unit = FindUnit<MediationInterstitial>(m_dicIDInterstitial, id))
            unit->OnLoadFailed();
    }));
    // Only tells the game that the ad has opened. The unit is looked up merely to ignore ids that
    // are not ours; its state is not touched here.
    s.push_back(m_sdk.OnInterstitialDisplayedEvent.Subscribe([this](const std::string& id, const AdInfo&) {
        if (FindUnit<MediationInterstitial>(m_dicIDInterstitial, id) && m_actionInsterstitialOpen)
            m_actionInsterstitialOpen();
    }));
    // A display failure and a closed ad both end the ad for the game; the
    // unit then loads the next one at once.
    auto interstitialEnded = [this](const std::string& id) {
        // The game hears of the close before Load runs, so its callback still sees the state from
        // before the new request.
        MediationInterstitial* unit = FindUnit<MediationInterstitial>(m_dicIDInterstitial, id);
        if (!unit)
            return;
        if (m_actionInsterstitialClose)
            m_actionInsterstitialClose();
        unit->Load();
    };
    // Both handlers hold their own copy of interstitialEnded, because the local variable is gone
    // when the events arrive.
    s.push_back(m_sdk.OnInterstitialAdFailedToDisplayEvent.Subscribe(
        [interstitialEnded](const std::string& id, const ErrorInfo&, const AdInfo&) { interstitialEnded(id); }));
    s.push_back(m_sdk.OnInterstitialHiddenEvent.Subscribe(
        [interstitialEnded](const std::string& id, const AdInfo&) { interstitialEnded(id); }));

    s.push_back(m_sdk.OnRewardedAdLoadedEvent.Subscribe([this](const std::string& id, const AdInfo&) {
        if (MediationReward* unit = FindUnit<MediationReward>(m_dicIDReward, id))
            unit->Loaded();
    }));
    s.push_back(m_sdk.OnRewardedAdLoadFailedEvent.Subscribe([this](const std::string& id, const ErrorInfo&) {
        if (MediationReward* unit = FindUnit<MediationReward>(m_dicIDReward, id))
            unit->LoadFailed();
    }));
    s.push_back(m_sdk.OnRewardedAdDisplayedEvent.Subscribe([this](const std::string& id, const AdInfo&) {
        if (FindUnit<MediationReward>(m_dicIDReward, id) && m_actionRewardOpen)
            m_actionRewardOpen();
    }));
    // NOTE: after a display failure the unit stays PLAY until the delayed
    // load starts, so the screens do not offer the same broken ad again.
    s.push_back(m_sdk.OnRewardedAdFailedToDisplayEvent.Subscribe([this](const std::string& id, const ErrorInfo&, const AdInfo&) {
        MediationReward* unit = FindUnit<MediationReward>(m_dicIDReward, id);
        if (!unit)
            return;
        if (m_actionRewardClose)
            m_actionRewardClose();
        // The delayed callback holds a plain pointer, so the unit has to stay in m_dicIDReward
        // until the delay has passed.
        RunAfterRetryDelay([unit] { unit->Load(); });
    }));
    // A normal close reloads at once, unlike the display failure above, which waits RETRY_SECONDS
    // first.
    s.push_back(m_sdk.OnRewardedAdHiddenEvent.Subscribe([this](const std::string& id, const AdInfo&) {
        MediationReward* unit = FindUnit<MediationReward>(m_dicIDReward, id);
        if (!unit)
            return;
        if (m_actionRewardClose)
            m_actionRewardClose();
        unit->Load();
    }));
    // The reward and the close reach the game through separate callbacks, in whatever order the
    // SDK raises them. Nothing here holds one back for the other, so the game must not assume an
    // order.
    s.push_back(m_sdk.OnRewardedAdReceivedRewardEvent.Subscribe(
        [this](const std::string& id, const IMediationSdk::Reward&, const AdInfo&) {
            if (FindUnit<MediationReward>(m_dicIDReward, id) && m_actionRewardComplete)
                m_actionRewardComplete();
        }));
}
