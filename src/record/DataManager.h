#pragma once

#include "platform/base/Context.h"
#include "platform/base/Event.h"
#include "platform/base/SystemLanguage.h"
#include "record/GameBlockData.h"
#include "record/GameMissionData.h"
#include "record/GameMissionTileData.h"
#include "record/GameState.h"
#include "record/GameTileData.h"
#include "record/InHouseAdType.h"
#include "record/SlotCount.h"
#include "tables/TableRecords.h"

#include <array>
#include <string>
#include <vector>

class Prefs;
class RandomStream;
class TableManager;

// The player's record (state, gold, scores, combo, placements, language,
// sound switches) and the data copy of the game in progress. Every record
// value is written to the preference store the moment it changes; the game in
// progress is written by SaveDatas (pause, quit) and SaveTurn (end of turn).
// The UI mirrors are a second copy of gold and scores that the screens show,
// so a number on screen can move when an animation arrives.
class DataManager {
public:
    static DataManager& Instance() { return Context::Current().Get<DataManager>(); }

    // The process's record, the context's singleton: it reads the process's
    // table store and keeps the chosen tile set and language there, draws
    // its missions from the rules generator and writes to the preference
    // store.
    DataManager();
    // A record of its own, such as one simulated game's: it reads these
    // tables, draws its missions from this generator and stores nothing, so
    // records on other threads never meet. Init and the saved game are not
    // for such a record. Both must outlive it.
    DataManager(const TableManager& tables, RandomStream& random);
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Preference keys.
    static constexpr const char* KEY_GET_GAME_STATE = "KEY_GET_GAME_STATE";
    static constexpr const char* KEY_GOLD = "KEY_GOLD";
    static constexpr const char* KEY_SCORE_CURRENT = "KEY_SCORE_CURRENT";
    static constexpr const char* KEY_SCORE_BEST = "KEY_SCORE_BEST";
    static constexpr const char* KEY_COMBO_CURRENT = "KEY_COMBO_CURRENT";
    static constexpr const char* KEY_PUT_COUNT = "KEY_PUT_COUNT";
    static constexpr const char* KEY_GET_LANGUAGE = "KEY_GET_LANGUAGE";
    static constexpr const char* KEY_BGM_ONOFF = "KEY_BGM_ONOFF";
    static constexpr const char* KEY_EFM_ONOFF = "KEY_EFM_ONOFF";
    static constexpr const char* KEY_GOOGLE_LOGIN_ENABLE = "KEY_GOOGLE_LOGIN_ENABLE";
    static constexpr const char* KEY_GET_DAILY_TIME = "KEY_GET_DAILY_TIME";
    // The tile set the player chose: 0 classic, 1 high contrast (a mark on
    // every colour, for colour-blind players).
    static constexpr const char* KEY_TILE_SET = "KEY_TILE_SET";
    // Whether the phone buzzes on placements, removed lines and the end of
    // a game: 1 on (the default), 0 off.
    static constexpr const char* KEY_VIBRATION_ONOFF = "KEY_VIBRATION_ONOFF";
    static constexpr int TILE_SET_CLASSIC = 0;
    static constexpr int TILE_SET_HIGH_CONTRAST = 1;
    static constexpr const char* KEY_MAP_TILE_DATA = "KEY_MAP_TILE_DATA";
    static constexpr const char* KEY_BLOCK_DATA = "KEY_BLOCK_DATA";
    static constexpr const char* KEY_MISSONS_DATA = "KEY_MISSONS_DATA";
    static constexpr const char* KEY_MISSON_SELECTED = "KEY_MISSON_SELECTED";
    static constexpr const char* KEY_MISSON_TILE_DATA = "KEY_MISSON_TILE_DATA";

    // The saved board and slot shapes (the table store's map_max_X/Y are 8).
    static constexpr int MAP_MAX = 8;
    // The title switches the promoted game after this many seconds.
    static constexpr double IN_HOUSE_AD_INTERVAL = 120.0;

    using MapTileArray = std::array<std::array<GameTileData, MAP_MAX>, MAP_MAX>;               // [x][y]
    using MissionTileArray = std::array<std::array<GameMissionTileData, MAP_MAX>, MAP_MAX>;     // [x][y]
    using WaitBlockArray = std::array<GameBlockData, SLOT_COUNT>;

