// Counts the allocations (operator new) that the current thread makes while an
// AllocationCount is alive, for the tests that a piece of work grows linearly with its input:
// compare the counts of two sizes in one run, which no machine load changes. The test
// program replaces the global operator new for this (allocation_count.cpp).
#pragma once

#include <cstddef>

namespace tav::test {

class AllocationCount {
 public:
  AllocationCount();   // starts counting from zero
  ~AllocationCount();  // stops counting
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  size_t allocations() const;
  size_t bytes() const;
};

// The bytes this thread allocates while `work()` runs.
template <typename Work>
size_t bytesAllocatedBy(Work&& work) {
  const AllocationCount count;
  work();
  return count.bytes();
}

}  // namespace tav::test
