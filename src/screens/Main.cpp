#include "screens/Main.h"

#include "board/GameTileManager.h"
#include "feedback/SoundManager.h"
#include "game/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Input.h"
#include "record/DataManager.h"
#include "screens/UIManager.h"

void Main::Start()
{
    Init();
    UIManager* ui = UIManager::Instance();
    if (ui && ui->HasPopup(POPUP_TYPE::POPUP_TITLE))
        ui->OpenPopup(POPUP_TYPE::POPUP_TITLE);
    else
        StartWithoutTitle();
}

void Main::Init()
{
    if (UIManager* ui = UIManager::Instance())
        ui->Init();
    if (GameTileManager* tiles = GameTileManager::Instance())
        tiles->Init();
    if (GameManager* game = GameManager::Instance())
        game->Init();
    if (SoundManager* sound = SoundManager::Instance())
        sound->Init();
}

void Main::Update()
{
    if (Input::GetKeyDown(KeyCode::Escape))
        if (UIManager* ui = UIManager::Instance())
            ui->IsAndroidBackKey();
}

GAME_STATE Main::StateLeavingTitle(GAME_STATE stored)
{
    switch (stored) {
    case GAME_STATE::PLAY_GAME_FIRST:
        return GAME_STATE::LOAD_GAME_FIRST;
    case GAME_STATE::PLAY_GAME_SECOND:
        return GAME_STATE::LOAD_GAME_SECOND;
    default:
        return GAME_STATE::NEW_GAME;
    }
}

void Main::StartWithoutTitle()
{
    DataManager& data = DataManager::Instance();
    // Without a title there is no guided first game to start from it
    // either, so a first start plays a normal game.
    const GAME_STATE next = StateLeavingTitle(data.m_game_state);
    Log::Info("Main: no title popup; leaving the title at once");
    // A state that is already current would not be announced again (a new
    // game stored as NEW_GAME after a kill mid set-up).
    if (data.m_game_state == next)
        data.SetGameState(GAME_STATE::NONE);
    data.SetGameState(next);
}
