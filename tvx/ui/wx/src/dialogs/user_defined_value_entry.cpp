#include "tvx/ui/wx/dialogs/user_defined_value_entry.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/explicit_activity_view.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tvx::ui::wx {

namespace {

// Numbers from the row's editor: integer and floating editors both count.
double entry_number(const UdfEntry& entry) {
  if (const auto* whole = std::get_if<std::int64_t>(&entry)) {
    return static_cast<double>(*whole);
  }
  if (const auto* number = std::get_if<double>(&entry)) {
    return *number;
  }
  throw std::invalid_argument("the entry is no number");
}

std::int32_t entry_span_count(const UdfEntry& entry) {
  std::int64_t count = 0;
  if (const auto* whole = std::get_if<std::int64_t>(&entry)) {
    count = *whole;
  } else {
    throw std::invalid_argument("the entry is no whole number");
  }
  if (count < std::numeric_limits<std::int32_t>::min() || count > std::numeric_limits<std::int32_t>::max()) {
    throw std::out_of_range("the duration count is out of range");
  }
  return static_cast<std::int32_t>(count);
}

// Two uuids compared as two words, inline (the library's comparison is a
// call per entry on the pane's hot path).
bool same_uuid(const boost::uuids::uuid& a, const boost::uuids::uuid& b) {
  std::uint64_t left[2];
  std::uint64_t right[2];
  std::memcpy(left, a.data, sizeof(left));
  std::memcpy(right, b.data, sizeof(right));
  return left[0] == right[0] && left[1] == right[1];
}

const UserDefinedValue* held_value(const Activity& activity, const boost::uuids::uuid& field) {
  const UserDefinedValueMap& values = activity.userDefinedValues();
  const auto found = values.find(field);
  return found == values.end() ? nullptr : &found->second;
}

} // namespace

UdfEntry udf_entry_of(const UserDefinedValue& value) {
  switch (user_defined_value_type(value)) {
  case UserDefinedType::Text:
    return std::get<std::string>(value);
  case UserDefinedType::Date:
    return std::get<DateTime>(value);
  case UserDefinedType::Duration:
    return static_cast<std::int64_t>(std::get<BaseSpan>(value).count);
  case UserDefinedType::Percent:
    return std::get<percent_t>(value).value * 100.0;
  case UserDefinedType::Currency:
    return static_cast<double>(std::get<currency_t>(value).value) / 1000.0;
  case UserDefinedType::Boolean:
    return std::get<bool>(value);
  case UserDefinedType::Number:
    return std::get<double>(value);
  }
  return std::monostate{};
}

std::optional<UserDefinedValue> udf_value_from_entry(UserDefinedType type, const UdfEntry& entry, BaseUnit unit) {
  if (std::holds_alternative<std::monostate>(entry)) {
    return std::nullopt;
  }
  switch (type) {
  case UserDefinedType::Text: {
    const auto* text = std::get_if<std::string>(&entry);
    if (text == nullptr) {
      throw std::invalid_argument("the entry is no text");
    }
    return text->empty() ? std::nullopt : std::optional<UserDefinedValue>(*text);
  }
  case UserDefinedType::Date: {
    const auto* date = std::get_if<DateTime>(&entry);
    if (date == nullptr) {
      throw std::invalid_argument("the entry is no date");
    }
    return date->is_special() ? std::nullopt : std::optional<UserDefinedValue>(*date);
  }
  case UserDefinedType::Duration:
    return UserDefinedValue(BaseSpan{entry_span_count(entry), unit});
  case UserDefinedType::Percent:
    return UserDefinedValue(percent_t{entry_number(entry) / 100.0});
  case UserDefinedType::Currency:
    return UserDefinedValue(currency_from_double(entry_number(entry)));
  case UserDefinedType::Boolean: {
    const auto* flag = std::get_if<bool>(&entry);
    if (flag == nullptr) {
      throw std::invalid_argument("the entry is no boolean");
    }
    return UserDefinedValue(*flag);
  }
  case UserDefinedType::Number:
    return UserDefinedValue(entry_number(entry));
  }
  throw std::invalid_argument("unknown user-defined field type");
}

bool udf_values_differ(const UserDefinedValue* a, const UserDefinedValue* b) {
  if (a == nullptr || b == nullptr) {
    return a != b;
  }
  return *a != *b;
}

