/*
 * Keeps leaderboards, achievements and snapshots in three maps and mirrors them in one JSON file.
 * Load empties the maps, remembers the path and fills them again, sending each stored score
 * through AddScore so the ranking rules hold for file data too. A check that fails on the way
 * throws, and SetAside then renames the file and empties the maps. Save writes all three maps at
 * once to the path Load found, so Load has to run before Save can write anything. Snapshot bytes
 * travel as Base64 text.
 */
#include "services/LocalGameServicesStore.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "services/DataFiles.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* kWho = "LocalGameServices: ";
constexpr int kVersion = 1;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts those into four 6-bit letters. Missing bytes count as 0
// and their letters become '='. The single byte 77 gives the values 19 and 16, so the text is
// "TQ==".
std::string EncodeBase64(const SavedGameBytes& bytes)
{
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out.push_back(kBase64[(triple >> 18) & 63]);
        out.push_back(kBase64[(triple >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kBase64[(triple >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64[triple & 63] : '=');
    }
    return out;
}

// Reverses EncodeBase64. Text of length zero decodes to no bytes and succeeds. On false, out may
// hold the groups decoded so far, so the caller must not use it.
bool DecodeBase64(const std::string& text, SavedGameBytes& out)
{
    if (text.size() % 4 != 0)
        return false;
    // Searches exactly 64 characters, which keeps the terminating zero of kBase64 from counting as
    // a letter.
    auto value = [](char ch) -> int {
        const char* at = std::char_traits<char>::find(kBase64, 64, ch);
        return at ? static_cast<int>(at - kBase64) : -1;
    };
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const char ch = text[i + k];
            // Padding only at the very end.
            v[k] = ch == '=' && i + 4 == text.size() && k >= 2 ? 0 : value(ch);
            if (v[k] < 0)
                return false;
        }
        // For "TQ==" the values are 19, 16, 0 and 0, and the top eight bits give back 77. The two
        // '=' then hold back the second and third byte.
        const std::uint32_t triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (text[i + 2] != '=')
            out.push_back(static_cast<std::uint8_t>((triple >> 8) & 0xFF));
        if (text[i + 3] != '=')
            out.push_back(static_cast<std::uint8_t>(triple & 0xFF));
    }
    return true;
}

// A record of another shape than expected stops the whole load, so the
// caller sets the file aside instead of half-reading it.
struct Damaged {
    std::string reason;
};

void Expect(bool ok, const std::string& reason)
{
    if (!ok)
        throw Damaged { reason };
}

// A section of the record: absent is empty, anything but an object is damage.
Json Section(const Json& json, const char* key)
{
    // An explicit null is present but not an object, so it counts as damage too.
    const auto it = json.find(key);
    if (it == json.end())
        return Json::object();
    Expect(it->is_object(), std::string(key) + " is not an object");
    return *it;
}

} // namespace

void LocalGameServicesStore::Load()
{
    leaderboards.clear();
    achievements.clear();
    snapshots.clear();
    // Set before the file is read, so that Save can create the file after a first run.
    m_path = DataFiles::PathOf(FILE_NAME);
    if (m_path.empty()) {
        Log::Info(std::string(kWho) + "no data folder; scores and achievements last for this run only");
        return;
    }
    const std::optional<std::string> text = DataFiles::ReadAll(m_path);
    if (!text)
        return; // a first run
    std::string error;
    const std::optional<Json> json = JsonUtil::Parse(*text, &error);
    try {
        Expect(json.has_value() && json->is_object(), "not a JSON object" + (error.empty() ? "" : ": " + error));
        // Held in locals: a range-for over a temporary's items() would dangle.
        const Json boards = Section(*json, "leaderboards");
        const Json progress = Section(*json, "achievements");
        const Json saved = Section(*json, "snapshots");
        for (const auto& [id, list] : boards.items()) {
            Expect(list.is_array(), "leaderboard " + id + " is not a list");
            for (const Json& entry : list) {
                Expect(entry.is_object() && entry.contains("score") && entry.at("score").is_number_integer(),
                    "a score of " + id + " is not a whole number");
                // AddScore ranks the entry and drops what falls below the top ten, so a file
                // edited out of order still loads sorted. A "time" of an unsuitable type throws
                // Json::exception, caught below.
                AddScore(id, entry.at("score").get<long long>(), entry.value("time", std::int64_t { 0 }));
            }
        }
        for (const auto& [id, entry] : progress.items()) {
            Expect(entry.is_object(), "achievement " + id + " is not an object");
            Progress p;
            // A negative count is raised to 0, so -5 loads as 0.
            p.steps = std::max(0LL, entry.value("steps", 0LL));
            p.unlocked = entry.value("unlocked", false);
            p.unlockedTime = entry.value("unlockedTime", std::int64_t { 0 });
            achievements[id] = p;
        }
        for (const auto& [name, entry] : saved.items()) {
            Expect(entry.is_object(), "snapshot " + name + " is not an object");
            Snapshot snapshot;
            snapshot.description = entry.value("description", std::string());
            snapshot.playedSeconds = entry.value("playedSeconds", 0.0);
            snapshot.modified = entry.value("modified", std::int64_t { 0 });
            Expect(DecodeBase64(entry.value("data", std::string()), snapshot.bytes), "snapshot " + name + " has damaged data");
            snapshots[name] = std::move(snapshot);
        }
    } catch (const Damaged& damaged) {
        SetAside(damaged.reason);
    } catch (const Json::exception& e) {
        SetAside(e.what());
    }
}

