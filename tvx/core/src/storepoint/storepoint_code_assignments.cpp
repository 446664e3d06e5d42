// Which activity holds which value of which activity code, and the inverse
// index from each (code, value) pair to its holders.

#include "tvx/core/storepoint/storepoint.hpp"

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

const CodeAssignmentMap& empty_assignments() {
  static const CodeAssignmentMap empty;
  return empty;
}

// Holders collected per pair, sorted once and merged into the index.
using PendingHolders = std::unordered_map<CodeValuePair, std::vector<uuid>, CodeValuePairHash>;

void merge_into_index(CodeValueIndex& index, PendingHolders& pending) {
  for (auto& [key, holders] : pending) {
    // Bulk paths mostly collect the holders in UUID order already.
    if (!std::is_sorted(holders.begin(), holders.end())) {
      std::sort(holders.begin(), holders.end());
    }
    index[key].insertSorted(holders);
  }
}

} // namespace

// ---- Changing assignments ----

void Storepoint::eraseFromIndex(const CodeValuePair& key, const uuid& activity) {
  const auto entry = codeValueIndex_.find(key);
  if (entry != codeValueIndex_.end()) {
    entry->second.erase(activity);
  }
}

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

bool Storepoint::assignCode(const uuid& activity, const uuid& code, const uuid& value) {
  if (!findActivity(activity)) {
    TVX_LOG_ERROR("Attempt to assign an activity code to a non-existent activity '{}'",
                  cached_uuid_to_string(activity));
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
  unassignCode(activity, code);
  codeAssignments_[activity].insert_or_assign(code, value);
  codeValueIndex_[CodeValuePair{code, value}].insert(activity);
  ++revision_;
  return true;
}

bool Storepoint::assignCodes(const uuid& activity, const CodeAssignmentMap& values) {
  bool all = true;
  for (const auto& [code, value] : values) {
    all = assignCode(activity, code, value) && all;
  }
  ++revision_;
  return all;
}

void Storepoint::setCodeAssignments(const ActivityCodeAssignments& assignments) {
  codeAssignments_.clear();
  codeValueIndex_.clear();
  codeAssignments_.reserve(assignments.size());
  PendingHolders pending;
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
      codeAssignments_[activity].insert_or_assign(code, value);
      pending[CodeValuePair{code, value}].push_back(activity);
      ++revision_;
    }
    ++revision_;
  }
  merge_into_index(codeValueIndex_, pending);
}

