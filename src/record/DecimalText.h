#pragma once

#include <optional>
#include <string>
#include <string_view>

// Scores are 64-bit and the preference store has no 64-bit integer, so they
// are stored as decimal text.
namespace DecimalText {

std::string Format(long long value);

// The value of an optional minus sign followed by decimal digits that fits
// in 64 bits; nullopt with the reason otherwise (spaces, a plus sign,
// fractions and exponents are all rejected).
std::optional<long long> Parse(std::string_view text, std::string* reason = nullptr);

} // namespace DecimalText
