#pragma once

#include <string>
#include <vector>

class Engine;
class Node;

// The main scene "Main": background, top bar, mission panel, board, the
// three waiting-block slots, the dragging layer over the board frame, the
// effect layer, and the popup layer with its back panel and fade. Every
// popup whose template is registered (PopupTemplateName) is built into the
// popup layer; the end-of-game popup is always there.
//
// The scene's Main component starts the game on its first frame (see
// Main): it opens the title when the scene has one and otherwise resumes a
// saved game or starts a new one at once.
void BuildMainScene(Node* root);

// The templates the main scene needs of its own ("InGame/GameBlock",
// "Popup/PopupEndGame") and of the board's feedback ("InGame/GameTile",
// "InGame/GameMissionTile", "EffectLineScore"). BuildMainScene registers
// any of them that is missing, so tests can build the scene directly.
void RegisterMainTemplates();

// The pictures (resource paths) of the title's first frame that do not
// depend on the record; the intro loads them ahead while it waits.
const std::vector<std::string>& TitlePictures();

// Registers the scene "Main", its templates and its first pictures
// (TitlePictures) with the engine. The other
// popups' templates are registered by their own builders; register them
// before the scene is first loaded.
void RegisterMainScene(Engine& engine);
