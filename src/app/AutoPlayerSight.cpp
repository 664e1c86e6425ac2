#include "app/AutoPlayerSight.h"

#include "board/GameBlock.h"
#include "board/GameTile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "rules/MapManager.h"
#include "screens/FadeInOut.h"
#include "screens/PopupDaily.h"
#include "screens/PopupOption.h"
#include "screens/PopupQuit.h"
#include "screens/PopupRelay.h"
#include "screens/PopupResult.h"
#include "screens/PopupShop.h"
#include "screens/PopupTitle.h"
#include "screens/StorageNotice.h"
#include "screens/TermsEU.h"
#include "screens/TermsKR.h"
#include "screens/UIManager.h"

#include <array>

namespace AutoPlayerSight {

namespace {

// The local ad network builds its screen under the persistent root.
constexpr const char* kAdFullScreen = "LocalAds/FullScreen";
constexpr const char* kAdClose = "LocalAds/FullScreen/Close";

bool Visible(const Component* c) { return c && c->GetNode() && c->GetNode()->ActiveInHierarchy() && c->IsEnabled(); }

// The component a press at `at` would go to: the engine's own rule, the
// first enabled pointer handler from the front-most raycast target up.
const Component* HandlerAt(Engine& engine, Vector2 at)
{
    for (Node* n = engine.Raycast(at); n; n = n->Parent())
        for (std::size_t i = 0; i < n->ComponentCount(); ++i)
            if (const Component* c = n->GetComponentAt(i); c->IsActiveAndEnabled() && c->HandlesPointer())
                return c;
    return nullptr;
}

Widget ButtonWidget(const Button* button, const char* name)
{
    return Visible(button) && button->interactable ? Widget { button, name } : Widget {};
}

Widget ToggleWidget(const Toggle* toggle, const char* name)
{
    return Visible(toggle) && toggle->interactable ? Widget { toggle, name } : Widget {};
}

} // namespace

bool AdShowing(Engine& engine)
{
    const Node* screen = engine.PersistentRoot() ? engine.PersistentRoot()->Find(kAdFullScreen) : nullptr;
    return screen && screen->ActiveInHierarchy();
}

const Component* AdCloseButton(Engine& engine)
{
    const Node* close = engine.PersistentRoot() ? engine.PersistentRoot()->Find(kAdClose) : nullptr;
    if (!close || !close->ActiveInHierarchy())
        return nullptr;
    const Button* button = close->GetComponent<Button>();
    return button && button->interactable ? button : nullptr;
}

const Component* StorageNoticeOk(Engine& engine)
{
    const Node* root = engine.PersistentRoot();
    const Node* ok = root ? root->Find(std::string(StorageNotice::LAYER_NAME) + "/Card/Ok") : nullptr;
    if (!ok || !ok->ActiveInHierarchy())
        return nullptr;
    const Button* button = ok->GetComponent<Button>();
    return button && button->interactable ? button : nullptr;
}

Widget TermsAnswer(Engine& engine)
{
    if (const TermsKR* kr = engine.FindObjectOfType<TermsKR>(); kr && Visible(kr)) {
        if (kr->m_toggleUsed && !kr->m_toggleUsed->IsOn())
            return ToggleWidget(kr->m_toggleUsed, "the Korean terms' first toggle");
        if (kr->m_togglePersonal && !kr->m_togglePersonal->IsOn())
            return ToggleWidget(kr->m_togglePersonal, "the Korean terms' second toggle");
        return {};
    }
    if (const TermsEU* eu = engine.FindObjectOfType<TermsEU>(); eu && Visible(eu)) {
        if (eu->m_objSecondContents && eu->m_objSecondContents->ActiveInHierarchy())
            return ButtonWidget(eu->m_btnYes, "the European terms' way back to the agreement");
        if (eu->m_toggleAccept && !eu->m_toggleAccept->IsOn())
            return ToggleWidget(eu->m_toggleAccept, "the European terms' accept toggle");
        return ButtonWidget(eu->m_btnOK, "the European terms' OK");
    }
    return {};
}

PopupAnswer MainPopupAnswer(Engine& engine, int gold)
{
    PopupAnswer answer;
    UIManager* ui = engine.FindObjectOfType<UIManager>();
    if (!ui)
        return answer;
    if (ui->fadeInOut && ui->fadeInOut->IsFading()) {
        answer.blocking = true;
        return answer;
    }
    PopupBase* top = ui->TopPopup();
    if (!top)
        return answer;
    answer.blocking = true;
    if (!top->IsShown())
        return answer;
    if (auto* title = dynamic_cast<PopupTitle*>(top)) {
        // The title's buttons answer only once it has looked for the daily
        // bonus.
        if (title->AreButtonsBound())
            answer.widget = ButtonWidget(title->btn_play, "play on the title");
        answer.choice = PopupChoice::Play;
    } else if (auto* daily = dynamic_cast<PopupDaily*>(top)) {
        answer.widget = ButtonWidget(daily->btn_confirm, "the daily bonus's confirm");
        answer.linger = 2.0f;
    } else if (auto* relay = dynamic_cast<PopupRelay*>(top)) {
        answer.linger = 3.0f;
        if (gold >= PopupRelay::RELAY_PRICE) {
            answer.widget = ButtonWidget(relay->btn_relay, "continue for gold");
            answer.choice = PopupChoice::ContinueForGold;
        } else {
            answer.widget = ButtonWidget(relay->btn_exit, "no thanks on the continue offer");
            answer.choice = PopupChoice::Decline;
        }
    } else if (auto* result = dynamic_cast<PopupResult*>(top)) {
        answer.widget = ButtonWidget(result->btn_play, "play again on the result");
        // Long enough to see the score count up.
        answer.linger = 5.0f;
        answer.choice = PopupChoice::PlayAgain;
    } else if (auto* shop = dynamic_cast<PopupShop*>(top)) {
        answer.widget = ButtonWidget(shop->btn_exit, "leave the shop");
    } else if (auto* option = dynamic_cast<PopupOption*>(top)) {
        answer.widget = ButtonWidget(option->btn_back, "leave the options");
    }
    // The quit question belongs to whoever asked it, and the end-of-game
    // popup hands over by itself.
    return answer;
}

std::optional<Vector2> PressPoint(Engine& engine, const Component* widget)
{
    if (!Visible(widget))
        return std::nullopt;
    const Rect rect = widget->GetNode()->WorldRect();
    // The centre first; a corner of the rect may be covered where the
    // centre is not, and the other way round.
    const std::array<Vector2, 5> offsets { { { 0.0f, 0.0f }, { -0.25f, 0.0f }, { 0.25f, 0.0f }, { 0.0f, -0.25f }, { 0.0f, 0.25f } } };
    for (const Vector2 o : offsets) {
        const Vector2 at { rect.center.x + o.x * rect.size.x, rect.center.y + o.y * rect.size.y };
        if (HandlerAt(engine, at) == widget)
            return at;
    }
    return std::nullopt;
}

std::optional<Vector2> BlockPressPoint(Engine& engine, GameBlock* view)
{
    if (!Visible(view))
        return std::nullopt;
    for (const GameTile* tile : view->GetListTiles()) {
        const Vector2 at = tile->GetNode()->WorldPosition().XY();
        if (HandlerAt(engine, at) == view)
            return at;
    }
    return std::nullopt;
}

Vector2 FingerForCell(const Node* dragFrame, int x, int y, int tileSize)
{
    // The block's origin goes to the finger and is then lifted in the
    // dragging frame; the anchor cell is the nearest one to the origin, so a
    // finger under a cell's centre lands it on that cell with half a cell
    // to spare on every side.
    const float cell = static_cast<float>(tileSize);
    return dragFrame->LocalToWorld(
        { static_cast<float>(x) * cell, static_cast<float>(y) * cell - GameBlock::kLiftAboveFinger });
}

std::uint64_t BoardAfter(const MapManager& map, const std::vector<TableTile>& shape, int x, int y)
{
    if (!map.IsEnableBlock(shape, x, y))
        return map.Occupancy();
    std::uint64_t bits = map.WithShape(shape, x, y);
    const std::uint8_t columns = map.FullColumnsIn(bits);
    const std::uint8_t rows = map.FullRowsIn(bits);
    for (int cx = 0; cx < map.maxX; ++cx) {
        for (int cy = 0; cy < map.maxY; ++cy) {
            if (((columns >> cx) & 1u) || ((rows >> cy) & 1u))
                bits &= ~(std::uint64_t { 1 } << (cx * MapManager::MAX_SIDE + cy));
        }
    }
    return bits;
}

} // namespace AutoPlayerSight
