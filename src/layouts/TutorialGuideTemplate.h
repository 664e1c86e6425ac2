#pragma once

class Node;

// The guide overlay of the guided first game ("TutorialGuide"): per step a
// highlight of the block to take with a hint bubble, the target cells on
// the board, and an animated hand that shows the drag. Its pictures are
// placed from the live board and slots of the main scene, so the guide
// matches whatever layout the scene has.
Node* BuildTutorialGuide(Node* parent);

void RegisterTutorialGuide();
