/*
 * Holds the pending edits behind the assignment panel, without any controls. showSelection picks
 * the activity and populate reads its assignments into rows_; after that, additions and removals
 * collect in added_ and removed_, while changes to a row are kept in the row itself with its
 * original beside them. Nothing here writes to the storepoint: gather turns the pending work into
 * one result for the caller. Reading the rows again throws all pending work away, so gather has to
 * come before showSelection or populate.
 */
#include "tvx/ui/wx/dialogs/assign_resources_state.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace tvx::ui::wx {

std::string assignment_units_text(double units) { return fmt::format("{}", units); }

// Accepts only a text that is a number from start to end, independent of the locale. "8.5" gives
// 8.5, while "", "8h", " 8" and "+8" give nullopt, as does a value out of range such as "1e999".
// from_chars also reads "inf" and "nan", so a caller that needs a finite value must check for it.
std::optional<double> assignment_units_from_text(const std::string& text) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

// shown_ holds ids and not pointers, so the storepoint is looked up afresh on each call and may be
// null even while something is shown.
Storepoint* AssignResourcesState::shownStorepoint() const {
  return shown_ && project_ != nullptr ? project_->getStorepoint(shown_->first) : nullptr;
}

// Null without a log entry if nothing is shown; null with log entries if the ids no longer lead to
// an activity. The function name only goes into the error message. A non-null result also proves
// that shownStorepoint() is not null, which populate and add rely on.
const Activity* AssignResourcesState::shownActivity(const char* function) const {
  if (!shown_) {
    return nullptr;
  }
  const Storepoint* storepoint = shownStorepoint();
  const Activity* activity = storepoint != nullptr ? storepoint->getActivity(shown_->second) : nullptr;
  if (activity == nullptr) {
    TVX_LOG_INFO("Could not lookup selected activity {} in storepoint {}", cached_uuid_to_string(shown_->second),
                 cached_uuid_to_string(shown_->first));
    TVX_LOG_ERROR("Could not lookup selected activity in storepoint ({})", function);
  }
  return activity;
}

// Only a selection of exactly one focused activity can be edited; none or several show no rows.
void AssignResourcesState::showSelection(const ActivitySelection& selection, const boost::uuids::uuid& storepoint) {
  const Activity* focused = selection.focused();
  if (selection.size() == 1 && focused != nullptr) {
    shown_ = std::make_pair(storepoint, focused->getUuid());
  } else {
    shown_.reset();
  }
  populate();
}

// The factor between daily and total units. It is 0 for types without a duration, so callers must
// not divide by it unchecked. The project's statusing decides between the original and the
// at-completion duration, with at completion as the default when there is no project.
double AssignResourcesState::durationCount(const Activity& activity) const {
  if (is_zero_duration_type(activity.getType())) {
    return 0.0;
  }
  const ResourceStatusing statusing =
      project_ != nullptr ? project_->resourceStatusing() : ResourceStatusing::AtCompletion;
  return statusing == ResourceStatusing::Original ? activity.getOriginalDuration().count
                                                  : activity.getAtCompletionDuration().count;
}

AssignmentRowState AssignResourcesState::rowOf(const ResourceAssignment& assignment, const Activity& activity,
                                               bool isNew) const {
  const ResourceStatusing statusing =
      project_ != nullptr ? project_->resourceStatusing() : ResourceStatusing::AtCompletion;
  AssignmentRowState row;
  row.original = assignment;
  row.isNew = isNew;
  row.totalText = assignment_units_text(assignment.totalUnits(activity, statusing));
  row.dailyText = assignment_units_text(assignment.unitsPerBase(activity, statusing));
  // A fixed type other than Total or Base leaves row.fixed empty, which the panel shows as two
  // unlocked fields.
  if (assignment.fixedType == ResourceAssignment::FixedType::Total ||
      assignment.fixedType == ResourceAssignment::FixedType::Base) {
    row.fixed = assignment.fixedType;
  }
  const auto accrual = static_cast<int>(assignment.accrueAt);
  // A value outside the three entries of the choice becomes -1, meaning nothing selected.
  row.accrualIndex = accrual >= 0 && accrual <= 2 ? accrual : -1;
  return row;
}

// Clears first and reads second, so a failed lookup leaves an empty, unedited state and not the
// rows of the previous activity.
void AssignResourcesState::populate() {
  added_.clear();
  removed_.clear();
  rows_.clear();
  dirty_ = false;
  if (!shown_) {
    return;
  }
  const Activity* activity = shownActivity("AssignResources::populatePreexistingAllocations");
  if (activity == nullptr) {
    return;
  }
  for (const ResourceAssignment& assignment : shownStorepoint()->resources().assignmentsOfActivity(shown_->second)) {
    rows_.push_back(rowOf(assignment, *activity, false));
  }
}

AssignResourcesState::AddResult AssignResourcesState::add(const AddedAssignmentChoice& choice) {
  const Activity* activity = shownActivity("AssignResources::OnAddAssignmentClick");
  if (activity == nullptr || choice.resource == nullptr) {
    return AddResult::NoActivity;
  }
  const ResourceLibrary& library = shownStorepoint()->resources();
  // Checks both the stored assignments and the pending ones. This keeps resources unique within
  // added_, which is what lets deleteRow and gather find a pending addition by its resource alone.
  bool duplicate = library.getAssignment(activity->getUuid(), choice.resource->uuid()).has_value();
  for (const ResourceAssignment& pending : added_) {
    duplicate = duplicate || (pending.activity == activity->getUuid() && pending.resource == choice.resource);
  }
  if (duplicate) {
    return AddResult::Duplicate;
  }
  ResourceAssignment assignment;
  assignment.activity = activity->getUuid();
  assignment.resource = choice.resource;
  assignment.fixedType = choice.fixedType;
  assignment.allocation = choice.allocation;
  assignment.accrueAt = choice.accrueAt;
  added_.push_back(assignment);
  rows_.push_back(rowOf(assignment, *activity, true));
  dirty_ = true;
  return AddResult::Added;
}

