/*
 * Opens projects in real windows and checks what the project frame shows: tools, status texts,
 * notebook pages, panes, the activity editor and the chart. Two fixtures load the same sample by
 * different routes, one through the ProjectWindows helper and one through the document manager and
 * its template; the placement test makes a small project of its own. The windows object owns
 * everything on screen, and the view, frame and chart pointers are borrowed from it. Tests send
 * commands or events, let the event loop run until idle, then read widget state. Screenshots are
 * checked for having been taken, not for what they show.
 */
#include "project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/active_layout_source.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/dialogs/pred_succ_panel.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <fstream>
#include <variant>
#include <vector>

namespace {

using tvx::app::ProjectView;

// Gives null when there is no test data folder or when the import yields no project, so a caller
// has to check before it relies on the result. A project that was read gets a default layout where
// it needs one, because the view builds its pages from layouts.
std::unique_ptr<tvx::Project> import_frame_sample(const char* name) {
  const auto folder = tvx::testing::test_data_folder();
  if (!folder) {
    return nullptr;
  }
  // Binary mode hands the importer the bytes as stored, without the line-ending translation some
  // platforms do in text mode.
  std::ifstream stream(*folder / "xer" / name, std::ios::binary);
  // The first callback answers the list of projects with default options, so no question reaches
  // the screen; the second discards the progress reports.
  std::unique_ptr<tvx::Project> project = tvx::import_xer(
      stream, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
      [](double, std::string_view) {});
  if (project) {
    project->addDefaultLayoutIfNecessary();
  }
  return project;
}

class ProjectFrameSample : public ::testing::Test {
protected:
  // A fatal assertion here makes GoogleTest leave out the test body, which is why the tests use
  // view and frame without checking them again.
  void SetUp() override {
    TVX_REQUIRE_TEST_DATA();
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    view = windows->open(import_frame_sample("sp10-cost-loaded.xer"), "sp10-cost-loaded");
    ASSERT_NE(view, nullptr);
    frame = view->projectFrame();
    ASSERT_NE(frame, nullptr);
    // The size is given in device-independent pixels. Where the toolkit counts physical pixels, a
    // display at 150 % makes it 2049 by 1152, so the layout has the same room relative to its
    // texts at each scaling.
    frame->SetSize(frame->FromDIP(wxSize(1366, 768)));
    frame->Raise();
    // Size and layout events are still queued at this point; field widths and pane sizes read
    // before they run would be those of the old frame size.
    tvx::testing::yield_until_idle();
  }
  // Destroys the windows while the fixture still stands. The view and frame pointers dangle from
  // here on.
  void TearDown() override { windows.reset(); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  ProjectView* view = nullptr;
  tvx::app::ProjectFrame* frame = nullptr;
};

TEST_F(ProjectFrameSample, ShowsTheSampleWithItsToolsFieldsTabsAndOnlyTheActivityEditor) {
  EXPECT_TRUE(frame->IsShown());
  wxToolBar* tools = frame->toolBar();
  ASSERT_NE(tools, nullptr);
  // 23 tools in groups of 4, 5, 8, 1, 1, 3 and 1, each followed by a separator.
  std::vector<int> groups{0};
  // A separator closes a group by starting the next count at zero, so the separator after the last
  // group leaves the final 0 in the expected list. Embedded controls are neither counted nor
  // treated as a break. The counts add up to 4 + 5 + 8 + 1 + 1 + 3 + 1 = 23.
  for (std::size_t index = 0; index < tools->GetToolsCount(); ++index) {
    const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(index));
    if (tool->IsSeparator()) {
      groups.push_back(0);
    } else if (!tool->IsControl()) {
      ++groups.back();
    }
  }
  EXPECT_EQ(groups, (std::vector<int>{4, 5, 8, 1, 1, 3, 1, 0}));
  // The expected edge comes from the frame's own DPI, so the check holds on displays of different
  // scaling.
  const int edge = tvx::app::tool_bitmap_edge(static_cast<double>(frame->GetDPI().GetHeight()));
  EXPECT_EQ(tools->GetToolBitmapSize(), wxSize(edge, edge));
  // These eight tools have to be check tools, since a plain tool cannot stay pressed to show that
  // something is on.
  for (int id = 34; id <= 41; ++id) {
    EXPECT_EQ(tools->FindById(id)->GetKind(), wxITEM_CHECK) << id;
  }

