/*
 * Drives the graph selection panel of a Gantt window: the tests click rows and press buttons by
 * sending events, then compare the list, the project's graphs, what each layout shows and whether
 * the document is modified. The fixture builds a project in memory, hands it to a document and
 * opens a real window over its first layout. Dialogs and exports are functions held by the view's
 * context, which a test replaces with lambdas that answer at once and record what they were given.
 * Two graphs share a name, since a row is tied to its graph by name alone and the lookup takes the
 * first match in project order.
 */
#include "../project_view_windows.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/graph_selection_panel.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/timescaled_graph_builder.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace {

using tvx::app::GraphSelectionPanel;

// Each call returns a new element owned by the caller, so no two graphs share one. Giving every
// fixture graph exactly one element lets the edit test check that the builder's copy carries its
// contents as well as its name.
std::unique_ptr<tvx::GraphElement> panel_test_histogram() {
  return std::make_unique<tvx::TimescaledHistogramGraphElement>(
      "Work", tvx::ActivityDataTarget::CurrentStart, tvx::ActivityDataTarget::CurrentFinish,
      tvx::ActivityDataTarget::OriginalDuration, std::nullopt, tvx::Color{0.2f, 0.4f, 0.8f, 1.0f},
      std::vector<tvx::InheritedGraphElement>{});
}

