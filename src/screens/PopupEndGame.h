#pragma once

#include "screens/PopupBase.h"

// The short "no more space" animation shown when no waiting block fits.
// Its scene animation calls EndAnimation at its end, which hands over to the
// continue offer after the first end of a game and to the result after the
// end of a continued game. The back key does nothing while it plays.
class PopupEndGame : public PopupBase {
public:
    void EndAnimation();
};
