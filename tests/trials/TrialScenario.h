#pragma once

#include "app/AutoPlayer.h"
#include "app/ScriptPlayer.h"
#include "layouts/GameScenes.h"
#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "screens/NativeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The automatic player's input, queued for the headless engine's next
// frame: the same events the window turns its mouse into.
class QueuedInput : public ScriptTarget {
public:
    explicit QueuedInput(HeadlessBackend& backend)
        : m_backend(backend)
    {
    }

    void Pointer(InputEvent::Type type, Vector2 world) override
    {
        InputEvent e;
        e.type = type;
        e.world = world;
        e.screen = world;
        m_backend.Queue(e);
    }
    void Key(KeyCode key) override
    {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        m_backend.Queue(e);
        e.type = InputEvent::Type::KeyUp;
        m_backend.Queue(e);
    }
    void Screenshot(const std::string&) override {}
    void Quit() override
    {
        InputEvent e;
        e.type = InputEvent::Type::Quit;
        m_backend.Queue(e);
    }

private:
    HeadlessBackend& m_backend;
};

// The shipped game on the headless engine from its boot scene, as the
// executable starts it, with the automatic player at the controls. The
// device speaks English; a test chooses the country and may prepare the
// preference store before the launch.
class TrialScenario : public testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        Device& device = Device::Current();
        device.systemLanguage = SystemLanguage::English;
        device.languageCode = "en";
        RegisterGameScenes(driver.GetEngine());
    }

    void Launch(const std::string& country, AutoPlayer::Options options = {})
    {
        NativeManager::SetCountryOverride(country);
        player.emplace(options);
        driver.GetEngine().LoadScene("Boot");
    }

    // One frame with the player's input; as the executable's loop runs it.
    void Frame()
    {
        player->Advance(driver.GetEngine(), input);
        driver.Step();
    }

    // Frames until `done` holds (true) or `seconds` of frames have run
    // (false).
    bool PlayUntil(const std::function<bool()>& done, double seconds)
    {
        const long long frames = static_cast<long long>(seconds / TestDriver::kFrame) + 1;
        for (long long i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    static std::string FirstError()
    {
        for (const Log::Line& line : Log::Lines())
            if (line.level == Log::Level::Error)
                return line.text;
        return "";
    }

    DataManager& Record() { return DataManager::Instance(); }
    const AutoPlayer::Figures& Figures() const { return player->GetFigures(); }

    TestDriver driver;
    QueuedInput input { driver.Backend() };
    std::optional<AutoPlayer> player;
};