// A project of two Gantt layouts over one storepoint and the graphs
// "Alpha", "Same", "Same", "Beta", with a Gantt window over the first
// layout and its graph pane shown.
class GraphSelectionPanelTest : public tvx::testing::ProjectDocumentTest {
protected:
  // The order matters: the project is filled first, then handed to the document, then a window is
  // opened over it. The closing assertion stops a test before its body if the window has no graph
  // panel, so test bodies use the panel without a null check.
  void SetUp() override {
    ProjectDocumentTest::SetUp();
    auto owned = std::make_unique<tvx::Project>();
    tvx::Storepoint* storepoint = owned->createStorepoint("Planned", true);
    const tvx::DateTime start(boost::gregorian::date(2024, 1, 1));
    // Ten activities, A100 to A109, each starting a day after the one before. The last, with i =
    // 9, starts on 10 January 2024 and its period ends three days later, on 13 January.
    for (int i = 0; i < 10; ++i) {
      tvx::Activity activity(fmt::format("A{}", 100 + i), storepoint);
      const tvx::DateTime first = start + boost::gregorian::days(i);
      activity.setCurrentDates(tvx::make_date_period(first, first + boost::gregorian::days(3)));
      storepoint->createActivity(std::move(activity));
    }
    // The order of the names fixes the indices read below: "Gantt" becomes layouts()[0], which the
    // window shows, and "Other" becomes layouts()[1], which no window shows. Tests use the second
    // to see what reaches a layout that is not on screen.
    for (const char* name : {"Gantt", "Other"}) {
      auto layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), name);
      layout->setStorepoint(storepoint);
      layout->timescaling().setBars(tvx::default_gantt_bars(*owned));
      owned->addLayout(std::move(layout));
    }
    // The indices matter to the tests: Alpha is 0, the two graphs named Same are 1 and 2, and Beta
    // is 3.
    for (const char* name : {"Alpha", "Same", "Same", "Beta"}) {
      auto graph = std::make_unique<tvx::Graph>(name);
      graph->addElement(panel_test_histogram());
      owned->addGraph(std::move(graph));
    }
    // The raw pointers are taken before the project is moved away; moving a unique_ptr leaves the
    // object where it is, so they stay valid for as long as the project's new owner keeps it. The
    // static casts hold because both layouts were added above as GanttLayout.
    project = owned.get();
    layout = static_cast<tvx::GanttLayout*>(project->layouts()[0].get());
    other = static_cast<tvx::GanttLayout*>(project->layouts()[1].get());
    attach(std::move(owned), "plans/bridge.tqd");
    // A fatal assertion inside a called function returns from that function only, so SetUp has to
    // look for the failure itself before it uses the document, the frame and the view.
    if (HasFatalFailure()) {
      return;
    }
    // The file name is what the export test's default path is built from. Clearing the modified
    // flag gives every test a clean start, so a later IsModified() speaks for the panel's action
    // and not for the setup.
    document->SetFilename("plans/bridge.tqd", false);
    document->Modify(false);
    tvx::app::GanttWindowParameters parameters;
    parameters.layout = layout;
    parameters.graphsShown = true;
    parameters.graphPaneHeight = 200.0;
    // The window is a child of the frame, which destroys it, so the fixture keeps a plain pointer
    // and never deletes it.
    window = new tvx::app::GanttWindow(frame, &view->context(), std::move(parameters));
    frame->SetClientSize(wxSize(1000, 700));
    frame->Show();
    window->SetSize(frame->GetClientSize());
    tvx::testing::yield_until_idle();
    panel = dynamic_cast<GraphSelectionPanel*>(window->graphSelectionPanel());
    ASSERT_NE(panel, nullptr);
  }

  // Returns the context's own set of functions by reference, so an assignment takes effect at the
  // next button press. The assigned lambdas mostly capture a test's locals by reference, so no
  // button may be pressed once those locals are out of scope.
  tvx::app::GraphSelectionDialogs& dialogs() { return view->context().dialogs().graphSelection; }
  // A click on the row: the selection and its event, as the list sends it.
  void clickRow(int row) {
    // The row is selected before the event goes out, so a handler that reads the selection from
    // the list already finds the new row.
    panel->graphList->SelectRow(static_cast<unsigned>(row));
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, panel->graphList, panel->graphList->RowToItem(row));
    panel->graphList->ProcessWindowEvent(event);
  }
  // The event is handled before this returns, so a test can check the results on its next line.
  // Sending it directly does not ask whether the button is enabled; tests that care check
  // IsEnabled() themselves.
  static void press(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  }
  // Reads the names the list displays, top to bottom, which can differ from the project's graphs
  // until the list is refreshed.
  std::vector<std::string> rows() const {
    std::vector<std::string> names;
    for (int row = 0; row < panel->graphList->GetItemCount(); ++row) {
      names.push_back(panel->graphList->GetTextValue(static_cast<unsigned>(row), 0).utf8_string());
    }
    return names;
  }
  // The index is looked up at the time of the call: after a graph is removed or replaced, the same
  // index can give another object. A test that wants to follow one particular graph keeps its
  // pointer or UUID instead.
  tvx::Graph* graph(std::size_t index) const { return project->graphs()[index].get(); }
  // What exports told the user: the files shown in their folders and the
  // error boxes, as "caption: text".
  struct ExportOutcome {
    std::vector<std::string> shownInFolder;
    std::vector<std::string> errors;
  };
  // Both functions write into the caller's object, which must outlive the presses that follow.
  // Caption and text are joined into one string, so a single comparison covers both, and comparing
  // the whole vector also shows that exactly one box appeared.
  void recordExportOutcome(ExportOutcome& outcome) {
    dialogs().showInFolder = [&outcome](const std::string& path) { outcome.shownInFolder.push_back(path); };
    dialogs().showError = [&outcome](wxWindow*, std::string_view caption, std::string_view text) {
      outcome.errors.push_back(fmt::format("{}: {}", caption, text));
    };
  }

  // None of these pointers owns its object: the project was handed over in SetUp, the layouts
  // belong to the project, and the window and its panel belong to the frame's window tree.
  tvx::Project* project = nullptr;
  tvx::GanttLayout* layout = nullptr;
  tvx::GanttLayout* other = nullptr;
  tvx::app::GanttWindow* window = nullptr;
  GraphSelectionPanel* panel = nullptr;
};

TEST_F(GraphSelectionPanelTest, ListsTheGraphsWithNoneSelectedAndOnlyCreateEnabled) {
  EXPECT_EQ(panel->GetName(), "graphselectionpanel");
  EXPECT_EQ(panel->graphList->GetId(), 6000);
  EXPECT_EQ(panel->graphList->GetColumnCount(), 1u);
  EXPECT_EQ(panel->graphList->GetColumn(0)->GetTitle(), "Graph");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Same", "Same", "Beta"}));
  EXPECT_EQ(panel->graphList->GetSelectedRow(), wxNOT_FOUND);
  const std::pair<wxButton*, std::pair<int, const char*>> buttons[] = {
      {panel->createButton, {6001, "Create..."}},
      {panel->editButton, {6002, "Edit..."}},
      {panel->exportButton, {6004, "Export Data..."}},
      {panel->deleteButton, {6003, "Delete"}},
  };
  for (const auto& [button, expected] : buttons) {
    EXPECT_EQ(button->GetId(), expected.first);
    EXPECT_EQ(button->GetLabel(), expected.second);
    // The comparison is true for the create button alone, so this one line expects that button
    // enabled and the other three disabled.
    EXPECT_EQ(button->IsEnabled(), button == panel->createButton) << expected.second;
  }
  // Creating the panel chooses no graph for the window.
  EXPECT_TRUE(layout->timescaling().graphs().empty());
  // The buttons sit in a row under the list, Delete at its right end.
  EXPECT_GT(panel->createButton->GetPosition().y, panel->graphList->GetPosition().y);
  EXPECT_GT(panel->deleteButton->GetPosition().x, panel->exportButton->GetPosition().x);
  tvx::testing::repaint_now(*window);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "graph_selection_panel").empty());
}

