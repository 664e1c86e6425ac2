#include "layouts/StartupScenes.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "screens/ScrollView.h"
#include "screens/TermsEU.h"
#include "screens/TermsKR.h"
#include "tables/TextKeys.h"
#include "ui/UiKit.h"

#include <cmath>
#include <string>

using namespace UiKit;

namespace {

// Shared by the Korean screen's background and its covers, so the covers look like empty
// background. Giving either a different colour would make them visible.
constexpr Color kBack = Color::Hex(0x0f1838);
constexpr Color kBoxFill = Color::Hex(0x18244f);
constexpr Color kBoxBorder = Color::Hex(0x3b58b8);
constexpr Color kBodyText = Color::Hex(0xdde4ff);
constexpr Color kSubtleText = Color::Hex(0xaab7e6);

// A horizontal strip of the canvas with y pointing up, so top must be the larger number or the
// height turns negative. For example { 405, 25 } has its centre at 215 and a height of 380.
struct Band {
    float top;
    float bottom;
    float Centre() const { return (top + bottom) * 0.5f; }
    float Height() const { return top - bottom; }
};

constexpr float kBodySize = 22.0f;
constexpr float kBodyLine = kBodySize * 1.25f;
constexpr float kBoxPadding = 18.0f;

// A box that starts at a band's top and holds as many whole lines of the
// body text as fit in the band: at rest its last line is never cut through.
Band WholeLines(Band band)
{
    const float lines = std::floor((band.Height() - 2.0f * kBoxPadding) / kBodyLine);
    return { band.top, band.top - lines * kBodyLine - 2.0f * kBoxPadding };
}

// One scrolling text box of the Korean screen. The engine does not clip,
// so the box's text may reach past its edges; the covers laid over the
// screen afterwards hide that, and the frame is drawn over the covers.
// Inside the box, its padding is covered too (a line scrolled half out
// does not show through it), and a fade at its foot says more follows.
Text* AddScrollBox(Node* canvas, const std::string& name, Band band, float width)
{
    Node* viewport = AddCover(canvas, name, { 0.0f, band.Centre() }, { width, band.Height() }, kBoxFill)->GetNode();
    ScrollView* scroll = viewport->AddComponent<ScrollView>();
    scroll->padding = kBoxPadding;
    scroll->lineStep = kBodyLine;

    TextStyle body;
    body.fontSize = kBodySize;
    body.color = kBodyText;
    body.align = Text::Align::Left;
    body.valign = Text::VAlign::Top;
    body.wrap = true;
    // Scrolled, not fitted: the box shows it a part at a time.
    body.fit = Fit::None;
    Text* text = AddText(viewport, "Text", "", {}, { TermsKR::TEXT_WIDTH, 0.0f }, body);
    scroll->content = text->GetNode();

    const float halfH = band.Height() * 0.5f;
    AddImage(viewport, "PadTop", "", { 0.0f, halfH - kBoxPadding * 0.5f }, { width, kBoxPadding }, kBoxFill);
    AddImage(viewport, "PadBottom", "", { 0.0f, -halfH + kBoxPadding * 0.5f }, { width, kBoxPadding }, kBoxFill);
    // The fade runs over the last two whole lines, from clear to two
    // thirds of the box's own colour: the last line dims but stays whole.
    constexpr int kFadeSteps = 10;
    const float fadeHeight = 2.0f * kBodyLine;
    const float stepHeight = fadeHeight / kFadeSteps;
    Node* fade = AddNode(viewport, "More", { 0.0f, -halfH + kBoxPadding + fadeHeight * 0.5f }, { width, fadeHeight });
    for (int i = 0; i < kFadeSteps; ++i) {
        const float alpha = 0.65f * static_cast<float>(i + 1) / kFadeSteps;
        AddImage(fade, "Step" + std::to_string(i), "", { 0.0f, fadeHeight * 0.5f - stepHeight * (i + 0.5f) },
            { width, stepHeight }, kBoxFill.WithAlpha(alpha));
    }
    scroll->more = fade;

    Image* thumb = AddImage(viewport, "Thumb", "", { width * 0.5f - 14.0f, 0.0f }, { 6.0f, 80.0f },
        kBoxBorder.WithAlpha(0.9f));
    scroll->thumb = thumb->GetNode();
    return text;
}

Node* AddCover(Node* canvas, const std::string& name, Band band)
{
    return AddImage(canvas, name, "", { 0.0f, band.Centre() }, { kCanvas.x, band.Height() }, kBack)->GetNode();
}

// Each line is centred on an edge of the band, half inside and half outside. Making the lines
// longer by kLine closes the corners: a box 640 wide gets horizontal lines of 642.
void AddFrame(Node* canvas, const std::string& name, Band band, float width)
{
    constexpr float kLine = 2.0f;
    Node* frame = AddNode(canvas, name, { 0.0f, band.Centre() }, { width, band.Height() });
    const float halfW = width * 0.5f;
    const float halfH = band.Height() * 0.5f;
    AddImage(frame, "Top", "", { 0.0f, halfH }, { width + kLine, kLine }, kBoxBorder);
    AddImage(frame, "Bottom", "", { 0.0f, -halfH }, { width + kLine, kLine }, kBoxBorder);
    AddImage(frame, "Left", "", { -halfW, 0.0f }, { kLine, band.Height() + kLine }, kBoxBorder);
    AddImage(frame, "Right", "", { halfW, 0.0f }, { kLine, band.Height() + kLine }, kBoxBorder);
}

} // namespace

