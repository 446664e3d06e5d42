#include "tvx/core/column/sort_by_column.hpp"

#include "tvx/core/storepoint/activity_id_ranks.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/column/activity_data_order.hpp"
#include "tvx/core/column/column_reduction.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace tvx {

namespace {

using Target = ActivityDataTarget;

// The finish fields a finish milestone or flag sorts on in place of the
// start fields, and the start fields of start milestones and flags in
// place of finish fields.
constexpr std::pair<int, int> finish_substitutes[] = {
    {8, 9},   {12, 9},  {13, 14}, {22, 23}, {27, 28}, {31, 28}, {32, 33}, {36, 37},
    {41, 42}, {43, 44}, {45, 46}, {47, 48}, {49, 50}, {51, 52}, {53, 54}, {55, 56}};
constexpr std::pair<int, int> start_substitutes[] = {
    {9, 8},   {14, 13}, {23, 22}, {28, 27}, {33, 32}, {37, 36}, {42, 41},
    {44, 43}, {46, 45}, {48, 47}, {50, 49}, {52, 51}, {54, 53}, {56, 55}};

std::optional<Target> substitute(Target target, ActivityType type) {
  std::span<const std::pair<int, int>> table;
  if (type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag) {
    table = finish_substitutes;
  } else if (type == ActivityType::StartMilestone || type == ActivityType::StartFlag) {
    table = start_substitutes;
  }
  for (const auto& [from, to] : table) {
    if (static_cast<int>(target) == from) {
      return static_cast<Target>(to);
    }
  }
  return std::nullopt;
}

// The column an activity is sorted on. Columns of another storepoint (and
// variances) substitute the field too and still read the other storepoint.
ColumnDataTag sort_tag_for(const ColumnDataTag& tag, const Activity& activity) {
  const std::optional<ActivityDataTag> field = activity_data_tag_of(tag);
  const Target* target = field ? std::get_if<Target>(&*field) : nullptr;
  if (target == nullptr) {
    return tag;
  }
  const std::optional<Target> replacement = substitute(*target, activity.getType());
  return replacement ? with_target(tag, *replacement) : tag;
}

bool is_id_tag(const ColumnDataTag& tag) {
  const std::optional<ActivityDataTag> field = activity_data_tag_of(tag);
  return field && *field == ActivityDataTag{Target::Id};
}

template <class Less>
void stable_pass(std::span<const Activity*> activities, std::int32_t direction, Less less) {
  std::vector<std::uint32_t> order(activities.size());
  std::iota(order.begin(), order.end(), 0U);
  // Descending is the ascending order read backwards with ties kept in
  // their order: the empty cells first, then the greatest values.
  if (direction == 0) {
    std::stable_sort(order.begin(), order.end(), less);
  } else {
    std::stable_sort(order.begin(), order.end(), [&less](std::uint32_t a, std::uint32_t b) { return less(b, a); });
  }
  std::vector<const Activity*> sorted;
  sorted.reserve(activities.size());
  for (const std::uint32_t index : order) {
    sorted.push_back(activities[index]);
  }
  std::copy(sorted.begin(), sorted.end(), activities.begin());
}

template <class T, class Less>
int compare_lists(std::span<const T> left, std::span<const T> right, Less less) {
  for (std::size_t i = 0;; ++i) {
    if (i == left.size()) {
      return i == right.size() ? 0 : -1;
    }
    if (i == right.size()) {
      return 1;
    }
    if (less(left[i], right[i])) {
      return -1;
    }
    if (less(right[i], left[i])) {
      return 1;
    }
  }
}

template <class Link>
bool linked_id_less(const Link& a, const Link& b) {
  if (a.activity == nullptr || b.activity == nullptr) {
    return a.activity == nullptr && b.activity != nullptr;
  }
  return id_fragments_less(a.activity->getIdFragments(), b.activity->getIdFragments());
}

// Code values sort by name. Each name's place among the distinct names,
// found once per activity through a hash index, lets the sort compare
// numbers instead of names; activities without a name get 0.
std::vector<std::uint32_t> name_ranks(const std::vector<std::optional<std::string_view>>& names) {
  std::vector<std::uint32_t> ranks(names.size(), 0);
  std::unordered_map<std::string_view, std::uint32_t> places;
  for (const std::optional<std::string_view>& name : names) {
    if (name) {
      places.emplace(*name, 0);
    }
  }
  if (places.empty()) {
    return ranks;
  }
  std::vector<std::string_view> distinct;
  distinct.reserve(places.size());
  for (const auto& place : places) {
    distinct.push_back(place.first);
  }
  std::sort(distinct.begin(), distinct.end());
  for (std::size_t index = 0; index < distinct.size(); ++index) {
    places[distinct[index]] = static_cast<std::uint32_t>(index);
  }
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (names[index]) {
      ranks[index] = places.find(*names[index])->second;
    }
  }
  return ranks;
}

