#pragma once

#include <cstddef>
#include <cstdint>

// Counts every call of the global operator new in a benchmark binary. Link
// bp_alloc_counter into the binary; the replacement operators live there.
namespace AllocationCounter {
std::uint64_t Count();
std::uint64_t Bytes();
} // namespace AllocationCounter
