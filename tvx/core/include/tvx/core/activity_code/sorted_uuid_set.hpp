#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

namespace tvx {

// A set of UUIDs ordered by their 16 bytes, unsigned, first byte first, kept
// in sorted blocks of contiguous UUIDs: built in bulk from a sorted range in
// linear time with a few allocations, while a single insertion or erasure
// moves at most one block. Iterators are invalidated by any change.
class SortedUuidSet {
public:
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = boost::uuids::uuid;
    using difference_type = std::ptrdiff_t;
    using pointer = const boost::uuids::uuid*;
    using reference = const boost::uuids::uuid&;

    const_iterator() = default;

    reference operator*() const { return (*block_)[position_]; }
    pointer operator->() const { return &(*block_)[position_]; }
    const_iterator& operator++() {
      if (++position_ == block_->size()) {
        ++block_;
        position_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

  private:
    friend class SortedUuidSet;
    using Block = std::vector<boost::uuids::uuid>;
    const_iterator(const Block* block, std::size_t position) : block_(block), position_(position) {}

    const Block* block_ = nullptr;
    std::size_t position_ = 0;
  };
  using iterator = const_iterator;
  using value_type = boost::uuids::uuid;
  using size_type = std::size_t;

  SortedUuidSet() = default;
  // The UUIDs of a sorted range, duplicates dropped.
  explicit SortedUuidSet(std::span<const boost::uuids::uuid> sorted);
  SortedUuidSet(std::initializer_list<boost::uuids::uuid> uuids);

  const_iterator begin() const { return {blocks_.data(), 0}; }
  const_iterator end() const { return {blocks_.data() + blocks_.size(), 0}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  bool contains(const boost::uuids::uuid& uuid) const;
  std::size_t count(const boost::uuids::uuid& uuid) const { return contains(uuid) ? 1 : 0; }
  // True when the UUID was not held.
  bool insert(const boost::uuids::uuid& uuid);
  // The number removed: 0 or 1.
  std::size_t erase(const boost::uuids::uuid& uuid);
  // Adds the UUIDs of a sorted range (duplicates of held ones dropped): a
  // linear merge.
  void insertSorted(std::span<const boost::uuids::uuid> sorted);
  void clear();

  friend bool operator==(const SortedUuidSet& a, const SortedUuidSet& b);

private:
  using Block = std::vector<boost::uuids::uuid>;

  // The first block whose last UUID is not less than the UUID; the last
  // block when every one is less.
  std::vector<Block>::iterator blockFor(const boost::uuids::uuid& uuid);
  void assignSorted(std::span<const boost::uuids::uuid> sorted);
  // Adds a sorted range whose UUIDs are none less than the last one held.
  void appendSorted(std::span<const boost::uuids::uuid> sorted);

  std::vector<Block> blocks_;
  std::size_t size_ = 0;
};

} // namespace tvx
