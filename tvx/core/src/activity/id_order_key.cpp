#include "tvx/core/activity/id_order_key.hpp"

#include "tvx/core/activity/activity.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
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

std::uint64_t text_word(const std::string& value) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < exact_text; ++i) {
    word = (word << 8) | (i < value.size() ? static_cast<unsigned char>(value[i]) : 0U);
  }
  return (word << 8) | std::min(value.size(), exact_text + 1);
}

} // namespace

IdOrderKey IdOrderKey::of(const IdFragments& fragments) {
  IdOrderKey key;
  for (std::size_t i = 0; i < 2; ++i) {
    if (i >= fragments.size()) {
      key.words[2 * i] = missing_fragment;
      break;
    }
    if (const auto* value = std::get_if<IdNumber>(&fragments[i])) {
      key.words[2 * i] = number_fragment;
      key.words[2 * i + 1] = value->value;
      continue;
    }
    const std::string& value = std::get<std::string>(fragments[i]);
    key.words[2 * i] = text_fragment;
    key.words[2 * i + 1] = text_word(value);
    if (value.size() > exact_text) {
      // The key says nothing about what follows a text it holds in part.
      break;
    }
  }
  return key;
}

std::vector<const Activity*> sorted_by_id(std::span<const Activity* const> activities) {
  std::vector<std::pair<IdOrderKey, const Activity*>> keyed;
  keyed.reserve(activities.size());
  for (const Activity* activity : activities) {
    keyed.emplace_back(IdOrderKey::of(activity->getIdFragments()), activity);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) {
      return a.first < b.first;
    }
    return id_fragments_less(a.second->getIdFragments(), b.second->getIdFragments());
  });
  std::vector<const Activity*> sorted;
  sorted.reserve(keyed.size());
  for (const auto& entry : keyed) {
    sorted.push_back(entry.second);
  }
  return sorted;
}

} // namespace tvx