std::size_t Storepoint::addCodeAssignments(std::span<const CodeAssignment> assignments) {
  // Each assignment checked once, in the given order (so are the refusals
  // logged); only a flag per assignment is kept.
  std::vector<bool> accepted(assignments.size(), false);
  // A file has a few codes: a short list searched from the last one found.
  std::vector<std::pair<uuid, const ActivityCode*>> codes;
  std::size_t last_code = 0;
  const auto known_code = [&](const uuid& code) -> const ActivityCode* {
    if (last_code < codes.size() && codes[last_code].first == code) {
      return codes[last_code].second;
    }
    for (last_code = 0; last_code < codes.size(); ++last_code) {
      if (codes[last_code].first == code) {
        return codes[last_code].second;
      }
    }
    const ActivityCode* found = findActivityCode(code);
    if (found) {
      codes.emplace_back(code, found);
    }
    return found;
  };
  // Importers give an activity's assignments together: it is looked up once.
  const uuid* known_activity = nullptr;
  for (std::size_t index = 0; index < assignments.size(); ++index) {
    const CodeAssignment& assignment = assignments[index];
    if (known_activity && *known_activity == assignment.activity) {
      // Found for the assignment before.
    } else if (findActivity(assignment.activity)) {
      known_activity = &assignment.activity;
    } else {
      TVX_LOG_ERROR("Attempt to assign an activity code to a non-existent activity '{}'",
                    cached_uuid_to_string(assignment.activity));
      continue;
    }
    const ActivityCode* code = known_code(assignment.code);
    if (!code) {
      TVX_LOG_ERROR("Invalid code requested {}", cached_uuid_to_string(assignment.code));
      TVX_LOG_ERROR("Attempt to assign activity ({}) to a non-existent activity code (code:{} value:{})",
                    cached_uuid_to_string(assignment.activity), cached_uuid_to_string(assignment.code),
                    cached_uuid_to_string(assignment.value));
      continue;
    }
    if (!assignment.value.is_nil() && !checkAssignableValue(assignment.activity, *code, assignment.value, true)) {
      continue;
    }
    accepted[index] = true;
  }
  // Grouped by activity and code, in their given order within a group: the
  // last of a group is the one that counts. Importers hand an activity's
  // assignments over together, so the runs of one activity are ordered
  // (stably) instead of every assignment, and each activity's few entries
  // are then ordered by code.
  struct Run {
    std::uint32_t first;
    std::uint32_t end;
  };
  std::vector<Run> runs;
  for (std::size_t first = 0; first < assignments.size();) {
    std::size_t end = first + 1;
    while (end < assignments.size() && assignments[end].activity == assignments[first].activity) {
      ++end;
    }
    runs.push_back(Run{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end)});
    first = end;
  }
  std::stable_sort(runs.begin(), runs.end(), [&assignments](const Run& a, const Run& b) {
    return assignments[a.first].activity < assignments[b.first].activity;
  });

  // The stored pairs as (pair slot, activity) in activity order; the index
  // sets are then filled by a counting sort over the slots, so each pair's
  // new holders come out in UUID order.
  std::unordered_map<CodeValuePair, std::uint32_t, CodeValuePairHash> slots;
  std::vector<CodeValuePair> slot_pairs;
  std::vector<std::pair<std::uint32_t, const uuid*>> stored_pairs;
  bool changed = false;
  codeAssignments_.reserve(codeAssignments_.size() + runs.size());
  std::vector<std::uint32_t> group;
  // One activity's group at a time, its held codes looked up once.
  for (std::size_t run = 0; run < runs.size();) {
    const uuid& activity = assignments[runs[run].first].activity;
    group.clear();
    for (; run < runs.size() && assignments[runs[run].first].activity == activity; ++run) {
      for (std::uint32_t index = runs[run].first; index < runs[run].end; ++index) {
        if (accepted[index]) {
          group.push_back(index);
        }
      }
    }
    std::stable_sort(group.begin(), group.end(), [&assignments](std::uint32_t a, std::uint32_t b) {
      return assignments[a].code < assignments[b].code;
    });
    auto held = codeAssignments_.find(activity);
    for (std::size_t i = 0; i < group.size(); ++i) {
      const CodeAssignment& last = assignments[group[i]];
      if (i + 1 < group.size() && assignments[group[i + 1]].code == last.code) {
        continue;
      }
      uuid old{};
      if (held != codeAssignments_.end()) {
        if (const auto it = held->second.find(last.code); it != held->second.end()) {
          old = it->second;
        }
      }
      if (old == last.value) {
        continue;
      }
      changed = true;
      if (!old.is_nil()) {
        eraseFromIndex(CodeValuePair{last.code, old}, activity);
      }
      if (last.value.is_nil()) {
        // Held before, so its entry exists.
        held->second.erase(last.code);
        continue;
      }
      if (held == codeAssignments_.end()) {
        held = codeAssignments_.try_emplace(activity).first;
        held->second.reserve(group.size() - i);
      }
      held->second.insert_or_assign(last.code, last.value);
      const CodeValuePair pair{last.code, last.value};
      const auto slot = slots.try_emplace(pair, static_cast<std::uint32_t>(slot_pairs.size())).first->second;
      if (slot == slot_pairs.size()) {
        slot_pairs.push_back(pair);
      }
      stored_pairs.emplace_back(slot, &last.activity);
    }
  }

  std::vector<std::size_t> starts(slot_pairs.size() + 1, 0);
  for (const auto& [slot, holder] : stored_pairs) {
    ++starts[slot + 1];
  }
  for (std::size_t slot = 0; slot < slot_pairs.size(); ++slot) {
    starts[slot + 1] += starts[slot];
  }
  std::vector<uuid> holders(stored_pairs.size());
  {
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const auto& [slot, holder] : stored_pairs) {
      holders[next[slot]++] = *holder;
    }
  }
  for (std::size_t slot = 0; slot < slot_pairs.size(); ++slot) {
    codeValueIndex_[slot_pairs[slot]].insertSorted(
        std::span<const uuid>(holders).subspan(starts[slot], starts[slot + 1] - starts[slot]));
  }
  if (changed) {
    ++revision_;
  }
  return stored_pairs.size();
}

