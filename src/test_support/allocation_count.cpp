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

// Every replaceable form, so that whatever allocates, the matching release goes through the
// same malloc and free (a sanitizer reports a nothrow new released by a replaced delete).
namespace {

void* allocate(std::size_t size) noexcept {
  if (counter.on) {
    ++counter.allocations;
    counter.bytes += size;
  }
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
