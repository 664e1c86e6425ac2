/*
 * Builds a scene that drives the ads and game services by hand and shows their state as text. The
 * builder lays out two text fields, four buttons and the sound, and hands them to a director
 * component. On start the director brings up the services in order, subscribes to banner, sign-in
 * and click events, and signs in. From then on the events append short notes to one text, while
 * the other is rebuilt from the current state on every update. Both texts and the buttons must be
 * set before the director starts.
 */
#include "layouts/AdsDemo.h"

#include "ads/AdManager.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationManager.h"
#include "ads/MediationReward.h"
#include "feedback/SoundManager.h"
#include "layouts/SoundSetup.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/widgets/Button.h"
#include "services/AnalyticsManager.h"
#include "services/GameServiceManager.h"
#include "services/IAppAnalyticsClient.h"
#include "services/ServiceClients.h"
#include "ui/UiKit.h"

#include <string>
#include <vector>

using namespace UiKit;

namespace {

constexpr const char* kBoard = "leaderboard_best_score";

// The state's number is the index into the table, so the names have to stay in the enum's order
// and cover each of its values; nothing checks the range.
const char* Name(AdManager::INTERSTITIAL_STATE state)
{
    constexpr const char* names[] { "NONE", "INIT", "PLAY", "LOADING", "LOADED", "LOAD_FAILED" };
    return names[static_cast<int>(state)];
}
// Goes through the interstitial's names by number, which holds only while both enums give the same
// number to the same state.
const char* Name(AdManager::REWARD_STATE state) { return Name(static_cast<AdManager::INTERSTITIAL_STATE>(state)); }
const char* Name(AdManager::BANNER_STATE state)
{
    constexpr const char* names[] { "NONE", "INIT", "CREATING", "CREATED", "CREATE_FAILED" };
    return names[static_cast<int>(state)];
}

// Starts the services, wires the buttons and keeps the status lines fresh.
class AdsDemoDirector : public Component {
public:
    Text* status = nullptr;
    Text* events = nullptr;
    SoundManager* sound = nullptr;
    std::vector<Button*> buttons;

    void Start() override
    {
        AnalyticsManager::Instance().Init();
        GameServiceManager::Instance().Init();
        m_ads = AdManager::Instance();
        m_ads->Init();
        ServiceClients::Instance().AppAnalytics().LogEvent(IAppAnalyticsClient::EVENT_APP_OPEN);

        // The banner goes up as soon as it is there: a subscriber of the
        // unit's state, which the game's own screens do not need.
        m_banner = m_ads->AddChangeBannerStateEvent(
            [this](AdManager::BANNER_STATE state) {
                if (state == AdManager::BANNER_STATE::CREATED)
                    m_ads->AddCallbackEvent([this] { m_ads->ShowBanner(AdManager::BANNER_TYPE::NORMAL); });
            },
            AdManager::BANNER_TYPE::NORMAL);

        // A signed-in player with a few results, so the screens have something to list.
        m_login = GameServiceManager::Instance().eventLogin.Subscribe([this](bool success) {
            Note(success ? "signed in" : "sign-in refused");
            // The flag lets the sample results in once, however often sign-in succeeds. A refused
            // sign-in returns before setting it, so a later success still fills the screens.
            if (!success || m_reported)
                return;
            m_reported = true;
            GameServiceManager& services = GameServiceManager::Instance();
            for (long long score : { 1234567LL, 56780LL, 312400LL })
                services.AddLeaderboardPoint(kBoard, score);
            // Three rounds of one step each, so every one of these achievements receives 3 steps
            // in total.
            for (int game = 0; game < 3; ++game) {
                services.AddAchievement("achievement_play_1", 1);
                services.AddAchievement("achievement_play_10", 1);
                services.AddAchievement("achievement_play_100", 1);
            }
            services.UnLockAchievement("achievement_score_50k");
            services.UnLockAchievement("achievement_score_300k");
            services.UnLockAchievement("achievement_score_1m");
        });
        // Called after the subscription above, so the result is caught even if it arrives during
        // this call.
        GameServiceManager::Instance().Login();

        // Buttons are taken by position, so these four handlers must follow the order of the
        // labels in BuildAdsDemo: 0 interstitial, 1 rewarded ad, 2 leaderboard, 3 achievements.
        m_clicks.push_back(buttons[0]->onClick.Subscribe([this] {
            Note("interstitial asked for");
            m_ads->ShowInterstitial(AdManager::INTERSTITIAL_TYPE::NORMAL, [this] { Note("interstitial opened"); },
                [this] { Note("interstitial closed"); });
        }));
        m_clicks.push_back(buttons[1]->onClick.Subscribe([this] {
            // As the relay popup and the shop do: only a loaded ad is offered.
            if (m_ads->GetRewardState(AdManager::REWARD_TYPE::NORMAL) != AdManager::REWARD_STATE::LOADED) {
                Note("no rewarded ad ready");
                return;
            }
            m_ads->ShowReward(AdManager::REWARD_TYPE::NORMAL, [this] { Note("rewarded ad opened"); },
                [this] { Note("rewarded ad closed"); },
                [this] {
                    // Counted only in this third callback, not when the ad closes, so an ad that
                    // closes without paying leaves the total alone.
                    ++m_rewards;
                    Note("reward earned");
                });
        }));
        m_clicks.push_back(buttons[2]->onClick.Subscribe([] { GameServiceManager::Instance().ShowLeaderBoard(); }));
        m_clicks.push_back(buttons[3]->onClick.Subscribe([] { GameServiceManager::Instance().ShowAchievement(); }));
    }

