#pragma once

#include "game/GameManager.h"
#include "layouts/GameScenes.h"
#include "platform/base/Device.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "screens/NativeManager.h"
#include "screens/PopupTitle.h"
#include "screens/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The shipped game on the headless engine, started from its boot scene with
// a fresh preference store, as on a first launch. The device speaks English;
// a test chooses the country the device reports.
class StartupScenario : public testing::Test {
protected:
    static constexpr const char* kTitle = "Canvas/Popups/PopupTitle";
    static constexpr const char* kPlay = "Canvas/Popups/PopupTitle/Root/Play/Beat/Button";

    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        Device& device = Device::Current();
        device.systemLanguage = SystemLanguage::English;
        device.languageCode = "en";
        RegisterGameScenes(driver.GetEngine());
    }

    // Starts the boot scene as the executable does.
    void Launch(const std::string& country)
    {
        NativeManager::SetCountryOverride(country);
        driver.GetEngine().LoadScene("Boot");
        driver.Step();
        visited = { Scene() };
    }

    std::string Scene() { return driver.GetEngine().ActiveSceneName(); }

    // Runs frames until the scene is `name` (true) or `seconds` of game time
    // have passed (false), noting every scene on the way.
    bool RunUntilScene(const std::string& name, float seconds)
    {
        const int frames = static_cast<int>(seconds / TestDriver::kFrame) + 1;
        for (int i = 0; i < frames && Scene() != name; ++i) {
            driver.Step();
            if (visited.back() != Scene())
                visited.push_back(Scene());
        }
        return Scene() == name;
    }

    // A first launch that needs no consent, up to the open title.
    void LaunchToTitle()
    {
        Launch("US");
        ASSERT_TRUE(RunUntilScene("Main", 4.0f));
        driver.Step(); // the main scene starts and opens the title
        ASSERT_TRUE(TitleShown());
    }

    UIManager* Ui() { return UIManager::Instance(); }
    PopupTitle* Title()
    {
        Node* node = driver.Find(kTitle);
        return node ? node->GetComponent<PopupTitle>() : nullptr;
    }
    bool TitleShown()
    {
        PopupTitle* title = Title();
        return title && title->IsShown();
    }
    bool IsOpen(POPUP_TYPE type) { return Ui() && Ui()->IsOpenPopupByType(type); }

    // Play, then the whole fade (a second to black, a second back).
    void PressPlay()
    {
        ASSERT_TRUE(driver.TapNode(kPlay));
        driver.AdvanceSeconds(2.1f);
    }

    DataManager& Record() { return DataManager::Instance(); }

    TestDriver driver;
    std::vector<std::string> visited;
};
