/*
 * Reads user-defined fields in two stages: first the libraries that define them, then the values
 * that owners hold for them. A value names its field by UUID and takes its type from the library,
 * so the matching library must be filled before its values are read. Both overloads of
 * read_user_defined_values and for_each_user_defined_value end in one walk,
 * visit_user_defined_values, which hands out typed values. Two per-thread caches speed up that
 * walk.
 */
#include "tvx/convert/project_file/user_defined_fields_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/scanned_element.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/uuid_text_cache.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <tinyxml2.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace tvx {
namespace {

using boost::uuids::uuid;

// The type of a field: its number, or its name as the writer stores it.
UserDefinedFieldType field_type(std::string_view text) {
  // The number is not checked against the known types here. One outside them stays in the library,
  // and value_of later answers none for it.
  if (const auto number = int32_from_text(text)) {
    return static_cast<UserDefinedFieldType>(*number);
  }
  for (int k = 0; k < user_defined_field_type_count; ++k) {
    const auto type = static_cast<UserDefinedFieldType>(k);
    if (user_defined_field_type_name(type) == text) {
      return type;
    }
  }
  // Thrown through load_library, so one unknown type name ends the reading of the whole library,
  // unlike a duplicate field, which is only logged.
  throw attribute_conversion_error("Bad user-defined field type in project file: \"" + std::string(text) + "\"");
}

bool load_library(const tinyxml2::XMLElement& storepoint_element, const char* container_name,
                  UserDefinedFieldLibrary& library) {
  const tinyxml2::XMLElement* container = storepoint_element.FirstChildElement(container_name);
  // A storepoint without this container has no such fields; the library stays as it was.
  if (!container) {
    return true;
  }
  for (const tinyxml2::XMLElement* element = container->FirstChildElement(tqd::field); element;
       element = element->NextSiblingElement(tqd::field)) {
    const UserDefinedFieldType type = field_type(attribute_text(*element, tqd::type).value_or(""));
    // A missing or unreadable UUID is nil here, and the field gets a new one.
    const uuid id = uuid_from_string(attribute_text(*element, tqd::uuid).value_or("")).value_or(uuid{});
    const UserDefinedField field(std::string(attribute_text(*element, tqd::name).value_or("")), type, id);
    // The key is field.uuid() and not id, because a nil id has been replaced by then. On a
    // duplicate UUID the first definition stays, the later one is logged and dropped, and the loop
    // goes on.
    if (!library.try_emplace(field.uuid(), field).second) {
      TVX_LOG_INFO("Could not load user defined field '{}' ({}) of type {}", field.name(),
                   cached_uuid_to_string(field.uuid()), user_defined_field_type_name(type));
      TVX_LOG_ERROR("Could not load user defined field");
    }
  }
  return true;
}

// "0" or "1", optionally signed, with any number of leading zeros.
bool whole_number_boolean(std::string_view text) {
  const std::int32_t number = int32_or_throw(text);
  // Text that is a valid integer can still be refused: "01" gives true, "2" throws.
  if (number != 0 && number != 1) {
    throw attribute_conversion_error("Bad boolean in project file: \"" + std::string(text) + "\"");
  }
  return number == 1;
}

// A decimal number; also the texts the writer gives non-finite numbers.
double decimal_number(std::string_view text) {
  if (const auto number = double_from_text(text)) {
    return *number;
  }
  // The words are matched exactly, case included, and only after double_from_text has refused the
  // text.
  static constexpr std::array<std::pair<std::string_view, double>, 5> non_finite{{
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"-nan", -std::numeric_limits<double>::quiet_NaN()},
      {"inf", std::numeric_limits<double>::infinity()},
      {"+inf", std::numeric_limits<double>::infinity()},
      {"-inf", -std::numeric_limits<double>::infinity()},
  }};
  for (const auto& [word, number] : non_finite) {
    if (text == word) {
      return number;
    }
  }
  // Reached only by text that is neither a readable number nor one of the five words; the outcome
  // is left to double_or_throw.
  return double_or_throw(text);
}

// The value of `data` read by the type; none for a type outside the seven.
std::optional<UserDefinedValue> value_of(UserDefinedFieldType type, const std::optional<std::string_view>& data,
                                         BaseSpan unreadable_duration) {
  // A missing attribute and an empty one are the same from here on. For a text field both give an
  // empty string.
  const std::string_view text = data.value_or("");
  switch (type) {
  case UserDefinedFieldType::Text:
    return UserDefinedValue(std::in_place_type<std::string>, text);
  case UserDefinedFieldType::Date:
    return UserDefinedValue(file_date_time(text));
  case UserDefinedFieldType::Duration:
    // Unreadable durations, percents and currencies fall back to a default, so the value is kept.
    // Booleans and numbers have no fallback: their conversion errors pass up through the visit to
    // the caller.
    return UserDefinedValue(span_from_string(text).value_or(unreadable_duration));
  case UserDefinedFieldType::Percent:
    return UserDefinedValue(percent_from_str(text).value_or(percent_t{}));
  case UserDefinedFieldType::Currency:
    return UserDefinedValue(currency_from_str(text).value_or(currency_t{}));
  case UserDefinedFieldType::Boolean:
    return UserDefinedValue(whole_number_boolean(text));
  case UserDefinedFieldType::Number:
    return UserDefinedValue(decimal_number(text));
  }
  // Reached when the library took its type from a number that matches no enumerator.
  return std::nullopt;
}

} // namespace

