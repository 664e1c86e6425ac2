/*
 * Stands in for a game-services client by writing requests as text lines into one list, in the
 * order they come. Sign-in and snapshot-open callbacks are parked, so a test decides when they run
 * and with what result, while the callbacks of the other requests are dropped and never called.
 * The signed-in state is a plain flag that tests may set directly and that AnswerSignIn and
 * SignOut also change.
 */
#pragma once

#include "services/IGameServicesClient.h"

#include <algorithm>
#include <string>
#include <vector>

// A game-services client that remembers what it was asked and whose
// answers the test gives by hand.
class FakeGameServicesClient : public IGameServicesClient {
public:
    // Tests may add lines of their own here, which puts events and client calls into one order.
    std::vector<std::string> calls;
    std::vector<Answer> pendingSignIns;
    // Calling an entry does not remove it, so a second open is found at index 1.
    std::vector<SnapshotAnswer> pendingOpens;
    bool authenticated = false;
    SavedGameMetadataUpdate lastUpdate;
    // Starts non-empty so that a commit of an empty payload can be told from no commit.
    SavedGameBytes lastBytes { 1, 2, 3 };

    void SetDebugLog(bool enabled) override { calls.push_back(std::string("SetDebugLog ") + (enabled ? "on" : "off")); }
    void Initialize(const GameServicesConfiguration&) override { calls.push_back("Initialize"); }
    void Activate() override { calls.push_back("Activate"); }
    void Authenticate(Answer answer) override
    {
        calls.push_back("Authenticate");
        pendingSignIns.push_back(std::move(answer));
    }
    bool IsAuthenticated() const override { return authenticated; }
    void SignOut() override
    {
        calls.push_back("SignOut");
        authenticated = false;
    }
    void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboardUI"); }
    void ShowAchievementsUI() override { calls.push_back("ShowAchievementsUI"); }
    void ReportScore(const std::string& id, long long score, Answer) override
    {
        calls.push_back("ReportScore " + id + " " + std::to_string(score));
    }
    void IncrementAchievement(const std::string& id, int steps, Answer) override
    {
        calls.push_back("IncrementAchievement " + id + " " + std::to_string(steps));
    }
    void ReportProgress(const std::string& id, double percent, Answer) override
    {
        // The cast drops the fraction, so 99.9 would be recorded as 99.
        calls.push_back("ReportProgress " + id + " " + std::to_string(static_cast<int>(percent)));
    }
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictResolutionStrategy strategy,
        SnapshotAnswer answer) override
    {
        calls.push_back("Open " + name + (source == DataSource::ReadCacheOrNetwork ? " cache-or-network" : " network")
            + (strategy == ConflictResolutionStrategy::UseLongestPlaytime ? " longest-playtime" : " other"));
        pendingOpens.push_back(std::move(answer));
    }
    void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, SavedGameBytes bytes,
        SnapshotAnswer) override
    {
        calls.push_back("Commit " + metadata.filename);
        lastUpdate = update;
        lastBytes = std::move(bytes);
    }
    void ReadBinaryData(const SavedGameMetadata& metadata, BytesAnswer) override { calls.push_back("Read " + metadata.filename); }
    void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool showCreate, bool showDelete,
        SelectAnswer) override
    {
        calls.push_back("Select " + title + " " + std::to_string(maxDisplayed) + (showCreate ? " create" : "")
            + (showDelete ? " delete" : ""));
    }
    void Pump() override {}

    // Answers the oldest sign-in still waiting.
    void AnswerSignIn(bool success)
    {
        // Needs at least one waiting sign-in. The callback leaves the list before it runs, so it
        // may start another sign-in.
        Answer answer = std::move(pendingSignIns.front());
        pendingSignIns.erase(pendingSignIns.begin());
        // Set before the callback, which may ask IsAuthenticated. A failed answer does not sign
        // out a player who is already in.
        authenticated = authenticated || success;
        answer(success);
    }
    // Compares whole lines, arguments included.
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};
