#pragma once

#include "tvx/core/values/user_defined_field.hpp"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvx {

// What the fields of a library describe.
enum class UserFieldScope : std::uint8_t { Activities, Codes, CodeValues };

// A storepoint's three libraries of user-defined fields, one per scope.
// Within a library UUIDs and names are unique.
class UserDefinedFieldLibraries {
public:
  // What an add did: refused for a used name (nothing counted), or counted
  // and stored unless the UUID is held.
  struct Added {
    bool counted = false;
    bool stored = false;
  };

  const UserDefinedFieldLibrary& of(UserFieldScope scope) const { return libraries_[index(scope)]; }

  Added add(UserFieldScope scope, const UserDefinedField& field);
  // Erases the field with the given field's UUID; false when there is none.
  bool remove(UserFieldScope scope, const UserDefinedField& field);
  // The field's UUID is held and some field has its name.
  bool has(UserFieldScope scope, const UserDefinedField& field) const;
  bool contains(UserFieldScope scope, const boost::uuids::uuid& field) const { return of(scope).contains(field); }
  // Takes the library over; the argument is left empty.
  void replace(UserFieldScope scope, UserDefinedFieldLibrary&& library);

private:
  static std::size_t index(UserFieldScope scope) { return static_cast<std::size_t>(scope); }

  std::array<UserDefinedFieldLibrary, 3> libraries_;
};

} // namespace tvx
