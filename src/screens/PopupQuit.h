#pragma once

#include "screens/PopupBase.h"

class Button;
class Text;

// Asks whether to leave the game. It opens on the back key; any other popup
// opened meanwhile replaces the question.
class PopupQuit : public PopupBase {
public:
    PopupQuit();

    // Set in the scene.
    Button* btn_quit = nullptr;
    Button* btn_cancel = nullptr;
    Button* btn_moregame = nullptr;
    Text* text_quitGame = nullptr;

    void OnClickQuit();
    void OnClickCancel();
    void OnClickMoreGame();

    void AndroidBackKey() override { Close(); }

protected:
    void OnShow() override;
    void SetLanguage() override;
};
