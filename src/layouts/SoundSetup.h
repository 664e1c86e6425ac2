#pragma once

class Node;
class SoundManager;

// Builds the sound service with its sources and clips (the generated
// sounds under "Sounds/") and starts the game music, as the main scene's
// music does by itself when the scene starts. SoundManager::Init (which
// applies the music switch) is left to the main scene's initialisation.
SoundManager* BuildSoundManager(Node* parent);
