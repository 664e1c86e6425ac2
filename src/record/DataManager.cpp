#include "record/DataManager.h"

#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "record/ClampedMath.h"
#include "record/DecimalText.h"
#include "record/RecordClock.h"
#include "record/StoredInt.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

DataManager::DataManager()
    : m_tables(TableManager::Instance())
    , m_sharedTables(&TableManager::Instance())
    , m_random(Random::Rules())
{
}

DataManager::DataManager(const TableManager& tables, RandomStream& random)
    : m_detached(true)
    , m_tables(tables)
    , m_random(random)
{
}

Prefs* DataManager::Store() const { return m_detached ? nullptr : &Prefs::Store(); }

const TableManager& DataManager::Tables() const { return m_tables; }

RandomStream& DataManager::RulesRandom() const { return m_random; }

void DataManager::Init()
{
    // Step 1, the selectable languages, is the constant list the record is
    // constructed with.
    // A number outside the selectable languages is a language too: English.
    SetLanguage(static_cast<SystemLanguage>(
        StoredInt::Read(KEY_GET_LANGUAGE, static_cast<int>(Device::Current().systemLanguage))));
    SetGold(StoredInt::Read(KEY_GOLD, 0, 0));
    SetBestScore(LoadScore(KEY_SCORE_BEST));
    SetScore(LoadScore(KEY_SCORE_CURRENT));
    SetCombo(StoredInt::Read(KEY_COMBO_CURRENT, 0, 0));
    SetPutCount(StoredInt::Read(KEY_PUT_COUNT, 0, 0));
    // Any number but 0 means on.
    SetBGMOnOff(StoredInt::Read(KEY_BGM_ONOFF, 1) != 0);
    SetEFMOnOff(StoredInt::Read(KEY_EFM_ONOFF, 1) != 0);
    SetVibrationOnOff(StoredInt::Read(KEY_VIBRATION_ONOFF, 1, 0, 1) != 0);
    SetTileSet(StoredInt::Read(KEY_TILE_SET, TILE_SET_CLASSIC, TILE_SET_CLASSIC, TILE_SET_HIGH_CONTRAST));
    m_score_multiple = 1;
    SetSaveGameState();
    InitUIData();
    LoadInGameData();
    // The raise that loading itself caused is not a new best of this game.
    isUpdateBestScore = false;
}

std::string DataManager::Summary() const
{
    std::uint64_t board = 0;
    for (int x = 0; x < MAP_MAX; ++x)
        for (int y = 0; y < MAP_MAX; ++y)
            if (m_array_map_tile_data[x][y].isEnable)
                board |= std::uint64_t { 1 } << (x * MAP_MAX + y);
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(board));
    return "state " + std::to_string(static_cast<int>(m_game_state)) + ", gold " + std::to_string(m_gold) + ", score "
        + std::to_string(m_score) + " (best " + std::to_string(m_score_best) + "), turn " + std::to_string(m_put_count)
        + ", board 0x" + hex;
}

long long DataManager::LoadScore(const char* key)
{
    Prefs& prefs = Prefs::Store();
    if (!prefs.HasKey(key))
        return 0;
    // A value of another type answers this default, which is no number.
    static const std::string notText = "\xff\xfe";
    const std::string text = prefs.GetString(key, notText);
    std::string reason = "not a text value";
    if (text != notText) {
        // No rule lowers a score below 0, so a negative one is damage too.
        if (std::optional<long long> value = DecimalText::Parse(text, &reason); value && *value >= 0)
            return *value;
        else if (value)
            reason = "'" + text + "' is negative";
    }
    Log::Error(std::string("Stored ") + key + " ignored: " + reason + "; using 0");
    // Write the default back so the bad value is reported once, not at
    // every start (the best score is otherwise only written when it rises).
    prefs.SetString(key, DecimalText::Format(0));
    return 0;
}

void DataManager::SetGameState(GAME_STATE state)
{
    if (state == m_game_state)
        return;
    m_game_state = state;
    if (Prefs* store = Store())
        store->SetInt(KEY_GET_GAME_STATE, static_cast<int>(state));
    m_event_change_stage.Invoke(state);
}

void DataManager::SetSaveGameState()
{
    constexpr int tutorial = static_cast<int>(GAME_STATE::TUTORIAL);
    // A state this game does not know says nothing about the saved board:
    // when that board and its slots are sound, the player gets that game
    // back (with its continue, which cannot be known to be used) instead of
    // losing it.
    const int unknown = HasSoundSavedGame() ? static_cast<int>(GAME_STATE::PLAY_GAME_FIRST) : tutorial;
    SetGameState(static_cast<GAME_STATE>(StoredInt::Read(KEY_GET_GAME_STATE, tutorial,
        static_cast<int>(GAME_STATE::NONE), static_cast<int>(GAME_STATE::RESULT), unknown)));
}

void DataManager::SetGold(int gold)
{
    // Every price is checked against the gold before it is taken, so a
    // negative total is a fault; gold stops at 0 instead of owing.
    if (gold < 0) {
        Log::Error("Gold of " + std::to_string(gold) + " refused; 0 kept");
        gold = 0;
    }
    m_gold = gold;
    if (Prefs* store = Store())
        store->SetInt(KEY_GOLD, m_gold);
}

void DataManager::AddGold(int gold) { SetGold(ClampedMath::Add(m_gold, gold)); }

void DataManager::SetScore(long long score)
{
    m_score = score;
    if (Prefs* store = Store())
        store->SetString(KEY_SCORE_CURRENT, DecimalText::Format(m_score));
    SetBestScore(m_score);
}

