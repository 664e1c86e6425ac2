#pragma once

#include <cstdint>
#include <functional>

// One seedable generator for the whole process. The mapping from the raw
// generator to a range is our own (not std::uniform_int_distribution), so a
// seed gives the same game with every standard library.
class Random {
public:
    // A uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A uniform float in [min, max].
    static float RangeFloat(float min, float max);

    static void Seed(std::uint64_t seed);

    // Tests replace the source to choose exactly which value a draw gets.
    // The override receives the same (min, maxExclusive) and must answer
    // inside it. An empty function restores the generator.
    using Source = std::function<int(int min, int maxExclusive)>;
    static void SetSource(Source source);
};
