#pragma once

#include <climits>

// Integer preferences are checked as the score texts are: a value that is
// not a whole number within its key's range is never taken as it stands.
namespace StoredInt {

// The int stored under `key` when it is a whole number in [min, max]; the
// default when the key is absent. Any other value is logged once ("Stored
// KEY_GOLD ignored: -500 is not a whole number in 0 ... 2147483647; using
// 0") and replaced by the default, which is written back so the next start
// has nothing to report.
int Read(const char* key, int defaultValue, int min = INT_MIN, int max = INT_MAX);
// The same, where a bad value is replaced by `replacement` rather than by
// the default of an absent key.
int Read(const char* key, int defaultValue, int min, int max, int replacement);

} // namespace StoredInt
