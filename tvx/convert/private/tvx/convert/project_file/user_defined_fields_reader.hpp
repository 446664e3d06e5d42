#pragma once

// The user-defined fields of a storepoint element: its three field libraries
// (for activities, for activity codes and for code values) and the field
// values that activities, codes and code values carry in their own
// "user_defined" children.

#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/uuid/uuid.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class ScannedElement;

// Each reads the fields of its container ("user_defined",
// "codes_user_defined", "code_values_user_defined") into the library; a
// storepoint without the container leaves it as it is. Of two fields with
// one UUID the first stays (the second is logged). A field type that is
// neither a whole number nor a type name throws attribute_conversion_error
// (the file is damaged). Always true.
bool load_user_defined_library(const tinyxml2::XMLElement& storepoint_element, UserDefinedFieldLibrary& library);
bool load_codes_user_defined_library(const tinyxml2::XMLElement& storepoint_element, UserDefinedFieldLibrary& library);
bool load_code_values_user_defined_library(const tinyxml2::XMLElement& storepoint_element,
                                           UserDefinedFieldLibrary& library);

// Whose values are read: the owners differ in the default of an unreadable
// duration, in what a field of an unknown type gives and in how much a
// field missing from the library is logged.
enum class UserDefinedValueOwner { Activity, Code, CodeValue };

using UserDefinedValueList = std::vector<std::pair<boost::uuids::uuid, UserDefinedValue>>;

// The values of the owner element's "user_defined" child, in document order,
// each read by the type of its field in the library; fields the library
// lacks are skipped (logged). A Date, Boolean or Number value in the wrong
// form throws (the file is damaged).
UserDefinedValueList read_user_defined_values(const tinyxml2::XMLElement& owner, const UserDefinedFieldLibrary& library,
                                              UserDefinedValueOwner kind);
UserDefinedValueList read_user_defined_values(const ScannedElement& owner, const UserDefinedFieldLibrary& library,
                                              UserDefinedValueOwner kind);

using UserDefinedValueVisit = std::function<void(const boost::uuids::uuid& field, UserDefinedValue&& value)>;

// The same values handed to `visit` one at a time, as they are read, with no
// list made: an activity's values go straight into it. A value in the wrong
// form throws as above, after `visit` was given the values before it.
void for_each_user_defined_value(const ScannedElement& owner, const UserDefinedFieldLibrary& library,
                                 UserDefinedValueOwner kind, const UserDefinedValueVisit& visit);

} // namespace tvx
