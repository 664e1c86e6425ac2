#pragma once

#include "platform/base/Event.h"
#include "platform/base/Prefs.h"
#include "platform/engine/Component.h"

#include <string>
#include <vector>

class Node;

// Tells the player, once, when the storage behind the preference store lets
// them down: that progress cannot be saved right now and why (the data
// folder is read-only, the disk is full, the browser keeps no data), that
// the old progress could not be read and where its copy was kept, or that a
// damaged store was repaired and where the damaged file was kept. It watches the store every frame;
// when saving works again it stops warning, and a later failure is told
// again. The notice is a card over everything, in the player's language,
// closed with its button or the back key.
class StorageNotice : public Component {
public:
    static constexpr const char* LAYER_NAME = "StorageNotice";

    enum class Topic { None, Unreadable, Repaired, CannotSave };

    void Update() override;
    void OnDestroy() override;

    Topic Shown() const { return m_topic; }
    // The language key of the message on screen ("" when hidden).
    const std::string& MessageKey() const { return m_messageKey; }
    // The notice's layer while shown (for tests and the script's taps).
    Node* Layer() const { return m_layer; }
    void Close();

    // The message key for a write problem.
    static const char* KeyFor(StorageProblem problem);

private:
    void Show(Topic topic, const char* titleKey, const char* messageKey, const std::string& where);

    Topic m_topic = Topic::None;
    std::string m_messageKey;
    Node* m_layer = nullptr;
    std::vector<Subscription> m_clicks;
    Subscription m_backKey;
};