  wxStatusBar* status = frame->GetStatusBar();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetFieldsCount(), 6);
  // The filter, sort and storepoint texts share the room; the layout name
  // and the dates are as wide as their texts, which they show whole.
  EXPECT_EQ(status->GetStatusWidth(0), -5);
  // In wxStatusBar a negative width is a share of the room that fixed fields leave over. With
  // shares 5, 3 and 3, 1100 free pixels would be split into 500, 300 and 300.
  EXPECT_EQ(status->GetStatusWidth(1), -3);
  EXPECT_EQ(status->GetStatusWidth(3), -3);
  for (const int field : {2, 4, 5}) {
    wxRect rect;
    ASSERT_TRUE(status->GetFieldRect(field, rect));
    // The last field also holds the size grip.
    const int grip = field == 5 ? rect.GetHeight() : 0;
    // Strictly greater, so that some margin is left around the text. The grip is reckoned as a
    // square as high as the field, which the text of field 5 must not run under.
    EXPECT_GT(rect.GetWidth(), status->GetTextExtent(status->GetStatusText(field)).GetWidth() + grip)
        << status->GetStatusText(field);
  }
  EXPECT_NE(status->GetStatusText(0).Find(" activities visible"), wxNOT_FOUND) << status->GetStatusText(0);
  EXPECT_TRUE(status->GetStatusText(1).StartsWith("Sorted by ")) << status->GetStatusText(1);
  EXPECT_EQ(status->GetStatusText(2), "Gantt");
  EXPECT_TRUE(status->GetStatusText(4).StartsWith("Data Date: "));
  EXPECT_TRUE(status->GetStatusText(5).StartsWith("Project Finish: "));

  wxAuiNotebook* notebook = view->layoutNotebook();
  // Fatal, because the next lines read page 0.
  ASSERT_EQ(notebook->GetPageCount(), 1u);
  EXPECT_EQ(notebook->GetPageText(0), "Gantt");
  EXPECT_TRUE(notebook->GetPageBitmap(0).IsOk());
  EXPECT_TRUE(notebook->HasFlag(wxAUI_NB_BOTTOM));

  for (std::string_view pane : {tvx::app::activity_code_selector_pane, tvx::app::predecessors_pane,
                           tvx::app::successors_pane, tvx::app::task_notes_pane, tvx::app::resources_pane,
                           tvx::app::user_defined_fields_pane}) {
    EXPECT_FALSE(view->paneShown(pane)) << pane;
  }
  EXPECT_TRUE(view->paneShown(tvx::app::activity_editor_pane));

  tvx::testing::repaint_now(*frame);
  const std::string shot = tvx::testing::grab_window(*frame, "project_frame_sample");
  EXPECT_FALSE(shot.empty());
}

// A status bar that paints the chart as each text is set, as a toolkit may
// do while the menus are brought up to date after a click.
class PaintingStatusBar : public wxStatusBar {
public:
  PaintingStatusBar(wxWindow* parent, wxWindow& chart) : wxStatusBar(parent), chart_(chart) {}

protected:
  // The base class goes first so that the new text is in place. Refresh marks the chart as dirty
  // and Update paints it at once, inside the call that set the text, instead of waiting for the
  // event loop. Code that sets a status text therefore has the chart paint in the middle of its
  // own work.
  void DoUpdateStatusText(int field) override {
    wxStatusBar::DoUpdateStatusText(field);
    chart_.Refresh();
    chart_.Update();
  }

private:
  // Not owned: the chart has to live as long as texts are set on this bar.
  wxWindow& chart_;
};

