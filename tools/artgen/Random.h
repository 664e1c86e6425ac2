#pragma once

#include <cstdint>

namespace art {

// A tiny fixed generator so every run draws and plays exactly the same.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed ? seed : 1u) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t m_state;
};

} // namespace art
