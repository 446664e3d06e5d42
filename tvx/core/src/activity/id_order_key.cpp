#include "tvx/core/activity/id_order_key.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tvx {

namespace {

// An ID as words whose order, word by word, is the natural order, equivalent
// IDs giving equal words: its bytes, big-endian in the words, are a tag a
// fragment (2 a number, 3 a text) and 1 after the last; a number's
// significant bytes after their count; a text's bytes, each zero byte
// followed by 0xFF, and two zero bytes after them. No fragment's bytes begin
// another's, so two IDs part at the first byte where they differ, never in
// the zero bytes that fill the last word.
//
// The words are made from the ID's text in one pass, its runs taken as
// IdFragments::split takes them: maximal runs of digits and of other bytes,
// the leading digits of a run of more than 19 joining the text before it
// (or making one, at the start). The text lies in one place, where the
// activity's fragment list spans several cache lines of it.
void append_order_words(std::vector<std::uint64_t>& words, std::string_view id, std::vector<unsigned char>& bytes) {
  // Room for the most an ID's bytes take: five a byte (a text of one zero
  // byte: its tag, the byte, its 0xFF and the end), with the end, the
  // filling of the last word and the eight bytes a number is written with.
  const std::size_t most = 5 * id.size() + 32;
  if (bytes.size() < most) {
    bytes.resize(2 * most);
  }
  unsigned char* out = bytes.data();
  const char* in = id.data();
  const char* const end = in + id.size();
  constexpr std::ptrdiff_t longest_number = 19;
  // A byte's digit value; 10 or more for a byte that is no digit.
  const auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; };
  while (in != end) {
    char c = *in;
    if (unsigned value = digit(c); value < 10) {
      // The run's value is read as it is scanned; a run too long for a
      // number is read again below.
      const char* const run = in;
      std::uint64_t number = value;
      while (++in != end && (value = digit(*in)) < 10) {
        number = number * 10 + value;
      }
      if (in - run > longest_number) {
        // The leading digits are text: the run's before them, whose end
        // moves after them, or their own at the start.
        if (run == id.data()) {
          *out++ = 3;
        } else {
          out -= 2;
        }
        const auto leading = static_cast<std::size_t>(in - run - longest_number);
        std::memcpy(out, run, leading);
        out += leading;
        out[0] = 0;
        out[1] = 0;
        out += 2;
        number = 0;
        for (const char* at = run + leading; at != in; ++at) {
          number = number * 10 + digit(*at);
        }
      }
      const auto count = static_cast<unsigned>((std::bit_width(number) + 7) / 8);
      out[0] = 2;
      out[1] = static_cast<unsigned char>(count);
      if (count > 0) {
        // The significant bytes at once, most significant first.
        std::uint64_t shifted = number << (64 - 8 * count);
        if constexpr (std::endian::native == std::endian::little) {
          shifted = __builtin_bswap64(shifted);
        }
        std::memcpy(out + 2, &shifted, sizeof shifted);
      }
      out += 2 + count;
      continue;
    }
    *out++ = 3;
    for (;;) {
      *out++ = static_cast<unsigned char>(c);
      // A zero byte takes its 0xFF after it.
      if (c == '\0') {
        *out++ = 0xFF;
      }
      if (++in == end || digit(c = *in) < 10) {
        break;
      }
    }
    out[0] = 0;
    out[1] = 0;
    out += 2;
  }
  unsigned char* const begin = bytes.data();
  *out++ = 1;
  const auto used = static_cast<std::size_t>(out - begin);
  std::fill_n(out, (8 - used % 8) % 8, static_cast<unsigned char>(0));
  for (std::size_t at = 0; at < used; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, begin + at, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
      word = __builtin_bswap64(word);
    }
    words.push_back(word);
  }
}

// How far ahead the IDs are fetched: an activity's string of its ID, then,
// once that is in, the text it points to.
constexpr std::size_t strings_ahead = 16;
constexpr std::size_t texts_ahead = 8;

// One activity of the sort: its key's words (`count` from `first` on in the
// list of all keys), the one the sort is at, and its place in the input.
struct KeyedActivity {
  std::uint64_t word = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t input = 0;
};

// Below this many entries a comparison sort is cheaper than counting bytes.
constexpr std::size_t radix_from = 256;
// Up to this many entries an insertion sort is cheaper still.
constexpr std::size_t insertion_up_to = 16;

