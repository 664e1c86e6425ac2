/*
 * Expands a 64-bit seed into four words of state and turns raw steps of that state into bounded
 * integers and floats. Range and RangeFloat advance the same state through Next, so the number and
 * order of earlier draws decide the later ones. Two streams live for the whole process and are
 * seeded together. A replaced source takes over Range alone; RangeFloat still steps the generator.
 */
#include "platform/base/Random.h"

namespace {

// splitmix64 seeds xoshiro256**; both are tiny, fast and well studied.
std::uint64_t SplitMix(std::uint64_t& x)
{
    // x is advanced in the caller's variable, which is how Seed gets four different words from one
    // seed.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63; with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The presentation generator's seed differs from the rules' one, so the two
// never walk the same sequence.
constexpr std::uint64_t kPresentationSalt = 0xA5A5F00DCAFE1234ull;

} // namespace

void RandomStream::Seed(std::uint64_t seed)
{
    for (auto& word : m_state)
        word = SplitMix(seed);
}

std::uint64_t RandomStream::Derive(std::uint64_t seed, std::uint64_t n)
{
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x);
    // SplitMix maps distinct inputs to distinct outputs, so under one seed two different n cannot
    // derive the same value.
    std::uint64_t y = n ^ a;
    return SplitMix(y);
}

std::uint64_t RandomStream::Next()
{
    std::uint64_t* s = m_state;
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

int RandomStream::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    if (m_source)
        return m_source(min, maxExclusive);
    // Widened before subtracting, because INT_MIN to INT_MAX spans 4294967295, more than an int
    // holds.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw exactly uniform for any span.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t value;
    // limit is a multiple of span, so each remainder is equally likely below it. With a span of 10
    // the six highest 64-bit values are drawn again.
    do {
        value = Next();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

float RandomStream::RangeFloat(float min, float max)
{
    // The top 53 bits fill a double exactly and give a unit in [0, 1); rounding the result to
    // float can still land on max.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(min + (max - min) * unit);
}

RandomStream& Random::Rules()
{
    static RandomStream stream;
    return stream;
}

RandomStream& Random::Presentation()
{
    static RandomStream stream(0x5EEDull ^ kPresentationSalt);
    return stream;
}

int Random::Range(int min, int maxExclusive) { return Presentation().Range(min, maxExclusive); }

float Random::RangeFloat(float min, float max) { return Presentation().RangeFloat(min, max); }

void Random::Seed(std::uint64_t seed)
{
    Rules().Seed(seed);
    Presentation().Seed(seed ^ kPresentationSalt);
}

void Random::SetSource(Source source)
{
    Rules().SetSource(source);
    Presentation().SetSource(std::move(source));
}
