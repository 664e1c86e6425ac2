#pragma once

#include "platform/base/Math.h"

// Where the pieces of the main scene sit on the design canvas (720 x 1280,
// origin at the centre, y up): the top bar with gold, score and best score,
// the mission panel under it, the board in the middle and the three slots
// below. The builders of the effects, the mission panel and its tokens read
// these; the main scene uses the same values to place the top bar and the
// board so that tokens fly to the counters they belong to.
namespace FeedbackLayout {

inline constexpr float kCell = 78.0f; // the table store's tile_size

// The board's centre, and the centre of cell (0, 0): the origin of the
// board frame (cell (x, y) at (x * 78, y * 78) from there).
inline constexpr Vector2 kBoardCentre { 0.0f, 40.0f };
inline constexpr Vector2 kBoardOrigin { kBoardCentre.x - 3.5f * kCell, kBoardCentre.y - 3.5f * kCell };
// The centre of the board in its own frame.
inline constexpr Vector2 kBoardFrameCentre { 3.5f * kCell, 3.5f * kCell };

// The top bar (720 x 150) and its three counters.
inline constexpr Vector2 kTopBar { 0.0f, 565.0f };
inline constexpr Vector2 kGoldCounter { -235.0f, 582.0f };
inline constexpr Vector2 kScoreCounter { 0.0f, 555.0f };
inline constexpr Vector2 kBestCounter { 235.0f, 582.0f };
// The gold and best-score pills; the score has the room between them.
inline constexpr Vector2 kCounterPill { 220.0f, 52.0f };

// The mission panel (480 x 116) and its reward socket, where new tokens
// appear before they fly.
inline constexpr Vector2 kMissionPanel { 0.0f, 435.0f };
inline constexpr Vector2 kMissionRewardOffset { 178.0f, 0.0f };
inline constexpr Vector2 kMissionReward { kMissionPanel.x + kMissionRewardOffset.x, kMissionPanel.y + kMissionRewardOffset.y };

// How far the mission panel follows the top bar when a taller screen moves
// the bar up: half way keeps it centred in the room between bar and board.
inline constexpr float kMissionFollowTop = 0.5f;

// The three waiting-block slots.
inline constexpr float kSlotY = -400.0f;
inline constexpr float kSlotX[3] { -210.0f, 0.0f, 210.0f };
// How far the slots follow the banner when a taller screen moves it down.
inline constexpr float kSlotsFollowBottom = 0.4f;

} // namespace FeedbackLayout