// Row 2 is the second "Same", yet the lookup by name stops at the first one, so the graph expected
// is graph(1) and not graph(2). Choosing a graph changes the layout's revision but does not mark
// the document as modified.
TEST_F(GraphSelectionPanelTest, SelectingARowDrawsTheFirstGraphOfItsName) {
  const std::int32_t before = layout->timescaling().revision();
  clickRow(2);
  EXPECT_EQ(panel->selectedGraph(), std::optional<tvx::Graph*>(graph(1)));
  EXPECT_EQ(layout->timescaling().graphs(), (std::vector<tvx::Graph*>{graph(1)}));
  EXPECT_GT(layout->timescaling().revision(), before);
  EXPECT_TRUE(other->timescaling().graphs().empty());
  for (wxButton* button : {panel->editButton, panel->exportButton, panel->deleteButton}) {
    EXPECT_TRUE(button->IsEnabled());
  }
  tvx::testing::repaint_now(*window);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "graph_selection_drawn").empty());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, ARowWhoseNameNoGraphHasIsNoSelection) {
  clickRow(3);
  // The list is deliberately not refreshed after the renaming: row 3 still reads "Beta", a name no
  // graph has any more, so the lookup has to come back empty.
  graph(3)->setName("Renamed elsewhere");
  tvx::testing::LogCapture log;
  EXPECT_EQ(panel->selectedGraph(), std::nullopt);
  EXPECT_TRUE(log.contains(tvx::LogLevel::info, "Could not look up graph 'Beta'"));
  EXPECT_TRUE(log.contains(tvx::LogLevel::error, "Could not look up graph"));
  // The edit button is still pressed with row 3 selected; the count staying at zero shows that a
  // failed lookup ends the edit before the builder opens.
  int builders = 0;
  dialogs().timescaledGraphBuilder = [&](wxWindow*, const tvx::Project&, const tvx::Storepoint*, tvx::Graph&) {
    ++builders;
    return true;
  };
  press(panel->editButton);
  EXPECT_EQ(builders, 0);
}

TEST_F(GraphSelectionPanelTest, CreateAppendsTheBuiltGraphSelectsItAndDrawsIt) {
  // Alpha is drawn first, so the later check proves that the new graph replaced it in the layout
  // rather than being added beside it.
  clickRow(0);
  const std::int32_t revision = layout->timescaling().revision();
  const tvx::Storepoint* given = nullptr;
  wxWindow* parent = nullptr;
  dialogs().timescaledGraphBuilder = [&](wxWindow* over, const tvx::Project&, const tvx::Storepoint* storepoint,
                                         tvx::Graph& built) {
    parent = over;
    given = storepoint;
    // Create hands the builder an empty, unnamed graph; the lambda fills it in and returns true,
    // as if the user had confirmed.
    EXPECT_EQ(built.getName(), "");
    EXPECT_TRUE(built.elements().empty());
    built.setName("Fresh");
    built.addElement(panel_test_histogram());
    return true;
  };
  press(panel->createButton);
  EXPECT_EQ(parent, frame);
  EXPECT_EQ(given, layout->getStorepoint());
  EXPECT_EQ(rows().back(), "Fresh");
  EXPECT_EQ(project->graphs().back()->getName(), "Fresh");
  // The fixture's graphs take rows 0 to 3, so the appended one is row 4 and also graph(4).
  EXPECT_EQ(panel->graphList->GetSelectedRow(), 4);
  EXPECT_TRUE(panel->editButton->IsEnabled());
  // The new graph is drawn at once, without a second click on its row.
  EXPECT_EQ(layout->timescaling().graphs(), (std::vector<tvx::Graph*>{graph(4)}));
  EXPECT_GT(layout->timescaling().revision(), revision);
  EXPECT_TRUE(other->timescaling().graphs().empty());
  EXPECT_TRUE(document->IsModified());
  tvx::testing::repaint_now(*window);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "graph_selection_created").empty());
}

