#pragma once

#include "ui/StandInWords.h"

// What the local ad network writes on its banner and full-screen ads, in the
// game's nine languages (see StandInWords for why it is a table of its own).
namespace LocalAdWords {

std::span<const StandInWords::Entry> Table();

// The key's text in the language the game speaks.
std::string Get(std::string_view key, std::initializer_list<std::string_view> args = {});

} // namespace LocalAdWords