TEST_F(ProjectFrameSample, OneClickOnAColumnHeaderSortsTheRowsEvenIfTheMenuUpdatePaints) {
  auto* gantt = dynamic_cast<tvx::app::GanttWindow*>(view->layoutNotebook()->GetPage(0));
  ASSERT_NE(gantt, nullptr);
  // A new status bar starts with a single field. It needs as many as the old one, or the texts the
  // frame sets for the later fields would have no place.
  const int fields = frame->GetStatusBar()->GetFieldsCount();
  wxStatusBar* replaced = frame->GetStatusBar();
  // Created with new and not deleted here: the frame is its parent and destroys it with its other
  // children.
  auto* painting = new PaintingStatusBar(frame, *gantt);
  painting->SetFieldsCount(fields);
  frame->SetStatusBar(painting);
  // SetStatusBar does not destroy the bar it replaces. Destroying it after the swap means the
  // frame does not point at a dead bar in between.
  replaced->Destroy();

  const tvx::ColumnDataTag start{tvx::ActivityDataTag{tvx::ActivityDataTarget::CurrentStart}};
  double left = 0.0;
  double width = 0.0;
  // Adds up the widths of the columns before the wanted one. With columns of 80 and 200 before a
  // Start column of 70, left is 280 and the click goes to 280 + 35 = 315, before zoom.
  for (const tvx::Column& column : gantt->ganttLayout().columns().columns()) {
    if (column.data == start) {
      width = column.width;
      break;
    }
    left += column.width;
  }
  // The width stays zero if the layout has no such column, and the click would then land somewhere
  // meaningless.
  ASSERT_GT(width, 0.0);
  const double z = gantt->zoomShown();
  const wxPoint at = gantt->FromDIP(wxPoint(static_cast<int>((left + width / 2) * z), static_cast<int>(12 * z)));
  // The pointer comes straight onto the header and clicks.
  for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.SetEventObject(gantt);
    event.SetPosition(at);
    // The button counts as held during the press alone; a release event reports it as already up,
    // as a real mouse does.
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    gantt->ProcessWindowEvent(event);
  }
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*gantt);

  const auto& sort = gantt->ganttLayout().sortColumns();
  ASSERT_EQ(sort.size(), 1u);
  EXPECT_EQ(sort.front().tag, start);
  EXPECT_EQ(sort.front().order, 0);
  EXPECT_EQ(painting->GetStatusText(1), "Sorted by Current Start");
  const auto& model = gantt->currentModel();
  ASSERT_FALSE(model.visibleRows.empty());
  // Rows are a variant of several kinds. For a row that is not an activity get_if gives null,
  // which the assertion catches before the ID is read.
  const auto* first = std::get_if<tvx::render::GanttActivityRow>(&model.rows[model.visibleRows.front()]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->activity->getId(), "COST-2260");
}

TEST_F(ProjectFrameSample, TheActivityEditorFitsTheFrameWithTheSamplesLongCalendarNames) {
  tvx::testing::send_project_command(frame, cmd::ToolPredecessors);
  tvx::testing::yield_until_idle();
  tvx::Storepoint* storepoint = view->activeLayout()->getStorepoint();
  std::vector<tvx::Activity*> activities;
  storepoint->getActivities(activities);
  ASSERT_FALSE(activities.empty());
  tvx::ActivitySelection* selection = view->context().activeSelection();
  selection->clear();
  selection->add(activities.front());
  // The focus is set apart from the selection, and the panes are then told directly to follow
  // both, without a click in the chart.
  selection->setFocused(activities.front());
  view->syncPanesToSelection();
  tvx::testing::yield_until_idle();
  tvx::ui::wx::EditActivity* editor = view->activityEditor();
  ASSERT_NE(editor, nullptr);
  // At 1366 px the whole editor shows; the calendar list shortens its long
  // names and its tip names the chosen one whole.
  EXPECT_LE(editor->GetBestSize().GetWidth(), frame->GetClientSize().GetWidth());
  const int chosen = editor->calendarChoice->GetSelection();
  ASSERT_NE(chosen, wxNOT_FOUND);
  // The tip may hold more than the name, but if it is shorter than the list entry it cannot name
  // the chosen calendar whole.
  EXPECT_GE(editor->calendarChoice->GetToolTipText().length(), editor->calendarChoice->GetString(chosen).length());
  tvx::testing::repaint_now(*frame);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "project_frame_sample_editor").empty());
  // The smaller screen: the whole editor still shows, the constraint's date
  // included (DejaVu Sans 10 is wider than most desktop fonts); the
  // relationship pane, the grid and the status bar are looked at in the
  // screenshot.
  frame->SetSize(frame->FromDIP(wxSize(1280, 800)));
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(editor->constraintPicker()->IsShown());
  EXPECT_LE(editor->GetBestSize().GetWidth(), frame->GetClientSize().GetWidth());
  // The best size says only how much room the editor wants. Comparing the right edges on the
  // screen also shows that it was placed within the frame.
  EXPECT_LE(editor->GetScreenRect().GetRight(), frame->GetScreenRect().GetRight());
  tvx::testing::repaint_now(*frame);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "project_frame_sample_1280x800").empty());
}