void BuildTermsKRScene(Node* root)
{
    constexpr float kBoxWidth = 640.0f;
    const Band usedBox = WholeLines({ 405.0f, 25.0f });
    const Band personalBox = WholeLines({ -100.0f, -480.0f });

    Node* canvas = AddNode(root, "Canvas", {}, kCanvas);
    ScreenAnchor::Fill(AddImage(canvas, "Background", "", {}, kCanvas, kBack)->GetNode());

    Text* used = AddScrollBox(canvas, "UsedBox", usedBox, kBoxWidth);
    Text* personal = AddScrollBox(canvas, "PersonalBox", personalBox, kBoxWidth);

    // The outer covers reach a little past the design area, so that no
    // pixel row at its edge is left to the text running on beneath them.
    constexpr float kPastEdge = 8.0f;
    // On a taller screen they reach its edges.
    ScreenAnchor::Edges(AddCover(canvas, "CoverTop", { kCanvas.y * 0.5f + kPastEdge, usedBox.top }), { 1.0f, 0.0f }, {}, false);
    AddCover(canvas, "CoverMiddle", { usedBox.bottom, personalBox.top });
    ScreenAnchor::Edges(AddCover(canvas, "CoverBottom", { personalBox.bottom, -kCanvas.y * 0.5f - kPastEdge }), {}, { 0.0f, 1.0f },
        false);
    AddFrame(canvas, "UsedFrame", usedBox, kBoxWidth);
    AddFrame(canvas, "PersonalFrame", personalBox, kBoxWidth);

    TextStyle title;
    title.fontSize = 42.0f;
    title.bold = true;
    AddLabel(canvas, "Title", TextKeys::TERMS_KR_TITLE, { 0.0f, 572.0f }, { 640.0f, 60.0f }, title);
    TextStyle explain;
    explain.fontSize = 24.0f;
    explain.color = kSubtleText;
    explain.wrap = true;
    AddLabel(canvas, "Explain", TextKeys::TERMS_KR_EXPLAIN, { 0.0f, 478.0f }, { 620.0f, 90.0f }, explain);

    Toggle* toggleUsed = AddCheckRow(canvas, "ToggleUsed", TextKeys::TERMS_KR_USED,
        { 0.0f, (usedBox.bottom + personalBox.top) * 0.5f }, kBoxWidth);
    Toggle* togglePersonal = AddCheckRow(canvas, "TogglePersonal", TextKeys::TERMS_KR_PERSONAL,
        { 0.0f, personalBox.bottom - 58.0f }, kBoxWidth);
    SameSize({ toggleUsed->GetNode()->Find("Label")->GetComponent<Text>(),
        togglePersonal->GetNode()->Find("Label")->GetComponent<Text>() });

    // Wired while inactive: the screen binds its toggles when it is shown.
    Node* screen = AddNode(root, "TermsKR");
    screen->SetActive(false);
    TermsKR* terms = screen->AddComponent<TermsKR>();
    terms->m_toggleUsed = toggleUsed;
    terms->m_togglePersonal = togglePersonal;
    terms->m_textUsed = used;
    terms->m_textPersonal = personal;
    screen->SetActive(true);
}

