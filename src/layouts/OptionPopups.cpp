#include "layouts/OptionPopups.h"

#include "platform/base/Device.h"
#include "platform/base/Resources.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "screens/PopupOption.h"
#include "screens/PopupQuit.h"
#include "screens/PopupShop.h"
#include "screens/PopupType.h"
#include "tables/TextKeys.h"
#include "ui/UiKit.h"

#include <string>

using namespace UiKit;

namespace {

constexpr Vector2 kRowSize { 500.0f, 104.0f };

// One line of the options: the whole line is the button, with an icon on
// the left and a label beside it.
struct OptionRow {
    Button* button = nullptr;
    Node* node = nullptr;
};

OptionRow AddOptionRow(Node* root, const std::string& name, std::string_view icon, float y)
{
    Image* back = AddInset(root, name, { 0.0f, y }, kRowSize);
    OptionRow row { MakeButton(back), back->GetNode() };
    // Lines are long and flat, so they only sink slightly while held.
    row.button->pressedScale = 0.97f;
    AddImage(row.node, "Icon", icon, { -kRowSize.x * 0.5f + 52.0f, 0.0f }, { 60.0f, 60.0f });
    return row;
}

Text* AddRowLabel(Node* row, std::string_view key, float width = 300.0f)
{
    TextStyle style = Style(30.0f, Color::White(), true, 1.5f);
    style.align = Text::Align::Left;
    const float left = -kRowSize.x * 0.5f + 100.0f;
    const Vector2 position { left + width * 0.5f, 0.0f };
    return key.empty() ? AddText(row, "Label", "", position, { width, 60.0f }, style)
                       : AddLabel(row, "Label", key, position, { width, 60.0f }, style);
}

// A check box at the right end of a line; returns the check mark, shown
// while the option is on.
Node* AddRowCheck(Node* row) { return AddCheckBox(row, { kRowSize.x * 0.5f - 52.0f, 0.0f }); }

// The current choice at the right end of a line, in gold.
Text* AddRowValue(Node* row)
{
    TextStyle current = Style(28.0f, kGold, true, 1.5f);
    current.align = Text::Align::Right;
    return AddText(row, "Current", "", { 92.0f, 0.0f }, { 240.0f, 60.0f }, current);
}

} // namespace

Node* BuildPopupOption(Node* parent)
{
    // Five lines 120 apart between the ribbon and the back button; where
    // the device can vibrate, a sixth line for that, the lines closer.
    const bool vibration = Device::Current().CanVibrate();
    const float step = vibration ? 106.0f : 120.0f;
    const float firstRow = vibration ? 296.0f : 280.0f;
    const int lines = vibration ? 6 : 5;
    Node* root = CreatePopupBody(parent, "PopupOption", { 600.0f, 900.0f });
    PopupOption* popup = root->Parent()->AddComponent<PopupOption>();

    AddRibbon(root, "Sprites/UI/Popup/ribbon_blue", TextKeys::OPTION_TITLE, 430.0f);

    OptionRow efm = AddOptionRow(root, "RowEffects", "Sprites/Icons/sound_on", firstRow);
    popup->btn_efm = efm.button;
    popup->text_efm = AddRowLabel(efm.node, "");
    popup->obj_check_efm = AddRowCheck(efm.node);

    OptionRow bgm = AddOptionRow(root, "RowMusic", "Sprites/Icons/music_on", firstRow - step);
    popup->btn_bgm = bgm.button;
    popup->text_bgm = AddRowLabel(bgm.node, "");
    popup->obj_check_bgm = AddRowCheck(bgm.node);

    // The language line names the setting on the left and shows the current
    // language, in its own words, on the right; each press moves on by one.
    OptionRow language = AddOptionRow(root, "RowLanguage", "Sprites/Icons/language", firstRow - 2.0f * step);
    popup->btn_language = language.button;
    Text* languageLabel = AddRowLabel(language.node, TextKeys::OPTION_LANGUAGE, 150.0f);
    popup->text_language = AddRowValue(language.node);

    // The tile set line reads the same way, with a tile of the chosen set
    // for its icon.
    OptionRow tiles = AddOptionRow(root, "RowTiles", "Sprites/Tiles/A/tile_6", firstRow - 3.0f * step);
    popup->btn_tiles = tiles.button;
    popup->img_tiles = tiles.node->Find("Icon")->GetComponent<Image>();
    Text* tilesLabel = AddRowLabel(tiles.node, TextKeys::OPTION_TILES, 150.0f);
    popup->text_tiles = AddRowValue(tiles.node);

    if (vibration) {
        OptionRow buzz = AddOptionRow(root, "RowVibration", "Sprites/Icons/vibration", firstRow - 4.0f * step);
        popup->btn_vibration = buzz.button;
        AddRowLabel(buzz.node, TextKeys::OPTION_VIBRATION, 150.0f);
        popup->text_vibration = AddRowValue(buzz.node);
    }

    const float last = firstRow - static_cast<float>(lines - 1) * step;
    OptionRow login = AddOptionRow(root, "RowLogin", "Sprites/Icons/sign_in", last);
    popup->btn_login = login.button;
    popup->text_login = AddRowLabel(login.node, "");
    popup->obj_check_login = AddRowCheck(login.node);
    // The five lines read as one list: their names at one size, and the two
    // current choices at one size.
    SameSize({ popup->text_efm, popup->text_bgm, languageLabel, tilesLabel, popup->text_login });
    SameSize({ popup->text_language, popup->text_tiles });

    popup->btn_back = AddButton(root, "BtnBack", "Sprites/UI/Buttons/wide_blue", { 0.0f, last - (vibration ? 134.0f : 144.0f) });
    AddButtonIcon(popup->btn_back, "Sprites/Icons/back", { -140.0f, 4.0f });
    AddButtonCaption(popup->btn_back, TextKeys::OPTION_BACK, 36.0f, 30.0f);
    return root->Parent();
}

