/*
 * Plays the part of an ad service inside the process: requests change the state of a unit or of
 * the ad on screen, and the events that answer them are queued on m_schedule and raised by Pump. A
 * unit is loaded, then shown once, which uses it up. The one full-screen ad lives in m_showing,
 * and Pump adds each frame's time to it until it may be closed or pays its reward. Presses come
 * back from the LocalAdScreen, which is built when first needed and may go away before the network
 * does.
 */
#include "ads/LocalAdNetwork.h"

#include "ads/LocalAdScreen.h"
#include "ads/LocalAdWords.h"
#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace {

const char* KindName(LocalAdNetwork::Kind kind)
{
    switch (kind) {
    case LocalAdNetwork::Kind::Banner: return "banner";
    case LocalAdNetwork::Kind::Interstitial: return "interstitial";
    case LocalAdNetwork::Kind::Rewarded: return "rewarded ad";
    }
    return "ad";
}

} // namespace

LocalAdNetwork::LocalAdNetwork() = default;

LocalAdNetwork::~LocalAdNetwork()
{
    // Detach comes first: it clears the screen's pointer to this network, so the screen's
    // OnDestroy doesn't call ScreenDestroyed on an object that is being torn down.
    if (m_screen) {
        m_screen->Detach();
        Node::Destroy(m_screen->GetNode());
    }
}

// NOTE: the local network has no service to report to, so it needs no key;
// it is not kept, so it cannot end up anywhere.
void LocalAdNetwork::SetSdkKey(const std::string&) {}

void LocalAdNetwork::InitializeSdk()
{
    // Replaces the whole configuration, so a fill set earlier through SetFill is lost; call
    // SetFill after this.
    m_config = LocalAdConfig::Load();
    Answer([this] {
        SdkConfiguration configuration;
        configuration.isSuccessfullyInitialized = true;
        configuration.countryCode = Device::Current().countryCode;
        OnSdkInitializedEvent.Invoke(configuration);
    });
}

IMediationSdk::AdInfo LocalAdNetwork::GetAdInfo(const std::string&) const { return { NETWORK_NAME }; }

void LocalAdNetwork::Pump()
{
    // Due answers go out before the showing advances, so a reward earned in this frame is raised
    // by a later Pump. Unscaled time keeps the countdown running when the game's time scale is
    // zero.
    m_schedule.Pump();
    AdvanceShowing(Time::UnscaledDeltaTime());
}

// ---- loading ----------------------------------------------------------------

void LocalAdNetwork::Load(const std::string& id, Kind kind)
{
    // The first mention of an id creates its unit, here and in the other methods that index
    // m_units.
    Unit& unit = m_units[id];
    unit.kind = kind;
    if (unit.loading)
        return; // the answer already on its way serves this request too
    unit.loading = true;
    // The delay is fixed now, but the fill mode is read when the answer is due, so a SetFill in
    // between decides this load. The unit is looked up again by id at that point.
    m_schedule.After(m_config.loadDelaySeconds, [this, id] {
        Unit& u = m_units[id];
        // Cleared before the events are raised, so a handler may ask for the next load at once
        // instead of being taken for a duplicate.
        u.loading = false;
        // Fill::Fail counts as filled here; that mode takes effect in Show.
        const bool filled = m_config.fill != LocalAdConfig::Fill::NoFill;
        if (m_verbose)
            Log::Info(std::string("LocalAdNetwork: ") + KindName(u.kind) + (filled ? " request filled" : " request not filled"));
        if (!filled) {
            u.loaded = false;
            const ErrorInfo error { ERROR_NO_FILL, "No fill" };
            switch (u.kind) {
            case Kind::Banner: OnBannerAdLoadFailedEvent.Invoke(id, error); break;
            case Kind::Interstitial: OnInterstitialLoadFailedEvent.Invoke(id, error); break;
            case Kind::Rewarded: OnRewardedAdLoadFailedEvent.Invoke(id, error); break;
            }
            // A banner whose reload was not filled has just lost its loaded flag, so the strip may
            // have to go.
            RefreshBanner();
            return;
        }
        u.loaded = true;
        const AdInfo info { NETWORK_NAME };
        switch (u.kind) {
        case Kind::Banner: OnBannerAdLoadedEvent.Invoke(id, info); break;
        case Kind::Interstitial: OnInterstitialLoadedEvent.Invoke(id, info); break;
        case Kind::Rewarded: OnRewardedAdLoadedEvent.Invoke(id, info); break;
        }
        RefreshBanner();
    });
}

