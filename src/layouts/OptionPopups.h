#pragma once

class Node;

// The options, quit and shop popups, built under a parent (the main scene's
// popup layer). Each returns the popup's node, inactive.
Node* BuildPopupOption(Node* parent);
Node* BuildPopupQuit(Node* parent);
Node* BuildPopupShop(Node* parent);

// Registers the three builders as the templates the main scene
// instantiates ("Popup/PopupOption", "Popup/PopupQuit", "Popup/PopupShop").
void RegisterOptionPopups();