// The ranks of the keys that are code values; keys of other kinds get 0.
std::vector<std::uint32_t> code_value_ranks(const std::vector<const std::optional<ActivityData>*>& keys) {
  std::vector<std::optional<std::string_view>> names(keys.size());
  for (std::size_t index = 0; index < keys.size(); ++index) {
    const std::optional<ActivityData>& key = *keys[index];
    if (key && key->index() == code_value_kind) {
      names[index] = std::get<ActivityCodeValue>(*key).name();
    }
  }
  return name_ranks(names);
}

// The code of a column that shows an activity's own value of a code.
const CodeAssignmentTag* own_code_tag(const ColumnDataTag& tag) {
  const auto* field = std::get_if<ActivityDataTag>(&tag);
  return field ? std::get_if<CodeAssignmentTag>(field) : nullptr;
}

// The place of each of the code's values in the order of their names,
// "<none>" included; values of one name share a place.
std::unordered_map<const ActivityCodeValue*, std::uint32_t> code_value_places(const ActivityCode& code) {
  std::vector<const ActivityCodeValue*> values;
  values.reserve(code.values().size() + 1);
  values.push_back(&code.noneValue());
  for (const ActivityCodeValue& value : code.values()) {
    values.push_back(&value);
  }
  std::sort(values.begin(), values.end(),
            [](const ActivityCodeValue* a, const ActivityCodeValue* b) { return a->name() < b->name(); });
  std::unordered_map<const ActivityCodeValue*, std::uint32_t> places;
  places.reserve(values.size());
  std::uint32_t place = 0;
  for (std::size_t index = 0; index < values.size(); ++index) {
    if (index > 0 && values[index - 1]->name() != values[index]->name()) {
      ++place;
    }
    places.emplace(values[index], place);
  }
  return places;
}

// The place of each activity's value of the code by name, all activities of
// one storepoint at once: the holders of each value come from the
// storepoint's index in UUID order and are matched against the activities
// ordered by UUID, instead of one look-up by activity and code each.
// Activities holding no value of the code have none.
std::vector<std::optional<std::uint32_t>> code_value_ranks_in(std::span<const Activity* const> activities,
                                                              const Storepoint& storepoint, const ActivityCode& code) {
  std::vector<std::optional<std::uint32_t>> ranks(activities.size());
  struct Key {
    boost::uuids::uuid uuid;
    std::uint32_t position;
  };
  std::vector<Key> keys;
  keys.reserve(activities.size());
  for (std::size_t position = 0; position < activities.size(); ++position) {
    keys.push_back(Key{activities[position]->getUuid(), static_cast<std::uint32_t>(position)});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.uuid < b.uuid; });
  const auto key_less = [](const Key& key, const boost::uuids::uuid& uuid) { return key.uuid < uuid; };
  const CodeValueIndex& index = storepoint.codeValueIndex();
  for (const auto& [value, place] : code_value_places(code)) {
    const auto holders = index.find(CodeValuePair{code.uuid(), value->uuid()});
    if (holders == index.end()) {
      continue;
    }
    auto key = keys.begin();
    for (const boost::uuids::uuid& holder : holders->second) {
      key = std::lower_bound(key, keys.end(), holder, key_less);
      // The same activity may be listed more than once.
      for (; key != keys.end() && key->uuid == holder; ++key) {
        ranks[key->position] = place;
      }
    }
  }
  return ranks;
}

// The storepoint every listed activity belongs to; null when they belong to
// several or to none.
const Storepoint* common_storepoint(std::span<const Activity* const> activities) {
  const Storepoint* common = activities.empty() ? nullptr : activities.front()->getStorepoint();
  for (const Activity* activity : activities) {
    if (activity->getStorepoint() != common) {
      return nullptr;
    }
  }
  return common;
}

// A column of code values sorts on the places of the values' names, read
// without copying a value into a key per activity.
std::vector<std::optional<std::uint32_t>> code_value_ranks_of(std::span<const Activity* const> activities,
                                                              const boost::uuids::uuid& code) {
  const Storepoint* storepoint = common_storepoint(activities);
  if (const ActivityCode* found = storepoint ? storepoint->findActivityCode(code) : nullptr) {
    return code_value_ranks_in(activities, *storepoint, *found);
  }
  std::vector<std::optional<std::string_view>> names;
  names.reserve(activities.size());
  for (const Activity* activity : activities) {
    const ActivityCodeValue* held = find_code_value(*activity, code);
    names.push_back(held ? std::optional<std::string_view>(held->name()) : std::nullopt);
  }
  const std::vector<std::uint32_t> places = name_ranks(names);
  std::vector<std::optional<std::uint32_t>> ranks(activities.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (names[index]) {
      ranks[index] = places[index];
    }
  }
  return ranks;
}