    void Update() override
    {
        // The manager is null until Start has run, and its mediation object is checked as well
        // because it is dereferenced just below.
        if (!m_ads || !m_ads->m_mediationManager)
            return;
        // The units' own states, read without the state queries' side
        // effect: a query re-creates a failed banner and reloads a failed
        // unit, and asking every frame would change what is shown here.
        MediationManager& mediation = *m_ads->m_mediationManager;
        const MediationBanner* banner = mediation.GetMediationBanner(AdManager::BANNER_TYPE::NORMAL);
        const MediationInterstitial* interstitial = mediation.GetMediationInterstitial(AdManager::INTERSTITIAL_TYPE::NORMAL);
        const MediationReward* reward = mediation.GetMediationReward(AdManager::REWARD_TYPE::NORMAL);
        // A missing sound manager or music source counts as not muted, so the status line then
        // reads "playing".
        const bool muted = sound && sound->source_bgm && sound->source_bgm->IsMuted();
        // Lower-case "none" means that the unit itself is missing, while upper-case "NONE" is the
        // name of a state that an existing unit is in.
        status->text = std::string("Banner: ") + (banner ? Name(banner->m_state) : "none")
            + "\nInterstitial: " + (interstitial ? Name(interstitial->m_state) : "none")
            + "\nRewarded: " + (reward ? Name(reward->m_state) : "none")
            + "\nRewards earned: " + std::to_string(m_rewards)
            + "\nMusic: " + (muted ? "silent" : "playing")
            + "\nSigned in: " + (GameServiceManager::Instance().IsLogin() ? "yes" : "no");
    }

private:
    void Note(const std::string& line)
    {
        m_lines.push_back(line);
        // Keeps the three newest lines: with "a", "b" and "c" held, adding "d" drops "a" and shows
        // "b", "c", "d".
        if (m_lines.size() > 3)
            m_lines.erase(m_lines.begin());
        std::string text;
        // The line break goes before each line except the first, so the text neither starts nor
        // ends with an empty line.
        for (const std::string& l : m_lines)
            text += (text.empty() ? "" : "\n") + l;
        events->text = text;
    }

    AdManager* m_ads = nullptr;
    Subscription m_banner;
    Subscription m_login;
    std::vector<Subscription> m_clicks;
    std::vector<std::string> m_lines;
    int m_rewards = 0;
    bool m_reported = false;
};

void BuildAdsDemo(Node* root)
{
    Node* canvas = AddNode(root, "Canvas", {}, kCanvas);
    ScreenAnchor::Fill(AddImage(canvas, "Background", "Sprites/UI/background", {}, kCanvas)->GetNode());
    AddText(canvas, "Title", "Ads and game services", { 0.0f, 540.0f }, { 640.0f, 70.0f }, Style(46.0f, Color::White(), true));

    AddPanel(canvas, "StatusPanel", { 0.0f, 330.0f }, { 600.0f, 330.0f });
    TextStyle wrapped = Style(28.0f);
    wrapped.wrap = true;
    Text* status = AddText(canvas, "Status", "", { 0.0f, 330.0f }, { 520.0f, 280.0f }, wrapped);

    // The director is added before its buttons, events text and sound exist. This relies on Start
    // running only after the builder returns, since Start indexes four buttons straight away.
    AdsDemoDirector* director = canvas->AddComponent<AdsDemoDirector>();
    director->status = status;
    const char* labels[] { "Interstitial", "Rewarded ad", "Leaderboard", "Achievements" };
    const char* sprites[] { "Sprites/UI/Buttons/wide_blue", "Sprites/UI/Buttons/wide_green",
        "Sprites/UI/Buttons/wide_orange", "Sprites/UI/Buttons/wide_purple" };
    for (int i = 0; i < 4; ++i) {
        // The node's name ends in the label's first letter, as in "ButtonI" for "Interstitial", so
        // labels need different initials to keep the names distinct. The buttons sit 140 apart, at
        // heights 90, -50, -190 and -330.
        Button* button = AddButton(canvas, std::string("Button") + labels[i][0], sprites[i],
            { 0.0f, 90.0f - 140.0f * static_cast<float>(i) }, { 400.0f, 120.0f });
        AddButtonCaption(button, "", 34.0f)->SetText(labels[i]);
        director->buttons.push_back(button);
    }
    TextStyle events = Style(26.0f, Color::Hex(0xffe9a8));
    events.wrap = true;
    director->events = AddText(canvas, "Events", "", { 0.0f, -470.0f }, { 600.0f, 130.0f }, events);

    director->sound = BuildSoundManager(root);
    director->sound->Init();
}

} // namespace

void RegisterAdsDemo(Engine& engine) { engine.RegisterScene("AdsDemo", BuildAdsDemo); }
