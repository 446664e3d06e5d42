/*
 * Advises the kernel to use huge pages for the 2 MiB blocks lying wholly inside a buffer.
 */
#include "tvx/core/utilities/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace tvx {

void advise_huge_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20;
  // Start rounds up and end rounds down, so memory outside the buffer is not advised.
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + huge_page - 1) & ~(huge_page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(huge_page - 1);
  if (end > begin) {
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#endif
}

} // namespace tvx