// The places of the activities' values of the code read from their cells
// (values of one name share a place): the cells of the code's column hold
// the activities' values already. None when a cell holds something that is
// not one of the code's values.
std::optional<std::vector<std::optional<std::uint32_t>>> code_value_ranks_from(
    std::span<const Activity* const> activities, const std::vector<std::optional<ActivityData>>& values,
    const boost::uuids::uuid& code) {
  const Storepoint* storepoint = common_storepoint(activities);
  const ActivityCode* found = storepoint ? storepoint->findActivityCode(code) : nullptr;
  if (!found) {
    return std::nullopt;
  }
  std::unordered_map<std::string_view, std::uint32_t> places;
  for (const auto& [value, place] : code_value_places(*found)) {
    places.emplace(value->name(), place);
  }
  std::vector<std::optional<std::uint32_t>> ranks(values.size());
  for (std::size_t index = 0; index < values.size(); ++index) {
    if (!values[index]) {
      continue;
    }
    const auto* value = std::get_if<ActivityCodeValue>(&*values[index]);
    const auto place = value ? places.find(value->name()) : places.end();
    if (place == places.end()) {
      return std::nullopt;
    }
    ranks[index] = place->second;
  }
  return ranks;
}

// Whether the activity sorts on another field than the column shows.
bool sorts_on_substitute(const ColumnDataTag& tag, const Activity& activity) {
  const std::optional<ActivityDataTag> field = activity_data_tag_of(tag);
  const Target* target = field ? std::get_if<Target>(&*field) : nullptr;
  return target != nullptr && substitute(*target, activity.getType()).has_value();
}

// The order of a list of keys on positions, the empty keys last. A named
// type, so that a pass can draw the keys out of the list it reads.
template <class Key>
struct EmptyLastLess {
  const std::vector<std::optional<Key>>& keys;
  bool operator()(std::uint32_t a, std::uint32_t b) const {
    if (!keys[a]) {
      return false;
    }
    if (!keys[b]) {
      return true;
    }
    return *keys[a] < *keys[b];
  }
};

template <class Key>
EmptyLastLess<Key> empty_last_less(const std::vector<std::optional<Key>>& keys) {
  return EmptyLastLess<Key>{keys};
}

// When every key that is not empty is of one kind with order keys (code
// values: their ranks), those numbers; a sort then compares numbers in one
// array instead of two values through their kinds.
std::optional<std::vector<std::optional<std::uint64_t>>> one_kind_order_keys(
    const std::vector<const std::optional<ActivityData>*>& keys, const std::vector<std::uint32_t>& ranks) {
  std::vector<std::optional<std::uint64_t>> numbers(keys.size());
  std::optional<std::size_t> kind;
  for (std::size_t index = 0; index < keys.size(); ++index) {
    const std::optional<ActivityData>& key = *keys[index];
    if (!key) {
      continue;
    }
    if (kind && *kind != key->index()) {
      return std::nullopt;
    }
    kind = key->index();
    numbers[index] = *kind == code_value_kind ? std::optional<std::uint64_t>(ranks[index]) : activity_data_order_key(*key);
    if (!numbers[index]) {
      return std::nullopt;
    }
  }
  return numbers;
}

// When every key that is not empty is a text, views of the texts.
std::optional<std::vector<std::optional<std::string_view>>> one_kind_texts(
    const std::vector<const std::optional<ActivityData>*>& keys) {
  std::vector<std::optional<std::string_view>> texts(keys.size());
  for (std::size_t index = 0; index < keys.size(); ++index) {
    const std::optional<ActivityData>& key = *keys[index];
    if (!key) {
      continue;
    }
    const auto* text = std::get_if<std::string>(&*key);
    if (!text) {
      return std::nullopt;
    }
    texts[index] = *text;
  }
  return texts;
}

