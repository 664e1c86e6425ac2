#pragma once

#include <limits>

// Additions for the record's counters that stop at the type's limits instead
// of overflowing: signed overflow is undefined behaviour, and a record that
// has reached the limit is better kept there than wrapped to a negative value.
namespace ClampedMath {

template <class T>
T Add(T a, T b)
{
    T sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return sum;
}

} // namespace ClampedMath
