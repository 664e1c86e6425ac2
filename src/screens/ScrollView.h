#pragma once

#include "platform/engine/Component.h"

class Node;

// Vertical scrolling of a tall content node inside the rect of this
// component's node (the viewport). The content's top starts at the
// viewport's top; dragging moves it within [0, content height - viewport
// height], and a flick keeps it moving for a moment. The viewport does not
// clip: the scene covers what lies outside it.
class ScrollView : public Component {
public:
    Node* content = nullptr;
    // Optional thumb of a scroll bar, moved along the viewport's right edge
    // and hidden while everything fits.
    Node* thumb = nullptr;
    float padding = 16.0f; // space above and below the content
    // The height of one line of the content (0: free scrolling). At rest the
    // content settles on a whole line, so the box never ends through the
    // letters of a line.
    float lineStep = 0.0f;
    // Optional mark that more follows below (a fade at the box's foot),
    // shown while the content is not scrolled to its end.
    Node* more = nullptr;

    // 0 at the top; MaxOffset() at the bottom.
    float Offset() const { return m_offset; }
    float MaxOffset() const;
    void SetOffset(float offset);
    void ScrollToTop() { SetOffset(0.0f); }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    // Where the content comes to rest from an offset: the nearest whole
    // line, or the very end.
    float RestingOffset(float offset) const;
    float WorldToLocalScale() const;

    float m_offset = 0.0f;
    float m_velocity = 0.0f; // local units per second, for the flick
    bool m_dragging = false;
    double m_lastDragTime = 0.0;
};
