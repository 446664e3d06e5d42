#pragma once

// The names, short names and short lengths that the XER export writes for
// activity codes and their values: from the reserved fields the XER import
// fills ("XER meta: Original Name", "XER: Short Name", "XER: Short
// Length"), else derived from the value names.

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>
#include <unordered_map>

namespace tvx {
class ActivityCode;
class ActivityCodeValue;
class Storepoint;
} // namespace tvx

namespace tvx::xer {

// actv_code_name of a value: " " for the code's "<none>" value; the value's
// "XER meta: Original Name" text when the code keeps one; else its name.
std::string code_value_name(const Storepoint& storepoint, const ActivityCode& code, const ActivityCodeValue& value);

// short_name of a value: " " for "<none>"; the value's "XER: Short Name"
// text when the code keeps one; else the short name derived for it (see
// code_short_names). Costs one pass over the code's values: to write many
// values of one code, take code_short_names once.
std::string code_value_short_name(const Storepoint& storepoint, const ActivityCode& code,
                                  const ActivityCodeValue& value);

// The short names of every value of the code ("<none>" included) by value
// uuid. Derived ones take the value name's leading run of letters and
// digits (its stem); values that share a stem are numbered in the code's
// order ("<none>" first): "Phase 1" and "Phase 2" give Phase1 and Phase2.
// A derived short name that another value's short name already is gets a
// number appended, so that the code's short names stay unique.
std::unordered_map<boost::uuids::uuid, std::string, boost::hash<boost::uuids::uuid>>
code_short_names(const Storepoint& storepoint, const ActivityCode& code);

// actv_short_len of a code: when the storepoint has the field "XER: Short
// Length", the code's value of it rounded down (7 when it has none);
// otherwise the longest short name of its values, at least 1.
std::string code_short_length(const Storepoint& storepoint, const ActivityCode& code);

} // namespace tvx::xer
