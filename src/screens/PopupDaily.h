#pragma once

#include "screens/PopupBase.h"

class Button;
class Text;

// Tells the player the daily gold bonus has been granted. The texts carry
// the amount; the back key does nothing, so the bonus is acknowledged.
class PopupDaily : public PopupBase {
public:
    PopupDaily();

    // Set in the scene.
    Button* btn_confirm = nullptr;
    Text* text_dailybonus = nullptr;
    Text* text_confirm = nullptr;

    void OnClickConfirm();

protected:
    void OnShow() override;
    void SetLanguage() override;
};
