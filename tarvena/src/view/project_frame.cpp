#include "tvx/app/project_frame.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/menu/command_table.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/idle_updates.hpp"

#include <wx/aui/auibook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>


namespace tvx::app {
namespace {

constexpr int project_tool_table[] = {
    cmd::FileNew,
    cmd::FileOpen,
    cmd::FileSave,
    cmd::FilePrint,
    0,
    cmd::EditCut,
    cmd::EditCopy,
    cmd::EditPaste,
    cmd::EditUndo,
    cmd::EditRedo,
    0,
    cmd::ToolActivityEditor,
    cmd::ToolActivityCodes,
    cmd::ToolPredecessors,
    cmd::ToolSuccessors,
    cmd::ToolTaskNotes,
    cmd::ToolResourceAssignments,
    cmd::ToolTimescaledGraphs,
    cmd::ToolUserDefinedFields,
    0,
    cmd::ToolsFilters,
    0,
    cmd::ScheduleNow,
    0,
    cmd::ZoomIn,
    cmd::ZoomActual,
    cmd::ZoomOut,
    0,
    cmd::ToolsSpellChecker,
    0,
};

} // namespace

std::span<const int> project_tool_ids() { return project_tool_table; }

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectFrame, wxDocChildFrame)
  EVT_FIND(wxID_ANY, ProjectFrame::onFindNextClick)
  EVT_FIND_NEXT(wxID_ANY, ProjectFrame::onFindNextClick)
  EVT_FIND_REPLACE(wxID_ANY, ProjectFrame::onReplaceClick)
  EVT_FIND_REPLACE_ALL(wxID_ANY, ProjectFrame::onReplaceAllClick)
  EVT_FIND_CLOSE(wxID_ANY, ProjectFrame::onFindClose)
  EVT_TEXT(cmd::QuickFilterFocus, ProjectFrame::onQuickFilterText)
  EVT_TEXT_ENTER(cmd::QuickFilterFocus, ProjectFrame::onQuickFilterEnter)
  EVT_MENU(cmd::QuickFilterFocus, ProjectFrame::onQuickFilterFocus)
  EVT_ICONIZE(ProjectFrame::onIconize)
  EVT_LEAVE_WINDOW(ProjectFrame::onMouseLeave)
wxEND_EVENT_TABLE()
// clang-format on

ProjectFrame::ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title,
                           const wxSize& size, const wxString& name)
    : wxDocChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, size,
                      wxDEFAULT_FRAME_STYLE | wxWANTS_CHARS, name) {
  // The toolkit's child frame binds its own close handler, and bound
  // handlers run before event tables: bound after it, this one runs first
  // and is the only one.
  Bind(wxEVT_CLOSE_WINDOW, &ProjectFrame::onCloseWindow, this);
  // Menus and tools take their state from the views' command table, and menus
  // ask for update events as they open: an update event for every shown
  // window at every idle time, passed up through its parents, the frame, the
  // document manager and the view, costs the window's thread much after every
  // change (a sort, a collapse). From the first project frame on, only the
  // windows that ask for them get such events at idle: its tool bar, whose
  // undo, redo and save tools the document manager updates, and the dialog
  // buttons whose state is their update event's.
  wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);

  wxStatusBar* status = CreateStatusBar(status_field_count, wxSTB_DEFAULT_STYLE, 0, wxASCII_STR("status_line"));
  // The filter, sort and storepoint texts share the room; the layout name
  // and the two dates take the width of their texts (fit_status_fields).
  const int widths[status_field_count] = {-5, -3, 0, -3, 0, 0};
  status->SetStatusWidths(status_field_count, widths);

  setupToolBar();
  if (ProjectView* project_view = projectView()) {
    SetAcceleratorTable(project_view->keyTable());
  }
}

ProjectFrame::~ProjectFrame() {
  // The chart windows ask their frame whether it is closing while they are
  // destroyed: they go while this is still a project frame.
  setClosing();
  DestroyChildren();
  // The document may be gone already: only the project held here is handed on.
  if (project_) {
    if (TarvenaApp* app = tarvena_app()) {
      app->deferDestruction(std::move(project_));
    }
  }
  TVX_LOG_INFO("Project frame destructed");
}

