/*
 * Builds and drives the pictures of the local ads, while the network keeps the rules. Create makes
 * one node under the persistent root, and Build fills it with a banner strip and a full-screen
 * cover, both hidden at first. From then on the network switches them and writes the countdown,
 * and presses travel back through m_network, which is null once either side has gone. Texts with a
 * fixed key sit in m_words, so one pass can rewrite them in the current language.
 */
#include "ads/LocalAdScreen.h"

#include "ads/LocalAdNetwork.h"
#include "ads/LocalAdWords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/engine/Text.h"
#include "platform/widgets/Button.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {
// In canvas units. The strip's centre is at -640 + 55 = -585, so it reaches from the canvas's
// bottom edge at -640 up to -530.
constexpr float kBannerHeight = 110.0f;
}

LocalAdScreen* LocalAdScreen::Create(LocalAdNetwork* network)
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    Node* node = Node::Create(NODE_NAME, engine->PersistentRoot());
    node->size = { 720.0f, 1280.0f };
    LocalAdScreen* screen = node->AddComponent<LocalAdScreen>();
    screen->m_network = network;
    screen->Build();
    return screen;
}

void LocalAdScreen::Build()
{
    Node* root = GetNode();

    // The banner: a strip along the bottom edge that a press "clicks".
    Button* stripButton = AddButton(root, "Banner", "", { 0.0f, -640.0f + kBannerHeight * 0.5f },
        { 720.0f, kBannerHeight }, Color::Hex(0x1d2433));
    m_banner = stripButton->GetNode();
    // On the bottom edge of any screen, above the home indicator.
    ScreenAnchor::PinBottom(m_banner);
    // Keeps the strip at full size while it is pressed.
    stripButton->pressedScale = 1.0f;
    // The handlers read m_network at the moment of the press, so clearing it in Detach silences
    // them without unsubscribing.
    m_clicks.push_back(stripButton->onClick.Subscribe([this] {
        if (m_network)
            m_network->OnBannerClicked();
    }));
    AddImage(m_banner, "Edge", "", { 0.0f, kBannerHeight * 0.5f - 2.0f }, { 720.0f, 4.0f }, Color::Hex(0xffc53d));
    // The tag is as wide as "Реклама" or "Anzeige" needs.
    m_words.push_back({ AddText(m_banner, "Tag", "", { -295.0f, 0.0f }, { 110.0f, 40.0f }, Style(24.0f, Color::Hex(0xffc53d), true)),
        "banner_tag" });
    m_words.push_back({ AddText(m_banner, "Text", "", { 50.0f, 0.0f }, { 560.0f, 60.0f }, Style(28.0f, Color::Hex(0xe8ecf4))),
        "banner_text" });
    m_banner->SetActive(false);

    // The full-screen ad takes every press, so the game underneath is out of reach.
    m_fullScreen = AddCover(root, "FullScreen", {}, kCanvas, Color::Hex(0x0d1220))->GetNode();
    ScreenAnchor::Fill(m_fullScreen);
    m_words.push_back({ AddText(m_fullScreen, "Title", "", { 0.0f, 500.0f }, { 640.0f, 70.0f }, Style(46.0f, Color::White(), true)), "title" });
    // Left out of m_words, like the body text below, because its key depends on the kind of ad;
    // ShowFullScreen writes both.
    m_kind = AddText(m_fullScreen, "Kind", "", { 0.0f, 440.0f }, { 640.0f, 50.0f }, Style(30.0f, Color::Hex(0x9fb0cf)));

    Node* panel = AddPanel(m_fullScreen, "Panel", { 0.0f, 60.0f }, { 600.0f, 600.0f })->GetNode();
    AddImage(panel, "Icon", "Sprites/UI/Buttons/video", { 0.0f, 170.0f }, { 150.0f, 150.0f });
    m_words.push_back(
        { AddText(panel, "Headline", "", { 0.0f, 50.0f }, { 520.0f, 60.0f }, Style(40.0f, Color::White(), true)), "headline" });
    TextStyle body = Style(28.0f, Color::Hex(0xc9d3ea));
    body.wrap = true;
    m_body = AddText(panel, "Body", "", { 0.0f, -50.0f }, { 500.0f, 120.0f }, body);
    Button* learnMore = AddButton(panel, "LearnMore", "Sprites/UI/Buttons/wide_orange", { 0.0f, -190.0f }, { 400.0f, 120.0f });
    m_words.push_back({ AddButtonCaption(learnMore, "", 34.0f), "learn_more" });
    m_clicks.push_back(learnMore->onClick.Subscribe([this] {
        if (m_network)
            m_network->OnAdClicked();
    }));

    m_countdown = AddText(m_fullScreen, "Countdown", "", { 0.0f, -360.0f }, { 640.0f, 60.0f },
        Style(34.0f, Color::Hex(0xffd45a)));
    m_words.push_back({ AddText(m_fullScreen, "Network", "", { 0.0f, -580.0f }, { 640.0f, 40.0f },
                            Style(24.0f, Color::Hex(0x6c7a99))),
        "network" });

    Button* close = AddButton(m_fullScreen, "Close", "Sprites/UI/Buttons/close", { 290.0f, 570.0f }, { 96.0f, 96.0f });
    // The node is kept because its active state is also the rule for the back key: hidden means
    // the ad can't be closed yet.
    m_close = close->GetNode();
    ScreenAnchor::PinTop(m_close);
    m_clicks.push_back(close->onClick.Subscribe([this] {
        if (m_network)
            m_network->OnCloseClicked();
    }));
    m_fullScreen->SetActive(false);
    // The texts above were created empty and get their first words here.
    SpeakCurrentLanguage();
}

