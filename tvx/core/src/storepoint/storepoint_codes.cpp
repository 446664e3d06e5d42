// The storepoint's activity-code library.

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

namespace {

using boost::uuids::uuid;
using UuidHash = boost::hash<uuid>;

} // namespace

// ---- Look-ups ----

const ActivityCode* Storepoint::findActivityCode(const uuid& code) const {
  // A linear search that stays silent on a miss, for callers that log their own message or treat
  // absence as normal. The pointer leads into the vector itself, so adding, removing, reordering
  // or replacing codes can invalidate it.
  const auto it = std::find_if(activityCodes_.begin(), activityCodes_.end(),
                               [&code](const ActivityCode& c) { return c.uuid() == code; });
  return it == activityCodes_.end() ? nullptr : &*it;
}

ActivityCode* Storepoint::mutableActivityCode(const uuid& code) {
  // Casting const away is valid here because the elements are not const themselves and this method
  // is not const; it only saves writing the search twice.
  return const_cast<ActivityCode*>(findActivityCode(code));
}

const ActivityCode* Storepoint::getActivityCode(const uuid& code) const {
  const ActivityCode* found = findActivityCode(code);
  // Same search as findActivityCode, but a miss is logged, so use it where an unknown UUID is an
  // error.
  if (!found) {
    TVX_LOG_ERROR("Invalid code requested {}", cached_uuid_to_string(code));
  }
  return found;
}

const ActivityCode* Storepoint::getActivityCodeByName(std::string_view name) const {
  const auto it = std::find_if(activityCodes_.begin(), activityCodes_.end(),
                               [name](const ActivityCode& c) { return c.name() == name; });
  return it == activityCodes_.end() ? nullptr : &*it;
}

// ---- Listeners ----

void Storepoint::addCodeLibraryListener(void* object, CodeLibraryCallback callback) {
  codeLibraryRegistrations_.add(codeLibraryChanged_, object, callback);
}

void Storepoint::removeCodeLibraryListener(void* object, CodeLibraryCallback callback) {
  codeLibraryRegistrations_.remove(object, callback);
}

void Storepoint::notifyCodeLibraryListeners() { codeLibraryChanged_.emit(); }

// ---- Codes ----

bool Storepoint::addActivityCode(ActivityCode code) {
  // The change is counted before any check, so a refused code still counts as a change, while the
  // revision advances only once the code is in the list.
  countChange();
  // A clash of either UUID or name is enough to refuse, which lets the look-ups by UUID and by
  // name stop at the first match.
  const bool exists = std::any_of(activityCodes_.begin(), activityCodes_.end(), [&code](const ActivityCode& c) {
    return c.uuid() == code.uuid() || c.name() == code.name();
  });
  if (exists) {
    TVX_LOG_WARN("Attempt to add activity code which already exists: {}", code.name());
    return false;
  }
  activityCodes_.push_back(std::move(code));
  notifyCodeLibraryListeners();
  countRevision();
  return true;
}

bool Storepoint::updateActivityCode(const ActivityCode& code) {
  countChange();
  // The name selects the code to overwrite, so this call can change a code's UUID but not its
  // name.
  const auto it = std::find_if(activityCodes_.begin(), activityCodes_.end(),
                               [&code](const ActivityCode& c) { return c.name() == code.name(); });
  if (it == activityCodes_.end()) {
    return false;
  }
  // Both old identities are copied now, because assigning the new code over the entry would lose
  // them before the assignments are renamed.
  const uuid old_code = it->uuid();
  const uuid old_none = it->noneUuid();
  const uuid new_code = code.uuid();
  const uuid new_none = code.noneUuid();
  if (new_code != old_code) {
    // The entry being updated still has its old UUID, which differs from the new one, so a match
    // here must be another code.
    const bool taken = std::any_of(activityCodes_.begin(), activityCodes_.end(),
                                   [&new_code](const ActivityCode& c) { return c.uuid() == new_code; });
    if (taken) {
      TVX_LOG_ERROR("Attempt to update activity code '{}' to the uuid {} of another activity code. Aborting.",
                    code.name(), cached_uuid_to_string(new_code));
      return false;
    }
  }

  // Assignments and the index keep pointing at this code under its new
  // identity; holders of its "<none>" value keep holding it.
  if (new_code != old_code || new_none != old_none) {
    codeAssignments_.renameCode(old_code, old_none, new_code, new_none);
  }
  *it = code;
  countRevision();
  return true;
}

