#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a line may break in the texts the game ships, computed at build
// time with ICU (tools/linebreaks) and read once here: Japanese between
// phrases, Chinese and Korean between words, Russian with a one-letter
// preposition kept on the line of the word it leads. The text layout asks
// for a paragraph's breaks and falls back to its own simple rules for a
// text that was not shipped (numbers, names, a player's folder).
namespace LineBreaks {

inline constexpr const char* RESOURCE = "Table/line_breaks";

// Reads the shipped file through the resource roots; false (and the
// simple rules everywhere) when it is missing or damaged.
bool Load();
// Takes the file's content; false when it is not the expected format.
bool Parse(std::string_view json);
void Clear();

// The byte offsets at which a new line may begin inside a paragraph (no
// newline in it), ascending; nullptr when the paragraph was not shipped.
const std::vector<std::uint32_t>* Find(std::string_view paragraph);

} // namespace LineBreaks