bool load_user_defined_library(const tinyxml2::XMLElement& storepoint_element, UserDefinedFieldLibrary& library) {
  return load_library(storepoint_element, "user_defined", library);
}

bool load_codes_user_defined_library(const tinyxml2::XMLElement& storepoint_element, UserDefinedFieldLibrary& library) {
  return load_library(storepoint_element, "codes_user_defined", library);
}

bool load_code_values_user_defined_library(const tinyxml2::XMLElement& storepoint_element,
                                           UserDefinedFieldLibrary& library) {
  return load_library(storepoint_element, "code_values_user_defined", library);
}

namespace {

// The attributes of a value, each remembering where the value before held
// it; and the field UUID texts, read once each: the values of a hundred
// thousand activities name the same few fields.
struct ValueAttributeNames {
  RememberedAttribute uuid{tqd::uuid}, data{tqd::data};
};
// Only where to look first: each thread reads its own files.
thread_local ValueAttributeNames value_attribute_names;
// Holds only what UUID a text spells, never a field. The field is looked up in the caller's
// library each time, so texts remembered from an earlier file cannot bring back that file's
// fields.
thread_local UuidTextCache field_uuid_texts;

// The values of one "user_defined" element, handed to `visit` in order.
void visit_user_defined_values(const ScannedElement& container, const UserDefinedFieldLibrary& library,
                               UserDefinedValueOwner kind, const UserDefinedValueVisit& visit) {
  ValueAttributeNames& names = value_attribute_names;
  // An activity's unreadable duration becomes one day; for other owners it becomes zero days.
  const BaseSpan unreadable_duration{kind == UserDefinedValueOwner::Activity ? 1 : 0, BaseUnit::Days};
  for (const ScannedElement* element = container.firstChild(tqd::field); element;
       element = element->nextSibling(tqd::field)) {
    const std::string_view uuid_text = attribute_text(*element, names.uuid).value_or("");
    // An unreadable UUID is looked up as nil. Library fields without a UUID were given new ones,
    // so this ends in the branch for fields not found.
    const auto found = library.find(field_uuid_texts.read(uuid_text).value_or(uuid{}));
    if (found == library.end()) {
      if (kind != UserDefinedValueOwner::CodeValue) {
        TVX_LOG_INFO("Could not lookup User Defined Field '{}'", uuid_text);
      }
      TVX_LOG_ERROR("Could not lookup User Defined Field");
      // Only this value is lost; the ones after it are still read.
      continue;
    }
    std::optional<UserDefinedValue> value =
        value_of(found->second.type(), attribute_text(*element, names.data), unreadable_duration);
    // None means the field's type is outside the seven, not that the data was bad. A code value is
    // then dropped, while other owners keep the field with an empty string, whatever the data
    // held.
    if (!value) {
      if (kind == UserDefinedValueOwner::CodeValue) {
        TVX_LOG_ERROR("Could not load udf data");
        continue;
      }
      value.emplace(std::string());
    }
    // The field's UUID is passed as the library's own key, so the library must stay unchanged
    // while visit runs. The value is moved, and visit may keep it.
    visit(found->first, std::move(*value));
  }
}

UserDefinedValueList user_defined_values_of(const ScannedElement& container, const UserDefinedFieldLibrary& library,
                                            UserDefinedValueOwner kind) {
  UserDefinedValueList values;
  // Values are appended in file order and not merged: two elements naming the same field give two
  // entries.
  visit_user_defined_values(container, library, kind, [&values](const uuid& field, UserDefinedValue&& value) {
    values.emplace_back(field, std::move(value));
  });
  return values;
}

} // namespace

UserDefinedValueList read_user_defined_values(const tinyxml2::XMLElement& owner, const UserDefinedFieldLibrary& library,
                                              UserDefinedValueOwner kind) {
  const tinyxml2::XMLElement* container = owner.FirstChildElement(tqd::user_defined);
  if (!container) {
    return {};
  }
  // Converts the parsed element to the scanned form so that both sources share one walk. The
  // container is the only element added, hence front(). The scanned copy ends with this call,
  // which is fine because text values own their strings.
  ScannedElements scanned;
  scanned.addParsed(*container);
  scanned.finish();
  return user_defined_values_of(*scanned.topLevel().front(), library, kind);
}

UserDefinedValueList read_user_defined_values(const ScannedElement& owner, const UserDefinedFieldLibrary& library,
                                              UserDefinedValueOwner kind) {
  const ScannedElement* container = owner.firstChild(tqd::user_defined);
  return container ? user_defined_values_of(*container, library, kind) : UserDefinedValueList{};
}

void for_each_user_defined_value(const ScannedElement& owner, const UserDefinedFieldLibrary& library,
                                 UserDefinedValueOwner kind, const UserDefinedValueVisit& visit) {
  // Builds no list, unlike read_user_defined_values; without a container, visit is never called.
  if (const ScannedElement* container = owner.firstChild(tqd::user_defined)) {
    visit_user_defined_values(*container, library, kind, visit);
  }
}

} // namespace tvx