// Sorts the entries, equal in their words' bytes above `shift`, stably by
// their words: by the byte at `shift`, counted, then each run of one byte by
// the bytes below it. IDs of one form share most bytes of a word, and a
// comparison sort would move every entry through its buffer some log n
// times. `buffer` is scratch space.
void radix_sort_by_word(std::span<KeyedActivity> keyed, unsigned shift, std::vector<KeyedActivity>& buffer) {
  const auto by_word = [](const KeyedActivity& a, const KeyedActivity& b) { return a.word < b.word; };
  if (keyed.size() <= insertion_up_to) {
    // A handful, as the last digits of numbered IDs leave them: put in
    // place one by one, stably, with no buffer to get.
    for (std::size_t i = 1; i < keyed.size(); ++i) {
      const KeyedActivity entry = keyed[i];
      std::size_t at = i;
      for (; at > 0 && entry.word < keyed[at - 1].word; --at) {
        keyed[at] = keyed[at - 1];
      }
      keyed[at] = entry;
    }
    return;
  }
  if (keyed.size() < radix_from) {
    std::stable_sort(keyed.begin(), keyed.end(), by_word);
    return;
  }
  // The bytes they all share are passed over.
  std::uint64_t differing = 0;
  const std::uint64_t first = keyed.front().word;
  for (const KeyedActivity& entry : keyed) {
    differing |= entry.word ^ first;
  }
  differing &= ~std::uint64_t{0} >> (56 - shift);
  if (differing == 0) {
    return;
  }
  shift = static_cast<unsigned>(std::bit_width(differing) - 1) / 8 * 8;
  std::array<std::uint32_t, 257> starts{};
  for (const KeyedActivity& entry : keyed) {
    ++starts[((entry.word >> shift) & 0xFF) + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  if (buffer.size() < keyed.size()) {
    buffer.resize(keyed.size());
  }
  std::array<std::uint32_t, 256> next{};
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  for (const KeyedActivity& entry : keyed) {
    buffer[next[(entry.word >> shift) & 0xFF]++] = entry;
  }
  std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(keyed.size()), keyed.begin());
  if (shift == 0) {
    return;
  }
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (starts[byte + 1] - starts[byte] > 1) {
      radix_sort_by_word(keyed.subspan(starts[byte], starts[byte + 1] - starts[byte]), shift - 8, buffer);
    }
  }
}

// Sorts the activities, equal in their keys' first `depth` words, stably by
// the rest: by the word at `depth`, then each run of one word by what
// follows. A run whose word holds the keys' end is of equivalent IDs; with
// `ties` (one flag an activity of the whole list, `keyed` at `at` in it),
// each of them but the first is flagged.
void sort_from(std::span<KeyedActivity> keyed, const std::vector<std::uint64_t>& words, std::size_t depth,
               std::vector<bool>* ties, std::size_t at, std::vector<KeyedActivity>& buffer) {
  for (KeyedActivity& entry : keyed) {
    entry.word = words[entry.first + depth];
  }
  const auto by_word = [](const KeyedActivity& a, const KeyedActivity& b) { return a.word < b.word; };
  // Many lists come in order, and runs of IDs with a common prefix hold one
  // word: those are left as they are.
  if (!std::is_sorted(keyed.begin(), keyed.end(), by_word)) {
    radix_sort_by_word(keyed, 56, buffer);
  }
  for (std::size_t begin = 0; begin < keyed.size();) {
    std::size_t end = begin + 1;
    while (end < keyed.size() && keyed[end].word == keyed[begin].word) {
      ++end;
    }
    if (end - begin > 1) {
      if (depth + 1 < keyed[begin].count) {
        sort_from(keyed.subspan(begin, end - begin), words, depth + 1, ties, at + begin, buffer);
      } else if (ties != nullptr) {
        std::fill(ties->begin() + static_cast<std::ptrdiff_t>(at + begin + 1),
                  ties->begin() + static_cast<std::ptrdiff_t>(at + end), true);
      }
    }
    begin = end;
  }
}

} // namespace

std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities) {
  return sorted_by_id(activities, nullptr);
}

std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities, std::vector<bool>* ties) {
  // Each ID is read once, into words that lie together: the sort then
  // compares words, never the activities' fragment lists, which matters once
  // the activities no longer fit the processor's cache.
  std::vector<std::uint64_t> words;
  words.reserve(activities.size() * 6);
  std::vector<KeyedActivity> keyed;
  keyed.reserve(activities.size());
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    // The activities lie apart in memory and each key is a chain of steps:
    // the next ones' IDs start loading while this one is read.
    if (i + strings_ahead < activities.size()) {
      __builtin_prefetch(&activities[i + strings_ahead]->getId());
    }
    if (i + texts_ahead < activities.size()) {
      __builtin_prefetch(activities[i + texts_ahead]->getId().data());
    }
    const std::size_t first = words.size();
    append_order_words(words, activities[i]->getId(), bytes);
    keyed.push_back({0, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(words.size() - first),
                     static_cast<std::uint32_t>(i)});
  }
  if (ties != nullptr) {
    ties->assign(keyed.size(), false);
  }
  if (!keyed.empty()) {
    std::vector<KeyedActivity> buffer;
    sort_from(keyed, words, 0, ties, 0, buffer);
  }
  std::vector<const Activity*> sorted;
  sorted.reserve(keyed.size());
  for (const KeyedActivity& entry : keyed) {
    sorted.push_back(activities[entry.input]);
  }
  return sorted;
}

} // namespace tvx
