#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <vector>

// One screen of the local game-services client over the game: a panel with
// a title, a subtitle, a list of rows and a close button. Rows may be
// pressed (the snapshot chooser) and carry a delete button.
class LocalGameServicesScreen : public Component {
public:
    static constexpr const char* NODE_NAME = "LocalGameServicesUI";

    struct Row {
        std::string icon;   // sprite path, or empty
        std::string title;
        std::string detail; // a smaller line under the title
        std::string value;  // right-aligned (a score, a progress)
        bool dimmed = false;
    };
    struct Content {
        std::string title;
        std::string subtitle;
        std::vector<Row> rows;
        std::string emptyText; // shown when there are no rows
        bool selectableRows = false;
        bool deletableRows = false;
    };

    // Builds the screen under the persistent root; nullptr without an engine.
    static LocalGameServicesScreen* Create(const Content& content);

    // Set by the client. onClose runs once, when the screen goes away for
    // whatever reason; the others once per press.
    std::function<void()> onClose;
    std::function<void(std::size_t row)> onSelect;
    std::function<void(std::size_t row)> onDelete;

    // Removes the screen (at the end of the frame).
    void Close();

    void OnDestroy() override;

private:
    void Build(const Content& content);

    std::vector<Subscription> m_clicks;
    // Back closes the screen instead of reaching the game underneath.
    Subscription m_backKey;
    bool m_closed = false;
};
