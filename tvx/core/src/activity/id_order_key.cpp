#include "tvx/core/activity/id_order_key.hpp"

#include "tvx/core/activity/activity.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tvx {

namespace {

// Fragment kinds in their natural order: a shorter list first, then a number,
// then a text.
enum : std::uint64_t { missing_fragment = 0, number_fragment = 1, text_fragment = 2 };

// A text's first seven bytes, big-endian so that unsigned comparison is byte
// order, then its length: exact up to seven bytes (a prefix padded with zero
// bytes still sorts first by its shorter length); longer texts all carry the
// length 8 and tie when their first seven bytes do.
constexpr std::size_t exact_text = 7;

std::uint64_t text_word(std::string_view value) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < exact_text; ++i) {
    word = (word << 8) | (i < value.size() ? static_cast<unsigned char>(value[i]) : 0U);
  }
  return (word << 8) | std::min(value.size(), exact_text + 1);
}

// The key of the two fragments from `first` on (none past the end), the
// first of them, when a text, from its byte `offset` on.
IdOrderKey key_from(const IdFragments& fragments, std::size_t first, std::size_t offset = 0) {
  IdOrderKey key;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::size_t at = first + i;
    if (at >= fragments.size()) {
      key.words[2 * i] = missing_fragment;
      break;
    }
    if (const auto* value = std::get_if<IdNumber>(&fragments[at])) {
      key.words[2 * i] = number_fragment;
      key.words[2 * i + 1] = value->value;
      continue;
    }
    const std::string_view value = std::string_view(std::get<std::string>(fragments[at])).substr(i == 0 ? offset : 0);
    key.words[2 * i] = text_fragment;
    key.words[2 * i + 1] = text_word(value);
    if (value.size() > exact_text) {
      // The key says nothing about what follows a text it holds in part.
      break;
    }
  }
  return key;
}

// What IDs of one key have in common from the key's first fragment on: the
// IDs end there (all equivalent), or equal fragments before the key's end
// (told apart by what follows alone), or a text held in part, the key's
// first or second (told apart by the rest of that text and what follows).
enum class KeyReach { Ends, Exact, FirstPartial, SecondPartial };

KeyReach key_reach(const IdOrderKey& key) {
  for (std::size_t i = 0; i < 2; ++i) {
    if (key.words[2 * i] == missing_fragment) {
      return KeyReach::Ends;
    }
    if (key.words[2 * i] == text_fragment && (key.words[2 * i + 1] & 0xFFU) > exact_text) {
      return i == 0 ? KeyReach::FirstPartial : KeyReach::SecondPartial;
    }
  }
  return KeyReach::Exact;
}

using KeyedActivity = std::pair<IdOrderKey, const Activity*>;

// Sorts the activities, equal in their fragments before `first` and in the
// first `offset` bytes of that one, stably by the rest of their IDs: by the
// key of the next two fragments, then each run of one key by what follows.
// A long text is keyed seven bytes at a time, so every comparison stays in
// the keys, whose words lie together. With `ties` (one flag an activity of
// the whole list, `keyed` at `at` in it), an activity whose ID is equivalent
// to the one before it in the order is flagged.
void sort_from(std::span<KeyedActivity> keyed, std::size_t first, std::size_t offset, std::vector<bool>* ties,
               std::size_t at) {
  for (KeyedActivity& entry : keyed) {
    entry.first = key_from(entry.second->getIdFragments(), first, offset);
  }
  const auto by_key = [](const KeyedActivity& a, const KeyedActivity& b) { return a.first < b.first; };
  // Runs of IDs with a common prefix hold one key, and many lists come in
  // order: a stable sort would leave those as they are, after moving every
  // entry through its buffer some log n times.
  if (!std::is_sorted(keyed.begin(), keyed.end(), by_key)) {
    std::stable_sort(keyed.begin(), keyed.end(), by_key);
  }
  for (std::size_t begin = 0; begin < keyed.size();) {
    std::size_t end = begin + 1;
    while (end < keyed.size() && keyed[end].first == keyed[begin].first) {
      ++end;
    }
    const std::span<KeyedActivity> run = keyed.subspan(begin, end - begin);
    if (run.size() > 1) {
      switch (key_reach(run.front().first)) {
      case KeyReach::Ends:
        if (ties != nullptr) {
          std::fill(ties->begin() + static_cast<std::ptrdiff_t>(at + begin + 1),
                    ties->begin() + static_cast<std::ptrdiff_t>(at + end), true);
        }
        break;
      case KeyReach::Exact: sort_from(run, first + 2, 0, ties, at + begin); break;
      case KeyReach::FirstPartial: sort_from(run, first, offset + exact_text, ties, at + begin); break;
      case KeyReach::SecondPartial: sort_from(run, first + 1, exact_text, ties, at + begin); break;
      }
    }
    begin = end;
  }
}

} // namespace

IdOrderKey IdOrderKey::of(const IdFragments& fragments) { return key_from(fragments, 0); }

std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities) {
  return sorted_by_id(activities, nullptr);
}

std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities, std::vector<bool>* ties) {
  std::vector<KeyedActivity> keyed;
  keyed.reserve(activities.size());
  for (const Activity* activity : activities) {
    keyed.emplace_back(IdOrderKey{}, activity);
  }
  if (ties != nullptr) {
    ties->assign(keyed.size(), false);
  }
  sort_from(keyed, 0, 0, ties, 0);
  std::vector<const Activity*> sorted;
  sorted.reserve(keyed.size());
  for (const auto& entry : keyed) {
    sorted.push_back(entry.second);
  }
  return sorted;
}

} // namespace tvx
