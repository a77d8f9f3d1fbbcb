#pragma once
// The test binary's global allocator counts allocations while counting is on.

namespace fp::testing {
void SetCountingAllocations(bool on);
long CountedAllocations();
}  // namespace fp::testing
