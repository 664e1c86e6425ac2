#pragma once

#include "record/DataManager.h"
#include "tables/Block.h"
#include "tables/MissionData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The five stored strings of the game in progress: compact JSON, keys in the
// records' field order, booleans as true/false, enumerations and integers as
// plain numbers, missions as nested objects.
//
// Decoding is strict, because the data is read back into a board that the
// rules, the board view and the mission tiles must all agree on: on any
// problem the decoder answers nullopt and names the reason, and the caller
// falls back to the member's default. A key that an object leaves out keeps
// the field's default, as the object mapper does; keys it does not know are
// ignored.
class SavedGameCodec {
public:
    static std::string EncodeMapTiles(const DataManager::MapTileArray& tiles);
    static std::string EncodeWaitBlocks(const DataManager::WaitBlockArray& blocks);
    static std::string EncodeMissionList(const std::vector<GameMissionData>& missions);
    static std::string EncodeMission(const GameMissionData& mission);
    static std::string EncodeMissionTiles(const DataManager::MissionTileArray& tiles);

    // The same texts written into a caller's buffer (cleared first), so the
    // end-of-turn save reuses its buffers instead of allocating.
    static void EncodeMapTiles(const DataManager::MapTileArray& tiles, std::string& out);
    static void EncodeWaitBlocks(const DataManager::WaitBlockArray& blocks, std::string& out);
    static void EncodeMissionList(const std::vector<GameMissionData>& missions, std::string& out);
    static void EncodeMission(const GameMissionData& mission, std::string& out);
    static void EncodeMissionTiles(const DataManager::MissionTileArray& tiles, std::string& out);

    // 8 columns of 8 cells; an enabled cell must name its own position and
    // an existing tile kind.
    static std::optional<DataManager::MapTileArray> DecodeMapTiles(std::string_view text, std::string& reason);
    // 3 slots. A slot that is not sound (not an object, fields of the wrong
    // type, an enabled block the catalogue lacks) is emptied, so the game
    // refills it and keeps the other two; `emptied` receives one reason per
    // such slot.
    static std::optional<DataManager::WaitBlockArray> DecodeWaitBlocks(
        std::string_view text, const Block& catalogue, std::string& reason, std::vector<std::string>& emptied);
    // Missions must be rows of the mission table, each listed no more often
    // than the table holds it; the mission fields are taken from the table.
    static std::optional<std::vector<GameMissionData>> DecodeMissionList(
        std::string_view text, const MissionData& table, std::string& reason);
    static std::optional<GameMissionData> DecodeMission(
        std::string_view text, const MissionData& table, std::string& reason);
    // 8 columns of 8 cells, each naming its own position and an existing
    // mission kind.
    static std::optional<DataManager::MissionTileArray> DecodeMissionTiles(std::string_view text, std::string& reason);
};
