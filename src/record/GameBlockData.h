#pragma once

// One waiting slot of the saved game in progress. An emptied slot keeps the
// id of the block it last held.
struct GameBlockData {
    bool isEnable = false; // the slot holds a block
    int index = 0;         // block id (TableBlock::index)

    friend bool operator==(const GameBlockData&, const GameBlockData&) = default;
};
