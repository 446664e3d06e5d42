#pragma once

// What the resource assignment pane holds, without a window: the shown
// activity, one row per assignment with its two linked allocation texts
// (one of them fixed) and its accrual, and the pending additions, deletions
// and edits that Apply hands over as one change.

#include "tvx/core/resource/resource_assignment.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
class Activity;
class ActivitySelection;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// One row: the assignment as it was when the row was made, and what its
// controls hold.
struct AssignmentRowState {
  ResourceAssignment original;
  bool isNew = false;
  bool changed = false;
  // The fixed field; none when neither is.
  std::optional<ResourceAssignment::FixedType> fixed;
  std::string totalText;
  std::string dailyText;
  // "Start", "End", "Prorated"; -1 for none.
  int accrualIndex = -1;
  friend bool operator==(const AssignmentRowState&, const AssignmentRowState&) = default;
};

// What "Add..." chose.
struct AddedAssignmentChoice {
  std::shared_ptr<Resource> resource;
  ResourceAssignment::FixedType fixedType = ResourceAssignment::FixedType::Total;
  double allocation = 0.0;
  ResourceAssignmentAccrueAt accrueAt = ResourceAssignmentAccrueAt::Prorated;
};

// Apply's gathered lists, or the message that refuses them.
struct GatheredAssignmentEdits {
  std::vector<ResourceAssignment> added;
  std::vector<ResourceAssignment> removed;
  std::vector<std::pair<ResourceAssignment, ResourceAssignment>> edits;
  std::string error;
};

class AssignResourcesState {
public:
  enum class AddResult { Added, Duplicate, NoActivity };

  explicit AssignResourcesState(Project* project) : project_(project) {}

  // Shows the selection's focused activity when exactly one is selected,
  // else none, and rebuilds the rows.
  void showSelection(const ActivitySelection& selection, const boost::uuids::uuid& storepoint);
  // Drops every pending edit and rebuilds the rows from the model.
  void populate();

  const std::optional<std::pair<boost::uuids::uuid, boost::uuids::uuid>>& shown() const { return shown_; }
  const std::vector<AssignmentRowState>& rows() const { return rows_; }
  bool dirty() const { return dirty_; }
  void setDirty(bool dirty) { dirty_ = dirty; }
  const std::vector<ResourceAssignment>& addedAssignments() const { return added_; }
  const std::vector<ResourceAssignment>& removedAssignments() const { return removed_; }
  // The shown activity's storepoint and the activity; null (logged) when
  // either is gone.
  Storepoint* shownStorepoint() const;
  const Activity* shownActivity(const char* function) const;

  AddResult add(const AddedAssignmentChoice& choice);
  void deleteRow(std::size_t row);
  // Typing into a row's field: the partner follows (a text that is not a
  // number leaves it as it was).
  void editTotal(std::size_t row, std::string text);
  void editDaily(std::size_t row, std::string text);
  void fix(std::size_t row, ResourceAssignment::FixedType fixed);
  void setAccrual(std::size_t row, int index);

  // The assignment a row describes; none with the row's resource name when
  // the fixed field's text is not a number (an empty text is 0 units).
  std::optional<ResourceAssignment> assignmentOfRow(const AssignmentRowState& row) const;
  // Every pending change, or an error naming the first row that cannot be
  // read.
  GatheredAssignmentEdits gather() const;

  bool addEnabled() const { return shown_.has_value(); }
  bool applyEnabled() const { return shown_.has_value() && dirty_; }

private:
  AssignmentRowState rowOf(const ResourceAssignment& assignment, const Activity& activity, bool isNew) const;
  // The duration count the units follow, by the project's resource
  // statusing (0 for milestones and flags).
  double durationCount(const Activity& activity) const;
  void edit(std::size_t row, std::string text, bool total);

  Project* project_;
  std::optional<std::pair<boost::uuids::uuid, boost::uuids::uuid>> shown_;
  bool dirty_ = false;
  std::vector<AssignmentRowState> rows_;
  std::vector<ResourceAssignment> added_;
  std::vector<ResourceAssignment> removed_;
};

// "{}" of a unit count: the shortest text that reads back the same.
std::string assignment_units_text(double units);
// The whole text as a number; none otherwise.
std::optional<double> assignment_units_from_text(const std::string& text);

} // namespace tvx::ui::wx
