#pragma once

// Huge pages for large buffers written once (a file's text, a storepoint's
// activities, a bulk load's tables): tens of megabytes otherwise cost a page
// fault per 4 KiB.

#include <cstddef>
#include <memory>

namespace tvx {

// Asks the kernel to back the whole 2 MiB pages within the buffer with huge
// pages. Only advice: nothing changes where the kernel or the platform
// declines.
void advise_huge_pages(void* data, std::size_t size);

// From this size on a buffer is worth the advice: it holds at least one
// whole huge page wherever it lies.
inline constexpr std::size_t huge_page_buffer_bytes = std::size_t{4} << 20;

// std::allocator whose buffers of huge_page_buffer_bytes and more are
// advised to huge pages before they are written: a container grown or
// filled at its full size then faults in 2 MiB steps. Small buffers are
// std::allocator's own.
template <class T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    T* buffer = std::allocator<T>().allocate(count);
    if (count * sizeof(T) >= huge_page_buffer_bytes) {
      advise_huge_pages(buffer, count * sizeof(T));
    }
    return buffer;
  }
  void deallocate(T* buffer, std::size_t count) noexcept { std::allocator<T>().deallocate(buffer, count); }

  template <class U>
  bool operator==(const HugePageAllocator<U>&) const noexcept {
    return true;
  }
};

} // namespace tvx
