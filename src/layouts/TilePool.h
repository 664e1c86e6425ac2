#pragma once

class GameTileManager;
class Node;

// Builds the tile pool with its hidden container. GameTileManager::Init
// (which makes the 150 tiles from "InGame/GameTile") is left to the main
// scene's initialisation, after RegisterFeedbackTemplates.
GameTileManager* BuildTilePool(Node* parent);
