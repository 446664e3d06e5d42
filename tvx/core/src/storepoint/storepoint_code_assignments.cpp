// Which activity holds which value of which activity code, and the inverse
// index from each (code, value) pair to its holders.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"

#include "tvx/core/activity_code/uuid_slot_table.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

namespace tvx {

namespace {

using boost::uuids::uuid;

// How many activities ahead a bulk edit starts loading an activity's slot.
constexpr std::size_t activity_slots_ahead = 16;

// The codes of one bulk edit. A file has a few codes: a short list searched
// from the last one found and the one after it (an activity's assignments
// come by code, so the next usually follows the last), each with the two
// values last found assignable (many activities share one; an importer
// giving every activity its node's value or "<none>" alternates between
// two).
struct KnownCode {
  uuid code;
  const ActivityCode* found;
  uuid assignable[2];
};

class KnownCodes {
public:
  explicit KnownCodes(const Storepoint& storepoint) : storepoint_(storepoint) {}

  // The code's entry; null when the storepoint has no such code.
  KnownCode* find(const uuid& code) {
    if (last_ < codes_.size() && codes_[last_].code == code) {
      return &codes_[last_];
    }
    if (last_ + 1 < codes_.size() && codes_[last_ + 1].code == code) {
      return &codes_[++last_];
    }
    for (last_ = 0; last_ < codes_.size(); ++last_) {
      if (codes_[last_].code == code) {
        return &codes_[last_];
      }
    }
    const ActivityCode* found = storepoint_.findActivityCode(code);
    if (!found) {
      return nullptr;
    }
    codes_.push_back(KnownCode{code, found, {uuid{}, uuid{}}});
    return &codes_.back();
  }
  // The place of the entry find last returned.
  std::uint32_t lastPlace() const { return static_cast<std::uint32_t>(last_); }
  // The entry at a place find returned.
  const KnownCode& at(std::uint32_t place) const { return codes_[place]; }

private:
  const Storepoint& storepoint_;
  std::vector<KnownCode> codes_;
  std::size_t last_ = 0;
};

void log_missing_activity(const uuid& activity) {
  TVX_LOG_ERROR("Attempt to assign an activity code to a non-existent activity '{}'", cached_uuid_to_string(activity));
}

} // namespace

// ---- Changing assignments ----

bool Storepoint::checkAssignableValue(const uuid& activity, const ActivityCode& code, const uuid& value,
                                 bool logRefusal) {
  if (code.isAssignable(value)) {
    return true;
  }
  if (logRefusal) {
    TVX_LOG_ERROR("Attempt to assign activity ({}) to a non-existent activity code value (code:{} value:{})",
                  cached_uuid_to_string(activity), cached_uuid_to_string(code.uuid()),
                  cached_uuid_to_string(value));
  }
  return false;
}

// One activity's assignments change: a change of that activity.
bool Storepoint::assignCode(const uuid& activity, const uuid& code, const uuid& value) {
  countActivityChange(activity);
  if (!findActivity(activity)) {
    log_missing_activity(activity);
    return false;
  }
  const ActivityCode* target = getActivityCode(code);
  if (!target) {
    TVX_LOG_ERROR("Attempt to assign activity ({}) to a non-existent activity code (code:{} value:{})",
                  cached_uuid_to_string(activity), cached_uuid_to_string(code), cached_uuid_to_string(value));
    return false;
  }
  if (getAssignedValue(activity, code) == value) {
    return false;
  }
  if (value.is_nil()) {
    unassignCode(activity, code);
    return true;
  }
  if (!checkAssignableValue(activity, *target, value, true)) {
    return false;
  }
  if (!codeAssignments_.assign(activity, code, value).is_nil()) {
    // The value replaced counts as a removal.
    countActivityRevision();
  }
  countActivityRevision();
  return true;
}

bool Storepoint::assignCodes(const uuid& activity, const CodeAssignmentMap& values) {
  countActivityChange(activity);
  bool all = true;
  for (const auto& [code, value] : values) {
    all = assignCode(activity, code, value) && all;
  }
  countActivityRevision();
  return all;
}

void Storepoint::setCodeAssignments(const ActivityCodeAssignments& assignments) {
  countChange();
  codeAssignments_.clear();
  codeAssignments_.reserveRows(assignments.size());
  for (const auto& [activity, values] : assignments) {
    for (const auto& [code, value] : values) {
      if (!findActivity(activity)) {
        TVX_LOG_ERROR("Attempt to assign an activity code to a non-existent activity '{}'",
                      cached_uuid_to_string(activity));
        continue;
      }
      const ActivityCode* target = getActivityCode(code);
      if (!target) {
        TVX_LOG_ERROR("Attempt to assign activity ({}) to a non-existent activity code (code:{} value:{})",
                      cached_uuid_to_string(activity), cached_uuid_to_string(code), cached_uuid_to_string(value));
        continue;
      }
      // The nil UUID assigns nothing.
      if (value.is_nil() || !checkAssignableValue(activity, *target, value, true)) {
        continue;
      }
      codeAssignments_.assign(activity, code, value);
      countRevision();
    }
    countRevision();
  }
}

std::size_t Storepoint::addCodeAssignments(std::span<const CodeAssignment> assignments) {
  countChange();
  // Each assignment checked once, in the given order (so are the refusals
  // logged); only a flag per assignment is kept.
  std::vector<bool> accepted(assignments.size(), false);
  KnownCodes codes(*this);
  // Importers give an activity's assignments together: it is looked up once.
  const uuid* known_activity = nullptr;
  for (std::size_t index = 0; index < assignments.size(); ++index) {
    // The activities lie anywhere in a table of megabytes: the slots of
    // those ahead start loading.
    if (index + activity_slots_ahead < assignments.size()) {
      index_->byUuid.prefetch(assignments[index + activity_slots_ahead].activity);
    }
    const CodeAssignment& assignment = assignments[index];
    if (known_activity && *known_activity == assignment.activity) {
      // Found for the assignment before.
    } else if (findActivity(assignment.activity)) {
      known_activity = &assignment.activity;
    } else {
      log_missing_activity(assignment.activity);
      continue;
    }
    KnownCode* code = codes.find(assignment.code);
    if (!code) {
      TVX_LOG_ERROR("Invalid code requested {}", cached_uuid_to_string(assignment.code));
      TVX_LOG_ERROR("Attempt to assign activity ({}) to a non-existent activity code (code:{} value:{})",
                    cached_uuid_to_string(assignment.activity), cached_uuid_to_string(assignment.code),
                    cached_uuid_to_string(assignment.value));
      continue;
    }
    if (!assignment.value.is_nil() && assignment.value != code->assignable[0] &&
        assignment.value != code->assignable[1]) {
      if (!checkAssignableValue(assignment.activity, *code->found, assignment.value, true)) {
        continue;
      }
      code->assignable[1] = code->assignable[0];
      code->assignable[0] = assignment.value;
    }
    accepted[index] = true;
  }
  bool changed = false;
  const std::size_t stored = codeAssignments_.assignInBulk(assignments, accepted, changed);
  if (changed) {
    countRevision();
  }
  return stored;
}

std::size_t Storepoint::addCodeAssignmentGroups(std::span<const std::span<const CodeValuePair>> groups,
                                                std::span<const GroupCodeAssignment> activities) {
  // A pair the general path would refuse is refused there, for each
  // activity and in its place among the other refusals. Groups share most
  // of their pairs: a value found assignable is remembered with its code.
  KnownCodes codes(*this);
  UuidSlotTable assignable;
  // Siblings' groups mostly hold their ancestors' pairs in the same places:
  // a pair the group before held at its place passed these checks already.
  std::span<const CodeValuePair> before;
  for (const std::span<const CodeValuePair>& group : groups) {
    for (std::size_t place = 0; place < group.size(); ++place) {
      if (place < before.size() && before[place] == group[place]) {
        continue;
      }
      const auto& [code, value] = group[place];
      // A value found assignable before, for this code, needs no search of
      // the codes.
      if (!value.is_nil()) {
        const std::uint32_t checked = assignable.find(value);
        if (checked != UuidSlotTable::no_slot && codes.at(checked).code == code) {
          continue;
        }
      }
      const KnownCode* known = codes.find(code);
      if (!known) {
        return addCodeAssignments(CodeAssignmentStore::expandGroups(groups, activities));
      }
      if (value.is_nil()) {
        continue;
      }
      if (!known->found->isAssignable(value)) {
        return addCodeAssignments(CodeAssignmentStore::expandGroups(groups, activities));
      }
      assignable.insert(value, codes.lastPlace());
    }
    before = group;
  }
  countChange();
  std::vector<bool> accepted(activities.size(), false);
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (i + activity_slots_ahead < activities.size()) {
      index_->byUuid.prefetch(activities[i + activity_slots_ahead].activity);
    }
    const auto& [activity, group] = activities[i];
    if (findActivity(activity)) {
      accepted[i] = true;
    } else {
      // Refused once per pair, as the pairs one by one are.
      for (std::size_t pair = 0; pair < groups[group].size(); ++pair) {
        log_missing_activity(activity);
      }
    }
  }
  bool changed = false;
  const std::size_t stored = codeAssignments_.assignGroupsInBulk(groups, activities, accepted, changed);
  if (changed) {
    countRevision();
  }
  return stored;
}

