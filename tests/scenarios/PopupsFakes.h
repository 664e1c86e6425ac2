/*
 * Replaces the ad SDK and the game-services client in scenario tests, so no network is involved
 * and the test decides each outcome. Ad events and sign-in answers are queued as closures and
 * delivered by Pump, so a caller never gets its answer inside the call that asked for it. Reports,
 * screens shown and signing out take effect at once. Tests set the public switches before the pump
 * that should obey them and read the public counters afterwards.
 */
#pragma once

#include "ads/IMediationSdk.h"
#include "services/IGameServicesClient.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// An ad-mediation SDK under the test's control: every unit loads on the next
// pump (or fails, when fill is off), and a rewarded ad on screen stays there
// until the test finishes it, watched to the end or closed early.
class FakeMediationSdk : public IMediationSdk {
public:
    // Read when a queued load is delivered, not when it is requested, so a change made between the
    // two still counts. Banners ignore it and load either way.
    bool fill = true;
    int interstitialsShown = 0;
    int rewardedShown = 0;

    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override
    {
        Later([this] {
            SdkConfiguration configuration;
            configuration.isSuccessfullyInitialized = true;
            OnSdkInitializedEvent.Invoke(configuration);
        });
    }
    void SetVerboseLogging(bool) override {}
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>&) override {}
    void CreateBanner(const std::string& id, BannerPosition) override
    {
        Later([this, id] { OnBannerAdLoadedEvent.Invoke(id, Info()); });
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void LoadInterstitial(const std::string& id) override
    {
        Later([this, id] {
            if (fill)
                OnInterstitialLoadedEvent.Invoke(id, Info());
            else
                OnInterstitialLoadFailedEvent.Invoke(id, ErrorInfo { 204, "no fill" });
        });
    }
    void ShowInterstitial(const std::string& id) override
    {
        // Counted in the call itself, so a test can check it before any pump has delivered the
        // displayed event.
        ++interstitialsShown;
        // A test interstitial is closed at once: the screens never wait on it.
        Later([this, id] {
            OnInterstitialDisplayedEvent.Invoke(id, Info());
            OnInterstitialHiddenEvent.Invoke(id, Info());
        });
    }
    void LoadRewardedAd(const std::string& id) override
    {
        Later([this, id] {
            if (fill)
                OnRewardedAdLoadedEvent.Invoke(id, Info());
            else
                OnRewardedAdLoadFailedEvent.Invoke(id, ErrorInfo { 204, "no fill" });
        });
    }
    void ShowRewardedAd(const std::string& id) override
    {
        ++rewardedShown;
        // Set before the displayed event is delivered, so IsShowingReward is true as soon as the
        // button's handler has run. The ad then stays up until FinishReward, however often Pump
        // runs.
        m_showingReward = id;
        Later([this, id] { OnRewardedAdDisplayedEvent.Invoke(id, Info()); });
    }
    AdInfo GetAdInfo(const std::string&) const override { return Info(); }
    void Pump() override
    {
        // The queue is swapped out before any event runs, because a handler may ask for another ad
        // and so append to m_queue. Walking the live deque would then use invalid iterators. A
        // load asked for by a hidden event is therefore answered on the following pump, not in
        // this one.
        std::deque<std::function<void()>> due;
        due.swap(m_queue);
        for (auto& event : due)
            event();
    }

    bool IsShowingReward() const { return !m_showingReward.empty(); }
    // The rewarded ad on screen ends; the reward is earned only when it was
    // watched to the end. Its events arrive on the next pump.
    void FinishReward(bool watchedToEnd)
    {
        // Taking the id also empties the member, so the ad is off the screen before its events go
        // out. Call this only while an ad is showing; otherwise the events carry an empty id.
        const std::string id = std::exchange(m_showingReward, {});
        Later([this, id, watchedToEnd] {
            // The reward is delivered before the hidden event of the same ad, within one pump. An
            // ad closed early sends the hidden event alone.
            if (watchedToEnd)
                OnRewardedAdReceivedRewardEvent.Invoke(id, Reward { "gold", 1 }, Info());
            OnRewardedAdHiddenEvent.Invoke(id, Info());
        });
    }

private:
    static AdInfo Info() { return AdInfo { "test network" }; }
    void Later(std::function<void()> event) { m_queue.push_back(std::move(event)); }

    std::deque<std::function<void()>> m_queue;
    std::string m_showingReward;
};

// A game-services client that records every report. Sign-in answers on the
// next pump with `signInSucceeds`.
class FakeGameServicesClient : public IGameServicesClient {
public:
    // The meaning of value follows the kind: the score itself, the number of steps, or a
    // percentage cut to a whole number, so 99.9 is kept as 99.
    struct Report {
        enum class Kind { Score, Increment, Unlock } kind;
        std::string id;
        long long value;
    };

    bool signedIn = false;
    bool signInSucceeds = true;
    std::vector<Report> reports;
    int leaderboardScreens = 0;
    int achievementScreens = 0;

    void SetDebugLog(bool) override {}
    void Initialize(const GameServicesConfiguration&) override {}
    void Activate() override {}
    void Authenticate(Answer answer) override
    {
        m_answers.push_back([this, answer] {
            // The state changes before the answer is called, so a callback that asks
            // IsAuthenticated already sees the result. signInSucceeds is read here, at the pump,
            // not when Authenticate was called.
            signedIn = signInSucceeds;
            answer(signInSucceeds);
        });
    }
    bool IsAuthenticated() const override { return signedIn; }
    void SignOut() override { signedIn = false; }
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
    void ShowAchievementsUI() override { ++achievementScreens; }
    void ReportScore(const std::string& id, long long score, Answer) override
    {
        // Recorded whether or not anyone is signed in, and the answer is never called. An empty
        // list in a test therefore means that the game held its reports back.
        reports.push_back({ Report::Kind::Score, id, score });
    }
    void IncrementAchievement(const std::string& id, int steps, Answer) override
    {
        reports.push_back({ Report::Kind::Increment, id, steps });
    }
    void ReportProgress(const std::string& id, double percent, Answer) override
    {
        reports.push_back({ Report::Kind::Unlock, id, static_cast<long long>(percent) });
    }
    void OpenWithAutomaticConflictResolution(const std::string&, DataSource, ConflictResolutionStrategy,
        SnapshotAnswer) override
    {
    }
    void CommitUpdate(const SavedGameMetadata&, const SavedGameMetadataUpdate&, SavedGameBytes, SnapshotAnswer) override {}
    void ReadBinaryData(const SavedGameMetadata&, BytesAnswer) override {}
    void ShowSelectSavedGameUI(const std::string&, unsigned, bool, bool, SelectAnswer) override {}
    void Pump() override
    {
        std::vector<std::function<void()>> due;
        // Swapped out for the same reason as the ad queue: an answer that signs in again would
        // grow the vector while it is being walked.
        due.swap(m_answers);
        for (auto& answer : due)
            answer();
    }

private:
    std::vector<std::function<void()>> m_answers;
};