TEST_F(GraphSelectionPanelTest, ACancelledCreateChangesNothing) {
  dialogs().timescaledGraphBuilder = [](wxWindow*, const tvx::Project&, const tvx::Storepoint*, tvx::Graph& built) {
    // The name is changed before false is returned, which shows that the answer decides, not
    // whether the graph was touched: the working graph is dropped with its changes.
    built.setName("Dropped");
    return false;
  };
  press(panel->createButton);
  EXPECT_EQ(project->graphs().size(), 4u);
  EXPECT_EQ(rows().size(), 4u);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, EditReplacesTheGraphAndEveryLayoutShowsTheCopy) {
  // The layout without a window shows graph(1) as well, so the test can tell whether replacing the
  // graph reaches every layout or just the one on screen.
  other->timescaling().setGraphs({graph(1)});
  clickRow(2);
  const boost::uuids::uuid uuid = graph(1)->getUuid();
  dialogs().timescaledGraphBuilder = [&](wxWindow*, const tvx::Project&, const tvx::Storepoint*, tvx::Graph& copy) {
    // The builder works on a copy with the original's UUID. That identity survives the edit: the
    // graph at index 1 has the same UUID afterwards, although its name is new.
    EXPECT_EQ(copy.getUuid(), uuid);
    EXPECT_EQ(copy.getName(), "Same");
    EXPECT_EQ(copy.elements().size(), 1u);
    copy.setName("Edited");
    return true;
  };
  press(panel->editButton);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Edited", "Same", "Beta"}));
  EXPECT_EQ(graph(1)->getUuid(), uuid);
  // The selection stays on row 2 while row 1 turns from "Same" into "Edited". The first graph
  // named "Same" is now graph(2), so the layout on screen moves on to it, while the other layout
  // keeps the edited graph(1).
  EXPECT_EQ(panel->graphList->GetSelectedRow(), 2);
  // Row 2 now names the other graph of that name, which is drawn.
  EXPECT_EQ(layout->timescaling().graphs(), (std::vector<tvx::Graph*>{graph(2)}));
  EXPECT_EQ(other->timescaling().graphs(), (std::vector<tvx::Graph*>{graph(1)}));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, AGraphDeletedWhileTheBuilderIsOpenDropsTheCopy) {
  clickRow(3);
  dialogs().timescaledGraphBuilder = [&](wxWindow*, const tvx::Project&, const tvx::Storepoint*, tvx::Graph& copy) {
    // Removes the original while the builder is still running, then confirms the edit. With no
    // graph of that UUID left to replace, the copy must not be added as a new one; the list still
    // has to drop the "Beta" row.
    project->removeGraph(copy.getUuid());
    copy.setName("Lost");
    return true;
  };
  press(panel->editButton);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Same", "Same"}));
  EXPECT_EQ(project->graphByName("Lost"), nullptr);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, DeleteAsksAndOnYesRemovesTheFirstGraphOfTheName) {
  // The second layout shows the graph to be deleted and also Beta, so the test sees that just the
  // deleted one leaves it.
  other->timescaling().setGraphs({graph(1), graph(3)});
  clickRow(2);
  // Kept as a pointer because the indices shift: after the deletion this graph is found at index
  // 1, which proves that the first "Same" went and the second stayed.
  const tvx::Graph* second = graph(2);
  wxString message;
  wxString caption;
  // The hook captures the answer by reference, so one hook serves both presses: No first, which
  // must change nothing, then Yes.
  int answer = wxID_NO;
  tvx::testing::ModalAnswer hook([&](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
      message = box->GetMessage();
      caption = box->GetTitle();
    }
    return answer;
  });
  press(panel->deleteButton);
  EXPECT_EQ(message, "Are you sure you wish to delete the graph Same?");
  EXPECT_EQ(caption, "Delete Graph?");
  EXPECT_EQ(project->graphs().size(), 4u);
  EXPECT_FALSE(document->IsModified());

  answer = wxID_YES;
  press(panel->deleteButton);
  ASSERT_EQ(project->graphs().size(), 3u);
  EXPECT_EQ(graph(1), second);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Same", "Beta"}));
  EXPECT_EQ(panel->graphList->GetSelectedRow(), wxNOT_FOUND);
  EXPECT_TRUE(layout->timescaling().graphs().empty());
  // Beta moved from index 3 to index 2 when graph(1) was removed, so graph(2) here is Beta.
  EXPECT_EQ(other->timescaling().graphs(), (std::vector<tvx::Graph*>{graph(2)}));
  EXPECT_FALSE(panel->deleteButton->IsEnabled());
  EXPECT_TRUE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, AddDefaultGraphsAddsTheMissingOnesAndMarksOnlyThen) {
  wxCommandEvent add(wxEVT_MENU, GraphSelectionPanel::addDefaultGraphsId);
  clickRow(0);
  panel->ProcessWindowEvent(add);
  // The number of default graphs is not written down, so the test holds if the set changes; it
  // needs at least one that the fixture lacks.
  const std::size_t withDefaults = project->graphs().size();
  EXPECT_GT(withDefaults, 4u);
  EXPECT_EQ(rows().size(), withDefaults);
  EXPECT_EQ(panel->graphList->GetSelectedRow(), wxNOT_FOUND);
  EXPECT_TRUE(layout->timescaling().graphs().empty());
  EXPECT_TRUE(document->IsModified());
  // The flag is cleared so that the second run can be judged alone: every default graph is present
  // by then, so nothing is added and the document must stay unmodified.
  document->Modify(false);
  panel->ProcessWindowEvent(add);
  EXPECT_EQ(project->graphs().size(), withDefaults);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, ExportDataPassesTheDefaultPathUnitsAndKindAndShowsTheFile) {
  // The slash in the name would otherwise act as a folder separator. It becomes a dash, so "../x"
  // turns into "..-x" and the default path into "plans/bridge - ..-x.xlsx".
  graph(3)->setName("../x");
  // The two units differ from each other, so passing them to the export in the wrong order would
  // fail the checks below.
  graph(3)->setHistogramsBaseUnit(tvx::BaseUnit::Weeks);
  graph(3)->setCurvesBaseUnit(tvx::BaseUnit::Months);
  // Without this the row would still read "Beta", the lookup by name would fail and nothing would
  // be exported.
  panel->refreshGraphList();
  clickRow(3);
  std::string defaultPath;
  dialogs().exportGraphDataDlg = [&](wxWindow*, const std::string& path) -> std::optional<tvx::app::ExportGraphDataChoice> {
    defaultPath = path;
    // The chosen path has no extension; the export must receive it with ".xlsx" added, and the
    // folder shown must be for that same completed path.
    return tvx::app::ExportGraphDataChoice{"/tmp/out/graph data", true, true};
  };
  struct Exported {
    std::string path;
    const tvx::Graph* graph = nullptr;
    tvx::BaseUnit histogram{};
    tvx::BaseUnit curve{};
    tvx::app::GraphExportKind kind{};
  };
  std::vector<Exported> exports;
  dialogs().exportGraphData = [&](const std::string& path, const tvx::Graph& shown, tvx::Project&,
                                  tvx::GanttLayout&, tvx::BaseUnit histogram, tvx::BaseUnit curve,
                                  tvx::app::GraphExportKind kind) {
    // Keeps the address of the graph, so the check against graph(3) shows that the export is given
    // the project's own graph and not a copy.
    exports.push_back({path, &shown, histogram, curve, kind});
    return true;
  };
  std::vector<std::string> shownInFolder;
  dialogs().showInFolder = [&](const std::string& path) { shownInFolder.push_back(path); };
  press(panel->exportButton);
  // The graph's name cannot lead out of the project's folder.
  EXPECT_EQ(defaultPath, "plans/bridge - ..-x.xlsx");
  ASSERT_EQ(exports.size(), 1u);
  EXPECT_EQ(exports[0].path, "/tmp/out/graph data.xlsx");
  EXPECT_EQ(exports[0].graph, graph(3));
  EXPECT_EQ(exports[0].histogram, tvx::BaseUnit::Weeks);
  EXPECT_EQ(exports[0].curve, tvx::BaseUnit::Months);
  EXPECT_EQ(exports[0].kind, tvx::app::GraphExportKind::PerActivity);
  EXPECT_EQ(shownInFolder, (std::vector<std::string>{"/tmp/out/graph data.xlsx"}));
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GraphSelectionPanelTest, ExportDataWritesTheWorkbookThroughTheProgramsExport) {
  // The program's own export behind a scripted dialog: the workbook is
  // written whole where the dialog said, with ".xlsx" added.
  const tvx::testing::TemporaryFolder folder;
  const std::filesystem::path chosen = folder.path() / "graph data";
  clickRow(0);
  // Only the dialog is replaced. The export function is left as it was, so pressing the button
  // writes a real file.
  dialogs().exportGraphDataDlg = [&](wxWindow*, const std::string&) -> std::optional<tvx::app::ExportGraphDataChoice> {
    return tvx::app::ExportGraphDataChoice{chosen.string(), false, true};
  };
  std::vector<std::string> shownInFolder;
  dialogs().showInFolder = [&](const std::string& path) { shownInFolder.push_back(path); };
  press(panel->exportButton);
  const std::filesystem::path written = folder.path() / "graph data.xlsx";
  ASSERT_TRUE(std::filesystem::is_regular_file(written));
  std::ifstream in(written, std::ios::binary);
  // An .xlsx workbook is a ZIP archive, and such a file begins with the letters PK. The buffer
  // starts as zeros, so an empty file fails the comparison instead of reading uninitialised
  // memory.
  char magic[2] = {};
  in.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "PK");
  EXPECT_EQ(shownInFolder, (std::vector<std::string>{written.string()}));
  // Only the workbook: no temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

