/*
 * Stores bits in an array of words and works on whole words, masking only the partial ones at the
 * ends of a range. The shared rule is that bits of the last word beyond the size are zero:
 * resizing, filling, flipping and shifting restore it through clearTail, and counting, searching
 * and word reads rely on it.
 */
#include "tvx/core/utilities/bit_set.hpp"

#include "tvx/core/utilities/bit_count.hpp"

#include <algorithm>
#include <bit>

namespace tvx {

void BitSet::resize(std::size_t size) {
  const bool shrinks = size < size_;
  words_.resize(wordCount(size), 0);
  size_ = size;
  // Without this, bits cut off here would reappear as set when the size grows again.
  if (shrinks) {
    clearTail();
  }
}

void BitSet::clearTail() {
  // A nonzero remainder also proves that there is a last word, so back() is valid even for a set
  // that was resized to zero.
  if (const std::size_t used = size_ % word_bits; used != 0) {
    words_.back() &= word_bits_between(0, static_cast<std::int64_t>(used));
  }
}

void BitSet::set() {
  std::fill(words_.begin(), words_.end(), ~Word{0});
  clearTail();
}

// The range must lie within the size, as nothing here checks it or clears the tail. With 64-bit
// words, position 60 and count 10 touch bits 60 to 63 of word 0 and bits 0 to 5 of word 1.
void BitSet::set(std::size_t position, std::size_t count, bool value) {
  if (count == 0) {
    return;
  }
  const std::size_t last = position + count - 1;
  const std::size_t first_word = position / word_bits;
  const std::size_t last_word = last / word_bits;
  const auto head = static_cast<std::int64_t>(position % word_bits);
  const auto tail = static_cast<std::int64_t>(last % word_bits) + 1;
  auto apply = [value](Word& word, Word bits) { word = value ? (word | bits) : (word & ~bits); };
  if (first_word == last_word) {
    apply(words_[first_word], word_bits_between(head, tail));
    return;
  }
  apply(words_[first_word], word_bits_between(head, word_bits));
  std::fill(words_.begin() + static_cast<std::ptrdiff_t>(first_word + 1),
            words_.begin() + static_cast<std::ptrdiff_t>(last_word), value ? ~Word{0} : Word{0});
  apply(words_[last_word], word_bits_between(0, tail));
}

void BitSet::flip() {
  for (Word& word : words_) {
    word = ~word;
  }
  clearTail();
}

BitSet& BitSet::operator<<=(std::size_t shift) {
  if (shift >= size_) {
    std::fill(words_.begin(), words_.end(), Word{0});
    return *this;
  }
  const std::size_t word_shift = shift / word_bits;
  const std::size_t bit_shift = shift % word_bits;
  // From the top down, so that each source word is read before it is overwritten.
  for (std::size_t target = words_.size(); target-- > word_shift;) {
    const std::size_t source = target - word_shift;
    Word word = words_[source] << bit_shift;
    // Bits carried over from the word below. With no bit shift the carry would shift by the full
    // word width, which is undefined.
    if (bit_shift != 0 && source > 0) {
      word |= words_[source - 1] >> (word_bits - bit_shift);
    }
    words_[target] = word;
  }
  std::fill(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(word_shift), Word{0});
  clearTail();
  return *this;
}

std::size_t BitSet::count() const {
  std::size_t total = 0;
  for (const Word word : words_) {
    total += static_cast<std::size_t>(popcount64(word));
  }
  return total;
}

// Counts the half-open range from first to last; last is clamped to the size, and an empty or
// reversed range gives 0.
std::size_t BitSet::count(std::size_t first, std::size_t last) const {
  last = std::min(last, size_);
  if (last <= first) {
    return 0;
  }
  const std::size_t first_word = first / word_bits;
  const std::size_t last_word = (last - 1) / word_bits;
  const Word head = word_bits_between(static_cast<std::int64_t>(first % word_bits), word_bits);
  const Word tail = word_bits_between(0, static_cast<std::int64_t>((last - 1) % word_bits) + 1);
  // Within one word both masks must apply together, or bits outside the range would be counted.
  if (first_word == last_word) {
    return static_cast<std::size_t>(popcount64(words_[first_word] & head & tail));
  }
  auto total = static_cast<std::size_t>(popcount64(words_[first_word] & head));
  for (std::size_t w = first_word + 1; w < last_word; ++w) {
    total += static_cast<std::size_t>(popcount64(words_[w]));
  }
  return total + static_cast<std::size_t>(popcount64(words_[last_word] & tail));
}

std::size_t BitSet::findFirst() const {
  for (std::size_t w = 0; w < words_.size(); ++w) {
    if (words_[w] != 0) {
      return w * word_bits + static_cast<std::size_t>(std::countr_zero(words_[w]));
    }
  }
  return npos;
}

std::size_t BitSet::findLast() const {
  for (std::size_t w = words_.size(); w-- > 0;) {
    if (words_[w] != 0) {
      return w * word_bits + (word_bits - 1 - static_cast<std::size_t>(std::countl_zero(words_[w])));
    }
  }
  return npos;
}

// Reads a word's worth of bits starting at any position, even a negative one; places outside the
// set read as zero.
BitSet::Word BitSet::wordAt(std::int64_t position) const {
  const auto size = static_cast<std::int64_t>(size_);
  constexpr auto bits = static_cast<std::int64_t>(word_bits);
  if (size == 0 || position >= size || position + bits <= 0) {
    return 0;
  }
  if (position < 0) {
    // The check above keeps this shift below the word width. Position -3 puts bit 0 of the set at
    // bit 3 of the result.
    return words_[0] << (-position);
  }
  const auto word = static_cast<std::size_t>(position / bits);
  const std::int64_t shift = position % bits;
  Word result = words_[word] >> shift;
  if (shift != 0 && word + 1 < words_.size()) {
    result |= words_[word + 1] << (bits - shift);
  }
  // The bits beyond the size are zero in the words: nothing more to clear.
  return result;
}

} // namespace tvx
