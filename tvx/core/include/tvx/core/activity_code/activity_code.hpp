#pragma once

#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

// A named classification of activities ("Phase", "Responsibility") with an
// ordered list of values. Every code also has its own value named "<none>"
// with a UUID of its own, which is not in the list and sorts before every
// listed value. The code carries the user-defined values of the code itself
// and of each listed value.
//
// Values are found by UUID and by name in constant time, so that sorting or
// drawing many activities by a code with thousands of values stays linear.
class ActivityCode {
public:
  using ValueList = std::vector<ActivityCodeValue>;
  using ValueFieldMap = std::unordered_map<boost::uuids::uuid, UserDefinedValueMap, boost::hash<boost::uuids::uuid>>;

  // A code without values whose none value gets a new random UUID.
  ActivityCode(std::string name, const boost::uuids::uuid& uuid);
  // The same with the given none UUID (file readers keep the saved one).
  ActivityCode(std::string name, const boost::uuids::uuid& uuid, const boost::uuids::uuid& noneUuid);

  const boost::uuids::uuid& uuid() const { return uuid_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // The listed values in display order.
  const ValueList& values() const { return values_; }
  const ActivityCodeValue& noneValue() const { return none_; }
  const boost::uuids::uuid& noneUuid() const { return none_.uuid(); }

  // Appends a copy of the value. Refused (false) for the names "<none>",
  // "<unassigned>" and the empty name, and when a listed value has the same
  // UUID or name. The value starts without field values.
  bool addValue(const ActivityCodeValue& value);
  // The list becomes the given one unchecked. Values that stay keep their
  // field values, new ones start without, dropped ones lose them.
  void setValues(ValueList values);
  // Removes the listed value (the others keep their order) and empties its
  // field values. False when no listed value has the UUID.
  bool removeValue(const boost::uuids::uuid& value);
  // False when no listed value has the UUID or a listed value (that one
  // included) already has the name.
  bool renameValue(const boost::uuids::uuid& value, std::string name);
  // False when no listed value has the UUID.
  bool setValueColor(const boost::uuids::uuid& value, std::optional<Color> color);

  // The none value for the none UUID, else the listed value; null when
  // neither.
  const ActivityCodeValue* getValue(const boost::uuids::uuid& value) const;
  // The first listed value with exactly that name (the none value is not
  // searched); null when none.
  const ActivityCodeValue* findValue(std::string_view name) const;
  bool hasValue(std::string_view name) const;
  // Whether the UUID is the none UUID or that of a listed value: what an
  // activity may hold of this code.
  bool isAssignable(const boost::uuids::uuid& value) const;

  // Sort key of a value: 0 for the none value, 1 + position for a listed
  // value, the number of listed values + 1 for the nil UUID and any UUID the
  // code does not know.
  std::uint32_t valueOrder(const boost::uuids::uuid& value) const;

  // ---- User-defined values of the code itself ----
  std::optional<UserDefinedValue> getCodeUserDefinedValue(const boost::uuids::uuid& field) const;
  void setCodeUserDefinedValue(const boost::uuids::uuid& field, UserDefinedValue value);
  bool removeCodeUserDefinedValue(const boost::uuids::uuid& field);
  const UserDefinedValueMap& codeUserDefinedValues() const { return codeFieldValues_; }

  // ---- User-defined values of the listed values ----
  // Only listed values have field values: for any other UUID (the none UUID
  // included) reads give nothing and writes change nothing.
  std::optional<UserDefinedValue> getUserDefinedValue(const boost::uuids::uuid& value,
                                                      const boost::uuids::uuid& field) const;
  // False when the value is not listed.
  bool setUserDefinedValue(const boost::uuids::uuid& value, const boost::uuids::uuid& field,
                           UserDefinedValue fieldValue);
  bool removeUserDefinedValue(const boost::uuids::uuid& value, const boost::uuids::uuid& field);
  // Empties the field values of a listed value; false for any other UUID.
  bool clearUserDefinedValues(const boost::uuids::uuid& value);
  // The field values of a listed value; a shared empty map otherwise.
  const UserDefinedValueMap& userDefinedValues(const boost::uuids::uuid& value) const;
  const ValueFieldMap& valueUserDefinedValues() const { return valueFieldValues_; }

  // Drops the code's own field values, and those of every value, whose
  // field the predicate does not keep.
  void retainCodeUserDefinedValues(const std::function<bool(const boost::uuids::uuid&)>& keep);
  void retainValueUserDefinedValues(const std::function<bool(const boost::uuids::uuid&)>& keep);

private:
  using PositionIndex = std::unordered_map<boost::uuids::uuid, std::uint32_t, boost::hash<boost::uuids::uuid>>;

  const ActivityCodeValue* listedValue(const boost::uuids::uuid& value) const;
  ActivityCodeValue* listedValue(const boost::uuids::uuid& value);
  void rebuildIndexes();

  boost::uuids::uuid uuid_;
  std::string name_;
  ValueList values_;
  ActivityCodeValue none_;
  UserDefinedValueMap codeFieldValues_;
  ValueFieldMap valueFieldValues_;
  // Positions in values_, by UUID and by name (the first of equal names).
  PositionIndex byUuid_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> byName_;
};

} // namespace tvx
