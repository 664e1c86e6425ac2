#pragma once

#include "ads/IMediationSdk.h"
#include "ads/LocalAdConfig.h"
#include "services/LocalSchedule.h"

#include <map>
#include <optional>
#include <string>

class LocalAdScreen;

// The ad network of the desktop build, behind the mediation SDK's
// interface. Loads answer after a short delay, filled or not as configured;
// a shown ad is a full-screen test advertisement over the game with a
// countdown and a close button, and a rewarded one pays only once its
// countdown has run out. Every event is raised from Pump, on a frame after
// the request.
class LocalAdNetwork : public IMediationSdk {
public:
    static constexpr const char* NETWORK_NAME = "local";
    static constexpr int ERROR_NO_FILL = 204;
    static constexpr int ERROR_DISPLAY_FAILED = -23;
    static constexpr int ERROR_AD_NOT_READY = -24;

    enum class Kind { Banner, Interstitial, Rewarded };

    LocalAdNetwork();
    ~LocalAdNetwork() override;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void SetVerboseLogging(bool enabled) override { m_verbose = enabled; }
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>&) override {}
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, Kind::Interstitial); }
    void ShowInterstitial(const std::string& adUnitId) override { Show(adUnitId, Kind::Interstitial); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, Kind::Rewarded); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(adUnitId, Kind::Rewarded); }
    AdInfo GetAdInfo(const std::string& adUnitId) const override;
    void Pump() override;

    // Changes how later loads and shows are answered (tests, a debug menu).
    void SetFill(LocalAdConfig::Fill fill) { m_config.fill = fill; }
    const LocalAdConfig& Config() const { return m_config; }

    // What the full-screen ad shows, for the screen and for tests.
    bool IsShowingFullScreen() const { return m_showing.has_value(); }
    bool IsBannerOnScreen() const;
    // The player's presses on the test advertisement and the banner.
    void OnCloseClicked();
    void OnAdClicked();
    void OnBannerClicked();
    void ScreenDestroyed(const LocalAdScreen* screen);

private:
    struct Unit {
        Kind kind = Kind::Interstitial;
        bool loading = false;
        bool loaded = false;
        bool bannerShown = false; // banners: asked to be on screen
    };
    struct Showing {
        std::string id;
        Kind kind = Kind::Interstitial;
        double watched = 0.0;
        bool rewarded = false;
    };

    void Load(const std::string& id, Kind kind);
    void Show(const std::string& id, Kind kind);
    void Answer(std::function<void()> event) { m_schedule.After(0.0, std::move(event)); }
    void FailToDisplay(const std::string& id, Kind kind, int code, const char* message);
    void AdvanceShowing(double seconds);
    LocalAdScreen* Screen();
    void RefreshBanner();

    LocalAdConfig m_config;
    bool m_verbose = false;
    std::map<std::string, Unit> m_units;
    std::optional<Showing> m_showing;
    LocalSchedule m_schedule;
    LocalAdScreen* m_screen = nullptr;
};
