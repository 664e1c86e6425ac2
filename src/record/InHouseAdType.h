#pragma once

// Which of the studio's other games the title screen promotes.
enum class IN_HOUSE_AD_TYPE : int {
    VEXO = 0,
    LUMO = 1,
    MAX = 2, // the number of promoted games, never a selection
};
