/*
 * Fills boards, mission tiles, slots and missions with random values, encodes them with
 * SavedGameCodec and compares each text with the dump of an equal JSON tree. The tree is built
 * field by field beside the record, so a field that is missing, misplaced or formatted differently
 * shows up as a text difference.
 */
#include "platform/base/Json.h"
#include "platform/base/Random.h"
#include "record/SavedGameCodec.h"

#include <gtest/gtest.h>

#include <climits>

// The saved texts are written by hand into reused buffers; the JSON
// library's compact dump of the same records is the reference they must
// match byte for byte, for any values.
namespace {

// One time in three takes a picked value, so the short numbers, the sign and both ends of int turn
// up often. Otherwise it gives -100000 to 99999, the upper bound being exclusive.
int AnyInt()
{
    const int picks[] = { 0, 1, -1, 7, 12, 10000, INT_MAX, INT_MIN };
    return Random::Range(0, 3) == 0 ? picks[Random::Range(0, 8)] : Random::Range(-100000, 100000);
}

OrderedJson MissionReference(const GameMissionData& d)
{
    // The keys are dumped in the order they are inserted here, so this order is part of the
    // expected text. Sorted keys would put mission ahead of success_count.
    OrderedJson mission = OrderedJson::object();
    mission["index"] = d.mission.index;
    mission["line"] = d.mission.line;
    mission["type"] = static_cast<int>(d.mission.type);
    mission["reward"] = d.mission.reward;
    OrderedJson json = OrderedJson::object();
    json["success_count"] = d.success_count;
    json["mission"] = std::move(mission);
    return json;
}

GameMissionData AnyMission()
{
    GameMissionData d;
    d.success_count = AnyInt();
    d.mission.index = AnyInt();
    d.mission.line = AnyInt();
    d.mission.type = static_cast<MISSION_TYPE>(Random::Range(0, 3));
    d.mission.reward = AnyInt();
    return d;
}

} // namespace

TEST(SavedTextEncoding, MatchesTheCompactJsonDumpForAnyValues)
{
    // One buffer serves every encoder in all rounds and is never cleared here, so each encoder has
    // to drop the previous text, even when its own is shorter.
    std::string buffer;
    for (int round = 0; round < 50; ++round) {
        DataManager::MapTileArray map {};
        DataManager::MissionTileArray tokens {};
        OrderedJson mapRef = OrderedJson::array();
        OrderedJson tokenRef = OrderedJson::array();
        for (int x = 0; x < DataManager::MAP_MAX; ++x) {
            OrderedJson mapColumn = OrderedJson::array();
            OrderedJson tokenColumn = OrderedJson::array();
            for (int y = 0; y < DataManager::MAP_MAX; ++y) {
                GameTileData& t = map[x][y];
                // The position is random too and need not match the cell: the encoder writes what
                // the record holds, and checking positions is left to loading.
                t = { Random::Range(0, 2) == 1, AnyInt(), AnyInt(), static_cast<TILE_TYPE>(Random::Range(0, 13)) };
                OrderedJson cell = OrderedJson::object();
                cell["isEnable"] = t.isEnable;
                cell["x"] = t.x;
                cell["y"] = t.y;
                cell["type"] = static_cast<int>(t.type);
                mapColumn.push_back(cell);

                GameMissionTileData& m = tokens[x][y];
                m.isEnable = Random::Range(0, 2) == 1;
                m.value = AnyInt();
                m.type = static_cast<MISSION_TYPE>(Random::Range(0, 3));
                m.x = AnyInt();
                m.y = AnyInt();
                OrderedJson token = OrderedJson::object();
                token["isEnable"] = m.isEnable;
                token["value"] = m.value;
                token["type"] = static_cast<int>(m.type);
                token["x"] = m.x;
                token["y"] = m.y;
                tokenColumn.push_back(token);
            }
            mapRef.push_back(mapColumn);
            tokenRef.push_back(tokenColumn);
        }
        SavedGameCodec::EncodeMapTiles(map, buffer);
        EXPECT_EQ(buffer, mapRef.dump());
        SavedGameCodec::EncodeMissionTiles(tokens, buffer);
        EXPECT_EQ(buffer, tokenRef.dump());

        DataManager::WaitBlockArray blocks {};
        OrderedJson blockRef = OrderedJson::array();
        for (GameBlockData& b : blocks) {
            b = { Random::Range(0, 2) == 1, AnyInt() };
            OrderedJson slot = OrderedJson::object();
            slot["isEnable"] = b.isEnable;
            slot["index"] = b.index;
            blockRef.push_back(slot);
        }
        SavedGameCodec::EncodeWaitBlocks(blocks, buffer);
        EXPECT_EQ(buffer, blockRef.dump());

        // Zero to four missions, so the empty list, which must give "[]", is among the cases.
        std::vector<GameMissionData> missions(static_cast<std::size_t>(Random::Range(0, 5)));
        OrderedJson listRef = OrderedJson::array();
        for (GameMissionData& m : missions) {
            m = AnyMission();
            listRef.push_back(MissionReference(m));
        }
        SavedGameCodec::EncodeMissionList(missions, buffer);
        EXPECT_EQ(buffer, listRef.dump());
        const GameMissionData one = AnyMission();
        // A single mission is encoded as a bare object, without the array around it that the list
        // has.
        SavedGameCodec::EncodeMission(one, buffer);
        EXPECT_EQ(buffer, MissionReference(one).dump());
    }
}
