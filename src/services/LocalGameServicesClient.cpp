/*
 * Answers the game-services calls from local data: m_console says what exists, m_store holds the
 * player's progress and snapshots, and m_schedule delays the answers. Initialize must come first,
 * then Authenticate; until both have succeeded, reports and snapshot calls are answered with a
 * failure and the screens stay shut. A snapshot has to be opened before it is read or written, and
 * opened again after a write. One screen at a time is tracked in m_screen, and its callbacks lead
 * back into the client.
 */
#include "services/LocalGameServicesClient.h"

#include "platform/base/Log.h"
#include "platform/base/Posix.h"
#include "platform/engine/Time.h"
#include "services/LocalGameServicesScreen.h"
#include "services/LocalGameServicesWords.h"
#include "ui/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

namespace {

const char* kWho = "LocalGameServices: ";

// Snapshot names become keys of the stored record; only plain names are
// taken so that no name can mean anything else.
bool IsPlainName(const std::string& name)
{
    // The empty name needs its own test because all_of is true for an empty range. The letters are
    // spelled out as ranges so the locale has no say: "save_1" passes, "save.1" does not.
    if (name.empty() || name.size() > 100)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string DateText(std::int64_t unix)
{
    if (unix <= 0)
        return {};
    const std::time_t t = static_cast<std::time_t>(unix);
    const std::optional<std::tm> converted = Posix::LocalTime(t);
    if (!converted)
        return {};
    const std::tm& local = *converted;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

} // namespace

LocalGameServicesClient::LocalGameServicesClient() = default;

LocalGameServicesClient::~LocalGameServicesClient()
{
    // The callbacks capture this client, so they are cleared before Close; otherwise the screen's
    // OnDestroy would call ScreenClosed on an object that is going away, or queue a chooser's
    // answer on its schedule.
    if (m_screen) {
        m_screen->onClose = nullptr;
        m_screen->onSelect = nullptr;
        m_screen->onDelete = nullptr;
        m_screen->Close();
    }
}

void LocalGameServicesClient::DebugLog(const std::string& text) const
{
    if (m_debugLog)
        Log::Info(kWho + text);
}

bool LocalGameServicesClient::Ready(const char* operation) const
{
    // Only a missing Initialize is logged here; callers test m_authenticated themselves, so a
    // signed-out call gets no log line from Ready.
    if (m_initialized)
        return true;
    Log::Error(std::string(kWho) + operation + " before Initialize");
    return false;
}

void LocalGameServicesClient::Reply(Answer answer, bool success)
{
    // A zero delay still means a later Pump, so the caller never hears back inside its own call.
    // An empty answer is dropped here, which lets the scheduled call invoke it unchecked.
    if (answer)
        m_schedule.After(0.0, [answer = std::move(answer), success] { answer(success); });
}

void LocalGameServicesClient::Save()
{
    // A failed write is only logged: m_store still holds the change, so the rest of this run goes
    // on with it.
    if (!m_store.Save())
        Log::Error(std::string(kWho) + "the progress could not be written; it is kept for this run");
}

void LocalGameServicesClient::Initialize(const GameServicesConfiguration&)
{
    m_console = LocalGameServicesConsole::Load();
    m_store.Load();
    m_initialized = true;
    DebugLog("ready with " + std::to_string(m_console.leaderboards.size()) + " leaderboard(s) and "
        + std::to_string(m_console.achievements.size()) + " achievements");
}

// ---- sign-in ----------------------------------------------------------------

void LocalGameServicesClient::Authenticate(Answer answer)
{
    if (!Ready("Authenticate")) {
        Reply(std::move(answer), false);
        return;
    }
    if (m_authenticated) {
        Reply(std::move(answer), true);
        return;
    }
    // The refusal setting is read when the delay ends, not when the call is made. Two calls
    // waiting together each get their own answer.
    m_schedule.After(m_console.signInDelaySeconds, [this, answer = std::move(answer)] {
        // A sign-in that succeeded in the meantime answers yes as well.
        const bool success = m_authenticated || !m_console.signInFails;
        m_authenticated = success;
        DebugLog(success ? "signed in as " + m_console.playerName.In("en") : std::string("the sign-in was refused"));
        if (answer)
            answer(success);
    });
}

void LocalGameServicesClient::SignOut()
{
    m_authenticated = false;
    // Metadata handed out earlier still says isOpen; emptying this set is what makes CommitUpdate
    // and ReadBinaryData refuse it after the next sign-in, until the snapshot is opened again.
    m_openSnapshots.clear();
    DebugLog("signed out");
    if (m_screen)
        m_screen->Close();
}

// ---- reports ----------------------------------------------------------------

void LocalGameServicesClient::ReportScore(const std::string& leaderboardId, long long score, Answer answer)
{
    if (!Ready("ReportScore") || !m_authenticated) {
        Reply(std::move(answer), false);
        return;
    }
    const LocalGameServicesConsole::Leaderboard* board = m_console.FindLeaderboard(leaderboardId);
    if (!board) {
        Log::Error(std::string(kWho) + "a score was reported to the unknown leaderboard \"" + leaderboardId + "\"");
        Reply(std::move(answer), false);
        return;
    }
    if (m_store.AddScore(board->id, score, Time::UnixNow()))
        Save();
    DebugLog("score " + std::to_string(score) + " reported to " + board->title.In("en"));
    Reply(std::move(answer), true);
}

void LocalGameServicesClient::IncrementAchievement(const std::string& achievementId, int steps, Answer answer)
{
    if (!Ready("IncrementAchievement") || !m_authenticated) {
        Reply(std::move(answer), false);
        return;
    }
    const LocalGameServicesConsole::Achievement* achievement = m_console.FindAchievement(achievementId);
    // An achievement with totalSteps 0 has nothing to count and must go through ReportProgress.
    // The chained message below tests in the same order as this condition, so a missing
    // achievement is never dereferenced.
    if (!achievement || !achievement->IsIncremental() || steps <= 0) {
        Log::Error(std::string(kWho) + "cannot add " + std::to_string(steps) + " step(s) to \"" + achievementId
            + "\": " + (!achievement ? "no such achievement" : !achievement->IsIncremental() ? "it is not incremental" : "steps must be positive"));
        Reply(std::move(answer), false);
        return;
    }
    LocalGameServicesStore::Progress& progress = m_store.achievements[achievement->id];
    // An unlocked achievement is final: later steps change nothing, keep the first unlock time and
    // still count as a success.
    if (!progress.unlocked) {
        // Steps stop at the total: with 50 needed and 48 stored, adding 5 gives 53, is cut to 50
        // and unlocks. The sum is made in long long, so a large step count cannot overflow an int.
        progress.steps = std::min<long long>(achievement->totalSteps, progress.steps + steps);
        if (progress.steps >= achievement->totalSteps) {
            progress.unlocked = true;
            progress.unlockedTime = Time::UnixNow();
            DebugLog("achievement unlocked: " + achievement->title.In("en"));
        }
        Save();
    }
    Reply(std::move(answer), true);
}

void LocalGameServicesClient::ReportProgress(const std::string& achievementId, double percent, Answer answer)
{
    if (!Ready("ReportProgress") || !m_authenticated) {
        Reply(std::move(answer), false);
        return;
    }
    const LocalGameServicesConsole::Achievement* achievement = m_console.FindAchievement(achievementId);
    // Infinity and NaN are refused before any arithmetic; clamp would let a NaN through, and
    // casting it to an integer is undefined.
    if (!achievement || !std::isfinite(percent)) {
        Log::Error(std::string(kWho) + "progress was reported for the unknown achievement \"" + achievementId + "\"");
        Reply(std::move(answer), false);
        return;
    }
    LocalGameServicesStore::Progress& progress = m_store.achievements[achievement->id];
    if (!progress.unlocked) {
        // Percent becomes a share of 0 to 1, and for an incremental achievement a whole number of
        // steps rounded down: 45 percent of 50 steps is 22.5, stored as 22. Taking the larger
        // value means a lower report never undoes steps already made.
        const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
        if (achievement->IsIncremental())
            progress.steps = std::max(progress.steps, static_cast<long long>(std::floor(share * achievement->totalSteps)));
        // The second test catches stored steps that already meet the total although this report is
        // below 100 percent, as when the configured total has become smaller since.
        if (share >= 1.0 || (achievement->IsIncremental() && progress.steps >= achievement->totalSteps)) {
            progress.steps = achievement->IsIncremental() ? achievement->totalSteps : 0;
            progress.unlocked = true;
            progress.unlockedTime = Time::UnixNow();
            DebugLog("achievement unlocked: " + achievement->title.In("en"));
        }
        Save();
    }
    Reply(std::move(answer), true);
}

// ---- screens ----------------------------------------------------------------

void LocalGameServicesClient::Present(LocalGameServicesScreen* screen)
{
    // The old screen is closed before m_screen moves on, so a chooser still waiting for a choice
    // answers "closed". A null screen is accepted: it just leaves m_screen empty.
    if (m_screen)
        m_screen->Close();
    m_screen = screen;
    if (screen)
        screen->onClose = [this, screen] { ScreenClosed(screen); };
}

void LocalGameServicesClient::ScreenClosed(const LocalGameServicesScreen* screen)
{
    // A close notice can come from a screen that has been replaced already; comparing the pointers
    // keeps it from clearing the newer one.
    if (m_screen == screen)
        m_screen = nullptr;
}

void LocalGameServicesClient::ShowLeaderboardUI()
{
    if (!Ready("ShowLeaderboardUI"))
        return;
    if (!m_authenticated) {
        Log::Error(std::string(kWho) + "the leaderboards need a signed-in player");
        return;
    }
    const std::string_view language = StandInWords::Code(StandInWords::Current());
    const std::string& player = m_console.playerName.In(language);
    LocalGameServicesScreen::Content content;
    content.title = LocalGameServicesWords::Get("leaderboards");
    const LocalGameServicesConsole::Leaderboard* board = m_console.leaderboards.empty() ? nullptr : &m_console.leaderboards.front();
    content.emptyText = LocalGameServicesWords::Get("leaderboard_empty");
    if (board) {
        const auto it = m_store.leaderboards.find(board->id);
        // The first entry is shown as the best and the rows take their rank from the stored order,
        // so the store has to keep scores best first; index 0 becomes "#1". An absent or empty
        // list adds no rows, and the screen shows emptyText instead.
        const bool any = it != m_store.leaderboards.end() && !it->second.empty();
        content.subtitle = any ? LocalGameServicesWords::Get("leaderboard_subtitle_best",
                                     { board->title.In(language), player, NumberFormat::Grouped(it->second.front().score) })
                               : LocalGameServicesWords::Get("leaderboard_subtitle", { board->title.In(language), player });
        if (any) {
            for (std::size_t i = 0; i < it->second.size(); ++i) {
                const auto& entry = it->second[i];
                content.rows.push_back({ "", "#" + std::to_string(i + 1) + "  " + player, DateText(entry.time),
                    NumberFormat::Grouped(entry.score), false });
            }
        }
    } else {
        content.subtitle = LocalGameServicesWords::Get("leaderboard_none");
    }
    Present(LocalGameServicesScreen::Create(content));
}

void LocalGameServicesClient::ShowAchievementsUI()
{
    if (!Ready("ShowAchievementsUI"))
        return;
    if (!m_authenticated) {
        Log::Error(std::string(kWho) + "the achievements need a signed-in player");
        return;
    }
    const std::string_view language = StandInWords::Code(StandInWords::Current());
    LocalGameServicesScreen::Content content;
    content.title = LocalGameServicesWords::Get("achievements");
    content.emptyText = LocalGameServicesWords::Get("achievements_none");
    int unlocked = 0;
    for (const auto& achievement : m_console.achievements) {
        // find is used rather than [] because a look at the list must not create records; an
        // achievement never reported counts as empty progress.
        const auto it = m_store.achievements.find(achievement.id);
        const LocalGameServicesStore::Progress progress = it == m_store.achievements.end() ? LocalGameServicesStore::Progress {} : it->second;
        unlocked += progress.unlocked ? 1 : 0;
        std::string value = progress.unlocked ? LocalGameServicesWords::Get("unlocked")
            : achievement.IsIncremental()
            ? NumberFormat::Grouped(progress.steps) + " / " + NumberFormat::Grouped(achievement.totalSteps)
            : LocalGameServicesWords::Get("locked");
        content.rows.push_back({ progress.unlocked ? "Sprites/Icons/check" : "Sprites/Icons/lock",
            achievement.title.In(language), achievement.description.In(language), value, !progress.unlocked });
    }
    content.subtitle = LocalGameServicesWords::Get("achievements_count",
        { NumberFormat::Grouped(unlocked), NumberFormat::Grouped(static_cast<long long>(m_console.achievements.size())) });
    Present(LocalGameServicesScreen::Create(content));
}

// ---- snapshots --------------------------------------------------------------

SavedGameMetadata LocalGameServicesClient::MetadataOf(const std::string& name, bool isOpen) const
{
    SavedGameMetadata metadata;
    metadata.filename = name;
    metadata.isOpen = isOpen;
    if (auto it = m_store.snapshots.find(name); it != m_store.snapshots.end()) {
        metadata.description = it->second.description;
        metadata.totalTimePlayedSeconds = it->second.playedSeconds;
        metadata.lastModifiedUnix = it->second.modified;
    }
    return metadata;
}

void LocalGameServicesClient::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
    ConflictResolutionStrategy, SnapshotAnswer answer)
{
    auto reply = [this, answer = std::move(answer)](SavedGameRequestStatus status, SavedGameMetadata metadata) {
        if (answer)
            m_schedule.After(0.0, [answer, status, metadata] { answer(status, metadata); });
    };
    if (!Ready("OpenWithAutomaticConflictResolution") || !m_authenticated) {
        reply(SavedGameRequestStatus::AuthenticationError, {});
        return;
    }
    if (!IsPlainName(filename)) {
        Log::Error(std::string(kWho) + "a snapshot name may hold only letters, digits, '_' and '-'");
        reply(SavedGameRequestStatus::BadInputError, {});
        return;
    }
    // One device has nothing to conflict with: the stored snapshot, or a
    // new empty one, is the answer.
    if (!m_store.snapshots.contains(filename)) {
        m_store.snapshots[filename].modified = Time::UnixNow();
        Save();
    }
    m_openSnapshots.insert(filename);
    reply(SavedGameRequestStatus::Success, MetadataOf(filename, true));
}

void LocalGameServicesClient::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
    SavedGameBytes bytes, SnapshotAnswer answer)
{
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    if (!Ready("CommitUpdate") || !m_authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!metadata.isOpen || !m_openSnapshots.contains(metadata.filename)) {
        Log::Error(std::string(kWho) + "a snapshot must be open to be written");
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // Description and played time change only where the update's flags say so; the bytes and
        // the modified time are replaced on each commit.
        LocalGameServicesStore::Snapshot& snapshot = m_store.snapshots[metadata.filename];
        if (update.isDescriptionUpdated)
            snapshot.description = update.updatedDescription;
        if (update.isPlayedTimeUpdated)
            snapshot.playedSeconds = update.updatedPlayedTimeSeconds;
        snapshot.bytes = std::move(bytes);
        snapshot.modified = Time::UnixNow();
        // Committing closes the snapshot: a second write with the same metadata is refused until
        // it is opened again.
        m_openSnapshots.erase(metadata.filename);
        Save();
        DebugLog("snapshot written (" + std::to_string(snapshot.bytes.size()) + " bytes)");
    }
    const SavedGameMetadata result = status == SavedGameRequestStatus::Success ? MetadataOf(metadata.filename, false) : metadata;
    if (answer)
        m_schedule.After(0.0, [answer = std::move(answer), status, result] { answer(status, result); });
}

