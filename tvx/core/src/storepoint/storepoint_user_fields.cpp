// The storepoint's three libraries of user-defined fields.

#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tvx {

namespace {

using boost::uuids::uuid;

bool has_field_named(const UserDefinedFieldLibrary& library, const std::string& name) {
  return std::any_of(library.begin(), library.end(), [&name](const auto& entry) { return entry.second.name() == name; });
}

bool library_has(const UserDefinedFieldLibrary& library, const UserDefinedField& field) {
  return library.contains(field.uuid()) && has_field_named(library, field.name());
}

// Adding refuses a used name without a revision; a used UUID still counts
// one but keeps the stored field.
bool add_field(UserDefinedFieldLibrary& library, const UserDefinedField& field, std::uint32_t& revision) {
  if (has_field_named(library, field.name())) {
    return false;
  }
  ++revision;
  return library.emplace(field.uuid(), field).second;
}

bool remove_field(UserDefinedFieldLibrary& library, const UserDefinedField& field, std::uint32_t& revision) {
  if (library.erase(field.uuid()) == 0) {
    return false;
  }
  ++revision;
  return true;
}

} // namespace

bool Storepoint::addUserDefinedField(const UserDefinedField& field) {
  return add_field(activityUserFields_, field, revision_);
}
bool Storepoint::removeUserDefinedField(const UserDefinedField& field) {
  return remove_field(activityUserFields_, field, revision_);
}
bool Storepoint::hasUserDefinedField(const UserDefinedField& field) const {
  return library_has(activityUserFields_, field);
}
bool Storepoint::containsUserDefinedField(const uuid& field) const { return activityUserFields_.contains(field); }

bool Storepoint::addCodeUserDefinedField(const UserDefinedField& field) {
  return add_field(codeUserFields_, field, revision_);
}
bool Storepoint::removeCodeUserDefinedField(const UserDefinedField& field) {
  return remove_field(codeUserFields_, field, revision_);
}
bool Storepoint::hasCodeUserDefinedField(const UserDefinedField& field) const {
  return library_has(codeUserFields_, field);
}
bool Storepoint::containsCodeUserDefinedField(const uuid& field) const { return codeUserFields_.contains(field); }

bool Storepoint::addCodeValueUserDefinedField(const UserDefinedField& field) {
  return add_field(codeValueUserFields_, field, revision_);
}
bool Storepoint::removeCodeValueUserDefinedField(const UserDefinedField& field) {
  return remove_field(codeValueUserFields_, field, revision_);
}
bool Storepoint::hasCodeValueUserDefinedField(const UserDefinedField& field) const {
  return library_has(codeValueUserFields_, field);
}
bool Storepoint::containsCodeValueUserDefinedField(const uuid& field) const {
  return codeValueUserFields_.contains(field);
}

void Storepoint::replaceUserDefinedFields(UserDefinedFieldLibrary&& library) {
  activityUserFields_ = std::move(library);
  library.clear();
  std::vector<uuid> dropped;
  for (const auto& activity : activities_) {
    dropped.clear();
    for (const auto& [field, value] : activity->userDefinedValues()) {
      if (!activityUserFields_.contains(field)) {
        dropped.push_back(field);
      }
    }
    for (const uuid& field : dropped) {
      activity->eraseUserDefinedValue(field);
    }
  }
  ++revision_;
}

void Storepoint::replaceCodeUserDefinedFields(UserDefinedFieldLibrary&& library) {
  codeUserFields_ = std::move(library);
  library.clear();
  const auto keep = [this](const uuid& field) { return codeUserFields_.contains(field); };
  for (ActivityCode& code : activityCodes_) {
    code.retainCodeUserDefinedValues(keep);
  }
  ++revision_;
}

void Storepoint::replaceCodeValueUserDefinedFields(UserDefinedFieldLibrary&& library) {
  codeValueUserFields_ = std::move(library);
  library.clear();
  const auto keep = [this](const uuid& field) { return codeValueUserFields_.contains(field); };
  for (ActivityCode& code : activityCodes_) {
    code.retainValueUserDefinedValues(keep);
  }
  ++revision_;
}

} // namespace tvx
