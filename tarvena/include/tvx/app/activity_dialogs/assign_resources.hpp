#pragma once

// The resource-assignment pane of the selected activities.

#include "tvx/app/activity_dialogs/selected_activities_pane.hpp"

#include <functional>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::app {

class AssignResources : public SelectedActivitiesPane {
public:
  // Opens the resource library for a layout over a parent window.
  using ResourceLibraryCallback = std::function<void(tvx::Layout*, wxWindow*)>;
  static constexpr int apply_id = 10007;

  AssignResources(wxWindow* parent, tvx::Project* project, tvx::Layout* layout, ResourceLibraryCallback callback)
      : SelectedActivitiesPane(parent, wxID_ANY, wxASCII_STR("Resources")), project_(project), layout_(layout),
        callback_(std::move(callback)) {}

  void setSelection(const ActivitySelection& selection) { showSelection(selection); }
  void setLayout(tvx::Layout* layout) { layout_ = layout; }
  tvx::Layout* layout() const { return layout_; }
  bool hasPendingChanges() const { return pending_changes_; }
  tvx::Project* project() const { return project_; }
  // Opens the resource library over this pane.
  void openResourceLibrary() {
    if (callback_) {
      callback_(layout_, this);
    }
  }

private:
  tvx::Project* project_;
  tvx::Layout* layout_;
  ResourceLibraryCallback callback_;
  bool pending_changes_ = false;
};

} // namespace tvx::app