// Calls `use` with the ascending order of the activities' sort keys, as a
// strict weak order on their positions, empty keys last, and the keys as
// values that compare and hash as that order does (null where there are
// none such, or where equal cells may have unequal keys). `values`, when
// given, are the activities' cells of the column: the keys of activities
// that sort on what they show are taken from them rather than read again.
template <class Use>
void with_sort_order(std::span<const Activity* const> activities, const ColumnDataTag& tag,
                     const CellContext& context, const std::vector<std::optional<ActivityData>>* values, Use use) {
  if (is_id_tag(tag)) {
    // The places in ID order, which the storepoint keeps between sorts.
    const std::vector<std::uint32_t> places = id_order_places(activities);
    use([&places](std::uint32_t a, std::uint32_t b) { return places[a] < places[b]; }, nullptr);
    return;
  }
  if (const CodeAssignmentTag* code = own_code_tag(tag)) {
    std::optional<std::vector<std::optional<std::uint32_t>>> ranks;
    if (values) {
      ranks = code_value_ranks_from(activities, *values, code->code);
    }
    if (!ranks) {
      ranks = code_value_ranks_of(activities, code->code);
    }
    use(empty_last_less(*ranks), *ranks);
    return;
  }
  std::vector<std::optional<ActivityData>> read;
  read.reserve(activities.size());
  std::vector<const std::optional<ActivityData>*> keys;
  keys.reserve(activities.size());
  for (std::size_t index = 0; index < activities.size(); ++index) {
    const Activity& activity = *activities[index];
    if (values && !sorts_on_substitute(tag, activity)) {
      keys.push_back(&(*values)[index]);
    } else {
      // Reserved above: the keys already taken stay where they are.
      keys.push_back(&read.emplace_back(column_value(sort_tag_for(tag, activity), activity, context)));
    }
  }
  const std::vector<std::uint32_t> ranks = code_value_ranks(keys);
  // Where some keys are read apart from the cells, equal cells may sort
  // apart, and what a caller makes of the runs then hangs on the order of
  // all of them: those keys are not given out.
  const bool keysAreCells = values && read.empty();
  if (const auto numbers = one_kind_order_keys(keys, ranks)) {
    if (keysAreCells) {
      use(empty_last_less(*numbers), *numbers);
    } else {
      use(empty_last_less(*numbers), nullptr);
    }
    return;
  }
  if (const auto texts = one_kind_texts(keys)) {
    if (keysAreCells) {
      use(empty_last_less(*texts), *texts);
    } else {
      use(empty_last_less(*texts), nullptr);
    }
    return;
  }
  use(
      [&keys, &ranks](std::uint32_t a, std::uint32_t b) {
        const std::optional<ActivityData>& left = *keys[a];
        const std::optional<ActivityData>& right = *keys[b];
        if (!left) {
          return false;
        }
        if (!right) {
          return true;
        }
        if (left->index() == code_value_kind && right->index() == code_value_kind) {
          return ranks[a] < ranks[b];
        }
        return activity_data_total_less(*left, *right);
      },
      nullptr);
}

// A sort pass over keys drawn out into one array beside their positions:
// the sort moves the entries through neighbouring memory, where sorting
// positions reads each key from far off at every comparison. Ties compare
// by position, so a plain sort gives the order of a stable one. The empty
// keys' positions are kept apart, in order: last ascending, first
// descending.
template <class Entry>
void sort_entries(std::span<const Activity*> activities, std::int32_t direction, std::vector<Entry>& entries,
                  const std::vector<std::uint32_t>& empty) {
  sort_keys(entries);
  std::vector<const Activity*> sorted;
  sorted.reserve(activities.size());
  const auto add_empty = [&] {
    for (const std::uint32_t position : empty) {
      sorted.push_back(activities[position]);
    }
  };
  if (direction == 1) {
    add_empty();
  }
  for (const Entry& entry : entries) {
    sorted.push_back(activities[entry.position]);
  }
  if (direction == 0) {
    add_empty();
  }
  std::copy(sorted.begin(), sorted.end(), activities.begin());
}

// A number key beside its position. Descending sorts on the key's
// complement: the greatest first, ties still in their order.
struct NumberEntry {
  std::uint64_t key = 0;
  std::uint32_t position = 0;
};

// Sorts entries made in the order of their positions on their keys,
// stably (ties stay in position order): a byte a pass from the lowest,
// skipping the bytes every key shares (the dates of a project share their
// highest), a few passes through one array where a comparison sort of a
// hundred thousand keys takes many.
void sort_keys(std::vector<NumberEntry>& entries) {
  constexpr std::size_t bytes = sizeof(std::uint64_t);
  constexpr std::size_t small = 64;
  const auto byte = [](std::uint64_t key, std::size_t at) { return static_cast<std::size_t>(key >> (8 * at) & 0xFF); };
  if (entries.size() < small) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const NumberEntry& a, const NumberEntry& b) { return a.key < b.key; });
    return;
  }
  std::array<std::array<std::uint32_t, 256>, bytes> counts{};
  for (const NumberEntry& entry : entries) {
    for (std::size_t at = 0; at < bytes; ++at) {
      ++counts[at][byte(entry.key, at)];
    }
  }
  std::vector<NumberEntry> moved(entries.size());
  for (std::size_t at = 0; at < bytes; ++at) {
    std::array<std::uint32_t, 256>& count = counts[at];
    if (count[byte(entries.front().key, at)] == entries.size()) {
      continue;
    }
    std::uint32_t next = 0;
    for (std::uint32_t& place : count) {
      next += std::exchange(place, next);
    }
    for (const NumberEntry& entry : entries) {
      moved[count[byte(entry.key, at)]++] = entry;
    }
    entries.swap(moved);
  }
}

std::uint64_t directed_key(std::uint64_t key, std::int32_t direction) { return direction == 0 ? key : ~key; }

template <class Key>
  requires std::is_unsigned_v<Key>
void stable_pass(std::span<const Activity*> activities, std::int32_t direction, const EmptyLastLess<Key>& less) {
  std::vector<NumberEntry> entries;
  entries.reserve(activities.size());
  std::vector<std::uint32_t> empty;
  for (std::uint32_t position = 0; position < less.keys.size(); ++position) {
    if (const std::optional<Key>& key = less.keys[position]) {
      entries.push_back(NumberEntry{directed_key(*key, direction), position});
    } else {
      empty.push_back(position);
    }
  }
  sort_entries(activities, direction, entries, empty);
}