TEST_F(ProjectFrameSample, PaneTogglesShowAndHideTheirPanesAndCheckTheirTools) {
  // A relationship panel makes its grid and buttons when it first shows.
  EXPECT_EQ(view->predecessorPanel()->FindWindow(tvx::app::PredSuccPanel::grid_id), nullptr);
  tvx::testing::send_project_command(frame, cmd::ToolPredecessors);
  tvx::testing::send_project_command(frame, cmd::ToolTaskNotes);
  tvx::testing::yield_until_idle();
  const auto* grid =
      dynamic_cast<const wxGrid*>(view->predecessorPanel()->FindWindow(tvx::app::PredSuccPanel::grid_id));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->IsShownOnScreen());
  EXPECT_EQ(grid->GetNumberCols(), 10);
  EXPECT_NE(view->predecessorPanel()->goToButton, nullptr);
  // The successor pane has not been shown, so its panel is still without a grid: each panel is
  // filled on its own, not both together.
  EXPECT_EQ(view->successorPanel()->FindWindow(tvx::app::PredSuccPanel::grid_id), nullptr);
  EXPECT_TRUE(view->paneShown(tvx::app::predecessors_pane));
  EXPECT_TRUE(view->paneShown(tvx::app::task_notes_pane));
  EXPECT_TRUE(frame->toolBar()->GetToolState(cmd::ToolPredecessors));
  EXPECT_TRUE(frame->GetMenuBar()->FindItem(cmd::ViewPredecessors)->IsChecked());
  tvx::testing::repaint_now(*frame);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "project_frame_sample_panes").empty());
  // The menu command toggles the pane that the tool opened. No events are run before the checks,
  // so the pane and the tool state must have changed by the time the command returns.
  tvx::testing::send_project_command(frame, cmd::ViewPredecessors);
  EXPECT_FALSE(view->paneShown(tvx::app::predecessors_pane));
  EXPECT_FALSE(frame->toolBar()->GetToolState(cmd::ToolPredecessors));
}

// The sample as the XER import opens it: a silent new document takes the
// project, then the template makes its view, whose notebook shows the Gantt
// layout in a Gantt chart window.
class ProjectFrameImport : public ::testing::Test {
protected:
  void SetUp() override {
    TVX_REQUIRE_TEST_DATA();
    windows = std::make_unique<tvx::testing::ProjectWindows>();
    std::unique_ptr<tvx::Project> project = import_frame_sample("sp10-cost-loaded.xer");
    ASSERT_NE(project, nullptr);
    wxDocument* created = windows->manager()->CreateDocument("sp10-cost-loaded.tqd", wxDOC_NEW | wxDOC_SILENT);
    // The cast gives null if the template made another class of document, which the assertion
    // below reports.
    document = dynamic_cast<tvx::app::ProjectDocument*>(created);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->setProject(project));
    ASSERT_NE(document->GetDocumentTemplate()->CreateView(document, 0), nullptr);
    view = dynamic_cast<ProjectView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    frame = view->projectFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetSize(frame->FromDIP(wxSize(1366, 768)));
    frame->Raise();
    tvx::testing::yield_until_idle();
    gantt = dynamic_cast<tvx::app::GanttWindow*>(view->activeLayoutViewWindow());
    ASSERT_NE(gantt, nullptr);
  }
  void TearDown() override { windows.reset(); }

  std::unique_ptr<tvx::testing::ProjectWindows> windows;
  tvx::app::ProjectDocument* document = nullptr;
  ProjectView* view = nullptr;
  tvx::app::ProjectFrame* frame = nullptr;
  tvx::app::GanttWindow* gantt = nullptr;
};