void Storepoint::unassignCode(const uuid& activity, const uuid& code) {
  const auto entry = codeAssignments_.find(activity);
  if (entry == codeAssignments_.end()) {
    return;
  }
  const auto held = entry->second.find(code);
  if (held == entry->second.end()) {
    return;
  }
  eraseFromIndex(CodeValuePair{code, held->second}, activity);
  entry->second.erase(held);
  ++revision_;
}

void Storepoint::clearCodeAssignments(const uuid& activity) {
  const auto entry = codeAssignments_.find(activity);
  if (entry == codeAssignments_.end()) {
    return;
  }
  const CodeAssignmentMap held = entry->second;
  for (const auto& [code, value] : held) {
    unassignCode(activity, code);
  }
}

// ---- Queries ----

const CodeAssignmentMap& Storepoint::getAssignedCodes(const uuid& activity) const {
  const auto entry = codeAssignments_.find(activity);
  return entry == codeAssignments_.end() ? empty_assignments() : entry->second;
}

CodeAssignmentMap Storepoint::getAssignedCodes(const uuid& activity, std::span<const uuid> codes) const {
  CodeAssignmentMap result;
  const CodeAssignmentMap& held = getAssignedCodes(activity);
  for (const uuid& code : codes) {
    const auto it = held.find(code);
    if (it != held.end()) {
      result.insert_or_assign(code, it->second);
    }
  }
  return result;
}

bool Storepoint::hasCode(const uuid& activity, const uuid& code) const {
  return getAssignedCodes(activity).contains(code);
}

bool Storepoint::hasCodeValue(const uuid& activity, const uuid& code, const uuid& value) const {
  const CodeAssignmentMap& held = getAssignedCodes(activity);
  const auto it = held.find(code);
  return it != held.end() && it->second == value;
}

uuid Storepoint::getAssignedValue(const uuid& activity, const uuid& code) const {
  const CodeAssignmentMap& held = getAssignedCodes(activity);
  const auto it = held.find(code);
  return it == held.end() ? uuid{} : it->second;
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

std::vector<Activity*> Storepoint::getMatchingCodedActivities(const uuid& code, const uuid& value) const {
  std::vector<Activity*> result;
  const auto entry = codeValueIndex_.find(CodeValuePair{code, value});
  if (entry == codeValueIndex_.end()) {
    return result;
  }
  result.reserve(entry->second.size());
  for (const uuid& holder : entry->second) {
    if (Activity* activity = getActivity(holder)) {
      result.push_back(activity);
    } else {
      TVX_LOG_ERROR("Invalid activity '{}' while looking up matching coded activities.",
                    cached_uuid_to_string(holder));
    }
  }
  return result;
}

std::vector<Activity*> Storepoint::getMatchingCodedActivities(const CodeAssignmentMap& values) const {
  const std::vector<uuid> holders = matching_holders(codeValueIndex_, values);
  std::vector<Activity*> result;
  result.reserve(holders.size());
  for (const uuid& holder : holders) {
    if (Activity* activity = getActivity(holder)) {
      result.push_back(activity);
    } else {
      TVX_LOG_ERROR("Invalid activity '{}' while looking up matching coded activities.",
                    cached_uuid_to_string(holder));
    }
  }
  return result;
}

bool Storepoint::hasMatchingCodedActivities(const CodeAssignmentMap& values) const {
  return !matching_holders(codeValueIndex_, values).empty();
}

ActivityCodeAssignments Storepoint::codeAssignmentsOf(std::span<const Activity* const> activities) const {
  ActivityCodeAssignments result;
  for (const Activity* activity : activities) {
    if (!activity) {
      continue;
    }
    const auto entry = codeAssignments_.find(activity->getUuid());
    if (entry != codeAssignments_.end()) {
      result.insert_or_assign(entry->first, entry->second);
    }
  }
  return result;
}

ActivityCodeAssignments Storepoint::codeAssignmentsOf(std::span<const uuid> activities) const {
  ActivityCodeAssignments result;
  for (const uuid& activity : activities) {
    const auto entry = codeAssignments_.find(activity);
    if (entry != codeAssignments_.end()) {
      result.insert_or_assign(entry->first, entry->second);
    }
  }
  return result;
}

CodeValueUsageCounts Storepoint::codeValueUsageCounts() const {
  CodeValueUsageCounts counts;
  counts.reserve(codeValueIndex_.size());
  for (const auto& [key, holders] : codeValueIndex_) {
    counts.emplace(key, holders.size());
  }
  return counts;
}

} // namespace tvx
