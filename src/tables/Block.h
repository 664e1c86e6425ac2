#pragma once

#include "tables/TableRecords.h"

#include <memory>
#include <vector>

// The block catalogue and the spawn table.
//
// NOTE: the catalogue holds its blocks through shared_ptr so every block
// keeps one address for the life of the store, whatever happens to the
// vector. The rest of the game refers to them with plain `const TableBlock*`
// (the store outlives every scene), never with copies.
struct Block {
    std::vector<std::shared_ptr<TableBlock>> blocks;
    std::vector<TableSpawnBlock> spawnDatas;
};
