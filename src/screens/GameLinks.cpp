/*
 * Fills one shared set of links and ids from a settings file on the first call to Instance() and
 * hands them out as plain strings. A missing entry is logged and left empty, and Open() refuses an
 * empty link, so callers need no check of their own.
 */
#include "screens/GameLinks.h"

#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace {

void ReadLink(const Json& settings, const char* key, std::string& out)
{
    // Load() can run again on the same object, so a key that has gone from the file must not keep
    // its earlier value.
    out.clear();
    JsonUtil::ReadField(settings, key, out);
    if (out.empty())
        Log::Error(std::string("GameLinks: setting ") + key + " is missing");
}

} // namespace

GameLinks& GameLinks::Instance()
{
    GameLinks& links = Context::Current().Get<GameLinks>();
    if (!links.m_tried)
        links.Load();
    return links;
}

void GameLinks::Load()
{
    // Marks the attempt, not its success: after a failed read Instance() does not try again, only
    // a direct call to Load() does.
    m_tried = true;
    m_loaded = false;
    const std::optional<Json> settings = Resources::LoadSettings(SETTINGS_NAME);
    if (!settings || !settings->is_object()) {
        Log::Error("GameLinks: Settings/" + std::string(SETTINGS_NAME) + " is missing or not an object");
        *this = GameLinks {};
        // The reset above cleared this flag too. Without setting it again, each Instance() call
        // would repeat the failed read.
        m_tried = true;
        return;
    }
    ReadLink(*settings, "storePage", storePage);
    ReadLink(*settings, "moreGamesPage", moreGamesPage);
    ReadLink(*settings, "privacyPolicy", privacyPolicy);
    ReadLink(*settings, "leaderboardId", leaderboardId);

    // Starting from an empty object lets a file without this section reach ReadLink, which logs
    // both pages as missing.
    Json pages = Json::object();
    JsonUtil::ReadField(*settings, "inHousePages", pages);
    ReadLink(pages, "VEXO", inHousePages[static_cast<std::size_t>(IN_HOUSE_AD_TYPE::VEXO)]);
    ReadLink(pages, "LUMO", inHousePages[static_cast<std::size_t>(IN_HOUSE_AD_TYPE::LUMO)]);

    std::vector<std::string> ids;
    JsonUtil::ReadField(*settings, "achievementIds", ids);
    if (ids.size() != ACHIEVEMENT_COUNT)
        Log::Error("GameLinks: achievementIds holds " + std::to_string(ids.size()) + " ids, "
            + std::to_string(ACHIEVEMENT_COUNT) + " expected");
    // A wrong count is not fatal: with 6 ids the last two slots become empty, and with 10 the last
    // two ids are ignored.
    for (std::size_t i = 0; i < ACHIEVEMENT_COUNT; ++i)
        achievementIds[i] = i < ids.size() ? ids[i] : std::string();
    m_loaded = true;
}

const std::string& GameLinks::InHousePage(IN_HOUSE_AD_TYPE type) const
{
    // Static, because the function returns a reference that must outlive the call. It answers for
    // a type outside the array.
    static const std::string none;
    const auto index = static_cast<std::size_t>(type);
    return index < inHousePages.size() ? inHousePages[index] : none;
}

void GameLinks::Open(const std::string& url, const char* what)
{
    if (url.empty()) {
        Log::Error(std::string("GameLinks: no link set for ") + what);
        return;
    }
    Device::Current().OpenURL(url);
}
