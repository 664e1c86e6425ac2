#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "screens/PopupType.h"

#include <functional>
#include <optional>
#include <vector>

class Button;
class Node;

// The base of every popup of the main scene (title, continue, result, quit,
// options, shop, daily bonus, end of game).
//
// A popup is a node under the main scene's popup layer carrying one
// component derived from this class, with a first direct child named "Root"
// (its visible body, where opening animations act). Popups are opened and
// closed only through UIManager: `UIManager::Instance()->OpenPopup(type)`
// and `Close()` from inside the popup. The node is inactive while closed.
//
// The common popup pattern is built in, so a derived popup only says what
// it binds and shows:
//   - OnShow() runs each time the popup is shown, OnHide() each time it is
//     hidden. Override these instead of OnEnable / OnDisable (kept final so
//     the pattern cannot be skipped by accident).
//   - Bind(button, handler) binds a button for as long as the popup is
//     shown; every binding is undone when it is hidden. Keep(subscription)
//     does the same for any other event subscription.
//   - A popup with localised texts sets m_follows_language in its
//     constructor: SetLanguage() then runs when it is shown and again on
//     every language change while it is shown.
//   - A popup whose opening animation grows "Root" from small sets
//     m_root_rest_scale (0.6 for daily, options, quit, relay, result and
//     shop): Root gets that scale when the popup first starts and whenever
//     it is hidden.
//   - AndroidBackKey() is what the back key does while the popup is on top;
//     the base does nothing. OpenQuitPopup() is there for the popups whose
//     back key asks whether to quit.
class PopupBase : public Component {
public:
    // Root scale for popups whose opening animation grows the body.
    static constexpr float kGrowingRootScale = 0.6f;

    // The popup's visible body: its first direct child named "Root".
    Node* m_trans_root = nullptr;

    // The type under which the popup manager holds this popup (set by
    // UIManager::SetPopup).
    POPUP_TYPE m_popup_type = POPUP_TYPE::NONE;

    // What the back key does while this popup is on top.
    virtual void AndroidBackKey() {}

    // Closes this popup through the popup manager.
    void Close();

    bool IsShown() const;

    void Awake() override;
    void Start() final;
    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Sets every localised text; see m_follows_language.
    virtual void SetLanguage() {}

    // Binds a click handler while the popup is shown.
    void Bind(Button* button, std::function<void()> handler);
    // Holds a subscription while the popup is shown.
    void Keep(Subscription subscription);
    void OpenQuitPopup();

    bool m_follows_language = false;
    std::optional<float> m_root_rest_scale;

private:
    void FindRoot();
    void ApplyRootRestScale();

    std::vector<Subscription> m_shown_subscriptions;
};
