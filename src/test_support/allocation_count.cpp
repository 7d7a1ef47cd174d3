#include "test_support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

// Plain values only: a thread_local with a destructor is not safe in the mingw-w64 build.
struct Counter {
  bool on = false;
  size_t allocations = 0;
  size_t bytes = 0;
};
thread_local Counter counter;

}  // namespace

namespace tav::test {

AllocationCount::AllocationCount() { counter = Counter{true, 0, 0}; }
AllocationCount::~AllocationCount() { counter.on = false; }
size_t AllocationCount::allocations() const { return counter.allocations; }
size_t AllocationCount::bytes() const { return counter.bytes; }

}  // namespace tav::test

// The replaceable forms the others (array, nothrow, sized delete) fall back on.
void* operator new(std::size_t size) {
  if (counter.on) {
    ++counter.allocations;
    counter.bytes += size;
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
