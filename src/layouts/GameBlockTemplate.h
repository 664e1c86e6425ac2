#pragma once

class Node;

// The waiting-block template "InGame/GameBlock": a GameBlock with its
// shadow container (first child, drawn behind), an invisible touch area as
// big as a slot, and its tile container.
Node* BuildGameBlock(Node* parent);
void RegisterGameBlockTemplate();
