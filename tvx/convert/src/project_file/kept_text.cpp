#include "tvx/convert/project_file/kept_text.hpp"

#include "tvx/core/utilities/huge_pages.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tvx {
namespace {

// Pages are given back a huge page at a time: a smaller step would split
// the huge pages the text lies on.
constexpr std::uintptr_t release_step = std::uintptr_t{2} << 20;

} // namespace

std::size_t kept_text_budget() {
  constexpr std::size_t ceiling = std::size_t{1} << 30;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_bytes = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_bytes <= 0) {
    return 0;
  }
  const auto memory = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_bytes);
  return static_cast<std::size_t>(std::min<std::uint64_t>(ceiling, memory / 8));
}

KeptText::KeptText(std::size_t capacity) {
  if (capacity == 0) {
    return;
  }
  const auto page_bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t mapped = (capacity + page_bytes - 1) / page_bytes * page_bytes;
  // Address room only: pages are taken as the text is written.
  void* data = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (data == MAP_FAILED) {
    return;
  }
  data_ = static_cast<char*>(data);
  capacity_ = capacity;
  mapped_ = mapped;
  advise_huge_pages(data_, mapped_);
}

KeptText::~KeptText() {
  if (data_) {
    ::munmap(data_, mapped_);
  }
}

std::size_t KeptText::release(std::size_t from, std::size_t to) {
  const auto base = reinterpret_cast<std::uintptr_t>(data_);
  const std::uintptr_t first = (base + from + release_step - 1) & ~(release_step - 1);
  const std::uintptr_t last = (base + std::min(to, capacity_)) & ~(release_step - 1);
  if (!data_ || last <= first) {
    return from;
  }
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  return static_cast<std::size_t>(last - base);
}

} // namespace tvx
