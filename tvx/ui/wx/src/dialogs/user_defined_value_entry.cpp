#include "tvx/ui/wx/dialogs/user_defined_value_entry.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/explicit_activity_view.hpp"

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
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const boost::uuids::uuid& field = fields[i]->uuid();
    const UserDefinedValue* value = held_value(*first, field);
    if (value == nullptr) {
      continue;
    }
    bool agree = true;
    for (const Activity* member : members.members()) {
      if (udf_values_differ(value, held_value(*member, field))) {
        agree = false;
        break;
      }
    }
    if (agree) {
      shared[i] = *value;
    }
  }
  return shared;
}

} // namespace tvx::ui::wx