// The first eight bytes of a text as one number, the first byte highest
// and missing bytes zero: texts whose numbers differ compare as their
// numbers do (bytes compare unsigned), so only texts sharing the number
// are compared in full.
std::uint64_t text_prefix(std::string_view text) {
  std::uint64_t prefix = 0;
  const std::size_t count = std::min<std::size_t>(sizeof prefix, text.size());
  for (std::size_t i = 0; i < count; ++i) {
    prefix |= std::uint64_t{static_cast<unsigned char>(text[i])} << (56 - 8 * i);
  }
  return prefix;
}

// A text key, with its prefix read while the text is at hand, beside its
// position; `descending` reverses the order of the texts, not of ties.
struct TextEntry {
  std::uint64_t prefix = 0;
  std::string_view text;
  std::uint32_t position = 0;
  bool descending = false;
  bool operator<(const TextEntry& other) const {
    if (prefix != other.prefix) {
      return descending ? other.prefix < prefix : prefix < other.prefix;
    }
    const int order = text.compare(other.text);
    if (order != 0) {
      return descending ? order > 0 : order < 0;
    }
    return position < other.position;
  }
};

void sort_keys(std::vector<TextEntry>& entries) { std::sort(entries.begin(), entries.end()); }

void stable_pass(std::span<const Activity*> activities, std::int32_t direction,
                 const EmptyLastLess<std::string_view>& less) {
  std::vector<TextEntry> entries;
  entries.reserve(activities.size());
  std::vector<std::uint32_t> empty;
  for (std::uint32_t position = 0; position < less.keys.size(); ++position) {
    if (const std::optional<std::string_view>& text = less.keys[position]) {
      entries.push_back(TextEntry{text_prefix(*text), *text, position, direction == 1});
    } else {
      empty.push_back(position);
    }
  }
  sort_entries(activities, direction, entries, empty);
}

// Sorts the activities on their cells' order keys read straight into the
// entries, no cell kept: false, with the activities as they were, where
// the cells (each read on the field its activity sorts on) are not all of
// one kind with order keys, or are code values (ordered by name), which
// with_sort_order then sorts.
bool order_key_pass(std::span<const Activity*> activities, const ColumnDataTag& tag, const CellContext& context,
                    std::int32_t direction) {
  std::vector<NumberEntry> entries;
  entries.reserve(activities.size());
  std::vector<std::uint32_t> empty;
  std::optional<std::size_t> kind;
  // The field each activity sorts on hangs on its type alone: made again
  // only where the type differs from the last activity's.
  std::optional<ActivityType> lastType;
  ColumnDataTag sortTag = tag;
  for (std::uint32_t position = 0; position < activities.size(); ++position) {
    const Activity& activity = *activities[position];
    if (lastType != activity.getType()) {
      lastType = activity.getType();
      sortTag = sort_tag_for(tag, activity);
    }
    const std::optional<ActivityData> value = column_value(sortTag, activity, context);
    if (!value) {
      empty.push_back(position);
      continue;
    }
    if ((kind && *kind != value->index()) || value->index() == code_value_kind) {
      return false;
    }
    kind = value->index();
    const std::optional<std::uint64_t> key = activity_data_order_key(*value);
    if (!key) {
      return false;
    }
    entries.push_back(NumberEntry{directed_key(*key, direction), position});
  }
  sort_entries(activities, direction, entries, empty);
  return true;
}

// How group_runs indexes a key: texts with their hash kept, so that a probe
// compares a text only with texts of its hash.
template <class Key>
struct GroupIndexKey {
  using Type = Key;
  using Hash = std::hash<Key>;
  static Key of(const Key& key) { return key; }
};
struct HashedText {
  std::size_t hash = 0;
  std::string_view text;
  bool operator==(const HashedText& other) const { return hash == other.hash && text == other.text; }
};
struct HashedTextHash {
  std::size_t operator()(const HashedText& key) const { return key.hash; }
};
template <>
struct GroupIndexKey<std::string_view> {
  using Type = HashedText;
  using Hash = HashedTextHash;
  static HashedText of(std::string_view text) { return HashedText{std::hash<std::string_view>{}(text), text}; }
};

