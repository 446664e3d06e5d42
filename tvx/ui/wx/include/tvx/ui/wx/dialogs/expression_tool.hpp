#pragma once

// The developer's expression tool: an expression typed in the entry is
// compiled in the layout context on Enter and evaluated against the layout;
// the result field shows the value's text, and errors show in a tool tip
// pointing at the entry. The project is never changed.

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class ExpressionEntry;

class ExpressionTool : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int entryId = 10001;
  static constexpr int resultId = 10002;

  ExpressionTool();
  ExpressionTool(tvx::Project* project, const tvx::Layout* layout, wxWindow* parent, wxWindowID id = dialogId,
                 const wxString& title = wxGetTranslation("Expression Tool"),
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                 long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void onExpressionEnter(wxCommandEvent& event);

  ExpressionEntry* entry = nullptr;
  wxTextCtrl* result = nullptr;

  // The last tool tip shown (title, then message); tests read them.
  wxString lastToolTipTitle;
  wxString lastToolTipMessage;

private:
  void showError(const wxString& title, const std::string& message);

  tvx::Project* project_ = nullptr;
  const tvx::Layout* layout_ = nullptr;
  wxDECLARE_DYNAMIC_CLASS(ExpressionTool);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
