#pragma once

#include "PopupsFakes.h"

#include "ads/AdManager.h"
#include "ads/AdNetworks.h"
#include "layouts/EndPopups.h"
#include "layouts/MainScene.h"
#include "layouts/OptionPopups.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "services/GameServiceManager.h"
#include "services/ServiceClients.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

// The main scene with the end-of-game, options, quit and shop popups, the
// real ad manager and game services over scripted SDKs, and a record that
// starts in English with no guided game due. A test prepares the record
// (gold, scores, a board where nothing fits) and then starts the scene.
class PopupsScenario : public testing::Test {
protected:
    // Block 35 is the 3 x 3 square: it fits nowhere on a checkerboard.
    static constexpr int kSquareBlock = 35;

    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        auto mediation = std::make_unique<FakeMediationSdk>();
        ads = mediation.get();
        AdNetworks::Instance().SetMediation(std::move(mediation));
        auto services = std::make_unique<FakeGameServicesClient>();
        gameServices = services.get();
        ServiceClients::Instance().SetGameServices(std::move(services));

        DataNode::Init(TableManager::Instance());
        ASSERT_TRUE(TableLoader::LoadLocalData());
        Prefs& prefs = Prefs::Store();
        prefs.SetInt(DataManager::KEY_GET_LANGUAGE, static_cast<int>(SystemLanguage::English));
        prefs.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::NEW_GAME));
        DataManager::Instance().Init();
    }

    DataManager& Record() { return DataManager::Instance(); }

    // A saved game in progress whose board is a checkerboard with three
    // squares waiting: when it is resumed, no block fits and the game ends.
    void PrepareStuckGame(GAME_STATE playState, long long score)
    {
        DataManager& record = Record();
        for (int x = 0; x < DataManager::MAP_MAX; ++x)
            for (int y = 0; y < DataManager::MAP_MAX; ++y)
                record.m_array_map_tile_data[x][y] = GameTileData { (x + y) % 2 == 0, x, y, TILE_TYPE::THREE };
        for (auto& slot : record.m_array_wait_block_data)
            slot = GameBlockData { true, kSquareBlock };
        record.SetScore(score);
        record.UISetScore(score);
        record.SetGameState(playState);
    }

    // Builds the main scene and lets the services start; the saved state
    // is resumed at once (the scene has no title in these tests unless the
    // test registers one).
    void StartScene()
    {
        GameServiceManager::Instance().Init();
        AdManager::Instance()->Init();
        RegisterEndPopups();
        RegisterOptionPopups();
        RegisterMainScene(driver.GetEngine());
        driver.GetEngine().LoadScene("Main");
        driver.Step(2);
    }

    // Plays on until the end-of-game animation has handed over.
    void RunOutOfMoves() { driver.AdvanceSeconds(4.0f); }

    Node* Find(const std::string& path) const { return driver.Find("Canvas/Popups/" + path); }
    bool IsShown(const std::string& popup) const
    {
        Node* node = Find(popup);
        return node && node->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const { return driver.TextAt("Canvas/Popups/" + path); }
    // Presses a popup's button once its opening animation has settled.
    void Press(const std::string& path)
    {
        driver.AdvanceSeconds(0.4f);
        ASSERT_TRUE(driver.TapNode("Canvas/Popups/" + path)) << path;
        driver.Step(2);
    }

    std::size_t SoundCount(const std::string& clip)
    {
        const auto& sounds = driver.Sounds();
        return static_cast<std::size_t>(
            std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.clip == clip && !s.muted; }));
    }

    TestDriver driver;
    FakeMediationSdk* ads = nullptr;
    FakeGameServicesClient* gameServices = nullptr;
};