void ProjectFrame::setClosing(bool closing) {
  closing_ = closing;
  LayoutViewWindow::setClosingWithin(this, closing);
}

bool ProjectFrame::Destroy() {
  TVX_LOG_INFO("Project frame being destroyed");
  return wxDocChildFrame::Destroy();
}

void ProjectFrame::DoGiveHelp(const wxString& text, bool show) {
  // The tools have short help only: the toolkit would show their empty
  // long help. Empty help ends a help shown before, restoring the text.
  if (show && text.empty()) {
    if (showing_help_) {
      showing_help_ = false;
      wxDocChildFrame::DoGiveHelp(wxString(), false);
    }
    return;
  }
  showing_help_ = show;
  wxDocChildFrame::DoGiveHelp(text, show);
}

void ProjectFrame::holdProject(std::unique_ptr<Project> project) { project_ = std::move(project); }

ProjectView* ProjectFrame::projectView() const { return dynamic_cast<ProjectView*>(GetView()); }

void ProjectFrame::setupToolBar() {
  tool_bar_ = CreateToolBar(wxTB_DEFAULT_STYLE, wxID_ANY, wxASCII_STR("toolbar"));
  // The document manager keeps its undo, redo and save tools up to date.
  ui::wx::ask_for_idle_updates(*tool_bar_);
  const int edge = tool_bitmap_edge(static_cast<double>(GetDPI().GetHeight()));
  tool_bar_->SetToolBitmapSize(wxSize(edge, edge));
  for (const int id : project_tool_ids()) {
    if (id == 0) {
      tool_bar_->AddSeparator();
      continue;
    }
    const Command* tool = find_command(id);
    if (tool == nullptr || tool->tool_label == nullptr) {
      TVX_LOG_ERROR("Tool {} names no command with a tool", id);
      continue;
    }
    const wxBitmapBundle& picture = ui::wx::BitmapManager::getSvgBitmapBundle(command_tool_icon(*tool), wxSize(26, 26));
    const wxString label = wxString::FromUTF8(tool->tool_label);
    const wxString help = wxString::FromUTF8(tool->tool_help);
    if (tool->kind == CommandKind::Check) {
      tool_bar_->AddTool(id, label, picture, wxBitmapBundle(), wxITEM_CHECK, help, wxString(), nullptr);
    } else {
      tool_bar_->AddTool(id, label, picture, help);
    }
  }
  // The quick-filter entry after the last separator; Ctrl+Q focuses it.
  quick_filter_ = new wxTextCtrl(tool_bar_, cmd::QuickFilterFocus, wxEmptyString, wxDefaultPosition, wxSize(220, -1),
                                 wxTE_PROCESS_ENTER, wxDefaultValidator, wxASCII_STR("quick_filter"));
  wxFont font = quick_filter_->GetFont();
  font.SetFractionalPointSize(font.GetFractionalPointSize() * 5.0 / 6.0);
  quick_filter_->SetFont(font);
  quick_filter_->SetHint("Quick Filter (Ctrl+Q)");
  tool_bar_->AddControl(quick_filter_);
  tool_bar_->Realize();
}

// The one close handler: the toolkit's child-frame path closes the view
// (and may refuse), and the toolkit destroys the children in order.
void ProjectFrame::onCloseWindow(wxCloseEvent& event) {
  TVX_LOG_INFO("Project frame closing");
  if (!CloseView(event)) {
    event.Veto();
    return;
  }
  TVX_LOG_INFO("Close view true");
  Destroy();
}

// Minimising and restoring make every chart page draw afresh.
void ProjectFrame::onIconize(wxIconizeEvent& event) {
  ProjectView* view = projectView();
  wxAuiNotebook* notebook = view != nullptr ? view->layoutNotebook() : nullptr;
  if (notebook != nullptr) {
    for (std::size_t page = 0; page < notebook->GetPageCount(); ++page) {
      if (auto* chart = dynamic_cast<LayoutViewWindow*>(notebook->GetPage(page))) {
        chart->invalidateCachedFrame();
      }
    }
  }
  event.Skip();
}

void ProjectFrame::onMouseLeave(wxMouseEvent& event) {
  wxSetCursor(wxCursor(wxCURSOR_ARROW));
  event.Skip();
}

} // namespace tvx::app
