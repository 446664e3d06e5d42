/*
 * Keeps an ordered list of values for one code, a none value held apart from that list, and
 * user-defined fields for the code and for each listed value. Lookups go from a UUID or name
 * through two indexes to a position in values_, so an edit that moves or renames entries must
 * rebuild the indexes before the next lookup. Field maps are keyed by value UUID instead of
 * position, so reordering the list leaves them attached to the right value.
 */
#include "tvx/core/activity_code/activity_code.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>

namespace tvx {

namespace {

// One shared static map lets userDefinedValues return a reference even when there is nothing
// stored to refer to.
const UserDefinedValueMap& empty_field_values() {
  static const UserDefinedValueMap empty;
  return empty;
}

bool is_reserved_name(std::string_view name) {
  return name.empty() || name == none_code_value_name || name == unassigned_code_value_name;
}

} // namespace

ActivityCode::ActivityCode(std::string name, const boost::uuids::uuid& uuid)
    : ActivityCode(std::move(name), uuid, generate_uuid()) {}

ActivityCode::ActivityCode(std::string name, const boost::uuids::uuid& uuid, const boost::uuids::uuid& noneUuid)
    : uuid_(uuid), name_(std::move(name)), none_(std::string(none_code_value_name), noneUuid) {}

// Recomputes both indexes from values_, the sole source of positions. With duplicate keys emplace
// keeps the first, so the earliest entry is the one found.
void ActivityCode::rebuildIndexes() {
  byUuid_.clear();
  byName_.clear();
  byUuid_.reserve(values_.size());
  byName_.reserve(values_.size());
  for (std::uint32_t i = 0; i < values_.size(); ++i) {
    byUuid_.emplace(values_[i].uuid(), i);
    byName_.emplace(values_[i].name(), i);
  }
}

const ActivityCodeValue* ActivityCode::listedValue(const boost::uuids::uuid& value) const {
  const auto it = byUuid_.find(value);
  return it == byUuid_.end() ? nullptr : &values_[it->second];
}

ActivityCodeValue* ActivityCode::listedValue(const boost::uuids::uuid& value) {
  const auto it = byUuid_.find(value);
  return it == byUuid_.end() ? nullptr : &values_[it->second];
}

bool ActivityCode::addValue(const ActivityCodeValue& value) {
  if (is_reserved_name(value.name())) {
    return false;
  }
  if (byUuid_.contains(value.uuid()) || byName_.contains(value.name())) {
    return false;
  }
  // Taken before push_back, the old size is exactly the position the new value gets.
  const auto position = static_cast<std::uint32_t>(values_.size());
  values_.push_back(value);
  byUuid_.emplace(value.uuid(), position);
  byName_.emplace(value.name(), position);
  // Overwrites any emptied entry that removeValue left under this UUID.
  valueFieldValues_.insert_or_assign(value.uuid(), UserDefinedValueMap{});
  return true;
}

// Replaces the whole list, while a value whose UUID was already known keeps its fields.
void ActivityCode::setValues(ValueList values) {
  values_ = std::move(values);
  rebuildIndexes();
  for (const ActivityCodeValue& value : values_) {
    // try_emplace leaves an existing field map untouched and adds an empty one only for new UUIDs.
    valueFieldValues_.try_emplace(value.uuid());
  }
  // Relies on the indexes rebuilt above to drop the fields of UUIDs that are no longer listed.
  std::erase_if(valueFieldValues_, [this](const auto& entry) { return !byUuid_.contains(entry.first); });
}

bool ActivityCode::removeValue(const boost::uuids::uuid& value) {
  const auto it = byUuid_.find(value);
  if (it == byUuid_.end()) {
    return false;
  }
  values_.erase(values_.begin() + it->second);
  // Later values moved down one place: erasing the first of three turns positions 1 and 2 into 0
  // and 1.
  rebuildIndexes();
  // The entry stays, emptied: a value re-added under the UUID starts afresh.
  valueFieldValues_[value].clear();
  return true;
}

bool ActivityCode::renameValue(const boost::uuids::uuid& value, std::string name) {
  ActivityCodeValue* listed = listedValue(value);
  // The value's own name is indexed too, so renaming it to its current name also returns false.
  if (!listed || byName_.contains(name)) {
    return false;
  }
  listed->setName(std::move(name));
  rebuildIndexes();
  return true;
}

bool ActivityCode::setValueColor(const boost::uuids::uuid& value, std::optional<Color> color) {
  ActivityCodeValue* listed = listedValue(value);
  if (!listed) {
    return false;
  }
  // Neither index is keyed by colour, so no rebuild is needed.
  listed->setColor(color);
  return true;
}

// Also resolves the none value, which the indexes do not cover because it is not in values_.
const ActivityCodeValue* ActivityCode::getValue(const boost::uuids::uuid& value) const {
  if (value == none_.uuid()) {
    return &none_;
  }
  return listedValue(value);
}

const ActivityCodeValue* ActivityCode::findValue(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &values_[it->second];
}

bool ActivityCode::hasValue(std::string_view name) const { return byName_.contains(name); }

bool ActivityCode::isAssignable(const boost::uuids::uuid& value) const {
  return value == none_.uuid() || byUuid_.contains(value);
}

// Gives a sort rank: with three listed values, none ranks 0, the listed ones 1 to 3, and a nil or
// unknown UUID 4.
std::uint32_t ActivityCode::valueOrder(const boost::uuids::uuid& value) const {
  const auto last = static_cast<std::uint32_t>(values_.size()) + 1;
  if (value.is_nil()) {
    return last;
  }
  if (value == none_.uuid()) {
    return 0;
  }
  const auto it = byUuid_.find(value);
  return it == byUuid_.end() ? last : it->second + 1;
}

// ---- User-defined values of the code ----

std::optional<UserDefinedValue> ActivityCode::getCodeUserDefinedValue(const boost::uuids::uuid& field) const {
  const auto it = codeFieldValues_.find(field);
  if (it == codeFieldValues_.end()) {
    return std::nullopt;
  }
  return it->second;
}

void ActivityCode::setCodeUserDefinedValue(const boost::uuids::uuid& field, UserDefinedValue value) {
  codeFieldValues_.insert_or_assign(field, std::move(value));
}

bool ActivityCode::removeCodeUserDefinedValue(const boost::uuids::uuid& field) {
  return codeFieldValues_.erase(field) > 0;
}

// ---- User-defined values of the listed values ----

std::optional<UserDefinedValue> ActivityCode::getUserDefinedValue(const boost::uuids::uuid& value,
                                                                  const boost::uuids::uuid& field) const {
  // The none value is not listed, so it carries no fields here.
  if (!listedValue(value)) {
    return std::nullopt;
  }
  const UserDefinedValueMap& fields = userDefinedValues(value);
  const auto it = fields.find(field);
  if (it == fields.end()) {
    return std::nullopt;
  }
  return it->second;
}

bool ActivityCode::setUserDefinedValue(const boost::uuids::uuid& value, const boost::uuids::uuid& field,
                                       UserDefinedValue fieldValue) {
  if (!listedValue(value)) {
    return false;
  }
  valueFieldValues_[value].insert_or_assign(field, std::move(fieldValue));
  return true;
}

bool ActivityCode::removeUserDefinedValue(const boost::uuids::uuid& value, const boost::uuids::uuid& field) {
  if (!listedValue(value)) {
    return false;
  }
  // Uses find so that removing a field never creates an entry.
  const auto it = valueFieldValues_.find(value);
  return it != valueFieldValues_.end() && it->second.erase(field) > 0;
}

bool ActivityCode::clearUserDefinedValues(const boost::uuids::uuid& value) {
  if (!listedValue(value)) {
    return false;
  }
  valueFieldValues_[value].clear();
  return true;
}

// The reference is to the stored map, so later field edits show through it.
const UserDefinedValueMap& ActivityCode::userDefinedValues(const boost::uuids::uuid& value) const {
  if (!listedValue(value)) {
    return empty_field_values();
  }
  const auto it = valueFieldValues_.find(value);
  return it == valueFieldValues_.end() ? empty_field_values() : it->second;
}

void ActivityCode::retainCodeUserDefinedValues(const std::function<bool(const boost::uuids::uuid&)>& keep) {
  std::erase_if(codeFieldValues_, [&keep](const auto& entry) { return !keep(entry.first); });
}

// Value entries stay even when the filter empties their field maps.
void ActivityCode::retainValueUserDefinedValues(const std::function<bool(const boost::uuids::uuid&)>& keep) {
  for (auto& [value, fields] : valueFieldValues_) {
    std::erase_if(fields, [&keep](const auto& entry) { return !keep(entry.first); });
  }
}

} // namespace tvx
