#pragma once

#include "screens/PopupBase.h"

class Button;
class Image;
class Node;
class Text;

// The options: sound effects and music on or off, the next language, and
// signing in to or out of the game services. The switches and the language
// live in the player's record and the signed-in state in the game
// services; the popup only shows them and asks for changes.
class PopupOption : public PopupBase {
public:
    PopupOption();

    // Set in the scene.
    Button* btn_efm = nullptr;
    Button* btn_bgm = nullptr;
    Button* btn_language = nullptr;
    Button* btn_login = nullptr;
    Button* btn_tiles = nullptr;
    Button* btn_back = nullptr;
    Text* text_efm = nullptr;
    Text* text_bgm = nullptr;
    Text* text_language = nullptr;
    Text* text_login = nullptr;
    // The tile set line: the set's name and a tile drawn from it.
    Text* text_tiles = nullptr;
    Image* img_tiles = nullptr;
    // The vibration line, only where the device can vibrate: its button and
    // the word for the switch's state.
    Button* btn_vibration = nullptr;
    Text* text_vibration = nullptr;
    Node* obj_check_efm = nullptr;
    Node* obj_check_bgm = nullptr;
    Node* obj_check_login = nullptr;

    void OnClickEFM();
    void OnClickBGM();
    void OnClickLanguage();
    void OnClickLogin();
    // Classic and high contrast take turns; the board changes at once.
    void OnClickTiles();
    void ShowTileSet();
    // Switches vibration on or off; switched on, the phone buzzes once to say so.
    void OnClickVibration();
    void ShowVibration();
    // Plays the button sound only; the scene has no guide button to bind.
    void OnClickGuide();
    void OnClickBack();
    // Shows the two sound switches' check marks.
    void SetData();
    // Shows the sign-in check mark and the sign-in button's label.
    void ChangeLogin(bool isLogin);
    void SetLanguage() override;

    void AndroidBackKey() override { Close(); }

protected:
    void OnShow() override;

private:
    void CallBackLogin(bool isLogin);
};
