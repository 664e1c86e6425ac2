#include "ui/TextPattern.h"

#include <optional>
#include <vector>

namespace TextPattern {

namespace {

// The argument number of "{n}" at the start of text, and the placeholder's
// length; nullopt for anything else ("{", "{x}", "{}").
std::optional<std::pair<std::size_t, std::size_t>> Placeholder(std::string_view text)
{
    const std::size_t close = text.find('}');
    // At most four digits: no pattern of the game has more arguments, and
    // the bound keeps the number far from overflowing.
    if (text.empty() || text[0] != '{' || close == std::string_view::npos || close < 2 || close > 5)
        return std::nullopt;
    std::size_t index = 0;
    for (std::size_t k = 1; k < close; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(text[k] - '0');
    }
    return std::pair { index, close + 1 };
}

} // namespace

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (auto placeholder = Placeholder(pattern.substr(i)); placeholder && placeholder->first < values.size()) {
            out.append(values[placeholder->first]);
            i += placeholder->second;
            continue;
        }
        out.push_back(pattern[i]);
        ++i;
    }
    return out;
}

} // namespace TextPattern