TEST_F(ProjectFrameImport, ShowsTheGanttLayoutInAGanttChartWindow) {
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(gantt->chartKind(), tvx::app::ChartKind::Gantt);
  // Compares addresses: the chart has to work on the view's own context, not on a copy that would
  // miss later changes.
  EXPECT_EQ(gantt->context(), &view->context());
  EXPECT_TRUE(view->isLayoutPage(gantt));
  EXPECT_TRUE(view->context().showsChart(gantt->serial()));
  EXPECT_GT(gantt->shownActivityCount(), 0u);
  EXPECT_EQ(gantt->parameters().unitWidth, 7.0);
  EXPECT_FALSE(gantt->graphsShown());
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "Gantt");
  // The exports take the layout of the active page from the view.
  const auto* source = dynamic_cast<const tvx::app::ActiveLayoutSource*>(document->GetFirstView());
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->activeLayout(), gantt->layout());
  tvx::testing::repaint_now(*gantt);
  // The counter shows that the repaint really drew the chart, which a blank screenshot would not
  // reveal.
  EXPECT_GT(gantt->rasterizedFrames(), 0);
  tvx::testing::repaint_now(*frame);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "project_frame_import_gantt").empty());
}

TEST_F(ProjectFrameImport, TheActivityEditorAppliesItsEditAsAnUndoableChange) {
  tvx::Storepoint* storepoint = gantt->layout()->getStorepoint();
  ASSERT_NE(storepoint, nullptr);
  ASSERT_FALSE(storepoint->activities().empty());
  const tvx::Activity& first = **storepoint->activities().begin();
  // The UUID and the text are copied before the edit, because the reference shows the activity's
  // present state and would give the new description afterwards.
  const boost::uuids::uuid uuid = first.getUuid();
  const std::string description = first.getDescription();
  gantt->selection().clear();
  gantt->selection().add(storepoint->getActivity(uuid));
  view->syncPanesToSelection();
  tvx::app::EditActivity* editor = view->activityEditor();
  ASSERT_TRUE(editor->shownActivity().has_value());
  editor->descriptionText->SetValue("Edited in the activity editor");
  // Asks for the commit outright, so the test does not depend on the field losing the keyboard
  // focus.
  view->context().requestActivityEditorCommit(false);
  EXPECT_EQ(storepoint->getActivity(uuid)->getDescription(), "Edited in the activity editor");
  EXPECT_TRUE(document->IsModified());
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(storepoint->getActivity(uuid)->getDescription(), description);
  // Unchanged fields submit nothing.
  editor->descriptionText->SetValue(wxString::FromUTF8(description));
  view->context().requestActivityEditorCommit(false);
  // The undo above left nothing to undo, so a command submitted for the unchanged text would show
  // up here.
  EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
  // Clears the changed mark, so that closing the project in TearDown does not ask to save it.
  document->Modify(false);
}

TEST_F(ProjectFrameImport, TheChartHasTheKeyboardFocusOnceTheFrameIsShown) {
  // Arrow keys and typing go to the chart at once, not to the first tool.
  const wxWindow* focused = wxWindow::FindFocus();
  ASSERT_NE(focused, nullptr);
  // The focus may sit on a child window inside the chart, which serves as well. IsDescendant takes
  // a non-const pointer, hence the cast.
  EXPECT_TRUE(focused == gantt || gantt->IsDescendant(const_cast<wxWindow*>(focused)))
      << focused->GetClassInfo()->GetClassName();
}

