#pragma once

// Registers the pooled object templates of the board and its feedback with
// the resource loader: "InGame/GameTile" (a tile view), "InGame/GameMissionTile"
// (a mission reward token) and "EffectLineScore" (a floating line score).
// Templates live in the current context, so call it once per context before
// the pools are initialised.
void RegisterFeedbackTemplates();
