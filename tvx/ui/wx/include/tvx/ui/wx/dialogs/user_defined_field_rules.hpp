#pragma once

// The rules of a storepoint's user-defined field library as the field
// dialogs edit it: names trimmed, unique byte for byte, listed in byte
// order; adding, renaming and deleting on a working copy.

#include "tvx/core/values/user_defined_field.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {

inline constexpr std::string_view udf_duplicate_name_text = "A User Defined Field with that name already exists.";
inline constexpr std::string_view udf_duplicate_uuid_text = "A User Defined Field with that uuid already exists.";
inline constexpr std::string_view udf_unnamed_text = "A User Defined Field must have a name.";
inline constexpr std::string_view udf_empty_name_text = "Name can not be empty";

// The name without the characters the global locale counts as white space
// at either end.
std::string trimmed_field_name(std::string_view name);

// The fields sorted by name, comparing the UTF-8 bytes (a prefix first).
std::vector<const UserDefinedField*> fields_by_name(const UserDefinedFieldLibrary& library);

// The first field of exactly that name, or null.
const UserDefinedField* field_named(const UserDefinedFieldLibrary& library, std::string_view name);

// Why a new name (trimmed first) cannot be given to a field of the library:
// empty, or already some field's name; nothing when it can.
std::optional<std::string_view> new_field_name_refusal(const UserDefinedFieldLibrary& library,
                                                       std::string_view name);

// Adds the field under its uuid with its name trimmed; the refusal text,
// with the library unchanged, when the name or the uuid is taken.
std::optional<std::string_view> add_library_field(UserDefinedFieldLibrary& library, UserDefinedField field);

// Gives the field named old_name the new name (trimmed), keeping its uuid
// and type; the refusal text when the new name is empty or taken (also by
// the field itself). A missing old name changes nothing and refuses nothing.
std::optional<std::string_view> rename_library_field(UserDefinedFieldLibrary& library, std::string_view old_name,
                                                     std::string_view new_name);

// Erases the field of that name; false when there is none.
bool delete_library_field(UserDefinedFieldLibrary& library, std::string_view name);

// Whether replacing the stored library with the edited one would change
// anything (a field added, removed, renamed or retyped).
bool libraries_differ(const UserDefinedFieldLibrary& edited, const UserDefinedFieldLibrary& stored);

} // namespace tvx::ui::wx