// Called from Load's handlers only, where m_path is known to be non-empty.
void LocalGameServicesStore::SetAside(const std::string& reason)
{
    // Entries read before the damage was met are already in the maps and must go as well.
    leaderboards.clear();
    achievements.clear();
    snapshots.clear();
    const std::string aside = m_path + ".bad";
    // On some platforms a rename fails when the target exists, so an earlier ".bad" file is
    // removed first.
    std::remove(aside.c_str());
    std::rename(m_path.c_str(), aside.c_str());
    Log::Error(std::string(kWho) + FILE_NAME + " is damaged (" + reason + "); it was kept as " + FILE_NAME
        + ".bad and the record starts empty");
}

bool LocalGameServicesStore::Save() const
{
    // With no data folder there is nothing to write, and that counts as success.
    if (m_path.empty())
        return true;
    // The ordered type keeps the sections in the order they are added here.
    OrderedJson json;
    json["version"] = kVersion;
    OrderedJson boards = OrderedJson::object();
    for (const auto& [id, scores] : leaderboards) {
        OrderedJson list = OrderedJson::array();
        for (const Score& s : scores)
            list.push_back({ { "score", s.score }, { "time", s.time } });
        boards[id] = std::move(list);
    }
    json["leaderboards"] = std::move(boards);
    OrderedJson progress = OrderedJson::object();
    for (const auto& [id, p] : achievements)
        progress[id] = { { "steps", p.steps }, { "unlocked", p.unlocked }, { "unlockedTime", p.unlockedTime } };
    json["achievements"] = std::move(progress);
    OrderedJson saved = OrderedJson::object();
    for (const auto& [name, s] : snapshots)
        saved[name] = { { "description", s.description }, { "playedSeconds", s.playedSeconds },
            { "modified", s.modified }, { "data", EncodeBase64(s.bytes) } };
    json["snapshots"] = std::move(saved);
    return DataFiles::WriteAtomically(m_path, json.dump(2));
}

bool LocalGameServicesStore::AddScore(const std::string& leaderboardId, long long score, std::int64_t time)
{
    // Creates the list on the first score of a leaderboard.
    std::vector<Score>& scores = leaderboards[leaderboardId];
    // Higher first; an equal score posted later ranks below the earlier one.
    auto at = std::find_if(scores.begin(), scores.end(), [score](const Score& s) { return s.score < score; });
    // The position is the rank counted from 0. With ten scores and a lowest of 40, another 40 gets
    // position 10 and is refused, while 41 goes in and pushes the last one out.
    if (static_cast<std::size_t>(at - scores.begin()) >= TOP_SCORES)
        return false;
    scores.insert(at, Score { score, time });
    if (scores.size() > TOP_SCORES)
        scores.resize(TOP_SCORES);
    return true;
}

// Answers 0 when the leaderboard has no scores. The lookup uses find, so asking never creates a
// list.
long long LocalGameServicesStore::BestScore(const std::string& leaderboardId) const
{
    auto it = leaderboards.find(leaderboardId);
    return it == leaderboards.end() || it->second.empty() ? 0 : it->second.front().score;
}
