// The storepoint's operations on its user-defined field libraries: the
// libraries themselves, with the revisions and the values they drop.

#include "tvx/core/storepoint/storepoint.hpp"

#include <vector>

namespace tvx {

using boost::uuids::uuid;

// The change is counted before the outcome is known, so a refused field counts as one too. The
// revision moves only when the library reports the addition as counted.
bool Storepoint::addUserField(UserFieldScope scope, const UserDefinedField& field) {
  countChange();
  const UserDefinedFieldLibraries::Added added = userFields_.add(scope, field);
  if (added.counted) {
    countRevision();
  }
  return added.stored;
}

// A field that is not in the library counts as a change but not as a revision. Values already held
// for a removed field are left alone here; dropping values is done by the replace methods.
bool Storepoint::removeUserField(UserFieldScope scope, const UserDefinedField& field) {
  countChange();
  if (!userFields_.remove(scope, field)) {
    return false;
  }
  countRevision();
  return true;
}

bool Storepoint::addUserDefinedField(const UserDefinedField& field) {
  return addUserField(UserFieldScope::Activities, field);
}
bool Storepoint::removeUserDefinedField(const UserDefinedField& field) {
  return removeUserField(UserFieldScope::Activities, field);
}
// Asks for the uuid and the name together, while containsUserDefinedField asks by uuid alone.
bool Storepoint::hasUserDefinedField(const UserDefinedField& field) const {
  return userFields_.has(UserFieldScope::Activities, field);
}
bool Storepoint::containsUserDefinedField(const uuid& field) const {
  return userFields_.contains(UserFieldScope::Activities, field);
}

// Codes have their own scope. The check for a taken name looks at one scope's library, so a code
// field may share its name with an activity field.
bool Storepoint::addCodeUserDefinedField(const UserDefinedField& field) {
  return addUserField(UserFieldScope::Codes, field);
}
bool Storepoint::removeCodeUserDefinedField(const UserDefinedField& field) {
  return removeUserField(UserFieldScope::Codes, field);
}
bool Storepoint::hasCodeUserDefinedField(const UserDefinedField& field) const {
  return userFields_.has(UserFieldScope::Codes, field);
}
bool Storepoint::containsCodeUserDefinedField(const uuid& field) const {
  return userFields_.contains(UserFieldScope::Codes, field);
}

bool Storepoint::addCodeValueUserDefinedField(const UserDefinedField& field) {
  return addUserField(UserFieldScope::CodeValues, field);
}
bool Storepoint::removeCodeValueUserDefinedField(const UserDefinedField& field) {
  return removeUserField(UserFieldScope::CodeValues, field);
}
bool Storepoint::hasCodeValueUserDefinedField(const UserDefinedField& field) const {
  return userFields_.has(UserFieldScope::CodeValues, field);
}
bool Storepoint::containsCodeValueUserDefinedField(const uuid& field) const {
  return userFields_.contains(UserFieldScope::CodeValues, field);
}

// Takes over the library and leaves the caller's empty, then erases from each activity the values
// whose field the new library lacks.
void Storepoint::replaceUserDefinedFields(UserDefinedFieldLibrary&& library) {
  countChange();
  userFields_.replace(UserFieldScope::Activities, std::move(library));
  // Refers to the library after the replacement, so values are tested against the new fields.
  const UserDefinedFieldLibrary& kept = userFields_.of(UserFieldScope::Activities);
  std::vector<uuid> dropped;
  for (const auto& activity : activities_) {
    dropped.clear();
    for (const auto& [field, value] : activity->userDefinedValues()) {
      if (!kept.contains(field)) {
        dropped.push_back(field);
      }
    }
    // Erased in a second pass, because erasing while the loop above walks the values could
    // invalidate its iterator.
    for (const uuid& field : dropped) {
      activity->eraseUserDefinedValue(field);
    }
  }
  // Counted without comparing, so an identical library moves the revision as well.
  countRevision();
}

void Storepoint::replaceCodeUserDefinedFields(UserDefinedFieldLibrary&& library) {
  countChange();
  userFields_.replace(UserFieldScope::Codes, std::move(library));
  // Looks the field up at each call, so the replacement must come first.
  const auto keep = [this](const uuid& field) { return userFields_.contains(UserFieldScope::Codes, field); };
  for (ActivityCode& code : activityCodes_) {
    code.retainCodeUserDefinedValues(keep);
  }
  countRevision();
}

// Same order as for the codes, but under the CodeValues scope and through the values' own retain
// method.
void Storepoint::replaceCodeValueUserDefinedFields(UserDefinedFieldLibrary&& library) {
  countChange();
  userFields_.replace(UserFieldScope::CodeValues, std::move(library));
  const auto keep = [this](const uuid& field) { return userFields_.contains(UserFieldScope::CodeValues, field); };
  for (ActivityCode& code : activityCodes_) {
    code.retainValueUserDefinedValues(keep);
  }
  countRevision();
}

} // namespace tvx