void BuildTermsEUScene(Node* root)
{
    Node* canvas = AddNode(root, "Canvas", {}, kCanvas);
    ScreenAnchor::Fill(AddImage(canvas, "Background", "Sprites/UI/background", {}, kCanvas)->GetNode());

    Node* body = AddPanel(canvas, "Panel", { 0.0f, -20.0f }, { 640.0f, 960.0f })->GetNode();
    AddRibbon(body, "Sprites/UI/Popup/ribbon_blue", TextKeys::TERMS_EU_TITLE, 480.0f);

    TextStyle paragraph;
    paragraph.fontSize = 28.0f;
    paragraph.color = kBodyText;
    paragraph.wrap = true;

    // First page: what is asked, the policy link, the consent and OK.
    Node* first = AddNode(body, "FirstContents", {}, { 640.0f, 960.0f });
    Node* firstInset = AddInset(first, "Inset", { 0.0f, 180.0f }, { 560.0f, 400.0f })->GetNode();
    AddLabel(firstInset, "Explain", TextKeys::TERMS_EU_EXPLAIN, {}, { 500.0f, 360.0f }, paragraph);

    Button* policy = AddHitArea(first, "Policy", { 0.0f, -70.0f }, { 420.0f, 64.0f });
    TextStyle link;
    link.fontSize = 28.0f;
    link.bold = true;
    link.color = Color::Hex(0x8fc2ff);
    Text* linkText = AddLabel(policy->GetNode(), "Label", TextKeys::TERMS_EU_POLICY, {}, { 420.0f, 50.0f }, link);
    const float underline = std::min(400.0f, linkText->PreferredWidth());
    AddImage(policy->GetNode(), "Underline", "", { 0.0f, -20.0f }, { underline, 2.0f }, link.color);

    Toggle* accept = AddCheckRow(first, "ToggleAccept", TextKeys::TERMS_EU_ACCEPT, { 0.0f, -170.0f }, 520.0f, 26.0f);

    Button* ok = AddButton(first, "OK", "Sprites/UI/Buttons/wide_green", { 0.0f, -330.0f });
    AddButtonCaption(ok, TextKeys::TERMS_EU_NEXT);

    // Second page: what declining means, and the way back.
    Node* second = AddNode(body, "SecondContents", {}, { 640.0f, 960.0f });
    Node* secondInset = AddInset(second, "Inset", { 0.0f, 150.0f }, { 560.0f, 340.0f })->GetNode();
    AddLabel(secondInset, "Question", TextKeys::TERMS_EU_QUESTION, {}, { 500.0f, 300.0f }, paragraph);
    Button* yes = AddButton(second, "Yes", "Sprites/UI/Buttons/wide_green", { 0.0f, -170.0f });
    Text* yesCaption = AddButtonCaption(yes, TextKeys::TERMS_EU_YES);
    Button* no = AddButton(second, "No", "Sprites/UI/Buttons/wide_gray", { 0.0f, -310.0f });
    SameSize({ yesCaption, AddButtonCaption(no, TextKeys::TERMS_EU_NO) });

    Node* screen = AddNode(root, "TermsEU");
    screen->SetActive(false);
    TermsEU* terms = screen->AddComponent<TermsEU>();
    terms->m_objFirstContents = first;
    terms->m_objSecondContents = second;
    terms->m_toggleAccept = accept;
    terms->m_btnPolicy = policy;
    terms->m_btnOK = ok;
    terms->m_btnYes = yes;
    terms->m_btnNo = no;
    screen->SetActive(true);
}
