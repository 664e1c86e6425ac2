#pragma once

#include "platform/base/Math.h"

class BezierManager;
class GameMissionTileManager;
class MissionManager;
class Node;

// Where the tokens of the mission panel start and fly to, in world units.
// The defaults are the places of FeedbackLayout: the panel's reward socket,
// the gold counter and the score counter of the top bar.
struct MissionTokenPlaces {
    Vector2 start;
    Vector2 gold;
    Vector2 score;
    static MissionTokenPlaces Default();
};

// Builds the container of the mission tokens under the board frame (the
// node whose origin is the centre of cell (0, 0)), with its pool, its
// start and target points converted into the board frame, and a
// BezierManager for the flights. Call it after the board's tiles so the
// tokens lie on top of them. GameMissionTileManager::Init is left to
// MissionManager::Init.
GameMissionTileManager* BuildMissionTokens(Node* boardFrame, const MissionTokenPlaces& places = MissionTokenPlaces::Default());

// Builds the mission panel (progress text and the reward of the running
// mission) at a position of its parent and wires it to the token manager.
// MissionManager::Init is left to the game controller's initialisation.
MissionManager* BuildMissionPanel(Node* parent, GameMissionTileManager* tokens, Vector2 position);
