// Counts every allocation made through operator new in the benchmark program, so that a benchmark can show a frame
// that allocates nothing.
#pragma once

#include <cstddef>

namespace tessarel::bench {

/// Allocations made so far by the whole program.
std::size_t AllocationCount();

}  // namespace tessarel::bench
