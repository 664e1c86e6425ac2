#pragma once

#include "platform/engine/AnimationClip.h"

// The animations of the board effects. Each clip names the children it
// moves; the scene builders make nodes with these names. The effect root
// itself carries a CanvasGroup for the fades and is never moved by a clip,
// because the code places it over the board.
namespace EffectClips {

// Child names used by the clips.
inline constexpr const char* kBody = "Body";     // combo, board clear, line score: the part that pops and rises
inline constexpr const char* kHammer = "Hammer"; // hammer: the swinging part
inline constexpr const char* kHammerHead = "Hammer/Image"; // squashed by the blow
inline constexpr const char* kWave = "Wave"; // hammer: the shock ring
inline constexpr const char* kFlash = "Flash"; // hammer: the white flash over the board

// Key times, for the code and tests that wait for them.
inline constexpr float kComboDuration = 0.9f;
inline constexpr float kMapClearDuration = 1.6f;
inline constexpr float kHammerStrike = 0.42f;
inline constexpr float kHammerDuration = 1.3f;
inline constexpr float kLineScoreDuration = 0.9f;

// Pops in, rises a little and fades out; ends with EndAnimation.
const AnimationClip& Combo();
// A bigger pop for the emptied board; ends with EndAnimation.
const AnimationClip& MapClear();
// Swings in, strikes at kHammerStrike (PlayEffectSound, then RemoveBlocks),
// sends a shock ring over the board and fades; ends with EndAnimation.
const AnimationClip& Hammer();
// The line score's pop and rise. It calls nothing: the fade routine hands
// the effect back to its pool.
const AnimationClip& LineScore();

} // namespace EffectClips