// Cuts the positions into runs of equal keys through a hash index of the
// keys rather than a sort of every position: the runs of the `ordered`
// least keys in order at the front, then the others in no particular
// order, the empty keys last. `key_at(position)` reads the key of each of
// the `count` positions once.
//
// With `groups_of` given, it receives each position's group number, the
// same for equal keys, ColumnValueRuns::no_value for an empty key.
template <class Key, class KeyAt>
void group_runs_of(std::size_t count, KeyAt key_at, std::size_t ordered, ColumnValueRuns& runs,
                   std::vector<std::uint32_t>* groups_of) {
  constexpr std::uint32_t empty_group = ColumnValueRuns::no_value;
  using IndexKey = GroupIndexKey<Key>;
  OpenAddressingTable<typename IndexKey::Type, std::uint32_t, typename IndexKey::Hash,
                      EmptyMappedValue<std::uint32_t, empty_group>>
      index;
  std::vector<Key> distinct;
  std::vector<std::size_t> sizes;
  std::vector<std::uint32_t> groupOf(count, empty_group);
  std::size_t empty = 0;
  const auto less = [&distinct](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; };
  // Candidates for the `ordered` least keys: each new key is weighed while
  // it is at hand against the greatest of the least found so far, so the
  // pass that reads the keys finds the least too and no second pass reads
  // them from far in memory. Twice as many candidates as wanted are cut
  // back to the least at once.
  std::vector<std::uint32_t> least;
  std::optional<std::uint32_t> bound;
  const auto keep_least = [&] {
    const auto cut = least.begin() + static_cast<std::ptrdiff_t>(ordered);
    std::nth_element(least.begin(), cut - 1, least.end(), less);
    least.erase(cut, least.end());
    bound = least.back();
  };
  // The index is large and its slots lie at random: the keys are read some
  // positions ahead and the slots where their probes begin asked for then.
  constexpr std::size_t ahead = 8;
  struct Coming {
    std::optional<Key> key;
    typename IndexKey::Type indexKey{};
  };
  std::array<Coming, ahead> coming;
  const auto read = [&](std::size_t position, Coming& into) {
    into.key = key_at(position);
    if (into.key) {
      into.indexKey = IndexKey::of(*into.key);
      index.prefetch(into.indexKey);
    }
  };
  for (std::size_t position = 0; position < std::min(ahead, count); ++position) {
    read(position, coming[position]);
  }
  for (std::size_t position = 0; position < count; ++position) {
    Coming& now = coming[position % ahead];
    const std::optional<Key> key = now.key;
    const typename IndexKey::Type indexKey = now.indexKey;
    if (position + ahead < count) {
      read(position + ahead, now);
    }
    if (!key) {
      ++empty;
      continue;
    }
    const auto [slot, added] = index.emplace(indexKey, static_cast<std::uint32_t>(distinct.size()));
    const std::uint32_t group = index.slot(slot).second;
    if (added) {
      distinct.push_back(*key);
      sizes.push_back(0);
      if (ordered > 0 && (!bound || less(group, *bound))) {
        least.push_back(group);
        if (least.size() == 2 * ordered) {
          keep_least();
        }
      }
    }
    groupOf[position] = group;
    ++sizes[group];
  }
  std::vector<std::uint32_t> groups;
  if (ordered < distinct.size()) {
    if (least.size() > ordered) {
      keep_least();
    }
    std::sort(least.begin(), least.end(), less);
    groups = std::move(least);
    std::vector<bool> listed(distinct.size(), false);
    for (const std::uint32_t group : groups) {
      listed[group] = true;
    }
    for (std::uint32_t group = 0; group < distinct.size(); ++group) {
      if (!listed[group]) {
        groups.push_back(group);
      }
    }
    runs.ordered = ordered;
  } else {
    groups.resize(distinct.size());
    std::iota(groups.begin(), groups.end(), 0U);
    std::sort(groups.begin(), groups.end(), less);
    runs.ordered = groups.size() + (empty > 0 ? 1 : 0);
  }
  std::vector<std::size_t> next(distinct.size());
  std::size_t end = 0;
  runs.ends.reserve(groups.size() + 1);
  for (const std::uint32_t group : groups) {
    next[group] = end;
    end += sizes[group];
    runs.ends.push_back(end);
  }
  if (empty > 0) {
    runs.ends.push_back(count);
  }
  for (std::size_t position = 0; position < count; ++position) {
    const std::uint32_t group = groupOf[position];
    runs.order[group == empty_group ? end++ : next[group]++] = static_cast<std::uint32_t>(position);
  }
  if (groups_of) {
    *groups_of = std::move(groupOf);
  }
}

template <class Key>
void group_runs(const std::vector<std::optional<Key>>& keys, std::size_t ordered, ColumnValueRuns& runs,
                std::vector<std::uint32_t>* groups_of = nullptr) {
  group_runs_of<Key>(
      keys.size(), [&keys](std::size_t position) -> const std::optional<Key>& { return keys[position]; }, ordered,
      runs, groups_of);
}

// The built-in text fields an activity holds as its own text, always
// shown as they are (their cells are the text, empty or not): their cells
// are viewed in place rather than copied.
using OwnText = const std::string& (Activity::*)() const;
OwnText own_text_of(const ColumnDataTag& tag) {
  const auto* field = std::get_if<ActivityDataTag>(&tag);
  const Target* target = field ? std::get_if<Target>(field) : nullptr;
  if (target == nullptr) {
    return nullptr;
  }
  switch (*target) {
  case Target::Description:
    return &Activity::getDescription;
  case Target::Notes:
    return &Activity::getNotes;
  default:
    return nullptr;
  }
}