void Storepoint::replaceActivityCodes(std::vector<ActivityCode> codes) {
  countChange();
  std::unordered_map<uuid, const ActivityCode*, UuidHash> by_uuid;
  by_uuid.reserve(codes.size());
  for (const ActivityCode& code : codes) {
    // If a UUID is repeated, emplace keeps the first code, which is also the one findActivityCode
    // would return.
    by_uuid.emplace(code.uuid(), &code);
  }
  const auto kept = [&by_uuid](const uuid& code, const uuid& value) {
    const auto it = by_uuid.find(code);
    return it != by_uuid.end() && it->second->isAssignable(value);
  };
  // Assignments are tested against the incoming codes, not the library still in place: one passes
  // only if its code is among them and accepts its value. This happens before listeners are told,
  // so they do not see the new library with the old assignments.
  codeAssignments_.retain(kept);
  activityCodes_ = std::move(codes);
  notifyCodeLibraryListeners();
  countRevision();
}

bool Storepoint::reorderActivityCodes(std::span<const uuid> order) {
  countChange();
  // Equal sizes, together with the known and unrepeated UUIDs checked below, make the order a full
  // permutation of the library.
  if (order.size() != activityCodes_.size()) {
    TVX_LOG_ERROR("Attempt to reorder activity codes using reorder list that differs in size ({}) from the code "
                  "list ({}).",
                  order.size(), activityCodes_.size());
    return false;
  }
  // Every code exactly once: a repeated UUID leaves another code out.
  std::vector<std::size_t> positions;
  positions.reserve(order.size());
  std::unordered_set<uuid, UuidHash> seen;
  for (const uuid& code : order) {
    const auto it = std::find_if(activityCodes_.begin(), activityCodes_.end(),
                                 [&code](const ActivityCode& c) { return c.uuid() == code; });
    // For a library A, B, C the order A, A, C has the right size, but the second A fails to insert
    // into the set and the call is refused. Nothing has been moved yet, so the library stays as it
    // was.
    if (it == activityCodes_.end() || !seen.insert(code).second) {
      TVX_LOG_ERROR("Attempt to reorder activity codes using reorder list with uuids that don't match the code "
                    "library's uuids");
      return false;
    }
    positions.push_back(static_cast<std::size_t>(it - activityCodes_.begin()));
  }
  std::vector<ActivityCode> reordered;
  reordered.reserve(activityCodes_.size());
  for (const std::size_t position : positions) {
    // With A, B, C stored and the order C, A, B, the positions are 2, 0, 1. Each position occurs
    // once, so no code is moved from twice.
    reordered.push_back(std::move(activityCodes_[position]));
  }
  activityCodes_ = std::move(reordered);
  notifyCodeLibraryListeners();
  countRevision();
  return true;
}

bool Storepoint::removeActivityCode(const uuid& code) {
  countChange();
  // Counted before the search, so an unknown code advances the revision too.
  countRevision();
  const auto it = std::find_if(activityCodes_.begin(), activityCodes_.end(),
                               [&code](const ActivityCode& c) { return c.uuid() == code; });
  if (it == activityCodes_.end()) {
    return false;
  }
  activityCodes_.erase(it);
  for (const auto& activity : activities_) {
    // Each activity is visited whether or not it holds the code. unassignCode counts a change for
    // each visit, but a revision only where a value was actually removed.
    unassignCode(activity->getUuid(), code);
  }
  notifyCodeLibraryListeners();
  return true;
}

void Storepoint::clearActivityCodes() {
  countChange();
  activityCodes_.clear();
  codeAssignments_.clear();
  notifyCodeLibraryListeners();
  countRevision();
}

// ---- Values ----

