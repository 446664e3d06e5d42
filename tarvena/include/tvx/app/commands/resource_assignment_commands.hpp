#pragma once

// Undoable changes of a storepoint's resource assignments (the resources
// themselves stay): the assignment pane's pending edits as one step, the
// removal of one assignment, and the replacement of one by another.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/resource/resource_assignment.hpp"

#include <utility>
#include <vector>

namespace tvx::app {

class ResourceAssignmentsManipCommand : public TarvenaCommand {
public:
  using AssignmentEdit = std::pair<ResourceAssignment, ResourceAssignment>;  // (old, new)

  ResourceAssignmentsManipCommand(CommandHost* host, const Storepoint* storepoint,
                                  std::vector<ResourceAssignment> newAssignments,
                                  std::vector<ResourceAssignment> deletedAssignments,
                                  std::vector<AssignmentEdit> modifiedAssignments);

  // Every step is checked before any is made (a removal finds its
  // assignment, an addition finds none of its resource on its activity);
  // when one would fail, nothing changes and the result is false. False
  // also for three empty lists.
  bool Do() override;
  bool Undo() override;

private:
  std::vector<ResourceAssignment> newAssignments_;
  std::vector<ResourceAssignment> deletedAssignments_;
  std::vector<AssignmentEdit> modifiedAssignments_;
};

class ResourceUnassignCommand : public TarvenaCommand {
public:
  ResourceUnassignCommand(CommandHost* host, const Storepoint* storepoint, ResourceAssignment assignment);

  bool Do() override;
  bool Undo() override;

private:
  ResourceAssignment assignment_;
};

class ResourceAssignmentManipCommand : public TarvenaCommand {
public:
  ResourceAssignmentManipCommand(CommandHost* host, const Storepoint* storepoint, ResourceAssignment oldAssignment,
                                 ResourceAssignment newAssignment);

  // When the new assignment is refused the old one is put back (false).
  bool Do() override;
  bool Undo() override;

private:
  bool replace(const char* title, const ResourceAssignment& from, const ResourceAssignment& to, const char* storepointError,
               const char* description);

  ResourceAssignment oldAssignment_;
  ResourceAssignment newAssignment_;
};

} // namespace tvx::app
