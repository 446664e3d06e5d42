#include "tvx/app/project_frame.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <wx/aui/auibook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <iterator>

namespace tvx::app {
namespace {

constexpr ProjectTool project_tool_table[] = {
    {5002, "New", "Create a new Project", "icon-file-50.svg", false},
    {5000, "Open", "Open an existing Project", "icon-opened-folder-50.svg", false},
    {5003, "Save", "Save the current Project", "icon-save-50.svg", false},
    {5010, "Print", "Print the current Project", "icon-print-50.svg", false},
    {0, nullptr, nullptr, nullptr, false},
    {48, "Cut", "Cut", "icon-cut-50.svg", false},
    {49, "Copy", "Copy", "icon-copy-50.svg", false},
    {50, "Paste", "Paste", "icon-paste-50.svg", false},
    {5007, "Undo", "Undo", "icon-undo-50.svg", false},
    {5008, "Redo", "Redo", "icon-redo-50.svg", false},
    {0, nullptr, nullptr, nullptr, false},
    {34, "Activity Editor", "Toggle Activity Editor", "icon-form-50.svg", true},
    {35, "Activity Code Editor", "Toggle Activity Code Toolbar", "activity-codes--modified-from-icon-data-sheet.svg",
     true},
    {36, "Predecessors", "Toggle Predecessor Window", "predecessors--modified-from-icon-hierarchy-50.svg", true},
    {37, "Successors", "Toggle Successor Window", "icon-hierarchy-50.svg", true},
    {41, "Task Notes", "Toggle Task Notes Editor", "icon-making-notes-50.svg", true},
    {38, "Resource Assignments", "Toggle Resource Assignments Window", "icon-workers-50.svg", true},
    {39, "Timescaled Graphs", "Toggle Timescaled Graphs", "icon-combo-chart-50.svg", true},
    {40, "User Defined Fields", "Toggle User Defined Fields", "icon-user-location-50.svg", true},
    {0, nullptr, nullptr, nullptr, false},
    {1325, "Filters", "Filters", "icon-filter-50.svg", false},
    {0, nullptr, nullptr, nullptr, false},
    {1358, "Schedule Now", "Schedule Now", "icon-future-50.svg", false},
    {0, nullptr, nullptr, nullptr, false},
    {1370, "Zoom in", "Zoom In", "icon-zoom-in-50.svg", false},
    {1371, "Zoom Actual", "Zoom Actual", "icon-search-50.svg", false},
    {1372, "Zoom out", "Zoom Out", "icon-zoom-out-50.svg", false},
    {0, nullptr, nullptr, nullptr, false},
    {1324, "Spell Check", "Spell Check", "icon-spellcheck-50.svg", false},
    {0, nullptr, nullptr, nullptr, false},
};

} // namespace

const ProjectTool* project_tools_begin() { return std::begin(project_tool_table); }
const ProjectTool* project_tools_end() { return std::end(project_tool_table); }

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectFrame, wxDocChildFrame)
  EVT_FIND(wxID_ANY, ProjectFrame::onFindNextClick)
  EVT_FIND_NEXT(wxID_ANY, ProjectFrame::onFindNextClick)
  EVT_FIND_REPLACE(wxID_ANY, ProjectFrame::onReplaceClick)
  EVT_FIND_REPLACE_ALL(wxID_ANY, ProjectFrame::onReplaceAllClick)
  EVT_FIND_CLOSE(wxID_ANY, ProjectFrame::onFindClose)
  EVT_TEXT(ProjectFrame::quick_filter_id, ProjectFrame::onQuickFilterText)
  EVT_TEXT_ENTER(ProjectFrame::quick_filter_id, ProjectFrame::onQuickFilterEnter)
  EVT_MENU(ProjectFrame::quick_filter_id, ProjectFrame::onQuickFilterFocus)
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

  wxStatusBar* status = CreateStatusBar(status_field_count, wxSTB_DEFAULT_STYLE, 0, wxASCII_STR("status_line"));
  const int widths[status_field_count] = {-5, -3, -2, -2, -2, -2};
  status->SetStatusWidths(status_field_count, widths);

  setupToolBar();
  if (ProjectView* project_view = projectView()) {
    SetAcceleratorTable(project_view->acceleratorTable());
  }
}

ProjectFrame::~ProjectFrame() {
  // The chart windows ask their frame whether it is closing while they are
  // destroyed: they go while this is still a project frame.
  closing_ = true;
  DestroyChildren();
  // The document may be gone already: only the project held here is handed on.
  if (project_) {
    if (TarvenaApp* app = tarvena_app()) {
      app->deferDestruction(std::move(project_));
    }
  }
  TVX_LOG_INFO("Project frame destructed");
}

bool ProjectFrame::Destroy() {
  TVX_LOG_INFO("Project frame being destroyed");
  return wxDocChildFrame::Destroy();
}

void ProjectFrame::holdProject(std::unique_ptr<Project> project) { project_ = std::move(project); }

ProjectView* ProjectFrame::projectView() const { return dynamic_cast<ProjectView*>(GetView()); }

void ProjectFrame::setupToolBar() {
  tool_bar_ = CreateToolBar(wxTB_DEFAULT_STYLE, wxID_ANY, wxASCII_STR("toolbar"));
  const int edge = tool_bitmap_edge(static_cast<double>(GetDPI().GetHeight()));
  tool_bar_->SetToolBitmapSize(wxSize(edge, edge));
  for (const ProjectTool* tool = project_tools_begin(); tool != project_tools_end(); ++tool) {
    if (tool->id == 0) {
      tool_bar_->AddSeparator();
      continue;
    }
    const wxBitmapBundle& picture = ui::wx::BitmapManager::getSvgBitmapBundle(tool->picture, wxSize(26, 26));
    const wxString label = wxString::FromUTF8(tool->label);
    const wxString help = wxString::FromUTF8(tool->short_help);
    if (tool->check) {
      tool_bar_->AddTool(tool->id, label, picture, wxBitmapBundle(), wxITEM_CHECK, help, wxString(), nullptr);
    } else {
      tool_bar_->AddTool(tool->id, label, picture, help);
    }
  }
  // The quick-filter entry after the last separator; Ctrl+Q focuses it.
  quick_filter_ = new wxTextCtrl(tool_bar_, quick_filter_id, wxEmptyString, wxDefaultPosition, wxSize(220, -1),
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