void Storepoint::unassignCode(const uuid& activity, const uuid& code) {
  countActivityChange(activity);
  if (!codeAssignments_.unassign(activity, code).is_nil()) {
    countActivityRevision();
  }
}

void Storepoint::clearCodeAssignments(const uuid& activity) {
  countActivityChange(activity);
  for (const auto& [code, value] : codeAssignments_.valuesOf(activity)) {
    unassignCode(activity, code);
  }
}

// ---- Queries ----

CodeAssignmentMap Storepoint::getAssignedCodes(const uuid& activity) const {
  return codeAssignments_.valuesOf(activity);
}

CodeAssignmentMap Storepoint::getAssignedCodes(const uuid& activity, std::span<const uuid> codes) const {
  CodeAssignmentMap result;
  for (const uuid& code : codes) {
    if (const uuid value = codeAssignments_.valueOf(activity, code); !value.is_nil()) {
      result.insert_or_assign(code, value);
    }
  }
  return result;
}

bool Storepoint::hasCode(const uuid& activity, const uuid& code) const {
  return !codeAssignments_.valueOf(activity, code).is_nil();
}

bool Storepoint::hasCodeValue(const uuid& activity, const uuid& code, const uuid& value) const {
  const uuid held = codeAssignments_.valueOf(activity, code);
  return !held.is_nil() && held == value;
}

