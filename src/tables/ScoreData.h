#pragma once

#include "tables/TableRecords.h"

#include <vector>

// The special bonuses and the combo table.
struct ScoreData {
    int gap = 0;
    int edge = 0;
    std::vector<TableCombo> combo;
    int clear = 0;

    // Points added for a running combo count: nothing up to 1, the last
    // entry's bonus from 11 on, otherwise the entry with combo == count - 1
    // (0 when the table has none).
    int GetComboScoreByCombo(int combo_count) const;
};
