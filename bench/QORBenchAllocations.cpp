// The benchmark executable's global operator new and delete, every form, over malloc and free,
// counting the allocations of each thread.
#include "QORBenchAllocations.h"

#include <cstdlib>
#include <new>

namespace {
// Plain data, so the first allocation of a thread does not itself allocate.
thread_local std::uint64_t t_allocations = 0;

// The count goes up once per request, before malloc is tried, so retries add nothing and a request
// that ends in bad_alloc is still counted.
void* Allocate(std::size_t size) {
  ++t_allocations;
  // malloc(0) may return null, which the loop below would take for exhausted memory; asking for
  // one byte keeps a zero-size new a normal success.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    // The handler is fetched again on each failed round, because it may free memory, install
    // another handler or remove itself. With none installed the loop ends in bad_alloc.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// Aligned counterpart of Allocate, with the same counting and retry loop. With size 100 and
// alignment 64, (100 + 63) / 64 * 64 asks for 128 bytes.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++t_allocations;
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  std::size_t rounded = (size + align - 1) / align * align;
  // A size of 0 rounds to 0, so one full alignment unit is requested instead.
  if (rounded == 0) rounded = align;
  for (;;) {
    if (void* p = std::aligned_alloc(align, rounded)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// Turns whatever the allocation throws, bad_alloc or a handler's own exception, into the null that
// nothrow callers test for. An exception leaving this noexcept function would end the program.
template <class F>
void* NoThrow(F allocate) noexcept {
  try {
    return allocate();
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

// A running total that is never reset, so callers measure a stretch of code by subtracting two
// readings taken on the same thread.
std::uint64_t QORBenchAllocationCount() { return t_allocations; }

// Each form calls its helper directly, not another operator new, so one new expression is counted
// once.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NoThrow([&] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return NoThrow([&] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NoThrow([&] { return AllocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NoThrow([&] { return AllocateAligned(size, alignment); });
}

// Memory from malloc and from aligned_alloc is both released by free, so the size and alignment
// arguments can be ignored. Deletes leave the count unchanged.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
