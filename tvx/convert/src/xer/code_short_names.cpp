/*
 * Works out the names, short names and short-name length that an activity code and its values
 * carry in XER. Text held in a reserved user-defined field wins, and anything else is derived from
 * the value's own name. Derived short names depend on all the values of the code, so
 * code_short_names settles them together in one map, which the single-value lookup and the length
 * fallback both build afresh. The none value is a single space throughout.
 */
#include "tvx/convert/xer/code_short_names.hpp"

#include "tvx/convert/xer/activity_code_import.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace tvx::xer {
namespace {

using boost::uuids::uuid;

constexpr std::string_view blank = " ";

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Keeps the leading run of ASCII letters and digits: "Area-5" gives "Area", and a name that starts
// with a symbol gives an empty stem.
std::string stem_of(std::string_view name) {
  std::size_t length = 0;
  while (length < name.size() && is_letter_or_digit(name[length])) {
    ++length;
  }
  return std::string(name.substr(0, length));
}

// The first field of that name in the library.
std::optional<uuid> field_named(const UserDefinedFieldLibrary& library, std::string_view name) {
  for (const auto& [id, field] : library) {
    if (field.name() == name) {
      return id;
    }
  }
  return std::nullopt;
}

// The text a reserved field holds for a value; a value of another kind is
// ignored (logged).
std::optional<std::string> reserved_text(const Storepoint& storepoint, const ActivityCode& code,
                                         const ActivityCodeValue& value, std::string_view fieldName) {
  const auto field = field_named(storepoint.codeValueUserDefinedFields(), fieldName);
  if (!field) {
    return std::nullopt;
  }
  const auto held = code.getUserDefinedValue(value.uuid(), *field);
  if (!held) {
    return std::nullopt;
  }
  if (const auto* text = std::get_if<std::string>(&*held)) {
    return *text;
  }
  TVX_LOG_WARN("The field '{}' of the value '{}' of activity code '{}' holds no text (ignored)", fieldName,
               value.name(), code.name());
  return std::nullopt;
}

} // namespace

std::string code_value_name(const Storepoint& storepoint, const ActivityCode& code, const ActivityCodeValue& value) {
  if (value.uuid() == code.noneUuid()) {
    return std::string(blank);
  }
  return reserved_text(storepoint, code, value, xer_original_name_field).value_or(value.name());
}

std::unordered_map<uuid, std::string, boost::hash<uuid>> code_short_names(const Storepoint& storepoint,
                                                                         const ActivityCode& code) {
  std::vector<const ActivityCodeValue*> values;
  values.reserve(code.values().size() + 1);
  // Going first, the none value takes number 1 in its stem group, and the numbers of the others
  // follow the order of code.values().
  values.push_back(&code.noneValue());
  for (const ActivityCodeValue& value : code.values()) {
    values.push_back(&value);
  }

  std::unordered_map<uuid, std::string, boost::hash<uuid>> names;
  std::unordered_set<std::string> used;
  names[code.noneUuid()] = std::string(blank);
  used.insert(std::string(blank));
  std::vector<const ActivityCodeValue*> derived;
  for (const ActivityCodeValue* value : values) {
    if (value->uuid() == code.noneUuid()) {
      continue;
    }
    // Held short names are all entered before any is derived, so a derived name gives way to them.
    // They are stored as they stand, even when two values hold the same text.
    if (auto kept = reserved_text(storepoint, code, *value, xer_short_name_field)) {
      used.insert(*kept);
      names[value->uuid()] = std::move(*kept);
    } else {
      derived.push_back(value);
    }
  }

  // Stems and their group sizes, "<none>" included.
  std::unordered_map<std::string, std::size_t> group_size;
  // Values with a held short name count here too, so holding one doesn't renumber the rest of its
  // group.
  for (const ActivityCodeValue* value : values) {
    ++group_size[stem_of(value->name())];
  }
  std::unordered_map<std::string, std::size_t> position;
  std::unordered_map<uuid, std::string, boost::hash<uuid>> plain;
  for (const ActivityCodeValue* value : values) {
    const std::string stem = stem_of(value->name());
    const std::size_t k = ++position[stem];
    // "Civil Works" alone in its group becomes "Civil"; "Area-5" and "Area-9" become "Area1" and
    // "Area2".
    plain[value->uuid()] = group_size[stem] == 1 ? stem : fmt::format("{}{}", stem, k);
  }
  for (const ActivityCodeValue* value : derived) {
    std::string name = plain.at(value->uuid());
    if (!used.insert(name).second) {
      // If "Area1" is already used, "Area11" is tried, then "Area12", until one is free.
      for (std::uint64_t n = 1;; ++n) {
        std::string candidate = fmt::format("{}{}", name, n);
        if (used.insert(candidate).second) {
          name = std::move(candidate);
          break;
        }
      }
    }
    names[value->uuid()] = std::move(name);
  }
  return names;
}

std::string code_value_short_name(const Storepoint& storepoint, const ActivityCode& code,
                                  const ActivityCodeValue& value) {
  if (value.uuid() == code.noneUuid()) {
    return std::string(blank);
  }
  if (auto kept = reserved_text(storepoint, code, value, xer_short_name_field)) {
    return *kept;
  }
  // Builds the map for the whole code on each call, since a derived name depends on its siblings.
  const auto names = code_short_names(storepoint, code);
  const auto found = names.find(value.uuid());
  return found == names.end() ? std::string(blank) : found->second;
}

// A reserved field that exists but holds nothing for this code gives "7". Without the field, or
// with a value that isn't a finite number, the longest short name decides.
std::string code_short_length(const Storepoint& storepoint, const ActivityCode& code) {
  if (const auto field = field_named(storepoint.codeUserDefinedFields(), xer_short_length_field)) {
    const auto held = code.getCodeUserDefinedValue(*field);
    if (!held) {
      return "7";
    }
    if (const auto* number = std::get_if<double>(&*held); number && std::isfinite(*number)) {
      // Rounds down and clamps before the cast, which is undefined for negative or oversized
      // doubles: 7.9 gives "7" and -3 gives "0".
      return fmt::format("{}", static_cast<std::uint64_t>(std::clamp(std::floor(*number), 0.0, 1e18)));
    }
    TVX_LOG_WARN("The field '{}' of activity code '{}' holds no number (ignored)", xer_short_length_field,
                 code.name());
  }
  std::size_t longest = 1;
  for (const auto& [value, name] : code_short_names(storepoint, code)) {
    longest = std::max(longest, name.size());
  }
  return fmt::format("{}", longest);
}

} // namespace tvx::xer