void LocalGameServicesClient::ReadBinaryData(const SavedGameMetadata& metadata, BytesAnswer answer)
{
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameBytes bytes;
    if (!Ready("ReadBinaryData") || !m_authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!metadata.isOpen || !m_openSnapshots.contains(metadata.filename)) {
        Log::Error(std::string(kWho) + "a snapshot must be open to be read");
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // The bytes are copied, so a later commit cannot change what the waiting answer delivers.
        // Reading leaves the snapshot open, so a commit may follow.
        bytes = m_store.snapshots[metadata.filename].bytes;
    }
    if (answer)
        m_schedule.After(0.0, [answer = std::move(answer), status, bytes = std::move(bytes)] { answer(status, bytes); });
}

void LocalGameServicesClient::ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool,
    bool showDelete, SelectAnswer answer)
{
    // The answer is shared because a deletion redraws the chooser, and the new screen has to carry
    // on with the same pending answer.
    auto shared = std::make_shared<SelectAnswer>(std::move(answer));
    if (!Ready("ShowSelectSavedGameUI") || !m_authenticated) {
        m_schedule.After(0.0, [shared] {
            if (*shared)
                (*shared)(SelectUIStatus::AuthenticationError, {});
        });
        return;
    }
    ShowSnapshotChooser(title, maxDisplayed, showDelete, std::move(shared));
}

