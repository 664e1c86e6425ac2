/*
 * Builds the local console from the settings: names, ids, step counts and the sign-in behaviour.
 * Load reads values over their defaults, so a bad list entry costs only itself, and the command
 * line's choice goes in last. The finders and Words::In then return pointers and references into
 * the loaded data, which hold only while that data is unchanged.
 */
#include "services/LocalGameServicesConsole.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "services/LocalServiceOverrides.h"

#include <set>

const LocalGameServicesConsole::Leaderboard* LocalGameServicesConsole::FindLeaderboard(std::string_view id) const
{
    for (const Leaderboard& board : leaderboards)
        if (board.id == id)
            return &board;
    return nullptr;
}

const LocalGameServicesConsole::Achievement* LocalGameServicesConsole::FindAchievement(std::string_view id) const
{
    for (const Achievement& achievement : achievements)
        if (achievement.id == id)
            return &achievement;
    return nullptr;
}

const std::string& LocalGameServicesConsole::Words::In(std::string_view code) const
{
    // A reference is returned, so the empty text must outlive the call. The last resort is the
    // first code in key order: with only "de" and "ru", asking for "fr" gives the "de" text.
    static const std::string kNone;
    if (auto it = byLanguage.find(code); it != byLanguage.end())
        return it->second;
    if (auto it = byLanguage.find("en"); it != byLanguage.end())
        return it->second;
    return byLanguage.empty() ? kNone : byLanguage.begin()->second;
}

bool LocalGameServicesConsole::Words::Read(const Json* value)
{
    if (!value)
        return true;
    if (value->is_string()) {
        // A plain text replaces the whole table as the English one, and so becomes the fallback
        // for every language.
        byLanguage = { { "en", value->get<std::string>() } };
        return true;
    }
    if (!value->is_object())
        return false;
    // Texts are gathered aside so that one bad entry leaves byLanguage as it was, not half
    // replaced.
    std::map<std::string, std::string, std::less<>> read;
    for (const auto& [code, text] : value->items()) {
        if (!text.is_string())
            return false;
        read[code] = text.get<std::string>();
    }
    byLanguage = std::move(read);
    return true;
}

namespace {

const char* kWho = "LocalGameServices: ";

const Json* Member(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void ReadWords(const Json& object, const char* key, LocalGameServicesConsole::Words& out, const char* where)
{
    // An entry that is no object at all is reported as having no id.
    if (object.is_object() && !out.Read(Member(object, key)))
        Log::Error(std::string(kWho) + "a " + key + " in " + where
            + " is neither a text nor texts by language code; it is left as it was");
}

template <class T, class ReadEntry>
void ReadList(const Json& json, const char* key, std::vector<T>& out, ReadEntry readEntry)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        Log::Error(std::string(kWho) + key + " is missing or not a list");
        return;
    }
    std::set<std::string> seen;
    for (const Json& entry : *it) {
        T item;
        JsonUtil::ReadField(entry, "id", item.id);
        ReadWords(entry, "title", item.title, key);
        readEntry(entry, item);
        // insert reports a repeated id, so the first entry with an id wins; an empty id is refused
        // before it gets into the set.
        if (item.id.empty() || !seen.insert(item.id).second) {
            Log::Error(std::string(kWho) + "an entry of " + key + " has no id or repeats one; it is skipped");
            continue;
        }
        out.push_back(std::move(item));
    }
}

} // namespace

LocalGameServicesConsole LocalGameServicesConsole::Load()
{
    LocalGameServicesConsole console;
    const std::optional<Json> json = Resources::LoadSettings(SETTINGS_NAME);
    if (!json || !json->is_object()) {
        Log::Error(std::string(kWho) + "Settings/" + SETTINGS_NAME + " is missing or not an object; no leaderboard or achievement is known");
    } else {
        // Read into a copy so that a refused value, such as 90, leaves the default of 1 second in
        // place.
        float delay = console.signInDelaySeconds;
        JsonUtil::ReadField(*json, "signInDelaySeconds", delay);
        if (delay >= 0.0f && delay <= 60.0f)
            console.signInDelaySeconds = delay;
        else
            Log::Error(std::string(kWho) + "signInDelaySeconds is out of range; keeping the default");
        JsonUtil::ReadField(*json, "signInFails", console.signInFails);
        ReadWords(*json, "playerName", console.playerName, "the settings");
        ReadList(*json, "leaderboards", console.leaderboards, [](const Json&, Leaderboard&) {});
        ReadList(*json, "achievements", console.achievements, [](const Json& entry, Achievement& achievement) {
            ReadWords(entry, "description", achievement.description, "achievements");
            JsonUtil::ReadField(entry, "steps", achievement.totalSteps);
            // A negative count becomes 0, which makes the achievement one that is not incremental.
            if (achievement.totalSteps < 0)
                achievement.totalSteps = 0;
        });
    }
    // Applied outside the branches, so the choice also counts when the settings could not be read.
    if (const auto& fails = LocalServiceOverrides::Instance().signInFails)
        console.signInFails = *fails;
    return console;
}