// A stored assignment is noted in removed_ in its original form, whatever was edited in the row. A
// pending addition is just dropped from added_, since there is nothing stored to remove. An index
// past the end changes nothing.
void AssignResourcesState::deleteRow(std::size_t row) {
  if (row >= rows_.size()) {
    return;
  }
  const AssignmentRowState& deleted = rows_[row];
  if (!deleted.isNew) {
    removed_.push_back(deleted.original);
  } else {
    const auto pending = std::find_if(added_.begin(), added_.end(), [&](const ResourceAssignment& assignment) {
      return assignment.resource == deleted.original.resource;
    });
    if (pending != added_.end()) {
      added_.erase(pending);
    }
  }
  // Comes last because deleted refers to this element.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  dirty_ = true;
}

// Keeps the typed text and derives the other one. With a duration count of 5, a total of 40 gives
// a daily 8, and a daily 6 gives a total of 30. With a count of 0 the derived value is 0 either
// way.
void AssignResourcesState::edit(std::size_t row, std::string text, bool total) {
  dirty_ = true;
  if (row >= rows_.size()) {
    return;
  }
  AssignmentRowState& edited = rows_[row];
  edited.changed = true;
  (total ? edited.totalText : edited.dailyText) = text;
  // Half-typed text such as "-" is kept in the row but leaves the other field at its last value.
  // If it is still there later, gather reports it.
  const std::optional<double> units = assignment_units_from_text(text);
  if (!units) {
    return;
  }
  const Activity* activity =
      shownActivity(total ? "AssignResources::OnTotalAllocation" : "AssignResources::OnDailyAllocation");
  if (activity == nullptr) {
    return;
  }
  const double count = durationCount(*activity);
  if (total) {
    edited.dailyText = assignment_units_text(count != 0.0 ? *units / count : 0.0);
  } else {
    edited.totalText = assignment_units_text(*units * count);
  }
}

void AssignResourcesState::editTotal(std::size_t row, std::string text) { edit(row, std::move(text), true); }
void AssignResourcesState::editDaily(std::size_t row, std::string text) { edit(row, std::move(text), false); }

void AssignResourcesState::fix(std::size_t row, ResourceAssignment::FixedType fixed) {
  dirty_ = true;
  if (row < rows_.size()) {
    rows_[row].fixed = fixed;
    rows_[row].changed = true;
  }
}

void AssignResourcesState::setAccrual(std::size_t row, int index) {
  dirty_ = true;
  if (row < rows_.size()) {
    rows_[row].accrualIndex = index;
    rows_[row].changed = true;
  }
}

// Starts from the original, so fields the panel does not edit carry over. Only the text of the
// fixed field is read, because the other is derived from it. An empty text counts as 0, and one
// that is not a finite number gives nullopt. A row with no fixed field becomes a Total assignment
// with an allocation of 0.
std::optional<ResourceAssignment> AssignResourcesState::assignmentOfRow(const AssignmentRowState& row) const {
  ResourceAssignment assignment = row.original;
  const ResourceAssignment::FixedType fixed = row.fixed.value_or(ResourceAssignment::FixedType::Total);
  assignment.fixedType = fixed;
  assignment.allocation = 0.0;
  if (row.fixed) {
    const std::string& text = fixed == ResourceAssignment::FixedType::Total ? row.totalText : row.dailyText;
    if (!text.empty()) {
      const std::optional<double> units = assignment_units_from_text(text);
      if (!units || !std::isfinite(*units)) {
        return std::nullopt;
      }
      assignment.allocation = *units;
    }
  }
  // A row without an accrual keeps the one it was made with.
  if (row.accrualIndex >= 0 && row.accrualIndex <= 2) {
    assignment.accrueAt = static_cast<ResourceAssignmentAccrueAt>(row.accrualIndex);
  }
  return assignment;
}

// Works on copies, so the pending state survives and can be gathered again. Rows that were not
// changed are left out of edits. At the first bad number it returns with error set and edits
// holding only the rows before it, so the caller has to look at error first.
GatheredAssignmentEdits AssignResourcesState::gather() const {
  GatheredAssignmentEdits gathered;
  gathered.added = added_;
  gathered.removed = removed_;
  for (const AssignmentRowState& row : rows_) {
    if (!row.changed) {
      continue;
    }
    std::optional<ResourceAssignment> assignment = assignmentOfRow(row);
    if (!assignment) {
      gathered.error = fmt::format("The allocation of {} is not a number.",
                                   row.original.resource != nullptr ? row.original.resource->name() : std::string());
      return gathered;
    }
    if (row.isNew) {
      // A pending addition is added as edited.
      for (ResourceAssignment& added : gathered.added) {
        if (added.resource == row.original.resource) {
          added = *assignment;
        }
      }
    } else {
      // The original goes along with the new version, so the receiver can tell which assignment is
      // being replaced.
      gathered.edits.emplace_back(row.original, *assignment);
    }
  }
  return gathered;
}

} // namespace tvx::ui::wx
