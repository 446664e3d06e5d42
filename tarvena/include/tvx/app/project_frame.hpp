#pragma once

// The child frame of one open project: the project's menu bar (set by the
// view), a tool bar of 23 tools, a status line of six fields and the view's
// notebook and dock panes. It keeps the project of its closed document
// until it is destroyed, then hands it to the application's deferred
// destruction.

#include "tvx/ui/wx/view_update_flags.hpp"

#include <boost/uuid/uuid.hpp>
#include <wx/docview.h>
#include <wx/fdrepdlg.h>

#include <functional>
#include <span>
#include <memory>
#include <optional>
#include <string>

class wxTextCtrl;
class wxToolBar;

namespace tvx {
class Project;
}

namespace tvx::app {

class ProjectView;

// The tools in their order: command ids, 0 for a separator. Each tool's
// label, tip, picture and kind are its command's (command_table.hpp).
std::span<const int> project_tool_ids();

// What find and the quick filter show the user; tests put recorders in
// place. Empty members stand for the message box and the error tip.
struct FindNotices {
  // "Finished Searching", over the find dialog.
  std::function<void(wxWindow* dialog)> finished;
  // An expression error at the quick-filter entry.
  std::function<void(wxWindow* entry, const wxString& title, const wxString& message)> expressionError;
};
void set_find_notices(FindNotices notices);

class ProjectFrame : public wxDocChildFrame {
public:
  // Present while a find dialog is open: the activity of the last match
  // (nil: none) and the find text it belongs to.
  struct FindState {
    boost::uuids::uuid currentMatch{};
    std::string lastFindText;
    bool replacingAll = false;
  };

  ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title, const wxSize& size,
               const wxString& name = wxASCII_STR("frame"));
  ~ProjectFrame() override;

  bool Destroy() override;

  // Menu items and tools hovered show their help in the first status
  // field; one without help leaves the field's own text (the visible
  // activities) instead of blanking it while the pointer rests there.
  void DoGiveHelp(const wxString& text, bool show) override;

  // Takes the project of the closing document, so that it outlives the
  // document and the frame's pending calls.
  void holdProject(std::unique_ptr<Project> project);

  // Set when the view closes or is destroyed; chart windows ignore their
  // events from then on.
  bool closing() const { return closing_; }
  // Marks the frame and its chart windows closing.
  void setClosing(bool closing = true);

  wxToolBar* toolBar() const { return tool_bar_; }

  static constexpr int status_field_count = 6;

  // Edit > Find/Replace: opens the modeless find dialog unless one is open.
  void showFindReplace();
  wxFindReplaceDialog* findDialog() const { return find_dialog_; }
  wxFindReplaceData& findData() { return find_data_; }
  const std::optional<FindState>& findState() const { return find_state_; }
  // The tool bar's "Quick Filter" entry (the command QuickFilterFocus).
  wxTextCtrl* quickFilterEntry() const { return quick_filter_; }

  void onFindNextClick(wxFindDialogEvent& event);
  void onReplaceClick(wxFindDialogEvent& event);
  void onReplaceAllClick(wxFindDialogEvent& event);
  void onFindClose(wxFindDialogEvent& event);
  void onQuickFilterText(wxCommandEvent& event);
  void onQuickFilterEnter(wxCommandEvent& event);
  void onQuickFilterFocus(wxCommandEvent& event);
  void onCloseWindow(wxCloseEvent& event);
  void onIconize(wxIconizeEvent& event);
  void onMouseLeave(wxMouseEvent& event);

private:
  void setupToolBar();
  ProjectView* projectView() const;

  void selectFoundActivity(const boost::uuids::uuid& activity, const wxString& description);
  void removeQuickFilters(bool notify);
  void sendFindUpdate(ui::wx::ViewUpdateFlags flags, const wxString& description);

  std::unique_ptr<Project> project_;
  wxToolBar* tool_bar_ = nullptr;
  wxFindReplaceData find_data_;
  wxFindReplaceDialog* find_dialog_ = nullptr;
  std::optional<FindState> find_state_;
  wxTextCtrl* quick_filter_ = nullptr;
  // A menu item's or tool's help is in the first status field.
  bool showing_help_ = false;
  bool closing_ = false;
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::app
