#pragma once

// "Project Info": the project's title and description, the start, finish,
// data date and ID increment of the layout's storepoint, and compressed
// saving. It presents and collects; the opener applies the values.

#include "tvx/ui/wx/dialogs/project_info_values.hpp"

#include <wx/dialog.h>

class wxCheckBox;
class wxDatePickerCtrl;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class ProjectInfo : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  // The id is not used; the project and layout must outlive the dialog.
  ProjectInfo(Project* project, tvx::Layout* layout, wxWindow* parent, wxWindowID id = dialogId,
              const wxString& caption = "Project Info", const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(233, 123));

  // The controls' values, dates as the pickers' days at 00:00.
  ProjectInfoValues values() const;

  wxTextCtrl* projectName = nullptr;
  wxTextCtrl* description = nullptr;
  wxDatePickerCtrl* startDate = nullptr;
  wxStaticText* finishText = nullptr;
  wxDatePickerCtrl* dataDate = nullptr;
  wxSpinCtrl* idIncrement = nullptr;
  wxCheckBox* saveCompressed = nullptr;

private:
  void buildControls();
  void fillControls();

  Project* project_;
  tvx::Layout* layout_;
};

} // namespace tvx::ui::wx
