#pragma once

// The shared owning pointer of the Microsoft Project file model.

#include <cstdint>
#include <utility>

namespace mpp {

// Owns a record together with every copy of itself: the record and a
// separately allocated count that all copies share. Copying adds one,
// releasing takes one away, and the last release deletes the record and
// the count. The count is a plain integer: a model and all it holds are
// used by one thread at a time. An empty pointer holds neither.
template <class T>
class counted_ptr {
public:
  counted_ptr() noexcept = default;
  // Takes ownership of a new object (null gives an empty pointer).
  explicit counted_ptr(T* object) : object_(object), count_(object ? new std::uint32_t(1) : nullptr) {}
  counted_ptr(const counted_ptr& other) noexcept : object_(other.object_), count_(other.count_) {
    if (count_) {
      ++*count_;
    }
  }
  counted_ptr(counted_ptr&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), count_(std::exchange(other.count_, nullptr)) {}
  counted_ptr& operator=(const counted_ptr& other) noexcept {
    counted_ptr(other).swap(*this);
    return *this;
  }
  counted_ptr& operator=(counted_ptr&& other) noexcept {
    counted_ptr(std::move(other)).swap(*this);
    return *this;
  }
  ~counted_ptr() { release(); }

  void swap(counted_ptr& other) noexcept {
    std::swap(object_, other.object_);
    std::swap(count_, other.count_);
  }
  // Gives up this reference; the pointer is empty afterwards.
  void reset() noexcept {
    release();
    object_ = nullptr;
    count_ = nullptr;
  }

  T* get() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  // The number of pointers sharing the record; 0 when empty.
  std::uint32_t use_count() const noexcept { return count_ ? *count_ : 0; }

  friend bool operator==(const counted_ptr& a, const counted_ptr& b) noexcept { return a.object_ == b.object_; }

private:
  void release() noexcept {
    if (count_ && --*count_ == 0) {
      delete object_;
      delete count_;
    }
  }

  T* object_ = nullptr;
  std::uint32_t* count_ = nullptr;
};

// A new record constructed from the arguments, owned by a counted_ptr.
template <class T, class... Args>
counted_ptr<T> make_counted(Args&&... args) {
  return counted_ptr<T>(new T(std::forward<Args>(args)...));
}

} // namespace mpp
