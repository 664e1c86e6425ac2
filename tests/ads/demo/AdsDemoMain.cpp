// Shows the scene "AdsDemo" in a window at a fixed frame time and plays a
// timed script against it (taps, screenshots, quit), so the test
// advertisements and the local game-services screens can be looked at.

#include "ads/LocalAdConfig.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/SdlScriptTarget.h"
#include "layouts/AdsDemo.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "services/LocalServiceOverrides.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

// Returns 2 for a bad option or an unreadable or faulty script, 1 when the backend cannot be
// created, and 0 after a finished run.
int main(int argc, char** argv)
{
    std::string scriptFile;
    std::string shots = ".";
    std::string dataDir = (std::filesystem::temp_directory_path() / "bp_ads_demo").string();
    // Options are read as name and value pairs; the test i + 1 < argc keeps argv[i + 1] inside the
    // array, so a last word standing alone is not looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--script") {
            scriptFile = value;
        } else if (name == "--screenshot-dir") {
            shots = value;
        } else if (name == "--data-dir") {
            dataDir = value;
        } else if (name == "--ads") {
            // The word is checked here, but stored as text: the override gets the same string that
            // ParseFill accepted.
            if (!LocalAdConfig::ParseFill(value)) {
                std::cerr << "ads_demo: --ads takes fill, nofill or fail\n";
                return 2;
            }
            LocalServiceOverrides::Instance().adFill = value;
        } else {
            std::cerr << "ads_demo: unknown option " << name << '\n';
            return 2;
        }
    }
    std::optional<ScriptPlayer> script;
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        ScriptParseResult parsed = Script::Parse(text.str());
        // The stream is tested as well as the parser, because an unopened file yields empty text,
        // which parses without an error.
        if (!in || !parsed.error.empty()) {
            std::cerr << "ads_demo: " << scriptFile << ": " << (in ? parsed.error : "cannot read") << '\n';
            return 2;
        }
        script.emplace(std::move(parsed.commands));
    }
    std::filesystem::create_directories(shots);
    std::filesystem::create_directories(dataDir);
    Context::Current().SetDataFolder(dataDir);

    Resources::SetRoots({ BP_BUILD_ASSETS_DIR, BP_ASSETS_DIR });
    Random::Seed(7);

    std::string error;
    auto backend = SdlBackend::Create(SdlBackendOptions {}, error);
    if (!backend) {
        std::cerr << "ads_demo: " << error << '\n';
        return 1;
    }
    {
        // The inner block destroys the engine and the script target while the backend they were
        // built on still exists.
        Engine engine(*backend);
        RegisterAdsDemo(engine);
        engine.LoadScene("AdsDemo");
        SdlScriptTarget target(*backend, shots);
        constexpr double kFrame = 1.0 / 60.0;
        // Without a script the demo ends itself after 40 s of game time, about 2400 frames; with
        // one, the limit is so far off that the script or a quit request ends it.
        const double limit = script ? 1e9 : 40.0;
        while (!engine.QuitRequested() && engine.GetClock().gameTime < limit) {
            // The script goes first, so commands due at the present game time are sent before the
            // frame runs.
            if (script)
                script->Advance(engine.GetClock().gameTime, target);
            engine.Frame(kFrame);
        }
        engine.ApplicationQuit();
        engine.Shutdown();
    }
    return 0;
}