void LocalAdScreen::SpeakCurrentLanguage()
{
    // The screen outlives scenes, and the player may change the language in
    // between: each showing writes its words afresh.
    for (const Word& word : m_words)
        word.text->text = LocalAdWords::Get(word.key);
}

void LocalAdScreen::ShowFullScreen(bool rewarded)
{
    SpeakCurrentLanguage();
    m_kind->text = LocalAdWords::Get(rewarded ? "kind_rewarded" : "kind_interstitial");
    m_body->text = LocalAdWords::Get(rewarded ? "body_rewarded" : "body_interstitial");
    // Clears what the previous ad left behind. The network sets the countdown and the close button
    // straight after this call, through AdvanceShowing.
    m_countdown->text.clear();
    m_close->SetActive(false);
    m_fullScreen->SetActive(true);
    // Drawn over everything else kept across scenes.
    GetNode()->SetAsLastSibling();
    // Back closes the ad once it may be closed, like its close button, and
    // never reaches the game underneath.
    if (Engine* engine = Engine::Current())
        m_backKey = engine->CaptureBackKey([this] {
            if (m_close->ActiveInHierarchy())
                if (Button* button = m_close->GetComponent<Button>())
                    button->Click();
        });
}

void LocalAdScreen::HideFullScreen()
{
    m_fullScreen->SetActive(false);
    // Gives the back key up again; without this the hidden ad would go on holding it.
    m_backKey.Reset();
}

void LocalAdScreen::SetCountdown(const std::string& text) { m_countdown->text = text; }

void LocalAdScreen::SetCloseVisible(bool visible)
{
    // Called every frame while an ad is showing, so the node is touched only on a real change.
    if (m_close->ActiveSelf() != visible)
        m_close->SetActive(visible);
}

void LocalAdScreen::SetBannerVisible(bool visible)
{
    // Past this check the state really changes, so the words are rewritten only as the strip goes
    // from hidden to shown.
    if (m_banner->ActiveSelf() == visible)
        return;
    if (visible)
        SpeakCurrentLanguage();
    m_banner->SetActive(visible);
}

void LocalAdScreen::OnDestroy()
{
    // The pointer is emptied before the call, so nothing that follows from it can reach the
    // network through this screen again. After Detach it is already null, and the network isn't
    // told.
    if (LocalAdNetwork* network = std::exchange(m_network, nullptr))
        network->ScreenDestroyed(this);
}