// The runs of a column of own texts: equal texts are equal cells, so a
// cell's group number tells it apart.
void own_text_runs(std::span<const Activity* const> activities, OwnText text, std::size_t ordered,
                   ColumnValueRuns& runs) {
  // The activities lie apart in memory, and so do their texts: the
  // activity some steps on is asked for while this one is read, and the
  // text of one half as far on, whose activity was asked for before.
  constexpr std::size_t ahead = 16;
  constexpr std::size_t textAhead = ahead / 2;
  group_runs_of<std::string_view>(
      activities.size(),
      [&](std::size_t position) {
        if (position + ahead < activities.size()) {
          __builtin_prefetch(&(activities[position + ahead]->*text)());
        }
        if (position + textAhead < activities.size()) {
          __builtin_prefetch((activities[position + textAhead]->*text)().data());
        }
        return std::optional<std::string_view>((activities[position]->*text)());
      },
      ordered, runs, &runs.same);
}

// The runs of a column of a code's values, the code and its column of the
// storepoint's table found once and each activity's value found by its
// number there, sorted on the places of the values' names as
// with_sort_order sorts them. A value number names one value of the code,
// so it tells cells apart, unless a value is unequal to itself (a colour
// that is not a number): such a code, a code the storepoint lacks and
// activities of several storepoints take the general path (false).
bool code_runs(std::span<const Activity* const> activities, const CodeAssignmentTag& tag, std::size_t ordered,
               ColumnValueRuns& runs) {
  const Storepoint* storepoint = common_storepoint(activities);
  const ActivityCode* code = storepoint ? storepoint->findActivityCode(tag.code) : nullptr;
  if (code == nullptr || !(code->noneValue() == code->noneValue()) ||
      !std::all_of(code->values().begin(), code->values().end(),
                   [](const ActivityCodeValue& value) { return value == value; })) {
    return false;
  }
  const CodeAssignmentStore& store = storepoint->codeAssignments();
  const CodeAssignmentStore::Column column = store.columnOf(code->uuid());
  // The place of each value number's value; none for a number naming none.
  std::vector<std::optional<std::uint32_t>> places{std::nullopt};
  if (column != CodeAssignmentStore::none) {
    const std::unordered_map<const ActivityCodeValue*, std::uint32_t> byValue = code_value_places(*code);
    const std::span<const boost::uuids::uuid> values = store.columnValues(column);
    places.assign(values.size(), std::nullopt);
    for (std::size_t number = 0; number < values.size(); ++number) {
      if (const ActivityCodeValue* held = held_code_value(*code, values[number])) {
        places[number] = byValue.at(held);
      }
    }
  }
  std::vector<std::optional<std::uint32_t>> keys(activities.size());
  runs.same.assign(activities.size(), ColumnValueRuns::no_value);
  if (column != CodeAssignmentStore::none) {
    for (std::size_t position = 0; position < activities.size(); ++position) {
      const CodeAssignmentStore::ValueNumber number = store.numberIn(column, activities[position]->getUuid());
      if (places[number]) {
        keys[position] = places[number];
        runs.same[position] = number;
      }
    }
  }
  group_runs(keys, ordered, runs);
  return true;
}

// Whether equal order keys (activity_data_order_key) of two values of the
// value's kind mean equal values: not for a NaN, which equals nothing, nor
// for the special date-times, kept apart from the library's equality.
bool order_key_tells_apart(const ActivityData& value) {
  if (const auto* number = std::get_if<double>(&value)) {
    return !std::isnan(*number);
  }
  if (const auto* percent = std::get_if<percent_t>(&value)) {
    return !std::isnan(percent->value);
  }
  if (const auto* time = std::get_if<boost::posix_time::ptime>(&value)) {
    return !time->is_special();
  }
  return true;
}

// The runs of a column whose cells are all of one kind that sorts by
// order keys, each cell read once into its key and no value kept, sorted
// as with_sort_order sorts such cells. Cells of several kinds or of
// another kind, keys that do not tell cells apart, the ID column (natural
// order) and activities that sort on another field than the column shows
// take the general path (false).
bool order_key_runs(std::span<const Activity* const> activities, const ColumnDataTag& tag,
                    const CellContext& context, std::size_t ordered, ColumnValueRuns& runs) {
  if (is_id_tag(tag)) {
    return false;
  }
  const std::optional<ActivityDataTag> field = activity_data_tag_of(tag);
  const Target* target = field ? std::get_if<Target>(&*field) : nullptr;
  std::vector<std::optional<std::uint64_t>> keys(activities.size());
  std::optional<std::size_t> kind;
  for (std::size_t position = 0; position < activities.size(); ++position) {
    const Activity& activity = *activities[position];
    if (target != nullptr && substitute(*target, activity.getType())) {
      return false;
    }
    const std::optional<ActivityData> value = column_value(tag, activity, context);
    if (!value) {
      continue;
    }
    if ((kind && *kind != value->index()) || !order_key_tells_apart(*value)) {
      return false;
    }
    kind = value->index();
    keys[position] = activity_data_order_key(*value);
    if (!keys[position]) {
      return false;
    }
  }
  group_runs(keys, ordered, runs, &runs.same);
  return true;
}