bool Storepoint::addNewValue(const uuid& code, ActivityCodeValue value) {
  countChange();
  // The silent look-up is used so that a missing code is reported once, by the message below that
  // also names the value.
  ActivityCode* target = mutableActivityCode(code);
  if (!target) {
    TVX_LOG_ERROR("Attempt to add value '{}' to non-existent activity code '{}'", value.name(),
                  cached_uuid_to_string(code));
    return false;
  }
  const bool added = target->addValue(value);
  if (added) {
    notifyCodeLibraryListeners();
  }
  // The revision advances even when the code refuses the value; listeners hear only of a value
  // that was added.
  countRevision();
  return added;
}

bool Storepoint::removeCodeValue(const uuid& code, const uuid& value) {
  countChange();
  countRevision();
  ActivityCode* target = mutableActivityCode(code);
  // A missing code and a value the code does not remove end the same way, with assignments
  // untouched and listeners not called.
  if (!target || !target->removeValue(value)) {
    return false;
  }
  // Each holder of the value loses it.
  for (const uuid& activity : codeAssignments_.holdersOf(code, value)) {
    unassignCode(activity, code);
  }
  notifyCodeLibraryListeners();
  return true;
}

const ActivityCode* Storepoint::codeByNameOrNew(std::string_view name) {
  countChange();
  const ActivityCode* found = getActivityCodeByName(name);
  if (found) {
    return found;
  }
  const uuid code = generate_uuid();
  addActivityCode(ActivityCode(std::string(name), code));
  // The code was moved into the library, so it is looked up again to return the stored object
  // rather than the temporary.
  return getActivityCode(code);
}

std::optional<uuid> Storepoint::valueByNameOrNew(const uuid& code, std::string_view name) {
  countChange();
  const ActivityCode* target = getActivityCode(code);
  if (!target) {
    return std::nullopt;
  }
  // An existing value is returned by name without touching the library; only a miss generates a
  // UUID.
  if (const ActivityCodeValue* found = target->findValue(name)) {
    return found->uuid();
  }
  const uuid value = generate_uuid();
  // A refused value (a reserved or empty name) has no UUID to hand out.
  if (!addNewValue(code, ActivityCodeValue(std::string(name), value))) {
    return std::nullopt;
  }
  return value;
}

// The pair comes back as value UUID first, then code UUID, the reverse of the parameters. A
// refused value gives a nil UUID beside a valid code UUID, and the code stays in the library even
// if it was created by this call.
std::pair<uuid, uuid> Storepoint::codeValueByNamesOrNew(std::string_view code, std::string_view value) {
  countChange();
  const ActivityCode* target = codeByNameOrNew(code);
  if (!target) {
    return {uuid{}, uuid{}};
  }
  const uuid code_uuid = target->uuid();
  // A listed value is taken from the code found, as valueByNameOrNew would
  // take it after finding the code again by its UUID.
  if (const ActivityCodeValue* found = target->findValue(value)) {
    // Stands for the change valueByNameOrNew would count, bringing a call that finds both names to
    // three.
    countChange();
    return {found->uuid(), code_uuid};
  }
  return {valueByNameOrNew(code_uuid, value).value_or(uuid{}), code_uuid};
}

const ActivityCode* Storepoint::codeAtOrByNameOrNew(std::size_t place, std::string_view name) {
  // The place is only a hint: it is used if it is in range and the name there matches, so an
  // outdated place costs a search but cannot return a code of another name.
  if (place < activityCodes_.size() && activityCodes_[place].name() == name) {
    // As codeByNameOrNew counts a code it finds.
    countChange();
    return &activityCodes_[place];
  }
  return codeByNameOrNew(name);
}

std::pair<uuid, uuid> Storepoint::codeValueAtOrByNamesOrNew(std::size_t codePlace, std::size_t valuePlace,
                                                            std::string_view code, std::string_view value) {
  // Both hints must hold. If either fails, nothing has been counted yet, so the full search by
  // names does all the counting itself.
  if (codePlace < activityCodes_.size() && activityCodes_[codePlace].name() == code) {
    const ActivityCode& listed = activityCodes_[codePlace];
    if (valuePlace < listed.values().size() && listed.values()[valuePlace].name() == value) {
      // As codeValueByNamesOrNew counts a code and value it finds: itself,
      // codeByNameOrNew and the listed value.
      countChanges(3);
      return {listed.values()[valuePlace].uuid(), listed.uuid()};
    }
  }
  return codeValueByNamesOrNew(code, value);
}

} // namespace tvx
