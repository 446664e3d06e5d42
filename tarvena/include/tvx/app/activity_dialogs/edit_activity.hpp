#pragma once

// The activity editor pane: the ID and description of one activity.

#include <wx/panel.h>

#include <boost/uuid/uuid.hpp>

#include <optional>

class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class EditActivity : public wxPanel {
public:
  EditActivity(wxWindow* parent, tvx::Project* project, tvx::Layout* layout);

  // Shows the activity of the storepoint with the UUID, or none. Without
  // `force`, the activity shown already is not reloaded.
  void setActivity(tvx::Storepoint* storepoint, std::optional<boost::uuids::uuid> activity, bool force = false);
  const std::optional<boost::uuids::uuid>& shownActivity() const { return activity_; }
  void setLayout(tvx::Layout* layout) { layout_ = layout; }
  tvx::Layout* layout() const { return layout_; }
  tvx::Project* project() const { return project_; }
  // Fields are editable only while an activity is shown.
  void updateEnabledState();

  wxTextCtrl* idField() const { return id_; }
  wxTextCtrl* descriptionField() const { return description_; }

private:
  tvx::Project* project_;
  tvx::Layout* layout_;
  tvx::Storepoint* storepoint_ = nullptr;
  std::optional<boost::uuids::uuid> activity_;
  wxTextCtrl* id_ = nullptr;
  wxTextCtrl* description_ = nullptr;
};

} // namespace tvx::app
