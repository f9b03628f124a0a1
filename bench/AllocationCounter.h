#pragma once
// Counts heap allocations of the benchmark process, to show that an evaluation makes none.

#include <atomic>
#include <cstddef>

namespace ferinax::bench {

extern std::atomic<std::size_t> allocationCount;

} // namespace ferinax::bench
