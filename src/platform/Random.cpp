/*
 * Keeps one process-wide generator behind State() and turns its raw 64-bit output into ranges.
 * Integer draws go to the replacement source when one is set, without advancing the generator;
 * RangeFloat reads the generator in either case. Seeding leaves the source in place.
 */
#include "platform/Random.h"

namespace {

// splitmix64 seeds xoshiro256**; both are tiny, fast and well studied.
struct Xoshiro256 {
    std::uint64_t s[4] {};

    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    void Seed(std::uint64_t seed)
    {
        // SplitMix advances seed by reference, so the four words differ; an all-zero state would
        // yield zeros for ever.
        for (auto& word : s)
            word = SplitMix(seed);
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

struct RandomState {
    Xoshiro256 generator;
    Random::Source source;
    RandomState() { generator.Seed(0x5EEDull); }
};

RandomState& State()
{
    static RandomState state;
    return state;
}

} // namespace

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    RandomState& s = State();
    if (s.source)
        return s.source(min, maxExclusive);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw exactly uniform for any span.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // limit is a multiple of span: for a span of 6, UINT64_MAX % 6 is 3, so the top four values
    // are redrawn.
    std::uint64_t value;
    do {
        value = s.generator.Next();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

float Random::RangeFloat(float min, float max)
{
    // Keeping the top 53 bits and scaling by 2^-53 gives a double in [0, 1); narrowing the result
    // to float can still round up to max.
    const double unit = static_cast<double>(State().generator.Next() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(min + (max - min) * unit);
}

void Random::Seed(std::uint64_t seed) { State().generator.Seed(seed); }

void Random::SetSource(Source source) { State().source = std::move(source); }
