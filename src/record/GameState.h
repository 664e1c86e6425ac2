#pragma once

#include "platform/base/Event.h"

// The game flow's state, stored under "KEY_GET_GAME_STATE" as its number.
// The game controller and the popups move between these states.
enum class GAME_STATE : int {
    NONE = 0,             // nothing loaded yet
    TUTORIAL = 1,         // the guided first game is due or running (first start)
    NEW_GAME = 2,         // a fresh game is being set up
    LOAD_GAME_FIRST = 3,  // resuming a game whose continue is still available
    LOAD_GAME_SECOND = 4, // resuming a game whose continue has been used
    RELAY_GAME = 5,       // the continue was granted and is being carried out
    PLAY_GAME_FIRST = 6,  // play, continue still available
    PLAY_GAME_SECOND = 7, // play after the continue
    END_GAME_FIRST = 8,   // no block fits; the continue can still be offered
    END_GAME_SECOND = 9,  // no block fits and the continue is used up
    CHECK_RELAY = 10,     // the continue offer is shown
    RESULT = 11,          // the result is shown; the game is over
};

using EventGameState = Event<GAME_STATE>;
