#include "tvx/core/activity/id_order_key.hpp"

#include "tvx/core/activity/activity.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <variant>

namespace tvx {

namespace {

// An ID as words whose order, word by word, is the natural order, equivalent
// IDs giving equal words: its bytes, big-endian in the words, are a tag a
// fragment (2 a number, 3 a text) and 1 after the last; a number's
// significant bytes after their count; a text's bytes, each zero byte
// followed by 0xFF, and two zero bytes after them. No fragment's bytes begin
// another's, so two IDs part at the first byte where they differ, never in
// the zero bytes that fill the last word.
void append_order_words(std::vector<std::uint64_t>& words, const IdFragments& fragments) {
  std::uint64_t word = 0;
  unsigned filled = 0;
  const auto put = [&](unsigned char byte) {
    word = (word << 8) | byte;
    if (++filled == 8) {
      words.push_back(word);
      word = 0;
      filled = 0;
    }
  };
  for (const IdFragment& fragment : fragments) {
    if (const auto* number = std::get_if<IdNumber>(&fragment)) {
      put(2);
      const auto bytes = static_cast<unsigned>((std::bit_width(number->value) + 7) / 8);
      put(static_cast<unsigned char>(bytes));
      for (unsigned i = bytes; i-- > 0;) {
        put(static_cast<unsigned char>(number->value >> (8 * i)));
      }
      continue;
    }
    put(3);
    for (const char c : std::get<std::string>(fragment)) {
      put(static_cast<unsigned char>(c));
      if (c == '\0') {
        put(0xFF);
      }
    }
    put(0);
    put(0);
  }
  put(1);
  if (filled > 0) {
    words.push_back(word << (8 * (8 - filled)));
  }
}

// How far ahead the IDs are fetched, and how many cache lines of each: the
// list's header and its first fragments, held in the list itself.
constexpr std::size_t ids_ahead = 8;
constexpr std::size_t id_lines_ahead = 4;

// One activity of the sort: its key's words (`count` from `first` on in the
// list of all keys), the one the sort is at, and its place in the input.
struct KeyedActivity {
  std::uint64_t word = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t input = 0;
};

// Sorts the activities, equal in their keys' first `depth` words, stably by
// the rest: by the word at `depth`, then each run of one word by what
// follows. A run whose word holds the keys' end is of equivalent IDs; with
// `ties` (one flag an activity of the whole list, `keyed` at `at` in it),
// each of them but the first is flagged.
void sort_from(std::span<KeyedActivity> keyed, const std::vector<std::uint64_t>& words, std::size_t depth,
               std::vector<bool>* ties, std::size_t at) {
  for (KeyedActivity& entry : keyed) {
    entry.word = words[entry.first + depth];
  }
  const auto by_word = [](const KeyedActivity& a, const KeyedActivity& b) { return a.word < b.word; };
  // Runs of IDs with a common prefix hold one word, and many lists come in
  // order: a stable sort would leave those as they are, after moving every
  // entry through its buffer some log n times.
  if (!std::is_sorted(keyed.begin(), keyed.end(), by_word)) {
    std::stable_sort(keyed.begin(), keyed.end(), by_word);
  }
  for (std::size_t begin = 0; begin < keyed.size();) {
    std::size_t end = begin + 1;
    while (end < keyed.size() && keyed[end].word == keyed[begin].word) {
      ++end;
    }
    if (end - begin > 1) {
      if (depth + 1 < keyed[begin].count) {
        sort_from(keyed.subspan(begin, end - begin), words, depth + 1, ties, at + begin);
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
  words.reserve(activities.size() * 4);
  std::vector<KeyedActivity> keyed;
  keyed.reserve(activities.size());
  for (std::size_t i = 0; i < activities.size(); ++i) {
    // The activities lie apart in memory and each key is a chain of steps:
    // the next ones' fragment lists start loading while this one is read.
    if (i + ids_ahead < activities.size()) {
      const char* ahead = reinterpret_cast<const char*>(&activities[i + ids_ahead]->getIdFragments());
      for (std::size_t line = 0; line < id_lines_ahead; ++line) {
        __builtin_prefetch(ahead + 64 * line);
      }
    }
    const std::size_t first = words.size();
    append_order_words(words, activities[i]->getIdFragments());
    keyed.push_back({0, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(words.size() - first),
                     static_cast<std::uint32_t>(i)});
  }
  if (ties != nullptr) {
    ties->assign(keyed.size(), false);
  }
  if (!keyed.empty()) {
    sort_from(keyed, words, 0, ties, 0);
  }
  std::vector<const Activity*> sorted;
  sorted.reserve(keyed.size());
  for (const KeyedActivity& entry : keyed) {
    sorted.push_back(activities[entry.input]);
  }
  return sorted;
}

} // namespace tvx
