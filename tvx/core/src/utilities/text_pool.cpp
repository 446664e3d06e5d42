/*
 * Gives equal texts one shared entry; the mutex covers lookup and insertion together, so two
 * threads cannot both add the same text.
 */
#include "tvx/core/utilities/text_pool.hpp"

#include "tvx/core/time/date_time_hash.hpp"

namespace tvx {

std::size_t TextPool::Hash::operator()(std::string_view text) const noexcept {
  return static_cast<std::size_t>(fnv1a_64_bytes(text));
}

std::string_view TextPool::intern(std::string_view text) {
  const std::lock_guard lock(mutex_);
  auto it = texts_.find(text);
  if (it == texts_.end()) {
    it = texts_.emplace(text).first;
  }
  return *it;
}

} // namespace tvx
