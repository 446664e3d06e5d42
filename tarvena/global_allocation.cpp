// The program's own allocation functions: the standard library's, except
// that a block worth huge pages is advised to them before it is written
// (the other forms of new and delete of the standard library call these).
// Opening a large project fills a few hundred megabytes of new blocks, the
// model's and the chart's rows and lines among them, which otherwise fault
// in 4 KiB at a time. Sanitizer builds keep their runtime's functions,
// which check what these would hide.

#include "tvx/core/utilities/huge_pages.hpp"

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

void* operator new(std::size_t size) {
  const std::size_t asked = size == 0 ? 1 : size;
  for (;;) {
    if (void* block = std::malloc(asked)) {
      if (asked >= tvx::huge_page_buffer_bytes) {
        tvx::advise_huge_pages(block, asked);
      }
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