    // ---- The record ----
    GAME_STATE m_game_state = GAME_STATE::NONE;
    int m_gold = 0;
    long long m_score = 0;
    long long m_score_best = 0;
    int m_combo = 0;
    int m_put_count = 0;
    int m_score_multiple = 1; // not persisted
    // Starts outside the selectable list so the first SetLanguage applies.
    SystemLanguage m_language = static_cast<SystemLanguage>(0);
    std::array<SystemLanguage, 9> m_enable_languages {
        SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Spanish,
        SystemLanguage::Russian, SystemLanguage::ChineseSimplified, SystemLanguage::German,
        SystemLanguage::Japanese, SystemLanguage::French, SystemLanguage::Indonesian,
    };
    bool isBGMOn = true;
    bool isEFMOn = true;
    bool isVibrationOn = true;
    int m_tile_set = TILE_SET_CLASSIC;
    bool isUpdateBestScore = false; // not persisted

    // ---- UI mirrors (never persisted) ----
    int m_ui_gold = 0;
    long long m_ui_score = 0;
    long long m_ui_score_best = 0;
    int m_ui_combo = 0;

    // ---- Promoted-game selector ----
    IN_HOUSE_AD_TYPE m_inhouse_type = IN_HOUSE_AD_TYPE::VEXO;
    float m_inhouse_ad_time = 0.0f; // seconds since start of the last change

    // ---- Events ----
    EventGameState m_event_change_stage;
    EventVoid event_change_language;
    EventVoid event_change_sound_onoff;
    EventInteger m_event_ui_change_gold;
    // The chosen tile set, as it changes: every tile on screen redraws.
    EventInteger m_event_change_tile_set;
    EventLongInteger m_event_ui_change_score_current;
    EventLongInteger m_event_ui_change_score_best;
    EventInteger m_event_ui_change_combo;

    // ---- The game in progress ----
    MapTileArray m_array_map_tile_data {};
    WaitBlockArray m_array_wait_block_data {};
    std::vector<GameMissionData> m_list_missions; // not yet drawn in this cycle
    GameMissionData m_selected_mission;
    MissionTileArray m_array_mission_tile_data {};

    // ---- Record operations ----
    // Start-up load, once per process after the tables are loaded.
    void Init();
    // The record and the game in progress in one line, for the log: a
    // restart, an update of the game or a move of its data can be checked
    // against it ("state 6, gold 600, score 1234 (best 5000), turn 12,
    // board 0x3c00...").
    std::string Summary() const;
    void SetGameState(GAME_STATE state);
    void SetSaveGameState();
    void SetGold(int gold);
    void AddGold(int gold);
    void SetScore(long long score);
    void AddScore(long long score);
    void SetBestScore(long long best_score);
    void SetCombo(int combo);
    void AddCombo(int combo);
    void SetPutCount(int count);
    void AddPutCount(int count);
    void SetBGMOnOff(bool isOn);
    void SetEFMOnOff(bool isOn);
    void SetVibrationOnOff(bool isOn);
    // Stores the choice, draws tiles from that set from now on and tells
    // the views.
    void SetTileSet(int tileSet);
    void SetLanguage(SystemLanguage language);
    void ChangeLanguage();
    void ResetData();

    // ---- UI mirror operations ----
    void UISetGold(int gold);
    void UIAddGold(int gold);
    void UISetScore(long long score);
    void UIAddScore(long long score);
    void UISetBestScore(long long best_score);
    void UISetCombo(int combo);
    void UIAddCombo(int combo);
    void InitUIData();
    void SetInHouseAD();

    // ---- The game in progress ----
    void LoadInGameData();
    // Writes the five saved strings (pause and quit).
    void SaveDatas();
    // End of a turn: SaveDatas, then commits the preference store at once so
    // the board, slots and missions become durable in the same transaction as
    // the record values the turn changed.
    void SaveTurn();
    void AddMapTile(TILE_TYPE type, int x, int y);
    void RemoveMapTile(int x, int y);
    void AddWaitBlock(int slotIndex, const TableBlock* new_block);
    void RemoveWaitBlock(int index);
    void AddMissionCount(int count);
    void ResetMissions();
    void ChangeMission();
    void AddMissionTile(MISSION_TYPE type, int value, int x, int y);
    void RemoveMissionTile(int x, int y);

private:
    // The preference store, none for a detached record.
    Prefs* Store() const;
    const TableManager& Tables() const;
    RandomStream& RulesRandom() const;
    long long LoadScore(const char* key);
    // Whether the stored board and slots decode, so the game they hold can
    // be resumed whatever the stored state says.
    bool HasSoundSavedGame() const;
    // The five saved texts are encoded into these, reused turn after turn.
    std::array<std::string, 5> m_save_buffers;
    static bool IsCell(int x, int y);

    bool m_detached = false;
    const TableManager& m_tables;
    // The process's store, where the chosen tile set and language are kept;
    // null for a detached record, which changes no table.
    TableManager* m_sharedTables = nullptr;
    RandomStream& m_random;
};
