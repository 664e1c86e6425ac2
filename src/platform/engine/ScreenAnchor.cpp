/*
 * Shifts a node's upper and lower edges by weighted shares of how far the screen's edges lie
 * beyond the design canvas. The static helpers add an anchor, set its edge weights and then call
 * Restart. Each new shape is worked out from the base captured once in Awake, so shifts don't add
 * up.
 */
#include "platform/engine/ScreenAnchor.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void ScreenAnchor::Awake()
{
    // Apply may already have called this; capturing again would take the shifted place as the
    // base.
    if (m_haveBase)
        return;
    Node* node = GetNode();
    m_baseY = node->localPosition.y;
    m_baseHeight = node->size.y;
    m_haveBase = true;
}

void ScreenAnchor::Restart()
{
    m_applied = false;
    Apply();
}

void ScreenAnchor::Apply()
{
    // Without an engine m_applied stays as it was, so a later Update can still apply the shape.
    if (const Engine* engine = Engine::Current())
        Apply(engine->Screen());
}

void ScreenAnchor::Apply(const ScreenShape& screen)
{
    if (m_applied && screen == m_last)
        return;
    if (!m_haveBase)
        Awake();
    m_last = screen;
    m_applied = true;
    // How far the screen's edges lie beyond the 9:16 canvas's edges.
    const float top = (toSafeArea ? screen.SafeTop() : screen.Top()) - ScreenShape::kDesignHeight * 0.5f;
    const float bottom = (toSafeArea ? screen.SafeBottom() : screen.Bottom()) + ScreenShape::kDesignHeight * 0.5f;
    // On a 1600-high screen centred on zero without insets, top is 160 and bottom -160: PinTop
    // moves both edges up by 160, while Fill grows a 1280 height to 1600.
    const float upperEdge = m_baseY + m_baseHeight * 0.5f + upper.withTop * top + upper.withBottom * bottom;
    const float lowerEdge = m_baseY - m_baseHeight * 0.5f + lower.withTop * top + lower.withBottom * bottom;
    Node* node = GetNode();
    node->localPosition.y = (upperEdge + lowerEdge) * 0.5f;
    // Edges that cross give a height of zero, not a negative one.
    node->size.y = std::max(upperEdge - lowerEdge, 0.0f);
}

ScreenAnchor* ScreenAnchor::PinTop(Node* node, float share)
{
    auto* anchor = node->AddComponent<ScreenAnchor>();
    anchor->upper = { share, 0.0f };
    anchor->lower = { share, 0.0f };
    anchor->Restart();
    return anchor;
}

ScreenAnchor* ScreenAnchor::PinBottom(Node* node, float share)
{
    auto* anchor = node->AddComponent<ScreenAnchor>();
    anchor->upper = { 0.0f, share };
    anchor->lower = { 0.0f, share };
    anchor->Restart();
    return anchor;
}

ScreenAnchor* ScreenAnchor::Fill(Node* node, bool toSafeArea)
{
    auto* anchor = node->AddComponent<ScreenAnchor>();
    anchor->upper = { 1.0f, 0.0f };
    anchor->lower = { 0.0f, 1.0f };
    anchor->toSafeArea = toSafeArea;
    anchor->Restart();
    return anchor;
}

ScreenAnchor* ScreenAnchor::Edges(Node* node, Edge upper, Edge lower, bool toSafeArea)
{
    auto* anchor = node->AddComponent<ScreenAnchor>();
    anchor->upper = upper;
    anchor->lower = lower;
    anchor->toSafeArea = toSafeArea;
    anchor->Restart();
    return anchor;
}