TEST_F(ProjectFrameImport, DownInTheChartSelectsTheNextLineAndUpTheOneBefore) {
  tvx::testing::repaint_now(*gantt);
  const tvx::render::GanttModel& model = gantt->currentModel();
  std::vector<const tvx::Activity*> lines;
  // Gathers the activities in the order shown and passes over rows of other kinds, so that
  // lines[n] is what n + 1 presses of Down should reach from an empty selection.
  for (const std::size_t row : model.visibleRows) {
    if (const auto* activity_row = std::get_if<tvx::render::GanttActivityRow>(&model.rows[row])) {
      lines.push_back(activity_row->activity);
    }
  }
  ASSERT_GE(lines.size(), 3u);
  const auto press = [this](int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(gantt);
    gantt->forwardKeyDown(key);
  };
  gantt->selection().clear();
  press(WXK_DOWN);
  EXPECT_EQ(gantt->selection().focused(), lines[0]);
  press(WXK_DOWN);
  press(WXK_DOWN);
  EXPECT_EQ(gantt->selection().focused(), lines[2]);
  EXPECT_EQ(gantt->selection().size(), 1u);
  press(WXK_UP);
  EXPECT_EQ(gantt->selection().focused(), lines[1]);
  // The activity editor follows the selection.
  ASSERT_TRUE(view->activityEditor()->shownActivity().has_value());
  EXPECT_EQ(*view->activityEditor()->shownActivity(), lines[1]->getUuid());
}

} // namespace

namespace {

// The window manager places a project frame after it shows: wherever it
// would run over, the frame is moved (and, larger than the screen, sized)
// into the display's work area; a place inside keeps its size and place.
TEST(ProjectFramePlacement, KeepsWithinTheWorkAreaWhereTheWindowManagerPutsIt) {
  auto windows = std::make_unique<tvx::testing::ProjectWindows>();
  tvx::app::ProjectView* view = windows->open(tvx::testing::make_project_view_project(3));
  ASSERT_NE(view, nullptr);
  wxFrame& frame = *view->projectFrame();
  const int display = wxDisplay::GetFromWindow(&frame);
  // wxNOT_FOUND is no index, so a frame that is on no display falls back to the first one.
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const wxSize size = frame.GetSize();
  ASSERT_LT(size.y + 40, area.height) << "the frame fits the screen the tests run on";
  struct Case {
    const char* place;
    wxPoint at;        // where the manager puts the frame
    wxSize sized;      // the size it has then
    wxRect expected;   // where and how large the frame ends
  };
  const wxPoint inside(area.x + 20, area.y + 20);
  // GetBottom names the last row inside the area, hence the + 1 in the expected places. In an area
  // from 0 with height 1000 and a frame 600 high, the second case starts at 999 + 16 - 600 = 415
  // and reaches row 1014, 15 past the edge; it has to end at 400.
  const Case cases[] = {
      {"inside the area", inside, size, wxRect(inside, size)},
      {"15 px past the bottom", wxPoint(area.x + 236, area.GetBottom() + 16 - size.y), size,
       wxRect(wxPoint(area.x + 236, area.GetBottom() + 1 - size.y), size)},
      {"past the right and the top", wxPoint(area.GetRight() + 1 - size.x + 30, area.y - 12), size,
       wxRect(wxPoint(area.GetRight() + 1 - size.x, area.y), size)},
      {"larger than the area", area.GetPosition(), wxSize(area.width + 100, area.height + 100), area},
  };
  for (const Case& placed : cases) {
    SCOPED_TRACE(placed.place);
    // Each case starts from a hidden frame with its first size and no minimum size, so nothing the
    // case before left behind decides the outcome.
    frame.Hide();
    frame.SetSize(size);
    frame.SetMinSize(wxDefaultSize);
    frame.Show();
    // Stands in for the window manager, which places the frame after Show; set earlier, the place
    // would not test the correction that follows.
    frame.SetSize(wxRect(placed.at, placed.sized));
    tvx::testing::yield_until_idle();
    tvx::testing::yield_rounds();
    EXPECT_EQ(frame.GetScreenRect(), placed.expected);
  }
  EXPECT_FALSE(tvx::testing::grab_window(frame, "project_frame_in_work_area").empty());
  view->GetDocument()->Modify(false);
}

} // namespace