// A workbook that could not be written is told with what to do, and no
// folder is opened for it: Export once closed the dialog and said nothing,
// and opened the folder of a file that was not there.
TEST_F(GraphSelectionPanelTest, AFailedExportIsToldAndOpensNoFolder) {
  const tvx::testing::TemporaryFolder folder;
  struct Case {
    const char* name;
    std::filesystem::path chosen;
    bool programsExport;  // else an export that reports a failure
  };
  const Case cases[] = {
      {"a folder that does not exist", folder.path() / "no such folder" / "graph.xlsx", true},
      {"a folder in place of the file", folder.path(), true},
      {"a failing export", folder.path() / "graph.xlsx", false},
  };
  // A directory whose name already ends in ".xlsx" takes the place of the target, so the path is
  // accepted as a workbook name but no file can be written there.
  std::filesystem::create_directory(folder.path() / "taken.xlsx");
  clickRow(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bare folder path in the second case is just a marker, replaced here by the "taken.xlsx"
    // directory. The other cases use their path as it stands. All three end in ".xlsx", so the
    // message must quote exactly this string.
    const std::string chosen = c.chosen == folder.path() ? (folder.path() / "taken.xlsx").string() : c.chosen.string();
    dialogs().exportGraphDataDlg = [&](wxWindow*, const std::string&) -> std::optional<tvx::app::ExportGraphDataChoice> {
      return tvx::app::ExportGraphDataChoice{chosen, true, true};
    };
    // An empty function makes the panel use the program's own export. Resetting it in each round
    // keeps a replacement from one case out of the next; the last case then installs one that
    // reports failure.
    dialogs().exportGraphData = {};
    if (!c.programsExport) {
      dialogs().exportGraphData = [](const std::string&, const tvx::Graph&, tvx::Project&, tvx::GanttLayout&,
                                     tvx::BaseUnit, tvx::BaseUnit, tvx::app::GraphExportKind) { return false; };
    }
    ExportOutcome outcome;
    recordExportOutcome(outcome);
    press(panel->exportButton);
    EXPECT_TRUE(outcome.shownInFolder.empty());
    EXPECT_EQ(outcome.errors,
              std::vector<std::string>{fmt::format(
                  "Export Error: Could not write the graph data to \"{}\".\n\nChoose a folder that exists and that "
                  "you may write to, close the workbook if it is open in another program, and export again.",
                  chosen)});
  }
}

