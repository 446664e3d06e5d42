/*
 * Keeps one library of user-defined fields per scope, keyed by uuid, and refuses a field whose
 * name is taken within its scope.
 */
#include "tvx/core/storepoint/user_defined_field_libraries.hpp"

#include <algorithm>
#include <utility>

namespace tvx {

namespace {

// A scan of the whole library, as names are not its key; case matters.
bool has_field_named(const UserDefinedFieldLibrary& library, const std::string& name) {
  return std::any_of(library.begin(), library.end(), [&name](const auto& entry) { return entry.second.name() == name; });
}

} // namespace

UserDefinedFieldLibraries::Added UserDefinedFieldLibraries::add(UserFieldScope scope, const UserDefinedField& field) {
  UserDefinedFieldLibrary& library = libraries_[index(scope)];
  if (has_field_named(library, field.name())) {
    return {};
  }
  // emplace does not overwrite: a uuid already present keeps its field, and the second member is
  // then false.
  return Added{true, library.emplace(field.uuid(), field).second};
}

bool UserDefinedFieldLibraries::remove(UserFieldScope scope, const UserDefinedField& field) {
  return libraries_[index(scope)].erase(field.uuid()) != 0;
}

bool UserDefinedFieldLibraries::has(UserFieldScope scope, const UserDefinedField& field) const {
  const UserDefinedFieldLibrary& library = of(scope);
  return library.contains(field.uuid()) && has_field_named(library, field.name());
}

void UserDefinedFieldLibraries::replace(UserFieldScope scope, UserDefinedFieldLibrary&& library) {
  libraries_[index(scope)] = std::move(library);
  // A moved-from container may still hold something; clearing makes it certainly empty.
  library.clear();
}

} // namespace tvx
