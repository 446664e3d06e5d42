/*
 * Keeps the rules for editing a library of user-defined fields, which is keyed by uuid while its
 * users pick fields by name. Adding and renaming both pass through new_field_name_refusal, so a
 * name is stored only trimmed, non-empty and unused. The optional results hold the text of a
 * refusal; nullopt means there was nothing to refuse. A refused call leaves the library as it was.
 */
#include "tvx/ui/wx/dialogs/user_defined_field_rules.hpp"

#include <boost/algorithm/string/trim.hpp>

#include <algorithm>

namespace tvx::ui::wx {

std::string trimmed_field_name(std::string_view name) {
  return boost::algorithm::trim_copy(std::string(name));
}

std::vector<const UserDefinedField*> fields_by_name(const UserDefinedFieldLibrary& library) {
  std::vector<const UserDefinedField*> fields;
  fields.reserve(library.size());
  for (const auto& entry : library) {
    fields.push_back(&entry.second);
  }
  // std::string compares as unsigned bytes; the uuid settles equal names
  // so that the order does not follow the hash table.
  std::sort(fields.begin(), fields.end(), [](const UserDefinedField* a, const UserDefinedField* b) {
    return a->name() != b->name() ? a->name() < b->name() : a->uuid() < b->uuid();
  });
  return fields;
}

// Linear scan, since the map is keyed by uuid; the match is exact, with case and spaces counting.
// The pointer leads into the library.
const UserDefinedField* field_named(const UserDefinedFieldLibrary& library, std::string_view name) {
  for (const auto& entry : library) {
    if (entry.second.name() == name) {
      return &entry.second;
    }
  }
  return nullptr;
}

std::optional<std::string_view> new_field_name_refusal(const UserDefinedFieldLibrary& library,
                                                       std::string_view name) {
  const std::string trimmed = trimmed_field_name(name);
  if (trimmed.empty()) {
    return udf_empty_name_text;
  }
  if (field_named(library, trimmed) != nullptr) {
    return udf_duplicate_name_text;
  }
  return std::nullopt;
}

std::optional<std::string_view> add_library_field(UserDefinedFieldLibrary& library, UserDefinedField field) {
  if (const auto refusal = new_field_name_refusal(library, field.name())) {
    return refusal;
  }
  field.setName(trimmed_field_name(field.name()));
  // Copied out first, so that the key does not depend on the field being moved from.
  const boost::uuids::uuid uuid = field.uuid();
  if (!library.try_emplace(uuid, std::move(field)).second) {
    return udf_duplicate_uuid_text;
  }
  return std::nullopt;
}

std::optional<std::string_view> rename_library_field(UserDefinedFieldLibrary& library, std::string_view old_name,
                                                     std::string_view new_name) {
  const UserDefinedField* old_field = field_named(library, old_name);
  // An unknown old name is no refusal: nothing changes and the caller gets nullopt.
  if (old_field == nullptr) {
    return std::nullopt;
  }
  if (const auto refusal = new_field_name_refusal(library, new_name)) {
    return refusal;
  }
  // The key is the uuid, so the entry keeps its place when its name changes.
  library.at(old_field->uuid()).setName(trimmed_field_name(new_name));
  return std::nullopt;
}

bool delete_library_field(UserDefinedFieldLibrary& library, std::string_view name) {
  const UserDefinedField* field = field_named(library, name);
  if (field == nullptr) {
    return false;
  }
  // The pointer dies with the entry and must not be used after this.
  library.erase(field->uuid());
  return true;
}

bool libraries_differ(const UserDefinedFieldLibrary& edited, const UserDefinedFieldLibrary& stored) {
  return edited != stored;
}

} // namespace tvx::ui::wx