TEST_F(GraphSelectionPanelTest, ANameThatIsNotXlsxIsRefusedWithTheExcelExportsMessage) {
  clickRow(0);
  // The names cover the old extension in lower and upper case and an unrelated one; all three get
  // the same message.
  for (const char* name : {"/tmp/out/graph.xls", "/tmp/out/graph.XLS", "/tmp/out/graph.csv"}) {
    dialogs().exportGraphDataDlg = [&](wxWindow*, const std::string&) -> std::optional<tvx::app::ExportGraphDataChoice> {
      return tvx::app::ExportGraphDataChoice{name, true, true};
    };
    // Counting the calls shows that the name is refused before the export starts, not after a
    // failed attempt.
    int exported = 0;
    dialogs().exportGraphData = [&](const std::string&, const tvx::Graph&, tvx::Project&, tvx::GanttLayout&,
                                    tvx::BaseUnit, tvx::BaseUnit, tvx::app::GraphExportKind) {
      ++exported;
      return true;
    };
    ExportOutcome outcome;
    recordExportOutcome(outcome);
    press(panel->exportButton);
    EXPECT_EQ(exported, 0) << name;
    EXPECT_TRUE(outcome.shownInFolder.empty()) << name;
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"Export Error: Could not export Excel file: binary .xls "
                                                       "workbooks are not supported; save the workbook as .xlsx."})
        << name;
  }
}

