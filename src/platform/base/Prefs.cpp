#include "platform/base/Prefs.h"

#include <cstdio>

const std::string& Prefs::UnreadableCopy() const
{
    static const std::string none;
    return none;
}

const std::string& Prefs::DamagedCopy() const
{
    static const std::string none;
    return none;
}

std::string Prefs::Describe(std::string_view key)
{
    if (!HasKey(key))
        return "nothing";
    // A value of another type answers the default, so two different
    // defaults tell the types apart.
    if (GetInt(key, 0) == GetInt(key, 1))
        return std::to_string(GetInt(key, 0));
    if (GetFloat(key, 0.0f) == GetFloat(key, 1.0f)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(GetFloat(key, 0.0f)));
        return text;
    }
    if (GetString(key, "") == GetString(key, "x")) {
        // A long text would make a long log line.
        constexpr std::size_t longest = 40;
        std::string text = GetString(key, "");
        if (text.size() > longest)
            text = text.substr(0, longest) + "...";
        return "'" + text + "'";
    }
    return "a value of an unknown kind";
}
