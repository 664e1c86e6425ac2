#pragma once

#include "platform/base/Context.h"
#include "record/InHouseAdType.h"

#include <array>
#include <string>

// The links and game-services ids the screens need, read once from the
// shipped settings file "Settings/GameLinks". They are settings rather
// than code so a store listing or a console id can change without a build.
class GameLinks {
public:
    static constexpr const char* SETTINGS_NAME = "GameLinks";
    static constexpr std::size_t ACHIEVEMENT_COUNT = 8;

    static GameLinks& Instance();

    std::string storePage;     // this game's store page (rating)
    std::string moreGamesPage; // the page listing the studio's games
    std::array<std::string, static_cast<std::size_t>(IN_HOUSE_AD_TYPE::MAX)> inHousePages;
    std::string privacyPolicy;
    std::string leaderboardId;
    std::array<std::string, ACHIEVEMENT_COUNT> achievementIds;

    // False when the settings file was missing or unreadable; the links are
    // then empty and opening one does nothing.
    bool IsLoaded() const { return m_loaded; }

    const std::string& InHousePage(IN_HOUSE_AD_TYPE type) const;

    // Opens a link in the device's browser or store. An empty link (a
    // setting left out) is logged instead of opening nothing silently.
    static void Open(const std::string& url, const char* what);

    // Reads the settings file again (tests that change the asset roots).
    void Load();

private:
    bool m_loaded = false;
    bool m_tried = false;
};