TEST_F(GraphSelectionPanelTest, ACancelledExportDialogExportsNothing) {
  clickRow(0);
  int exported = 0;
  dialogs().exportGraphDataDlg = [](wxWindow*, const std::string&) -> std::optional<tvx::app::ExportGraphDataChoice> {
    // An empty optional is how the dialog reports that it was cancelled; the count below must then
    // stay at zero.
    return std::nullopt;
  };
  dialogs().exportGraphData = [&](const std::string&, const tvx::Graph&, tvx::Project&, tvx::GanttLayout&,
                                  tvx::BaseUnit, tvx::BaseUnit, tvx::app::GraphExportKind) {
    ++exported;
    return true;
  };
  press(panel->exportButton);
  EXPECT_EQ(exported, 0);
}

TEST_F(GraphSelectionPanelTest, TheProgramsOwnBuilderEditsTheWorkingGraph) {
  clickRow(0);
  // The builder function is not replaced here, so the real dialog opens and the hook answers it.
  // Any other dialog gets wxID_NONE, and the count of one below shows that no further dialog
  // appeared.
  tvx::testing::ModalAnswer hook([](wxDialog& dialog) {
    auto* builder = dynamic_cast<tvx::ui::wx::TimescaledGraphBuilderDialog*>(&dialog);
    if (builder == nullptr) {
      return static_cast<int>(wxID_NONE);
    }
    EXPECT_EQ(builder->GetTitle(), "Timescaled Graph Builder");
    builder->nameText->SetValue("Alpha two");
    return static_cast<int>(wxID_OK);
  });
  press(panel->editButton);
  EXPECT_EQ(hook.shown, 1);
  // The text typed into the dialog reaches the list through the working graph. Row 0 remains
  // selected under its new name, so the layout still draws graph(0).
  EXPECT_EQ(rows().front(), "Alpha two");
  EXPECT_EQ(layout->timescaling().graphs(), (std::vector<tvx::Graph*>{graph(0)}));
}

// Tab follows the order of the panel's children; the pointer decides which
// window has the keyboard on a display without a window manager, so the
// order is checked where Tab reads it.
TEST_F(GraphSelectionPanelTest, TabOrderIsTheListThenTheButtonsLeftToRight) {
  std::vector<wxWindow*> order;
  for (wxWindow* child : panel->GetChildren()) {
    // This is false for a disabled window, so before a row is selected the walk yields the list
    // and the create button alone. After the click the same walk must yield all five controls in
    // order.
    if (child->CanAcceptFocusFromKeyboard()) {
      order.push_back(child);
    }
  }
  EXPECT_EQ(order, (std::vector<wxWindow*>{panel->graphList, panel->createButton}))
      << "the buttons that need a selection are skipped while disabled";
  clickRow(0);
  order.clear();
  for (wxWindow* child : panel->GetChildren()) {
    if (child->CanAcceptFocusFromKeyboard()) {
      order.push_back(child);
    }
  }
  EXPECT_EQ(order, (std::vector<wxWindow*>{panel->graphList, panel->createButton, panel->editButton,
                                           panel->exportButton, panel->deleteButton}));
  // The order of the children has an effect only if the panel handles Tab for them, which this
  // window style asks for.
  EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
}

} // namespace
