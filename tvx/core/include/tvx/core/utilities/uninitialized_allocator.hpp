#pragma once

// An allocator whose resize leaves new elements unwritten, for large arrays
// whose every element is written before it is read: value-initialising them
// first would write the whole array once more, and for an array larger than
// the cache, fetch it from memory twice.

#include <memory>
#include <type_traits>
#include <utility>

namespace tvx {

template <class T>
class UninitializedAllocator : public std::allocator<T> {
  // Elements come to life with their storage (implicit-lifetime types), so
  // leaving one unconstructed is sound; reading it before writing it is not.
  static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);

public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };

  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  // resize(n) and vector(n) leave the element as it is.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* element, Args&&... args) {
    ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...);
  }
};

template <class T, class U>
bool operator==(const UninitializedAllocator<T>&, const UninitializedAllocator<U>&) noexcept {
  return true;
}

} // namespace tvx
