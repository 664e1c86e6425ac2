#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <vector>

class Image;
class Text;

// The intro scene's component: loads the tables and the player record,
// starts the outside services and, after the logo has been shown for a
// fixed time, moves on to a terms screen or the main scene.
class Intro : public Component {
public:
    static constexpr float INTRO_SECONDS = 3.3f;
    static constexpr const char* SCENE_TERMS_KR = "TermsKR";
    static constexpr const char* SCENE_TERMS_EU = "TermsEU";
    static constexpr const char* SCENE_MAIN = "Main";

    // Scene-set, both optional: the loading bar (a filled image) and its
    // caption.
    Image* m_loadingFill = nullptr;
    Text* m_textLoading = nullptr;

    void Start() override;
    void Update() override;

    // Checks the shipped tables and loads them into the table store. A
    // damaged table is reported to StartupFailure, which stops the game;
    // the answer is then false and nothing is loaded.
    static bool LoadLocalData();
    // Whether the intro's start-up steps (each table file's check and load,
    // the record, the services) run in frames of their own rather than all
    // in one (the web page, where a long frame holds the whole page).
    static void SetStartUpOverFrames(bool overFrames);
    static bool SetLangueData(const std::string& languageData);

    // The player record (and with it the game in progress and the
    // language).
    static void InitData();
    // The outside services, in the order they depend on each other.
    static void InitSDK();
    // The scene that follows the intro for this device and these answers.
    static std::string NextSceneName();
    static void LoadNextScene();

private:
    Routine StartUp();
    static void LogTableReads();
    // Reports damaged or unloadable tables to StartupFailure; false then.
    static bool ReportTables(const std::vector<std::string>& problems, bool loaded);
    Routine ReportFirstFrame();

    float m_elapsed = 0.0f;
    bool m_ready = false;
};