void DataManager::AddScore(long long score) { SetScore(ClampedMath::Add(m_score, score)); }

void DataManager::SetBestScore(long long best_score)
{
    if (best_score <= m_score_best)
        return;
    isUpdateBestScore = true;
    m_score_best = best_score;
    if (Prefs* store = Store())
        store->SetString(KEY_SCORE_BEST, DecimalText::Format(m_score_best));
}

void DataManager::SetCombo(int combo)
{
    m_combo = combo;
    if (Prefs* store = Store())
        store->SetInt(KEY_COMBO_CURRENT, m_combo);
}

void DataManager::AddCombo(int combo) { SetCombo(ClampedMath::Add(m_combo, combo)); }

void DataManager::SetPutCount(int count)
{
    m_put_count = count;
    if (Prefs* store = Store())
        store->SetInt(KEY_PUT_COUNT, m_put_count);
}

void DataManager::AddPutCount(int count) { SetPutCount(ClampedMath::Add(m_put_count, count)); }

void DataManager::SetBGMOnOff(bool isOn)
{
    isBGMOn = isOn;
    if (Prefs* store = Store())
        store->SetInt(KEY_BGM_ONOFF, isOn ? 1 : 0);
    event_change_sound_onoff.Invoke();
}

void DataManager::SetEFMOnOff(bool isOn)
{
    isEFMOn = isOn;
    if (Prefs* store = Store())
        store->SetInt(KEY_EFM_ONOFF, isOn ? 1 : 0);
}

void DataManager::SetVibrationOnOff(bool isOn)
{
    isVibrationOn = isOn;
    if (Prefs* store = Store())
        store->SetInt(KEY_VIBRATION_ONOFF, isOn ? 1 : 0);
}

void DataManager::SetTileSet(int tileSet)
{
    m_tile_set = tileSet == TILE_SET_HIGH_CONTRAST ? TILE_SET_HIGH_CONTRAST : TILE_SET_CLASSIC;
    if (Prefs* store = Store())
        store->SetInt(KEY_TILE_SET, m_tile_set);
    // A detached record (the simulator) draws nothing.
    if (m_sharedTables)
        m_sharedTables->tileSet.Choose(m_tile_set);
    m_event_change_tile_set(m_tile_set);
}

void DataManager::SetLanguage(SystemLanguage language)
{
    if (std::find(m_enable_languages.begin(), m_enable_languages.end(), language) == m_enable_languages.end())
        language = SystemLanguage::English;
    if (language == m_language)
        return;
    m_language = language;
    if (m_sharedTables)
        m_sharedTables->language.SetLanguageData(language);
    if (Prefs* store = Store())
        store->SetInt(KEY_GET_LANGUAGE, static_cast<int>(language));
    event_change_language.Invoke();
}

void DataManager::ChangeLanguage()
{
    auto it = std::find(m_enable_languages.begin(), m_enable_languages.end(), m_language);
    // A language outside the list (only before Init) starts the cycle.
    const std::size_t next = it == m_enable_languages.end()
        ? 0
        : (static_cast<std::size_t>(it - m_enable_languages.begin()) + 1) % m_enable_languages.size();
    SetLanguage(m_enable_languages[next]);
}

void DataManager::ResetData()
{
    m_score_multiple = 1;
    SetScore(0);
    SetCombo(0);
    SetPutCount(0);
    isUpdateBestScore = false;
    ResetMissions();
    ChangeMission();
    UISetScore(m_score);
    UISetCombo(m_combo);
}

void DataManager::UISetGold(int gold)
{
    // The counter shows what the record can hold: never below 0.
    m_ui_gold = gold < 0 ? 0 : gold;
    m_event_ui_change_gold.Invoke(m_ui_gold);
}

void DataManager::UIAddGold(int gold) { UISetGold(ClampedMath::Add(m_ui_gold, gold)); }

void DataManager::UISetScore(long long score)
{
    m_ui_score = score;
    m_event_ui_change_score_current.Invoke(m_ui_score);
    UISetBestScore(m_ui_score);
}

void DataManager::UIAddScore(long long score) { UISetScore(ClampedMath::Add(m_ui_score, score)); }

void DataManager::UISetBestScore(long long best_score)
{
    if (best_score <= m_ui_score_best)
        return;
    m_ui_score_best = best_score;
    m_event_ui_change_score_best.Invoke(m_ui_score_best);
}

void DataManager::UISetCombo(int combo)
{
    m_ui_combo = combo;
    m_event_ui_change_combo.Invoke(m_ui_combo);
}

void DataManager::UIAddCombo(int combo) { UISetCombo(ClampedMath::Add(m_ui_combo, combo)); }

void DataManager::InitUIData()
{
    m_inhouse_ad_time = static_cast<float>(RecordClock::Now());
    m_inhouse_type = static_cast<IN_HOUSE_AD_TYPE>(Random::Range(0, static_cast<int>(IN_HOUSE_AD_TYPE::MAX)));
    UISetGold(m_gold);
    UISetScore(m_score);
    UISetBestScore(m_score_best);
    UISetCombo(m_combo);
}

void DataManager::SetInHouseAD()
{
    const double now = RecordClock::Now();
    if (now - static_cast<double>(m_inhouse_ad_time) < IN_HOUSE_AD_INTERVAL)
        return;
    m_inhouse_type = m_inhouse_type == IN_HOUSE_AD_TYPE::LUMO ? IN_HOUSE_AD_TYPE::VEXO : IN_HOUSE_AD_TYPE::LUMO;
    m_inhouse_ad_time = static_cast<float>(now);
}
