#pragma once

#include "tvx/core/values/user_defined_field_type.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <string>
#include <unordered_map>

namespace tvx {

// The name used where other parts speak of the type of a field.
using UserDefinedType = UserDefinedFieldType;

// The definition of one user-defined field: a display name (unique within
// its library), an identity and the type of its values. The values
// themselves live in the activities, codes and code values.
class UserDefinedField {
public:
  // A nil UUID is replaced by a new random one.
  UserDefinedField(std::string name, UserDefinedFieldType type, const boost::uuids::uuid& uuid = {});

  const std::string& name() const { return name_; }
  const boost::uuids::uuid& uuid() const { return uuid_; }
  UserDefinedFieldType type() const { return type_; }
  void setName(std::string name) { name_ = std::move(name); }
  void setType(UserDefinedFieldType type) { type_ = type; }

  friend bool operator==(const UserDefinedField&, const UserDefinedField&) = default;

private:
  std::string name_;
  boost::uuids::uuid uuid_;
  UserDefinedFieldType type_;
};

// A library of field definitions keyed by field UUID. Iteration order is
// unspecified.
using UserDefinedFieldLibrary =
    std::unordered_map<boost::uuids::uuid, UserDefinedField, boost::hash<boost::uuids::uuid>>;

// The values of user-defined fields held by one owner, by field UUID.
using UserDefinedValueMap =
    std::unordered_map<boost::uuids::uuid, UserDefinedValue, boost::hash<boost::uuids::uuid>>;

} // namespace tvx
