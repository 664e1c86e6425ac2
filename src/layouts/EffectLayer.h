#pragma once

class EffectManager;
class Node;

// Builds the board's effect layer under the board frame (the node whose
// origin is the centre of cell (0, 0), cells 78 units apart): the
// line-score root and pool, the combo counter, the board-clear score and
// the hammer, each with its animation, and wires them into a new
// EffectManager. Call it after the board's tiles and the mission tokens so
// that the effects are drawn over them. EffectManager::Init is left to the
// game controller's initialisation.
EffectManager* BuildEffectLayer(Node* boardFrame);
