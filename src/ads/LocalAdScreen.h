#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <string>
#include <vector>

class LocalAdNetwork;
class Text;

// The local ad network's pictures: a banner strip at the bottom of the
// screen and a full-screen test advertisement with a countdown and a close
// button, both drawn over the game from the persistent root.
class LocalAdScreen : public Component {
public:
    static constexpr const char* NODE_NAME = "LocalAds";

    // Builds the screen under the persistent root; nullptr without an engine.
    static LocalAdScreen* Create(LocalAdNetwork* network);

    void ShowFullScreen(bool rewarded);
    void HideFullScreen();
    void SetCountdown(const std::string& text);
    void SetCloseVisible(bool visible);
    void SetBannerVisible(bool visible);
    // The network is going away; presses are ignored from now on.
    void Detach() { m_network = nullptr; }

    void OnDestroy() override;

private:
    void Build();
    void SpeakCurrentLanguage();

    // A text that holds one of the network's words.
    struct Word {
        Text* text;
        const char* key;
    };

    LocalAdNetwork* m_network = nullptr;
    Node* m_banner = nullptr;
    Node* m_fullScreen = nullptr;
    Node* m_close = nullptr;
    Text* m_kind = nullptr;
    Text* m_body = nullptr;
    Text* m_countdown = nullptr;
    std::vector<Word> m_words;
    std::vector<Subscription> m_clicks;
    // The back key belongs to the advertisement while it covers the game.
    Subscription m_backKey;
};
