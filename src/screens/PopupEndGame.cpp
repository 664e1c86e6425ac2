/*
 * Moves a first end of game to CHECK_RELAY and a second to RESULT; other states stay unchanged.
 */
#include "screens/PopupEndGame.h"

#include "record/DataManager.h"

void PopupEndGame::EndAnimation()
{
    DataManager& data = DataManager::Instance();
    if (data.m_game_state == GAME_STATE::END_GAME_FIRST)
        data.SetGameState(GAME_STATE::CHECK_RELAY);
    else if (data.m_game_state == GAME_STATE::END_GAME_SECOND)
        data.SetGameState(GAME_STATE::RESULT);
    Close();
}
