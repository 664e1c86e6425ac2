#pragma once

#include "platform/base/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a game-services console would hold for this game, for the local
// client of the desktop build: the leaderboard and the eight achievements
// with the ids the game reports to, and how the local sign-in behaves. Read
// from the shipped settings "Settings/LocalGameServices"; the command
// line's sign-in choice (LocalServiceOverrides::signInFails) wins.
struct LocalGameServicesConsole {
    static constexpr const char* SETTINGS_NAME = "LocalGameServices";

    // A name as a console keeps it: one text, or one per language code
    // ("en", "ru", ...) as in {"en": "First game", "ru": "Первая игра"}.
    struct Words {
        std::map<std::string, std::string, std::less<>> byLanguage;
        // The text in that language, else the English one, else any; empty
        // when there is none at all.
        const std::string& In(std::string_view code) const;
        // A setting that is a plain text, a table of texts by language, or
        // missing (nothing changes); false for anything else.
        bool Read(const Json* value);
    };
    struct Leaderboard {
        std::string id;
        Words title;
    };
    struct Achievement {
        std::string id;
        Words title;
        Words description;
        int totalSteps = 0; // 0: unlocked at once rather than step by step
        bool IsIncremental() const { return totalSteps > 0; }
    };

    float signInDelaySeconds = 1.0f;
    bool signInFails = false;
    Words playerName { { { "en", "Local player" } } };
    std::vector<Leaderboard> leaderboards;
    std::vector<Achievement> achievements;

    const Leaderboard* FindLeaderboard(std::string_view id) const;
    const Achievement* FindAchievement(std::string_view id) const;

    // A missing or malformed file leaves an empty console (logged): every
    // report is then refused as unknown.
    static LocalGameServicesConsole Load();
};