std::vector<std::optional<UserDefinedValue>> shared_udf_values(const ExplicitActivityView& members,
                                                               const std::vector<const UserDefinedField*>& fields) {
  std::vector<std::optional<UserDefinedValue>> shared(fields.size());
  const Activity* first = members.firstMember();
  if (first == nullptr) {
    return shared;
  }
  // A field stays open while every member seen so far holds the first
  // member's value of it.
  std::vector<const UserDefinedValue*> firsts(fields.size());
  std::vector<char> open(fields.size(), 0);
  std::size_t open_count = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    firsts[i] = held_value(*first, fields[i]->uuid());
    if (firsts[i] != nullptr) {
      open[i] = 1;
      ++open_count;
    }
  }
  const auto close = [&](std::size_t i) {
    if (open[i] != 0) {
      open[i] = 0;
      --open_count;
    }
  };
  // The first member's values in its map's order, each with its field
  // (npos for a value of no listed field): members whose values were set
  // alike keep the same order, and are then compared entry by entry.
  constexpr std::size_t no_field = static_cast<std::size_t>(-1);
  std::vector<std::pair<const boost::uuids::uuid*, std::size_t>> first_order;
  for (const auto& entry : first->userDefinedValues()) {
    std::size_t field = no_field;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i]->uuid() == entry.first) {
        field = i;
        break;
      }
    }
    first_order.emplace_back(&entry.first, field);
  }
  // A member whose values are not in the first member's order: each open
  // field looked up.
  const auto compare_by_field = [&](const UserDefinedValueMap& values) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (open[i] != 0) {
        const auto found = values.find(fields[i]->uuid());
        if (found == values.end() || udf_values_differ(firsts[i], &found->second)) {
          close(i);
        }
      }
    }
  };
  // Members are compared a group at a time, entry by entry across the
  // group: each value sits in a block of its own, and walking several
  // members' entries side by side waits for their blocks together rather
  // than one after another. A field closes only on a real difference, so
  // the order of the comparisons does not change the outcome.
  constexpr std::size_t group_size = 4;
  std::array<const UserDefinedValueMap*, group_size> group{};
  std::size_t grouped = 0;
  const auto compare_group = [&] {
    std::array<UserDefinedValueMap::const_iterator, group_size> next;
    std::array<bool, group_size> aligned{};
    for (std::size_t k = 0; k < grouped; ++k) {
      aligned[k] = group[k]->size() == first_order.size();
      next[k] = group[k]->begin();
    }
    for (const auto& [uuid, field] : first_order) {
      for (std::size_t k = 0; k < grouped; ++k) {
        if (!aligned[k]) {
          continue;
        }
        const auto& entry = *next[k];
        if (!same_uuid(*uuid, entry.first)) {
          aligned[k] = false;
          continue;
        }
        if (field != no_field && open[field] != 0 && udf_values_differ(firsts[field], &entry.second)) {
          close(field);
        }
        ++next[k];
      }
    }
    for (std::size_t k = 0; k < grouped; ++k) {
      if (!aligned[k]) {
        compare_by_field(*group[k]);
      }
    }
    grouped = 0;
  };
  const auto compare = [&](const Activity& member) {
    group[grouped++] = &member.userDefinedValues();
    if (grouped == group_size) {
      compare_group();
    }
  };
  // A large selection is visited in the storepoint's order, which is the
  // order of the activities in memory, rather than in the member set's.
  const Storepoint* storepoint = members.storepoint();
  if (storepoint != nullptr && members.size() * 4 > storepoint->activities().size()) {
    // Members are the storepoint's own activities: as many as it holds
    // means all of them.
    const bool all = members.size() == storepoint->activities().size();
    for (const auto& activity : storepoint->activities()) {
      if (open_count == 0) {
        break;
      }
      if (all || members.contains(activity.get())) {
        compare(*activity);
      }
    }
  } else {
    for (const Activity* member : members.members()) {
      if (open_count == 0) {
        break;
      }
      compare(*member);
    }
  }
  compare_group();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (open[i] != 0) {
      shared[i] = *firsts[i];
    }
  }
  return shared;
}

} // namespace tvx::ui::wx
