#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tvx {

// A bit set of run-time size over 64-bit words, bit 0 in the lowest bit of
// word 0. The words are open to callers that combine or count bit ranges a
// word at a time; the bits beyond the size in the last word are always zero,
// and writers through words() must keep them zero.
class BitSet {
public:
  using Word = std::uint64_t;
  static constexpr std::size_t word_bits = 64;
  // The same, signed, for position arithmetic that runs below zero.
  static constexpr std::int64_t signed_word_bits = static_cast<std::int64_t>(word_bits);
  // The answer of a search that finds no set bit.
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // One writable bit.
  class Reference {
  public:
    Reference(const Reference&) = default;
    Reference& operator=(bool value) {
      *word_ = value ? (*word_ | mask_) : (*word_ & ~mask_);
      return *this;
    }
    Reference& operator=(const Reference& other) { return *this = static_cast<bool>(other); }
    operator bool() const { return (*word_ & mask_) != 0; }

  private:
    friend class BitSet;
    Reference(Word& word, Word mask) : word_(&word), mask_(mask) {}

    Word* word_;
    Word mask_;
  };

  BitSet() = default;
  // `size` clear bits.
  explicit BitSet(std::size_t size) : size_(size), words_(wordCount(size), 0) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Bits added at the end are clear.
  void resize(std::size_t size);

  // The bit at `position`, which must be below the size.
  bool test(std::size_t position) const { return (words_[position / word_bits] & bitOf(position)) != 0; }
  bool operator[](std::size_t position) const { return test(position); }
  Reference operator[](std::size_t position) { return {words_[position / word_bits], bitOf(position)}; }

  // Every bit.
  void set();
  void set(std::size_t position, bool value = true) { Reference(words_[position / word_bits], bitOf(position)) = value; }
  // The `count` bits from `position`, which must lie inside the set.
  void set(std::size_t position, std::size_t count, bool value);
  void reset(std::size_t position) { set(position, false); }
  // Every bit inverted.
  void flip();

  // Moves every bit `shift` positions up; bits moved past the size are lost,
  // the lowest `shift` bits become clear.
  BitSet& operator<<=(std::size_t shift);

  // The number of set bits.
  std::size_t count() const;
  // The number of set bits among positions [first, last), clipped to the set.
  std::size_t count(std::size_t first, std::size_t last) const;
  // The lowest and the highest set position, npos when no bit is set.
  std::size_t findFirst() const;
  std::size_t findLast() const;
  // The bits at positions [position, position + 64) as one word, the bit at
  // `position` lowest; positions outside the set read as clear.
  Word wordAt(std::int64_t position) const;

  std::span<const Word> words() const { return words_; }
  std::span<Word> words() { return words_; }

  friend bool operator==(const BitSet&, const BitSet&) = default;

private:
  static std::size_t wordCount(std::size_t bits) { return (bits + word_bits - 1) / word_bits; }
  static Word bitOf(std::size_t position) { return Word{1} << (position % word_bits); }
  // Clears the bits beyond the size in the last word.
  void clearTail();

  std::size_t size_ = 0;
  std::vector<Word> words_;
};

// The bits k of a word with first <= k < last (0 <= first, last <= 64); zero
// when last <= first.
constexpr BitSet::Word word_bits_between(std::int64_t first, std::int64_t last) {
  if (last <= first) {
    return 0;
  }
  const BitSet::Word upto = last >= 64 ? ~BitSet::Word{0} : ((BitSet::Word{1} << last) - 1);
  const BitSet::Word below = (BitSet::Word{1} << first) - 1;
  return upto & ~below;
}

} // namespace tvx