// ---- banner -----------------------------------------------------------------

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition)
{
    // Takes the unit off the strip's conditions until the new load has been answered.
    m_units[adUnitId].loaded = false;
    Load(adUnitId, Kind::Banner);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId)
{
    // Kept even when nothing is loaded yet: the refresh after the load then brings the banner up
    // without a second call.
    m_units[adUnitId].bannerShown = true;
    RefreshBanner();
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId)
{
    m_units[adUnitId].bannerShown = false;
    RefreshBanner();
}

// One strip stands for all banner units, so it is on screen as soon as one of them is both loaded
// and asked for.
bool LocalAdNetwork::IsBannerOnScreen() const
{
    for (const auto& [id, unit] : m_units)
        if (unit.kind == Kind::Banner && unit.bannerShown && unit.loaded)
            return true;
    return false;
}

void LocalAdNetwork::RefreshBanner()
{
    const bool visible = IsBannerOnScreen();
    // The screen is built only once there is something to show on it.
    if (!visible && !m_screen)
        return;
    if (LocalAdScreen* screen = Screen())
        screen->SetBannerVisible(visible);
}

// The strip can't tell its units apart, so a press is reported for each banner unit that is on
// screen. The id is copied because the event is raised later.
void LocalAdNetwork::OnBannerClicked()
{
    for (const auto& [id, unit] : m_units)
        if (unit.kind == Kind::Banner && unit.bannerShown && unit.loaded)
            Answer([this, id = id] { OnBannerAdClickedEvent.Invoke(id, { NETWORK_NAME }); });
}

// ---- full-screen ads --------------------------------------------------------

void LocalAdNetwork::FailToDisplay(const std::string& id, Kind kind, int code, const char* message)
{
    // Only the pointer to the message is captured, so it must outlive the queued answer; string
    // literals do.
    Answer([this, id, kind, code, message] {
        const ErrorInfo error { code, message };
        if (kind == Kind::Interstitial)
            OnInterstitialAdFailedToDisplayEvent.Invoke(id, error, { NETWORK_NAME });
        else
            OnRewardedAdFailedToDisplayEvent.Invoke(id, error, { NETWORK_NAME });
    });
}

void LocalAdNetwork::Show(const std::string& id, Kind kind)
{
    Unit& unit = m_units[id];
    // An id that was never loaded ends here too, since its fresh unit has loaded == false. A unit
    // of the other kind keeps its ad, because this check comes before the ad is used up.
    if (!unit.loaded || unit.kind != kind) {
        FailToDisplay(id, kind, ERROR_AD_NOT_READY, "Ad not ready");
        return;
    }
    // A shown ad is used up, whether it could be displayed or not.
    unit.loaded = false;
    // One full-screen ad at a time; the ad already on screen carries on undisturbed.
    if (m_showing) {
        FailToDisplay(id, kind, ERROR_DISPLAY_FAILED, "Another ad is on screen");
        return;
    }
    if (m_config.fill == LocalAdConfig::Fill::Fail) {
        FailToDisplay(id, kind, ERROR_DISPLAY_FAILED, "Display failed");
        return;
    }
    LocalAdScreen* screen = Screen();
    if (!screen) {
        FailToDisplay(id, kind, ERROR_DISPLAY_FAILED, "No screen to show the ad on");
        return;
    }
    // The order matters: AdvanceShowing does nothing without m_showing, and ShowFullScreen blanks
    // the countdown that AdvanceShowing then writes. Passing 0.0 fills in the first number without
    // counting any time, so the default interstitial starts at 3.
    m_showing = Showing { id, kind, 0.0, false };
    screen->ShowFullScreen(kind == Kind::Rewarded);
    AdvanceShowing(0.0);
    if (m_verbose)
        Log::Info(std::string("LocalAdNetwork: showing a test ") + KindName(kind));
    Answer([this, id, kind] {
        if (kind == Kind::Interstitial)
            OnInterstitialDisplayedEvent.Invoke(id, { NETWORK_NAME });
        else
            OnRewardedAdDisplayedEvent.Invoke(id, { NETWORK_NAME });
    });
}

