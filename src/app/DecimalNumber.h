#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

// A finite decimal number, the whole text and nothing else ("0.5", "-2",
// "1e-3"; no spaces, no plus sign, no hexadecimal, no "inf"). The command
// line and the scripts read times and steps with it.
//
// The web toolchain's libc++ reads no floating point with from_chars;
// strtod reads the same numbers once it is kept to the same form (the game
// never changes the C locale, so the point is a point). Both readers are
// built everywhere so that the tests hold them to the same answers.
inline bool ParseDecimalNumberWithStrtod(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    const char first = text[0];
    if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r'))
        return false;
    const std::size_t sign = first == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define BP_FLOAT_FROM_CHARS 1
inline bool ParseDecimalNumberWithFromChars(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}
#endif

inline bool ParseDecimalNumber(const std::string& text, double& out)
{
#if BP_FLOAT_FROM_CHARS
    return ParseDecimalNumberWithFromChars(text, out);
#else
    return ParseDecimalNumberWithStrtod(text, out);
#endif
}
