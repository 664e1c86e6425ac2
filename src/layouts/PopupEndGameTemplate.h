#pragma once

class Node;

// The end-of-game popup "Popup/PopupEndGame": a "no more space" banner that
// drops in over the dimmed board, holds, fades and then calls
// PopupEndGame::EndAnimation.
Node* BuildPopupEndGame(Node* parent);
void RegisterPopupEndGameTemplate();

// How long the banner shows before it hands over.
inline constexpr float kEndGameAnimationSeconds = 2.2f;
