// The program's own allocation functions: the standard library's, except
// that new memory worth huge pages is advised to them before it is written
// (the other forms of new and delete of the standard library call these):
// a block of huge-page size or more, and what the heap grew by, which it
// does in large steps for that. Opening a large project fills a few hundred
// megabytes of new memory, the model's activities and the chart's rows and
// lines among them, which otherwise fault in 4 KiB at a time. Sanitizer
// builds keep their runtime's functions, which check what these would hide.

#include "tvx/core/utilities/huge_pages.hpp"
#include "tvx/core/utilities/pages_ahead.hpp"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define TVX_SANITIZED_ALLOCATION 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TVX_SANITIZED_ALLOCATION 1
#endif

#ifndef TVX_SANITIZED_ALLOCATION

namespace {

// The heap grows by at least this much at a time (and keeps as much when it
// gives memory back), so that each growth holds whole huge pages.
constexpr int heap_growth_bytes = 32 << 20;

[[maybe_unused]] const bool heap_grows_in_large_steps = mallopt(M_TOP_PAD, heap_growth_bytes) != 0;

// How much of each growth of the heap is faulted in ahead: a few percent of
// a large open's memory.
constexpr std::uintptr_t heap_faulted_ahead_bytes = std::uintptr_t{8} << 20;

// The heap's end when an allocation last looked at it.
std::atomic<std::uintptr_t> seen_heap_end{0};

// Advises what the heap grew by since an allocation last looked.
void advise_heap_growth() {
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::uintptr_t seen = seen_heap_end.load(std::memory_order_relaxed);
  if (end != seen && seen_heap_end.compare_exchange_strong(seen, end) && seen != 0 && end > seen) {
    tvx::advise_huge_pages(reinterpret_cast<void*>(seen), end - seen);
    // The allocations that follow fill the growth from its front; its
    // front only, since the last growth may stay mostly unused.
    tvx::fault_in_ahead(reinterpret_cast<void*>(seen), std::min<std::uintptr_t>(end - seen, heap_faulted_ahead_bytes));
  }
}

} // namespace

void* operator new(std::size_t size) {
  const std::size_t asked = size == 0 ? 1 : size;
  for (;;) {
    if (void* block = std::malloc(asked)) {
      if (asked >= tvx::huge_page_buffer_bytes) {
        tvx::advise_huge_pages(block, asked);
      }
      advise_heap_growth();
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

#endif
