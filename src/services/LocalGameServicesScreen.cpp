/*
 * Draws a titled list over the game and reports what the player does with it. Create makes the
 * layer and Build fills it once from the content; the owner sets onClose, onSelect and onDelete
 * afterwards, which works because the click handlers look them up at click time. Closing destroys
 * the node, and OnDestroy then tells the owner.
 */
#include "services/LocalGameServicesScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "services/LocalGameServicesWords.h"
#include "ui/UiKit.h"

#include <algorithm>

using namespace UiKit;

namespace {
constexpr float kPanelWidth = 640.0f;
constexpr float kPanelHeight = 1040.0f;
constexpr float kListTop = 300.0f;
constexpr float kListHeight = 760.0f;
constexpr Color kInk = Color::Hex(0x2b3350);
constexpr Color kGrey = Color::Hex(0x6c7592);
// Texts on the panel itself, which is dark.
constexpr Color kOnPanel = Color::White();
constexpr Color kOnPanelSoft = Color::Hex(0xc9d3ea);
} // namespace

LocalGameServicesScreen* LocalGameServicesScreen::Create(const Content& content)
{
    Node* layer = CreateLayer(NODE_NAME, Color::Hex(0x000000, 0.72f));
    if (!layer)
        return nullptr;
    LocalGameServicesScreen* screen = layer->AddComponent<LocalGameServicesScreen>();
    screen->Build(content);
    return screen;
}

void LocalGameServicesScreen::Build(const Content& content)
{
    Node* panel = AddPanel(GetNode(), "Panel", { 0.0f, -20.0f }, { kPanelWidth, kPanelHeight })->GetNode();
    // The title keeps clear of the close button in the corner; a long one
    // shrinks instead.
    AddText(panel, "Title", content.title, { 0.0f, 440.0f }, { 410.0f, 64.0f }, Style(44.0f, kOnPanel, true));
    AddText(panel, "Subtitle", content.subtitle, { 0.0f, 380.0f }, { 560.0f, 44.0f }, Style(28.0f, kOnPanelSoft));

    Button* close = AddButton(panel, "Close", "Sprites/UI/Buttons/close", { 262.0f, 462.0f }, { 96.0f, 96.0f });
    m_clicks.push_back(close->onClick.Subscribe([this] { Close(); }));
    if (Engine* engine = Engine::Current())
        m_backKey = engine->CaptureBackKey([this] { Close(); });

    // Centred on -80, the list runs from 300 down to -460, which leaves 60 above the panel's lower
    // edge at -520.
    Node* list = AddNode(panel, "List", { 0.0f, kListTop - kListHeight * 0.5f }, { kPanelWidth - 60.0f, kListHeight });
    if (content.rows.empty()) {
        TextStyle empty = Style(30.0f, kOnPanelSoft);
        empty.wrap = true;
        AddText(list, "Empty", content.emptyText, { 0.0f, kListHeight * 0.5f - 120.0f }, { 500.0f, 160.0f }, empty);
        // Returning here also keeps the division by the row count below from meeting zero.
        return;
    }

    // Rows share the list's height, but never grow past a comfortable size.
    const float rowHeight = std::min(96.0f, kListHeight / static_cast<float>(content.rows.size()));
    // Seven rows are held to 96 and eight get 95 each. Ten rows get 76 and still show the detail
    // line; eleven get about 69 and show the title alone.
    const bool withDetail = rowHeight >= 72.0f;
    for (std::size_t i = 0; i < content.rows.size(); ++i) {
        const Row& row = content.rows[i];
        // Counted from the list's centre: with rows of 96 the first sits at 332 and the next at
        // 236.
        const float y = kListHeight * 0.5f - rowHeight * (static_cast<float>(i) + 0.5f);
        Image* back = AddImage(list, "Row" + std::to_string(i), "", { 0.0f, y }, { kPanelWidth - 60.0f, rowHeight - 8.0f },
            i % 2 == 0 ? Color::Hex(0xe9edf7) : Color::Hex(0xf4f6fb));
        back->raycastTarget = content.selectableRows;
        Node* rowNode = back->GetNode();
        float textLeft = -250.0f;
        if (!row.icon.empty()) {
            Image* icon = AddImage(rowNode, "Icon", row.icon, { -250.0f, 0.0f }, { rowHeight - 24.0f, rowHeight - 24.0f });
            // The pictograms are white; tinted so they read on a light row.
            icon->color = row.dimmed ? Color::Hex(0x8890a8) : Color::Hex(0x2aa84a);
            // The icon is 24 smaller than the row, so half a row from its centre leaves a gap of
            // 12 before the text.
            textLeft = -250.0f + rowHeight * 0.5f;
        }
        const float textWidth = 360.0f;
        const float textX = textLeft + textWidth * 0.5f;
        const Color titleColor = row.dimmed ? kGrey : kInk;
        TextStyle titleStyle = Style(28.0f, titleColor, true);
        titleStyle.align = Text::Align::Left;
        AddText(rowNode, "Title", row.title, { textX, withDetail && !row.detail.empty() ? 14.0f : 0.0f },
            { textWidth, 36.0f }, titleStyle);
        if (withDetail && !row.detail.empty()) {
            TextStyle detail = Style(21.0f, kGrey);
            detail.align = Text::Align::Left;
            AddText(rowNode, "Detail", row.detail, { textX, -18.0f }, { textWidth, 30.0f }, detail);
        }
        // The delete button is 150 wide around 200 and so starts at 125; ending the value at 120
        // keeps it clear.
        const float valueRight = content.deletableRows ? 120.0f : 270.0f;
        TextStyle value = Style(26.0f, titleColor, true);
        value.align = Text::Align::Right;
        AddText(rowNode, "Value", row.value, { valueRight - 80.0f, 0.0f }, { 160.0f, 36.0f }, value);
        if (content.selectableRows) {
            Button* select = MakeButton(back);
            select->pressedScale = 0.98f;
            // The index is captured by value and matches content.rows; it is all the owner gets to
            // tell the rows apart.
            m_clicks.push_back(select->onClick.Subscribe([this, i] {
                if (onSelect)
                    onSelect(i);
            }));
        }
        if (content.deletableRows) {
            Button* remove = AddButton(rowNode, "Delete", "Sprites/UI/Buttons/small_red", { 200.0f, 0.0f },
                { 150.0f, std::min(64.0f, rowHeight - 16.0f) });
            AddButtonCaption(remove, "", 30.0f)->SetText(LocalGameServicesWords::Get("delete"));
            m_clicks.push_back(remove->onClick.Subscribe([this, i] {
                if (onDelete)
                    onDelete(i);
            }));
        }
    }
}

void LocalGameServicesScreen::Close()
{
    // The close button, the back key and the owner may each call this; only the first call counts.
    if (m_closed)
        return;
    m_closed = true;
    m_backKey.Reset();
    Node::Destroy(GetNode());
}

void LocalGameServicesScreen::OnDestroy()
{
    // Whoever still listens hears of the close once, even when the engine
    // takes the screen down.
    m_closed = true;
    // The handler is moved out before it runs, so it cannot be called again, and it stays alive
    // even if the member is changed meanwhile. With m_closed already set, a Close from within it
    // does nothing.
    if (auto closed = std::exchange(onClose, nullptr))
        closed();
}
