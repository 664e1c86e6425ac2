#include "record/DecimalText.h"

#include <charconv>
#include <system_error>

namespace DecimalText {

std::string Format(long long value) { return std::to_string(value); }

std::optional<long long> Parse(std::string_view text, std::string* reason)
{
    auto fail = [&](const char* why) -> std::optional<long long> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    if (text.empty())
        return fail("empty text is not a decimal integer");
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but no plus sign and no spaces,
    // which is exactly what Format writes.
    auto [end, error] = std::from_chars(first, last, value, 10);
    if (error == std::errc::result_out_of_range)
        return fail("the number does not fit in 64 bits");
    if (error != std::errc() || end != last)
        return fail("not a decimal integer");
    return value;
}

} // namespace DecimalText
