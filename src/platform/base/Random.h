#pragma once

#include <cstdint>
#include <functional>

// A seedable generator. The mapping from the raw generator to a range is our
// own (not std::uniform_int_distribution), so a seed gives the same game with
// every standard library.
class RandomStream {
public:
    // Tests replace the source to choose exactly which value a draw gets.
    // The override receives the same (min, maxExclusive) and must answer
    // inside it. An empty function restores the generator.
    using Source = std::function<int(int min, int maxExclusive)>;

    explicit RandomStream(std::uint64_t seed = 0x5EEDull) { Seed(seed); }

    // A uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A uniform float in [min, max].
    float RangeFloat(float min, float max);
    void Seed(std::uint64_t seed);
    void SetSource(Source source) { m_source = std::move(source); }

    // An independent seed for the n-th of many streams that share one seed,
    // such as the games of one simulation.
    static std::uint64_t Derive(std::uint64_t seed, std::uint64_t n);

private:
    std::uint64_t Next();

    std::uint64_t m_state[4] {};
    Source m_source;
};

// The process's two generators. The rules' draws (blocks, missions, token
// cells) come from one and everything the player only sees or hears (sound
// variants, flight curves, which block pulses) from the other, so an effect
// never changes which blocks a seed deals.
class Random {
public:
    // Presentation draws.
    static int Range(int min, int maxExclusive);
    static float RangeFloat(float min, float max);

    static RandomStream& Rules();
    static RandomStream& Presentation();

    // Seeds both generators from one seed.
    static void Seed(std::uint64_t seed);
    // Replaces the source of both generators (tests).
    using Source = RandomStream::Source;
    static void SetSource(Source source);
};
