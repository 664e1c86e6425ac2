#pragma once

#include "platform/engine/Backend.h"
#include "platform/engine/Component.h"

// Keeps a node where the layout wants it on any screen shape. The layouts
// are drawn for a 720 x 1280 canvas; on a taller screen the canvas grows
// and this component moves the node's upper and lower edges with the
// screen's edges (or a share of the way), so a top bar stays on the top
// edge, a banner on the bottom edge and a background covers the whole
// screen. It writes only when the shape changes, so animations of the
// node's other properties are left alone.
//
// The node's parent must not itself move with the screen (its scale is 1
// and its position fixed), as the shifts are applied in its frame.
class ScreenAnchor : public Component {
public:
    // How far an edge of the node follows the screen's top and bottom edges
    // (1 = all the way, 0 = not at all). Content keeps to the part of the
    // screen the device leaves clear; a backdrop goes to the very edges.
    struct Edge {
        float withTop = 0.0f;
        float withBottom = 0.0f;
    };
    Edge upper;
    Edge lower;
    bool toSafeArea = true;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // Moves the node for this shape now (also what the component does
    // whenever it sees the shape change).
    void Apply(const ScreenShape& screen);

    // The common anchors. The node's position and size at the time of the
    // call are its place on the 9:16 canvas.
    // The whole node moves with the top (or bottom) edge of the clear area.
    static ScreenAnchor* PinTop(Node* node, float share = 1.0f);
    static ScreenAnchor* PinBottom(Node* node, float share = 1.0f);
    // The node grows to reach both edges of the screen (a background, a
    // cover); toSafeArea false: under the insets too.
    static ScreenAnchor* Fill(Node* node, bool toSafeArea = false);
    // Any other pairing of the node's edges with the screen's.
    static ScreenAnchor* Edges(Node* node, Edge upper, Edge lower, bool toSafeArea);

    // Applies the edges again after they were changed.
    void Restart();

private:
    void Apply();
    bool m_haveBase = false;
    bool m_applied = false;
    float m_baseY = 0.0f;
    float m_baseHeight = 0.0f;
    ScreenShape m_last;
};
