// The game in progress half of DataManager: the saved board, slots,
// missions and mission tiles, their five stored strings and their checks.
#include "record/DataManager.h"

#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "record/ClampedMath.h"
#include "record/SavedGameCodec.h"
#include "tables/TableManager.h"

#include <algorithm>

namespace {

void FreshMissionTiles(DataManager::MissionTileArray& tiles)
{
    for (int x = 0; x < DataManager::MAP_MAX; ++x)
        for (int y = 0; y < DataManager::MAP_MAX; ++y)
            tiles[x][y] = GameMissionTileData { false, 0, MISSION_TYPE::GOLD, x, y };
}

// Reads one stored string. Absent and empty both mean "no value"; text that
// does not decode is logged once with its key and reason and also means "no
// value", so the member gets its default.
template <class Decode>
auto ReadStored(const char* key, const char* fallback, bool& repaired, Decode&& decode)
{
    using Result = decltype(decode(std::string_view(), std::declval<std::string&>()));
    Prefs& prefs = Prefs::Store();
    if (!prefs.HasKey(key))
        return Result {};
    // A value of another type (an int under a JSON key) answers the default.
    // That default is not JSON, so taking a stored copy of it for a value of
    // another type loses nothing.
    static const std::string notText = "\xff\xfe";
    const std::string text = prefs.GetString(key, notText);
    if (text == notText) {
        Log::Error(std::string("Saved ") + key + " ignored: not a text value; " + fallback);
        repaired = true;
        return Result {};
    }
    if (text.empty())
        return Result {};
    std::string reason;
    Result value = decode(std::string_view(text), reason);
    if (!value) {
        Log::Error(std::string("Saved ") + key + " ignored: " + reason + "; " + fallback);
        repaired = true;
    }
    return value;
}

} // namespace

bool DataManager::HasSoundSavedGame() const
{
    Prefs& prefs = Prefs::Store();
    if (!prefs.HasKey(KEY_MAP_TILE_DATA) || !prefs.HasKey(KEY_BLOCK_DATA))
        return false;
    std::string reason;
    std::vector<std::string> emptied;
    return SavedGameCodec::DecodeMapTiles(prefs.GetString(KEY_MAP_TILE_DATA), reason).has_value()
        && SavedGameCodec::DecodeWaitBlocks(prefs.GetString(KEY_BLOCK_DATA), Tables().block, reason,
            emptied).has_value();
}

bool DataManager::IsCell(int x, int y) { return x >= 0 && x < MAP_MAX && y >= 0 && y < MAP_MAX; }

void DataManager::LoadInGameData()
{
    const TableManager& tables = Tables();
    bool repaired = false;

    auto board = ReadStored(KEY_MAP_TILE_DATA, "starting with an empty board", repaired,
        [](std::string_view text, std::string& reason) { return SavedGameCodec::DecodeMapTiles(text, reason); });
    auto missionTiles = ReadStored(KEY_MISSON_TILE_DATA, "starting without mission tiles", repaired,
        [](std::string_view text, std::string& reason) { return SavedGameCodec::DecodeMissionTiles(text, reason); });
    std::vector<std::string> emptiedSlots;
    auto slots = ReadStored(KEY_BLOCK_DATA, "starting with empty slots", repaired,
        [&](std::string_view text, std::string& reason) {
            return SavedGameCodec::DecodeWaitBlocks(text, tables.block, reason, emptiedSlots);
        });
    for (const std::string& reason : emptiedSlots) {
        Log::Error(std::string("Saved ") + KEY_BLOCK_DATA + " " + reason + "; that slot gets a new block");
        repaired = true;
    }
    auto missions = ReadStored(KEY_MISSONS_DATA, "starting a new mission cycle", repaired,
        [&](std::string_view text, std::string& reason) {
            return SavedGameCodec::DecodeMissionList(text, tables.mission, reason);
        });
    auto selected = ReadStored(KEY_MISSON_SELECTED, "drawing a new mission", repaired,
        [&](std::string_view text, std::string& reason) {
            return SavedGameCodec::DecodeMission(text, tables.mission, reason);
        });

    if (board)
        m_array_map_tile_data = *board;
    else
        m_array_map_tile_data = MapTileArray {};

    if (missionTiles)
        m_array_mission_tile_data = *missionTiles;
    else
        FreshMissionTiles(m_array_mission_tile_data);

    if (slots)
        m_array_wait_block_data = *slots;
    else
        m_array_wait_block_data = WaitBlockArray {};

    if (missions) {
        m_list_missions = std::move(*missions);
    } else {
        m_list_missions.clear();
        ResetMissions();
    }

    if (selected)
        m_selected_mission = *selected;
    else
        ChangeMission();

    // A mission tile always lies on a board tile and leaves with it. One on
    // an empty cell (a damaged or replaced board) could never be collected,
    // so it is taken away.
    int orphans = 0;
    for (int x = 0; x < MAP_MAX; ++x)
        for (int y = 0; y < MAP_MAX; ++y)
            if (m_array_mission_tile_data[x][y].isEnable && !m_array_map_tile_data[x][y].isEnable) {
                m_array_mission_tile_data[x][y].isEnable = false;
                ++orphans;
            }
    if (orphans > 0) {
        Log::Error(std::string("Saved ") + KEY_MISSON_TILE_DATA + ": " + std::to_string(orphans)
            + " mission tiles lay on empty cells and were removed");
        repaired = true;
    }

    // Store the repaired data at once so the same damage is reported once,
    // not at every start.
    if (repaired)
        SaveDatas();
}