// The runs of the columns whose cells read as keys that tell them apart
// (see ColumnValueRuns), with only the least runs asked for; false for the
// other columns.
bool keyed_runs(std::span<const Activity* const> activities, const ColumnDataTag& tag,
                const CellContext& context, std::size_t ordered, ColumnValueRuns& runs) {
  if (ordered >= activities.size()) {
    return false;
  }
  if (const OwnText text = own_text_of(tag)) {
    runs.order.resize(activities.size());
    own_text_runs(activities, text, ordered, runs);
    return true;
  }
  if (const CodeAssignmentTag* code = own_code_tag(tag)) {
    runs.order.resize(activities.size());
    if (code_runs(activities, *code, ordered, runs)) {
      return true;
    }
    runs = ColumnValueRuns{};
    return false;
  }
  runs.order.resize(activities.size());
  if (order_key_runs(activities, tag, context, ordered, runs)) {
    return true;
  }
  runs = ColumnValueRuns{};
  return false;
}

// Lays the activities out in the order of their runs (ascending, direction
// 0) or of the runs read backwards (descending, 1), each run in the
// activities' own order: the stable order of a sort on the runs' keys.
void lay_out_runs(std::span<const Activity*> activities, const ColumnValueRuns& runs, std::int32_t direction) {
  std::vector<const Activity*> sorted;
  sorted.reserve(activities.size());
  if (direction == 0) {
    for (const std::uint32_t position : runs.order) {
      sorted.push_back(activities[position]);
    }
  } else {
    for (std::size_t run = runs.ends.size(); run-- > 0;) {
      const std::size_t begin = run == 0 ? 0 : runs.ends[run - 1];
      for (std::size_t index = begin; index < runs.ends[run]; ++index) {
        sorted.push_back(activities[runs.order[index]]);
      }
    }
  }
  std::copy(sorted.begin(), sorted.end(), activities.begin());
}

} // namespace

void sort_by_data_tag(std::span<const Activity*> activities, const ColumnDataTag& tag, std::int32_t direction,
                      const CellContext& context) {
  if ((direction != 0 && direction != 1) || activities.size() < 2) {
    return;
  }
  if (is_id_tag(tag)) {
    stable_sort_by_id(activities, direction == 1);
    return;
  }
  // A text the activity holds is sorted through its runs of equal texts:
  // copies of a description tie and share long starts, and sorting the
  // distinct texts once spares comparing them at every step of a sort of
  // all the activities.
  if (const OwnText text = own_text_of(tag)) {
    ColumnValueRuns runs;
    runs.order.resize(activities.size());
    own_text_runs(activities, text, activities.size(), runs);
    lay_out_runs(activities, runs, direction);
    return;
  }
  if (!own_code_tag(tag) && order_key_pass(activities, tag, context, direction)) {
    return;
  }
  with_sort_order(activities, tag, context, nullptr, [&activities, direction](const auto& less, const auto&) {
    stable_pass(activities, direction, less);
  });
}

ColumnValueRuns column_value_runs(std::span<const Activity* const> activities, const ColumnDataTag& tag,
                                  const CellContext& context, std::size_t ordered_runs) {
  ColumnValueRuns runs;
  if (keyed_runs(activities, tag, context, ordered_runs, runs)) {
    return runs;
  }
  runs.values.reserve(activities.size());
  for (const Activity* activity : activities) {
    runs.values.push_back(column_value(tag, *activity, context));
  }
  runs.order.resize(activities.size());
  std::iota(runs.order.begin(), runs.order.end(), 0U);
  with_sort_order(activities, tag, context, &runs.values, [&runs, ordered_runs](const auto& less, const auto& keys) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(keys)>, std::nullptr_t>) {
      if (ordered_runs < runs.order.size()) {
        group_runs(keys, ordered_runs, runs);
        return;
      }
    }
    std::sort(runs.order.begin(), runs.order.end(), less);
    for (std::size_t index = 1; index < runs.order.size(); ++index) {
      if (less(runs.order[index - 1], runs.order[index])) {
        runs.ends.push_back(index);
      }
    }
    if (!runs.order.empty()) {
      runs.ends.push_back(runs.order.size());
    }
    runs.ordered = runs.ends.size();
  });
  return runs;
}

int compare_activity_ids(std::span<const Predecessor> left, std::span<const Predecessor> right) {
  return compare_lists(left, right, linked_id_less<Predecessor>);
}

int compare_activity_ids(std::span<const Successor> left, std::span<const Successor> right) {
  return compare_lists(left, right, linked_id_less<Successor>);
}

int compare_resource_assignments(std::span<const ResourceAssignment> left, std::span<const ResourceAssignment> right) {
  return compare_lists(left, right, resource_assignment_name_less);
}

} // namespace tvx
