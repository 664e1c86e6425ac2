#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills "{0}", "{1}", ... in a pattern with the given texts, as the screens'
// texts are written ("{0}  {1}", "[{0}]"). A placeholder without a matching
// argument is left as it stands, so a fault in a pattern shows on screen
// instead of silently dropping text.
namespace TextPattern {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace TextPattern