void DataManager::SaveDatas()
{
    if (m_detached)
        return;
    Prefs& prefs = Prefs::Store();
    // Each text is written into its own reused buffer and stored only when
    // the store holds something else: most turns change only some of them,
    // and steady play then allocates nothing here.
    auto write = [&prefs](const char* key, const std::string& text) {
        if (!prefs.StringEquals(key, text))
            prefs.SetString(key, text);
    };
    SavedGameCodec::EncodeMissionTiles(m_array_mission_tile_data, m_save_buffers[0]);
    write(KEY_MISSON_TILE_DATA, m_save_buffers[0]);
    SavedGameCodec::EncodeMissionList(m_list_missions, m_save_buffers[1]);
    write(KEY_MISSONS_DATA, m_save_buffers[1]);
    SavedGameCodec::EncodeMission(m_selected_mission, m_save_buffers[2]);
    write(KEY_MISSON_SELECTED, m_save_buffers[2]);
    SavedGameCodec::EncodeWaitBlocks(m_array_wait_block_data, m_save_buffers[3]);
    write(KEY_BLOCK_DATA, m_save_buffers[3]);
    SavedGameCodec::EncodeMapTiles(m_array_map_tile_data, m_save_buffers[4]);
    write(KEY_MAP_TILE_DATA, m_save_buffers[4]);
}

void DataManager::SaveTurn()
{
    SaveDatas();
    if (Prefs* store = Store())
        store->Save();
}

void DataManager::AddMapTile(TILE_TYPE type, int x, int y)
{
    if (!IsCell(x, y)) {
        Log::Error("AddMapTile outside the board: (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
    }
    m_array_map_tile_data[x][y] = GameTileData { true, x, y, type };
}

void DataManager::RemoveMapTile(int x, int y)
{
    if (!IsCell(x, y)) {
        Log::Error("RemoveMapTile outside the board: (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
    }
    m_array_map_tile_data[x][y].isEnable = false;
}

void DataManager::AddWaitBlock(int slotIndex, const TableBlock* new_block)
{
    if (!new_block)
        return;
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT) {
        Log::Error("AddWaitBlock for slot " + std::to_string(slotIndex) + ", which does not exist");
        return;
    }
    m_array_wait_block_data[slotIndex] = GameBlockData { true, new_block->index };
}

void DataManager::RemoveWaitBlock(int index)
{
    if (index < 0 || index >= SLOT_COUNT) {
        Log::Error("RemoveWaitBlock for slot " + std::to_string(index) + ", which does not exist");
        return;
    }
    m_array_wait_block_data[index].isEnable = false;
}

void DataManager::AddMissionCount(int count)
{
    GameMissionData& mission = m_selected_mission;
    mission.success_count = std::min(ClampedMath::Add(mission.success_count, count), mission.mission.line);
}

void DataManager::ResetMissions()
{
    m_list_missions.clear();
    for (const TableMission& row : Tables().mission.missions)
        m_list_missions.push_back(GameMissionData { 0, row });
}

void DataManager::ChangeMission()
{
    if (m_list_missions.empty())
        ResetMissions();
    if (m_list_missions.empty()) {
        Log::Error("ChangeMission: the mission table is empty");
        return;
    }
    const int count = static_cast<int>(m_list_missions.size());
    const int p = RulesRandom().Range(0, count);
    m_selected_mission = m_list_missions[static_cast<std::size_t>(p)];
    m_list_missions.erase(m_list_missions.begin() + p);
}

void DataManager::AddMissionTile(MISSION_TYPE type, int value, int x, int y)
{
    if (!IsCell(x, y)) {
        Log::Error("AddMissionTile outside the board: (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
    }
    GameMissionTileData& cell = m_array_mission_tile_data[x][y];
    if (cell.isEnable)
        Log::Error("Already Enable Mission Tile");
    cell.isEnable = true;
    cell.type = type;
    cell.value = value;
}

void DataManager::RemoveMissionTile(int x, int y)
{
    if (!IsCell(x, y)) {
        Log::Error("RemoveMissionTile outside the board: (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
    }
    m_array_mission_tile_data[x][y].isEnable = false;
}
