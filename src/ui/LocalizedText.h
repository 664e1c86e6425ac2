#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <string>
#include <string_view>

class Text;

// A static label in the player's language: it shows the language table's
// text for its key on its node's Text, whenever the label is shown and
// again on every language change while it is shown.
class LocalizedText : public Component {
public:
    std::string key;
    // The Text to fill; the one on the same node when left unset.
    Text* text = nullptr;

    // The current language's text for a key (for texts that code sets).
    static std::string Get(std::string_view key);

    void SetKey(std::string newKey);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription m_language;
};
