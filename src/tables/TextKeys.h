/*
 * Binds each text key to a compile-time constant and gathers the same constants in ALL, so a
 * screen can ask for one text by name while other code walks the whole set. The constants hold
 * keys, never the text shown to the player. Each name is its key in upper case, as in TITLE_PLAY
 * for "title_play". A new key needs two edits, its constant and its entry in ALL, and the compiler
 * stays silent when the second is forgotten. Everything is inline constexpr, so including the
 * header in many sources still gives one shared object per key.
 */
#pragma once

#include <array>
#include <string_view>

// Every key of "Table/language" that a screen looks up. Screens use these
// names instead of spelling the keys again, and the table checker demands a
// non-empty text in every column for each of them.
namespace TextKeys {

// Start-up.
inline constexpr std::string_view LOADING = "loading";

// Title.
inline constexpr std::string_view TITLE_PLAY = "title_play";
// A misspelled constant name stops the build, but a misspelling inside the quotes compiles and
// shows up only when the key is looked up. Change the string together with the table row it names.
inline constexpr std::string_view TITLE_OPTIONS = "title_options";
// These are views of string literals, so they stay valid for the whole run and nobody owns or
// frees them. A std::string_view does not turn into a std::string by itself; a call that wants a
// string has to build one explicitly.
inline constexpr std::string_view TITLE_RANK = "title_rank";
inline constexpr std::string_view TITLE_RATE = "title_rate";
// Not shared with QUIT_MORE_GAMES: "title_more_games" and "quit_more_games" are two rows, so
// rewording one leaves the other as it was. The same goes for TITLE_RANK and RESULT_RANK, and for
// TITLE_RATE and RESULT_RATE.
inline constexpr std::string_view TITLE_MORE_GAMES = "title_more_games";
inline constexpr std::string_view TITLE_INHOUSE = "title_inhouse";

// Top bar and mission panel.
inline constexpr std::string_view TOP_SCORE = "top_score";
// Separate from RESULT_BESTSCORE and RESULT_NEW_BEST, which are keys of their own in the result
// group.
inline constexpr std::string_view TOP_BEST = "top_best";
inline constexpr std::string_view MISSION_TITLE = "mission_title";
inline constexpr std::string_view MISSION_REWARD = "mission_reward";
// What the mission counts, beside its progress ("3 / 4 lines").
inline constexpr std::string_view MISSION_LINES = "mission_lines";

// Daily bonus (the bonus text carries the amount).
inline constexpr std::string_view DAILY_TITLE = "daily_title";
// The group prefix is kept even where the word repeats: "daily_" plus "dailybonus", just as
// QUIT_QUIT is "quit_" plus "quit". Shortening such a key would break its match with the table.
inline constexpr std::string_view DAILY_DAILYBONUS = "daily_dailybonus";
inline constexpr std::string_view DAILY_CONFIRM = "daily_confirm";

// End of game, continue offer and result.
inline constexpr std::string_view ENDGAME_NO_SPACE = "endgame_no_space";
inline constexpr std::string_view RELAY_TITLE = "relay_title";
// This key and the next differ only by the final digit, and both are complete keys.
// "relay_question" has 14 characters and "relay_question1" has 15, so keys must be compared whole;
// a prefix match would take one for the other.
inline constexpr std::string_view RELAY_QUESTION1 = "relay_question1";
inline constexpr std::string_view RELAY_QUESTION = "relay_question";
inline constexpr std::string_view RELAY_CONFIRM = "relay_confirm";
inline constexpr std::string_view RELAY_AD = "relay_ad";
inline constexpr std::string_view RELAY_EXIT = "relay_exit";
inline constexpr std::string_view RESULT_GAMEOVER = "result_gameover";
inline constexpr std::string_view RESULT_BESTSCORE = "result_bestscore";
inline constexpr std::string_view RESULT_SCORE = "result_score";
inline constexpr std::string_view RESULT_NEW_BEST = "result_new_best";
inline constexpr std::string_view RESULT_PLAY = "result_play";
inline constexpr std::string_view RESULT_HOME = "result_home";
inline constexpr std::string_view RESULT_RANK = "result_rank";
inline constexpr std::string_view RESULT_ACHIEVEMENT = "result_achievement";
inline constexpr std::string_view RESULT_RATE = "result_rate";
inline constexpr std::string_view RESULT_SHARE = "result_share";
// From here the prefix is "share_" instead of "result_", so a search for "result_" finds
// RESULT_SHARE but none of the six keys that follow it.
inline constexpr std::string_view SHARE_MESSAGE = "share_message";
inline constexpr std::string_view SHARE_CAPTION = "share_caption";
inline constexpr std::string_view SHARE_SAVED = "share_saved";
inline constexpr std::string_view SHARE_TEXT_ONLY = "share_text_only";
inline constexpr std::string_view SHARE_COPIED = "share_copied";
inline constexpr std::string_view SHARE_FAILED = "share_failed";

// Options ("option_korean" is the name of the current language in itself).
inline constexpr std::string_view OPTION_TITLE = "option_title";
inline constexpr std::string_view OPTION_EFFECT = "option_effect";
inline constexpr std::string_view OPTION_BGM = "option_bgm";
inline constexpr std::string_view OPTION_LANGUAGE = "option_language";
// One key serves every language, because a change of language changes the column that is read and
// not the key. No key per language is needed here.
inline constexpr std::string_view OPTION_KOREAN = "option_korean";
// The tile set line: its name and the two sets' names.
inline constexpr std::string_view OPTION_TILES = "option_tiles";
inline constexpr std::string_view OPTION_TILES_CLASSIC = "option_tiles_classic";
inline constexpr std::string_view OPTION_TILES_CONTRAST = "option_tiles_contrast";
inline constexpr std::string_view OPTION_VIBRATION = "option_vibration";
// The line's own key, "option_vibration", is the beginning of both state keys, so these three also
// rely on whole-key comparison. OPTION_TILES and its two set names are built the same way.
inline constexpr std::string_view OPTION_VIBRATION_ON = "option_vibration_on";
inline constexpr std::string_view OPTION_VIBRATION_OFF = "option_vibration_off";
inline constexpr std::string_view OPTION_LOGIN = "option_login";
inline constexpr std::string_view OPTION_LOGOUT = "option_logout";
inline constexpr std::string_view OPTION_GUIDE = "option_guide";
inline constexpr std::string_view OPTION_BACK = "option_back";

// Quit.
inline constexpr std::string_view QUIT_TITLE = "quit_title";
inline constexpr std::string_view QUIT_EXPLAIN = "quit_explain";
inline constexpr std::string_view QUIT_QUIT = "quit_quit";
inline constexpr std::string_view QUIT_CANCEL = "quit_cancel";
inline constexpr std::string_view QUIT_MORE_GAMES = "quit_more_games";

// Shop (the benefit text is shown in brackets).
inline constexpr std::string_view SHOP_TITLE = "shop_title";
inline constexpr std::string_view SHOP_BENEFIT = "shop_benefit";
inline constexpr std::string_view SHOP_WATCH_AD = "shop_watch_ad";
inline constexpr std::string_view SHOP_GOLD = "shop_gold";

// Guided first game, one hint per step.
inline constexpr std::string_view TUTORIAL_STEP1 = "tutorial_step1";
// The numbers in these keys start at 1, whereas Tutorial::STEPS is indexed from 0: index 0 goes
// with "tutorial_step1" and index 2 with "tutorial_step3". A further step would need its own key
// here and in ALL.
inline constexpr std::string_view TUTORIAL_STEP2 = "tutorial_step2";
inline constexpr std::string_view TUTORIAL_STEP3 = "tutorial_step3";

// Score effects.
inline constexpr std::string_view EFFECT_COMBO = "effect_combo";
inline constexpr std::string_view EFFECT_PERFECT = "effect_perfect";

// Korean terms screen.
inline constexpr std::string_view TERMS_KR_TITLE = "terms_kr_title";
// The Korean and European screens share no key, even where the endings agree, as in TERMS_KR_TITLE
// and TERMS_EU_TITLE. A change to one set does not reach the other.
inline constexpr std::string_view TERMS_KR_EXPLAIN = "terms_kr_explain";
inline constexpr std::string_view TERMS_KR_USED = "terms_kr_used";
inline constexpr std::string_view TERMS_KR_PERSONAL = "terms_kr_personal";

// European terms screen: first page, then the second page's question.
inline constexpr std::string_view TERMS_EU_TITLE = "terms_eu_title";
inline constexpr std::string_view TERMS_EU_EXPLAIN = "terms_eu_explain";
inline constexpr std::string_view TERMS_EU_ACCEPT = "terms_eu_accept";
inline constexpr std::string_view TERMS_EU_POLICY = "terms_eu_policy";
inline constexpr std::string_view TERMS_EU_NEXT = "terms_eu_next";
inline constexpr std::string_view TERMS_EU_QUESTION = "terms_eu_question";
inline constexpr std::string_view TERMS_EU_YES = "terms_eu_yes";
inline constexpr std::string_view TERMS_EU_NO = "terms_eu_no";

// Screens of the local game services and advertisements.
inline constexpr std::string_view SERVICES_LEADERBOARD = "services_leaderboard";
inline constexpr std::string_view SERVICES_ACHIEVEMENTS = "services_achievements";
inline constexpr std::string_view SERVICES_SIGN_IN_NEEDED = "services_sign_in_needed";
inline constexpr std::string_view SERVICES_CLOSE = "services_close";
inline constexpr std::string_view AD_TITLE = "ad_title";
inline constexpr std::string_view AD_CLOSE = "ad_close";

// The notice about storage that cannot be written or read.
inline constexpr std::string_view STORAGE_TITLE_SAVE = "storage_title_save";
// Keys with "title_" after the storage prefix are kept apart from the message keys, so a title and
// a message are looked up separately.
inline constexpr std::string_view STORAGE_READ_ONLY = "storage_read_only";
inline constexpr std::string_view STORAGE_DISK_FULL = "storage_disk_full";
inline constexpr std::string_view STORAGE_WRITE_FAILED = "storage_write_failed";
inline constexpr std::string_view STORAGE_TITLE_READ = "storage_title_read";
inline constexpr std::string_view STORAGE_UNREADABLE = "storage_unreadable";
// A key of its own, not a suffix added at run time to "storage_unreadable".
inline constexpr std::string_view STORAGE_UNREADABLE_KEPT = "storage_unreadable_kept";
inline constexpr std::string_view STORAGE_OK = "storage_ok";
inline constexpr std::string_view STORAGE_BROWSER_REFUSED = "storage_browser_refused";
inline constexpr std::string_view STORAGE_BROWSER_FULL = "storage_browser_full";
inline constexpr std::string_view STORAGE_NOT_A_FILE = "storage_not_a_file";
inline constexpr std::string_view STORAGE_TITLE_REPAIRED = "storage_title_repaired";
inline constexpr std::string_view STORAGE_REPAIRED = "storage_repaired";

// Size and element type are deduced from the list, so no count has to be kept in step. Each entry
// must be a std::string_view: a bare literal among them would make the deduction fail. The array
// comes last because its initializer reads the constants above. It copies only the views, not the
// characters. Entries follow the order of the declarations, which makes a gap easy to spot; a key
// left out still works in a lookup but is skipped by any loop over ALL, and a key entered twice is
// visited twice.
inline constexpr std::array ALL = {
    LOADING,
    TITLE_PLAY, TITLE_OPTIONS, TITLE_RANK, TITLE_RATE, TITLE_MORE_GAMES, TITLE_INHOUSE,
    TOP_SCORE, TOP_BEST, MISSION_TITLE, MISSION_REWARD, MISSION_LINES,
    DAILY_TITLE, DAILY_DAILYBONUS, DAILY_CONFIRM,
    ENDGAME_NO_SPACE, RELAY_TITLE, RELAY_QUESTION1, RELAY_QUESTION, RELAY_CONFIRM, RELAY_AD, RELAY_EXIT,
    RESULT_GAMEOVER, RESULT_BESTSCORE, RESULT_SCORE, RESULT_NEW_BEST, RESULT_PLAY, RESULT_HOME,
    RESULT_RANK, RESULT_ACHIEVEMENT, RESULT_RATE,
    RESULT_SHARE, SHARE_MESSAGE, SHARE_CAPTION, SHARE_SAVED, SHARE_TEXT_ONLY, SHARE_COPIED, SHARE_FAILED,
    OPTION_TITLE, OPTION_EFFECT, OPTION_BGM, OPTION_LANGUAGE, OPTION_KOREAN, OPTION_TILES, OPTION_TILES_CLASSIC, OPTION_TILES_CONTRAST,
    OPTION_VIBRATION, OPTION_VIBRATION_ON, OPTION_VIBRATION_OFF,
    OPTION_LOGIN, OPTION_LOGOUT,
    OPTION_GUIDE, OPTION_BACK,
    QUIT_TITLE, QUIT_EXPLAIN, QUIT_QUIT, QUIT_CANCEL, QUIT_MORE_GAMES,
    SHOP_TITLE, SHOP_BENEFIT, SHOP_WATCH_AD, SHOP_GOLD,
    TUTORIAL_STEP1, TUTORIAL_STEP2, TUTORIAL_STEP3,
    EFFECT_COMBO, EFFECT_PERFECT,
    TERMS_KR_TITLE, TERMS_KR_EXPLAIN, TERMS_KR_USED, TERMS_KR_PERSONAL,
    TERMS_EU_TITLE, TERMS_EU_EXPLAIN, TERMS_EU_ACCEPT, TERMS_EU_POLICY, TERMS_EU_NEXT, TERMS_EU_QUESTION,
    TERMS_EU_YES, TERMS_EU_NO,
    SERVICES_LEADERBOARD, SERVICES_ACHIEVEMENTS, SERVICES_SIGN_IN_NEEDED, SERVICES_CLOSE,
    AD_TITLE, AD_CLOSE,
    STORAGE_TITLE_SAVE, STORAGE_READ_ONLY, STORAGE_DISK_FULL, STORAGE_WRITE_FAILED, STORAGE_TITLE_READ,
    STORAGE_UNREADABLE, STORAGE_UNREADABLE_KEPT, STORAGE_OK, STORAGE_BROWSER_REFUSED, STORAGE_BROWSER_FULL,
    STORAGE_NOT_A_FILE, STORAGE_TITLE_REPAIRED, STORAGE_REPAIRED,
};

} // namespace TextKeys
