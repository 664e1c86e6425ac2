#pragma once

#include "rules/LineDirection.h"

#include <array>
#include <cstddef>

// One entry of a line list: a full (or about to be full) column or row.
struct RemoveLineData {
    bool isEnable = false;
    LINE_DIRECTION direction = LINE_DIRECTION::VERTICAL;
    int posi = -1;

    // An empty entry: (false, VERTICAL, -1).
    RemoveLineData() = default;
    explicit RemoveLineData(bool enable)
        : isEnable(enable)
    {
    }
    RemoveLineData(LINE_DIRECTION lineDirection, int position, bool enable)
        : isEnable(enable)
        , direction(lineDirection)
        , posi(position)
    {
    }
    RemoveLineData(const RemoveLineData& other) = default;
    RemoveLineData& operator=(const RemoveLineData& other) = default;

    friend bool operator==(const RemoveLineData&, const RemoveLineData&) = default;
};

// A placement spans at most (columns + rows) <= 6 lines, so six entries hold
// every line it can complete. Filled entries come first; the first empty one
// ends the list. Columns come before rows, each in ascending order.
inline constexpr std::size_t REMOVE_LINE_COUNT = 6;
using RemoveLineList = std::array<RemoveLineData, REMOVE_LINE_COUNT>;

// The number of filled entries before the first empty one.
inline int CountRemoveLines(const RemoveLineList& lines)
{
    int count = 0;
    while (count < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(count)].isEnable)
        ++count;
    return count;
}
