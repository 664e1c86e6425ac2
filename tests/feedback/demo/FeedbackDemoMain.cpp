// Shows the scene "FeedbackDemo" (or another, --scene NAME) in a window at a fixed frame time and plays
// a timed script against it (taps, screenshots, quit), so the effects can be
// looked at frame for frame.

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/SdlScriptTarget.h"
#include "layouts/FeedbackDemo.h"
#include "layouts/GameScenes.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "record/DataManager.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    std::string scriptFile;
    std::string shots = ".";
    // Any registered scene can be shown instead, "Main" for the game itself.
    std::string scene = "FeedbackDemo";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--script")
            scriptFile = argv[i + 1];
        else if (name == "--screenshot-dir")
            shots = argv[i + 1];
        else if (name == "--scene")
            scene = argv[i + 1];
    }
    std::optional<ScriptPlayer> script;
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        ScriptParseResult parsed = Script::Parse(text.str());
        if (!in || !parsed.error.empty()) {
            std::cerr << "feedback_demo: " << scriptFile << ": " << (in ? parsed.error : "cannot read") << '\n';
            return 2;
        }
        script.emplace(std::move(parsed.commands));
    }
    std::filesystem::create_directories(shots);

    Resources::SetRoots({ BP_BUILD_ASSETS_DIR, BP_ASSETS_DIR });
    Random::Seed(7);
    DataNode::Init(TableManager::Instance());
    if (!TableLoader::LoadLocalData())
        Log::Error("feedback_demo: some tables did not load");
    DataManager::Instance().Init();

    std::string error;
    auto backend = SdlBackend::Create(SdlBackendOptions {}, error);
    if (!backend) {
        std::cerr << "feedback_demo: " << error << '\n';
        return 1;
    }
    {
        Engine engine(*backend);
        RegisterGameScenes(engine);
        RegisterFeedbackDemo(engine);
        if (!engine.HasScene(scene)) {
            std::cerr << "feedback_demo: no scene " << scene << '\n';
            return 2;
        }
        engine.LoadScene(scene);
        SdlScriptTarget target(*backend, shots);
        constexpr double kFrame = 1.0 / 60.0;
        // Without a script the demo runs once through its timeline.
        const double limit = script ? 1e9 : 20.0;
        while (!engine.QuitRequested() && engine.GetClock().gameTime < limit) {
            if (script)
                script->Advance(engine.GetClock().gameTime, target);
            engine.Frame(kFrame);
        }
        engine.ApplicationQuit();
        engine.Shutdown();
    }
    return 0;
}
