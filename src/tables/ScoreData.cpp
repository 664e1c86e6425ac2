/*
 * Turns a running combo count into bonus points; a count of 4 reads the entry for step 3.
 */
#include "tables/ScoreData.h"

int ScoreData::GetComboScoreByCombo(int combo_count) const
{
    if (combo_count <= 1)
        return 0;
    if (combo_count >= 11)
        return combo.empty() ? 0 : combo.back().bonus;
    for (const TableCombo& entry : combo)
        if (entry.combo == combo_count - 1)
            return entry.bonus;
    return 0;
}