void LocalGameServicesClient::ShowSnapshotChooser(const std::string& title, unsigned maxDisplayed, bool showDelete,
    std::shared_ptr<SelectAnswer> answer)
{
    // Most recent first, as far as the caller wants to list.
    std::vector<std::string> names;
    for (const auto& [name, snapshot] : m_store.snapshots)
        names.push_back(name);
    std::sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
        return m_store.snapshots.at(a).modified > m_store.snapshots.at(b).modified;
    });
    // Sorting before cutting keeps the newest: with five snapshots and a limit of 3, the two
    // oldest are left out. A limit of 0 lists none and shows emptyText.
    if (names.size() > maxDisplayed)
        names.resize(maxDisplayed);

    LocalGameServicesScreen::Content content;
    content.title = title;
    content.subtitle = m_console.playerName.In(StandInWords::Code(StandInWords::Current()));
    content.emptyText = LocalGameServicesWords::Get("saved_none");
    content.selectableRows = true;
    content.deletableRows = showDelete;
    for (const std::string& name : names) {
        const auto& snapshot = m_store.snapshots.at(name);
        content.rows.push_back({ "", name, DateText(snapshot.modified),
            snapshot.description.empty() ? std::string() : snapshot.description, false });
    }
    LocalGameServicesScreen* screen = LocalGameServicesScreen::Create(content);
    Present(screen);
    if (!screen) {
        m_schedule.After(0.0, [answer] {
            if (*answer)
                (*answer)(SelectUIStatus::InternalError, {});
        });
        return;
    }
    // The chooser answers exactly once: with the chosen snapshot, or with
    // "closed" when it goes away without a choice.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared by the copies of finish and by onDelete, and exchange sets it while
    // testing it, so whichever comes first wins.
    auto finish = [this, answer, answered](SelectUIStatus status, SavedGameMetadata metadata) {
        if (std::exchange(*answered, true))
            return;
        m_schedule.After(0.0, [answer, status, metadata] {
            if (*answer)
                (*answer)(status, metadata);
        });
    };
    // This replaces the handler Present installed, so it must call ScreenClosed itself; without
    // that m_screen would keep pointing to a closed screen.
    screen->onClose = [this, screen, finish] {
        ScreenClosed(screen);
        finish(SelectUIStatus::UserClosedUI, {});
    };
    // finish comes before Close: closing triggers onClose, whose "closed" would otherwise be the
    // answer. The metadata is marked not open, so the caller must open the snapshot before reading
    // it.
    screen->onSelect = [this, screen, names, finish](std::size_t row) {
        finish(SelectUIStatus::SavedGameSelected, MetadataOf(names[row], false));
        screen->Close();
    };
    screen->onDelete = [this, title, maxDisplayed, showDelete, names, answer, answered](std::size_t row) {
        // Rows were added in the order of names, and this copy of the list stays as drawn, so the
        // index still fits. The name leaves m_openSnapshots too, or a commit with old metadata
        // would bring the snapshot back.
        m_store.snapshots.erase(names[row]);
        m_openSnapshots.erase(names[row]);
        Save();
        // The list is drawn again without it; the same answer stays pending.
        if (*answered)
            return;
        *answered = true; // the old screen's close must not answer
        // The redraw starts with a fresh flag and may list an older snapshot that the limit had
        // cut off before. Present closes the old screen on the way.
        ShowSnapshotChooser(title, maxDisplayed, showDelete, answer);
    };
}
