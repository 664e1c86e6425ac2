#pragma once

#include <cstdint>

// Column and row summaries of an occupancy word laid out as MapManager keeps
// it: column x in byte x, row y in bit y of every byte.
namespace BitBoard {

// Gathers bit 0 of every byte into one byte (byte x -> bit x).
inline std::uint8_t GatherLowBits(std::uint64_t bytes)
{
    return static_cast<std::uint8_t>(((bytes & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

// Bit x set when every bit of byte x is set.
inline std::uint8_t FullColumns(std::uint64_t bits)
{
    bits &= bits >> 4;
    bits &= bits >> 2;
    bits &= bits >> 1;
    return GatherLowBits(bits);
}

// Bit x set when any bit of byte x is set.
inline std::uint8_t AnyColumns(std::uint64_t bits)
{
    bits |= bits >> 4;
    bits |= bits >> 2;
    bits |= bits >> 1;
    return GatherLowBits(bits);
}

// Bit y set when bit y is set in every byte.
inline std::uint8_t FullRows(std::uint64_t bits)
{
    bits &= bits >> 32;
    bits &= bits >> 16;
    bits &= bits >> 8;
    return static_cast<std::uint8_t>(bits);
}

// Bit y set when bit y is set in any byte.
inline std::uint8_t AnyRows(std::uint64_t bits)
{
    bits |= bits >> 32;
    bits |= bits >> 16;
    bits |= bits >> 8;
    return static_cast<std::uint8_t>(bits);
}

} // namespace BitBoard
