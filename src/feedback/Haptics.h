#pragma once

#include <vector>

// The buzzes of play, on a device that can vibrate and while the player's
// Vibration switch is on: a short tap when a block lands, a pulse per line
// removed (longer in a combo), and a long pattern when the game ends.
namespace Haptics {

// The patterns, in milliseconds on, off, on ...
std::vector<int> LandedPattern();
std::vector<int> LinesPattern(int lines, int combo);
std::vector<int> GameOverPattern();

void Landed();
void LinesRemoved(int lines, int combo);
void GameOver();

} // namespace Haptics
