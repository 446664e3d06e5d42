/*
 * Builds a field that has an identity from the start: a nil UUID is replaced by a generated one.
 */
#include "tvx/core/values/user_defined_field.hpp"

#include "tvx/core/utilities/uuid.hpp"

namespace tvx {

UserDefinedField::UserDefinedField(std::string name, UserDefinedFieldType type, const boost::uuids::uuid& uuid)
    : name_(std::move(name)), uuid_(uuid.is_nil() ? generate_uuid() : uuid), type_(type) {}

} // namespace tvx