uuid Storepoint::getAssignedValue(const uuid& activity, const uuid& code) const {
  return codeAssignments_.valueOf(activity, code);
}

namespace {

// The UUIDs holding every pair, sorted.
std::vector<uuid> matching_holders(const CodeValueIndex& index, const CodeAssignmentMap& values) {
  std::vector<uuid> working;
  bool first = true;
  for (const auto& [code, value] : values) {
    const auto entry = index.find(CodeValuePair{code, value});
    if (first) {
      first = false;
      if (entry != index.end()) {
        working.assign(entry->second.begin(), entry->second.end());
      }
      continue;
    }
    if (working.empty()) {
      break;
    }
    if (entry == index.end()) {
      working.clear();
      break;
    }
    std::vector<uuid> both;
    both.reserve(std::min(working.size(), entry->second.size()));
    std::set_intersection(working.begin(), working.end(), entry->second.begin(), entry->second.end(),
                          std::back_inserter(both));
    working = std::move(both);
  }
  return working;
}

} // namespace

std::vector<const Activity*> Storepoint::getMatchingCodedActivities(const uuid& code, const uuid& value) const {
  const std::vector<Activity*> held = matchingCodedActivities(code, value);
  return {held.begin(), held.end()};
}

std::vector<Activity*> Storepoint::getMatchingCodedActivities(const uuid& code, const uuid& value) {
  return matchingCodedActivities(code, value);
}

std::vector<const Activity*> Storepoint::getMatchingCodedActivities(const CodeAssignmentMap& values) const {
  const std::vector<Activity*> held = matchingCodedActivities(values);
  return {held.begin(), held.end()};
}

std::vector<Activity*> Storepoint::getMatchingCodedActivities(const CodeAssignmentMap& values) {
  return matchingCodedActivities(values);
}

std::vector<Activity*> Storepoint::matchingCodedActivities(const uuid& code, const uuid& value) const {
  std::vector<Activity*> result;
  const CodeValueIndex& index = codeAssignments_.index();
  const auto entry = index.find(CodeValuePair{code, value});
  if (entry == index.end()) {
    return result;
  }
  result.reserve(entry->second.size());
  for (const uuid& holder : entry->second) {
    if (Activity* activity = index_->byUuid.find(holder)) {
      result.push_back(activity);
    } else {
      TVX_LOG_ERROR("Invalid activity '{}' while looking up matching coded activities.",
                    cached_uuid_to_string(holder));
    }
  }
  return result;
}

std::vector<Activity*> Storepoint::matchingCodedActivities(const CodeAssignmentMap& values) const {
  const std::vector<uuid> holders = matching_holders(codeAssignments_.index(), values);
  std::vector<Activity*> result;
  result.reserve(holders.size());
  for (const uuid& holder : holders) {
    if (Activity* activity = index_->byUuid.find(holder)) {
      result.push_back(activity);
    } else {
      TVX_LOG_ERROR("Invalid activity '{}' while looking up matching coded activities.",
                    cached_uuid_to_string(holder));
    }
  }
  return result;
}

bool Storepoint::hasMatchingCodedActivities(const CodeAssignmentMap& values) const {
  return !matching_holders(codeAssignments_.index(), values).empty();
}

ActivityCodeAssignments Storepoint::codeAssignmentsOf(std::span<const Activity* const> activities) const {
  ActivityCodeAssignments result;
  for (const Activity* activity : activities) {
    if (activity && codeAssignments_.contains(activity->getUuid())) {
      result.insert_or_assign(activity->getUuid(), codeAssignments_.valuesOf(activity->getUuid()));
    }
  }
  return result;
}

ActivityCodeAssignments Storepoint::codeAssignmentsOf(std::span<const uuid> activities) const {
  ActivityCodeAssignments result;
  for (const uuid& activity : activities) {
    if (codeAssignments_.contains(activity)) {
      result.insert_or_assign(activity, codeAssignments_.valuesOf(activity));
    }
  }
  return result;
}

CodeValueUsageCounts Storepoint::codeValueUsageCounts() const { return codeAssignments_.usageCounts(); }

} // namespace tvx
