#pragma once

#include "platform/engine/Component.h"
#include "record/GameState.h"

// The main scene's start-up: it initialises the popup manager, the tile
// pool, the game controller and the sound service in that order, then opens
// the title. Once per frame it passes the back key to the popup manager.
//
// While the scene has no title popup, leaving the title happens at once:
// the stored state is turned into the state the title would set
// (StateLeavingTitle), so a saved game is resumed and anything else starts
// a new game.
class Main : public Component {
public:
    void Start() override;
    void Update() override;

    // UIManager, GameTileManager, GameManager, SoundManager.
    void Init();

    // The state that leaving the title sets for a stored state: resume a
    // game in play, otherwise a new game. The guided first game is a state of
    // its own only while the scene has one to run (see StartWithoutTitle).
    static GAME_STATE StateLeavingTitle(GAME_STATE stored);

private:
    void StartWithoutTitle();
};
