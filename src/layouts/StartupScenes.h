#pragma once

#include <string>
#include <vector>

class Engine;
class Node;

// The scenes before the main scene: "Boot" (device options), "Intro" (logo
// and loading), "TermsKR" and "TermsEU" (consent screens).
void BuildBootScene(Node* root);
void BuildIntroScene(Node* root);
void BuildTermsKRScene(Node* root);
void BuildTermsEUScene(Node* root);

// Registers the four scenes above under their names, the guided first
// game's template "TutorialGuide", and the title and daily-bonus popups.
void RegisterStartupScenes(Engine& engine);

// The pictures of the boot and intro scenes (resource paths), which the
// desktop build decodes while its window opens.
const std::vector<std::string>& FirstScreensPictures();
