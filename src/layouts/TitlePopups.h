#pragma once

class Node;

// The title screen and the daily-bonus popup, built under a parent (the
// main scene's popup layer). Each returns the popup's node, inactive.
Node* BuildPopupTitle(Node* parent);
Node* BuildPopupDaily(Node* parent);

// Registers both builders as the templates the main scene instantiates
// ("Popup/PopupTitle", "Popup/PopupDaily").
void RegisterTitlePopups();