void LocalAdNetwork::AdvanceShowing(double seconds)
{
    if (!m_showing)
        return;
    Showing& showing = *m_showing;
    showing.watched += seconds;
    LocalAdScreen* screen = Screen();
    if (showing.kind == Kind::Interstitial) {
        // Rounded up, so the number never reads 0 while the player still has to wait: with 3
        // seconds set and 0.5 watched, 2.5 are left and 3 is shown. At 0 left the text goes and
        // the close button comes.
        const double left = m_config.interstitialCloseAfterSeconds - showing.watched;
        if (screen) {
            screen->SetCloseVisible(left <= 0.0);
            screen->SetCountdown(
                left > 0.0 ? LocalAdWords::Get("close_in", { std::to_string(static_cast<int>(std::ceil(left))) }) : "");
        }
        return;
    }
    const double left = m_config.rewardSeconds - showing.watched;
    // The flag lets the reward be queued once per showing, though this runs every frame.
    if (left <= 0.0 && !showing.rewarded) {
        showing.rewarded = true;
        // Copied, as the player may close the ad and clear m_showing before the event is raised.
        const std::string id = showing.id;
        Answer([this, id] { OnRewardedAdReceivedRewardEvent.Invoke(id, Reward { "reward", 1 }, { NETWORK_NAME }); });
    }
    if (screen) {
        // Unlike an interstitial, a rewarded ad can be closed from the start; closing it early
        // forgoes the reward.
        screen->SetCloseVisible(true);
        screen->SetCountdown(showing.rewarded
                ? LocalAdWords::Get("reward_earned")
                : LocalAdWords::Get("reward_in", { std::to_string(static_cast<int>(std::ceil(left))) }));
    }
}

void LocalAdNetwork::OnCloseClicked()
{
    if (!m_showing)
        return;
    // The copy outlives the reset and feeds the queued event. With m_showing empty, a second press
    // returns at the check above.
    const Showing showing = *m_showing;
    m_showing.reset();
    if (m_screen)
        m_screen->HideFullScreen();
    Answer([this, showing] {
        if (showing.kind == Kind::Interstitial)
            OnInterstitialHiddenEvent.Invoke(showing.id, { NETWORK_NAME });
        else
            OnRewardedAdHiddenEvent.Invoke(showing.id, { NETWORK_NAME });
    });
}

void LocalAdNetwork::OnAdClicked()
{
    if (!m_showing)
        return;
    // A click leaves the ad on screen, and its countdown goes on.
    const Showing showing = *m_showing;
    Answer([this, showing] {
        if (showing.kind == Kind::Interstitial)
            OnInterstitialClickedEvent.Invoke(showing.id, { NETWORK_NAME });
        else
            OnRewardedAdClickedEvent.Invoke(showing.id, { NETWORK_NAME });
    });
}

// ---- screen -----------------------------------------------------------------

LocalAdScreen* LocalAdNetwork::Screen()
{
    // Create gives nullptr without an engine; the pointer then stays null and the next call tries
    // again.
    if (!m_screen)
        m_screen = LocalAdScreen::Create(this);
    return m_screen;
}

void LocalAdNetwork::ScreenDestroyed(const LocalAdScreen* screen)
{
    if (m_screen != screen)
        return;
    // Cleared before the showing is ended, so OnCloseClicked doesn't call HideFullScreen on a
    // screen that is being destroyed.
    m_screen = nullptr;
    // An ad whose screen went away (the engine shut down) can no longer be
    // closed by the player; it ends without a reward.
    if (m_showing)
        OnCloseClicked();
}
