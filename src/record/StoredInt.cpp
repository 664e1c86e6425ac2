/*
 * Reads an integer preference and answers the stored number if it is in range, the default if the
 * key is absent, or the replacement otherwise. Only the last case logs and writes to the store.
 */
#include "record/StoredInt.h"

#include "platform/base/Log.h"
#include "platform/base/Prefs.h"

#include <climits>
#include <string>

namespace StoredInt {

int Read(const char* key, int defaultValue, int min, int max) { return Read(key, defaultValue, min, max, defaultValue); }

int Read(const char* key, int defaultValue, int min, int max, int replacement)
{
    Prefs& prefs = Prefs::Store();
    if (!prefs.HasKey(key))
        return defaultValue;
    // A value of another type answers the default, so two different
    // defaults tell an int from everything else.
    const int value = prefs.GetInt(key, 0);
    // A stored 5 answers 5 both times; a value of another type answers 0, then 1, and is caught by
    // the difference.
    const bool isInt = value == prefs.GetInt(key, 1);
    if (isInt && value >= min && value <= max)
        return value;
    const std::string range = min == INT_MIN && max == INT_MAX
        ? "of 32 bits"
        : "in " + std::to_string(min) + " ... " + std::to_string(max);
    Log::Error(std::string("Stored ") + key + " ignored: " + prefs.Describe(key) + " is not a whole number " + range
        + "; using "
        + std::to_string(replacement));
    prefs.SetInt(key, replacement);
    return replacement;
}

} // namespace StoredInt
