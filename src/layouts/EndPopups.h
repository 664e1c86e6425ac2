#pragma once

class Node;

// The continue offer and the result screen, built under a parent (the main
// scene's popup layer). Each returns the popup's node, inactive.
Node* BuildPopupRelay(Node* parent);
Node* BuildPopupResult(Node* parent);

// Registers both builders as the templates the main scene instantiates
// ("Popup/PopupRelay", "Popup/PopupResult").
void RegisterEndPopups();
