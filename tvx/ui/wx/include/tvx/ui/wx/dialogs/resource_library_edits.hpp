#pragma once

// The pending changes of the resource library dialog without its window:
// resources added, deleted and edited, and the assignments made by Create
// from Code; the rows shown and their order; the names in use.

#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/ui/wx/dialogs/resource_form.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
class Resource;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The text of a resource in a column of the library list: 0 Name, 1 Type,
// 2 Maximum, 3 Billing Method, 4 Rate, 5 Cost Per Use.
std::string resource_library_cell_text(const Resource& resource, int column);
// The list's icon of a resource's type: 0 labor, 1 non-labor, 2 material.
int resource_library_icon_index(const Resource& resource);

class ResourceLibraryEdits {
public:
  using ResourcePointer = std::shared_ptr<Resource>;
  using ResourceSet = std::unordered_set<ResourcePointer>;
  using ResourceEdits = std::unordered_map<ResourcePointer, ResourcePointer>;

  // The storepoint is read, never changed; it must outlive this object.
  explicit ResourceLibraryEdits(const Storepoint& storepoint);

  const ResourceSet& addedResources() const { return added_; }
  const ResourceSet& deletedResources() const { return deleted_; }
  const ResourceEdits& editedResources() const { return edited_; }
  const std::vector<ResourceAssignment>& pendingAssignments() const { return pending_; }
  std::vector<ResourceAssignment> takePendingAssignments();

  // Whether OK has something to apply.
  bool hasChanges() const;

  int sortColumn() const { return sortColumn_; }
  void setSortColumn(int column) { sortColumn_ = column; }

  // The library without deletions, edited where edited, then the additions;
  // in name order, then stably by the sort column.
  std::vector<ResourcePointer> shownResources() const;

  // Names that a new or edited resource may not take: those shown, and the
  // original names of edited library resources (the command adds new
  // resources before it renames edited ones).
  ResourceNamesInUse namesInUse() const;
  // The same for editing that shown resource: its own name is free.
  ResourceNamesInUse namesInUseForEditing(const ResourcePointer& shown) const;

  void add(ResourcePointer resource);
  // Records the editor's result for a shown resource (the result takes the
  // shown resource's uuid). False when nothing changed, so that the list
  // need not be filled again.
  bool edit(const ResourcePointer& shown, ResourcePointer edited);
  // Deletes shown resources with their pending assignments.
  void remove(const std::vector<ResourcePointer>& shown);
  // One labor resource per value of the storepoint's code at that position
  // and an assignment per activity carrying the value. False (logged) for an
  // index outside the codes.
  bool createFromCode(int codeIndex);

private:
  const Storepoint* storepoint_;
  ResourceSet added_;
  ResourceSet deleted_;
  ResourceEdits edited_;
  std::vector<ResourceAssignment> pending_;
  int sortColumn_ = 0;
};

} // namespace tvx::ui::wx
