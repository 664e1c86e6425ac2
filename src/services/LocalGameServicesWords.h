#pragma once

#include "ui/StandInWords.h"

// What the local game services write on their own screens (leaderboard,
// achievements, saved-game chooser), in the game's nine languages; see
// StandInWords for why it is a table of its own. The names of the
// leaderboard and the achievements come with their translations from the
// console's settings, as a real console keeps them.
namespace LocalGameServicesWords {

std::span<const StandInWords::Entry> Table();

// The key's text in the language the game speaks.
std::string Get(std::string_view key, std::initializer_list<std::string_view> args = {});

} // namespace LocalGameServicesWords