Node* BuildPopupQuit(Node* parent)
{
    Node* root = CreatePopupBody(parent, "PopupQuit", { 560.0f, 560.0f });
    PopupQuit* popup = root->Parent()->AddComponent<PopupQuit>();

    AddRibbon(root, "Sprites/UI/Popup/ribbon_blue", TextKeys::QUIT_TITLE, 262.0f);

    TextStyle question = Style(32.0f, Color::White(), true, 1.5f);
    question.wrap = true;
    popup->text_quitGame = AddText(root, "Question", "", { 0.0f, 130.0f }, { 480.0f, 110.0f }, question);

    popup->btn_cancel = AddButton(root, "BtnCancel", "Sprites/UI/Buttons/small_green", { -128.0f, -5.0f },
        { 230.0f, 92.0f });
    Text* cancel = AddButtonCaption(popup->btn_cancel, TextKeys::QUIT_CANCEL, 30.0f);
    popup->btn_quit = AddButton(root, "BtnQuit", "Sprites/UI/Buttons/small_red", { 128.0f, -5.0f }, { 230.0f, 92.0f });
    Text* quit = AddButtonCaption(popup->btn_quit, TextKeys::QUIT_QUIT, 30.0f);

    popup->btn_moregame = AddButton(root, "BtnMoreGames", "Sprites/UI/Buttons/wide_purple", { 0.0f, -150.0f },
        { 440.0f, 110.0f });
    AddButtonIcon(popup->btn_moregame, "Sprites/Icons/more_games", { -150.0f, 4.0f });
    Text* more = AddButtonCaption(popup->btn_moregame, TextKeys::QUIT_MORE_GAMES, 32.0f, 30.0f);
    SameSize({ cancel, quit, more });
    return root->Parent();
}

Node* BuildPopupShop(Node* parent)
{
    Node* root = CreatePopupBody(parent, "PopupShop", { 600.0f, 800.0f });
    PopupShop* popup = root->Parent()->AddComponent<PopupShop>();

    AddRibbon(root, "Sprites/UI/Popup/ribbon_blue", TextKeys::SHOP_TITLE, 390.0f);

    // In the panel's corner under the ribbon, clear of its tails.
    popup->btn_exit = AddButton(root, "BtnExit", "Sprites/UI/Buttons/close", { 250.0f, 284.0f }, { 72.0f, 72.0f });

    AddLabel(root, "GoldCaption", TextKeys::SHOP_GOLD, { 0.0f, 290.0f }, { 300.0f, 40.0f }, Style(26.0f, kPale, true));
    Node* gold = AddInset(root, "Gold", { 0.0f, 222.0f }, { 380.0f, 96.0f })
                     ->GetNode();
    AddImage(gold, "Coin", "Sprites/UI/coin_large", { -140.0f, 0.0f }, { 70.0f, 70.0f });
    popup->text_gold = AddText(gold, "Value", "", { 24.0f, 0.0f }, { 260.0f, 76.0f }, Style(46.0f, kGold, true, 2.0f));

    // The offer: a pile of coins in a soft glow, what it pays, and the button.
    AddImage(root, "Rays", "Sprites/Effects/rays", { 0.0f, 50.0f }, { 380.0f, 380.0f }, kGold.WithAlpha(0.35f));
    AddImage(root, "Coins", "Sprites/UI/coin_pile", { 0.0f, 50.0f });
    TextStyle bonus = Style(30.0f, kGold, true, 2.0f);
    bonus.wrap = true;
    popup->text_bonus = AddText(root, "Bonus", "", { 0.0f, -110.0f }, { 520.0f, 90.0f }, bonus);

    popup->btn_show_ads = AddButton(root, "BtnShowAds", "Sprites/UI/Buttons/wide_purple", { 0.0f, -250.0f });
    AddButtonIcon(popup->btn_show_ads, "Sprites/Icons/video", { -140.0f, 4.0f });
    AddButtonCaption(popup->btn_show_ads, TextKeys::SHOP_WATCH_AD, 34.0f, 30.0f);
    return root->Parent();
}

void RegisterOptionPopups()
{
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_OPTION)), BuildPopupOption);
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_QUIT)), BuildPopupQuit);
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_SHOP)), BuildPopupShop);
}
