/*
 * Opens a print preview of a small Gantt chart and drives its control bar with events sent
 * straight to the controls, then checks the page label, the arrows, the zoom and whether the frame
 * lives on. The base fixture builds the preview without a project view. The derived one first
 * makes a document and its view, which the base set-up then reads through the virtual view(). The
 * frame is held by a weak reference, so a test sees its destruction as the reference turning null.
 */
#include "tvx/app/printing/print_preview_control_bar.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "printing/chart_printout_fixture.hpp"

#include "tvx/app/printing/diagram_printout.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/printing/tarvena_preview_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>


#include <algorithm>
#include <vector>

#include <wx/print.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace tvx::app {
namespace {

// A preview of a Gantt printout of 3 pages down (two slices and the graph
// page) and 2 across.
class PrintPreviewControlBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    PageSettings settings = chart.gantt.pageSettings();
    settings.fit_pages = 2;
    settings.footer_pages = FooterPages::FirstPage;
    chart.gantt.setPageSettings(settings);
    wxPrintDialogData data;
    data.GetPrintData().SetOrientation(wxLANDSCAPE);
    data.GetPrintData().SetPaperId(wxPAPER_A4);
    // The preview owns both printouts: the first is drawn on screen, the second is the one for
    // printing.
    preview = new wxPrintPreview(
        new GanttDiagramPrintout(nullptr, "Plan - Gantt", "", chart.ganttChart(), chart.project, nullptr),
        new GanttDiagramPrintout(nullptr, "Plan - Gantt", "", chart.ganttChart(), chart.project, nullptr), &data);
    ASSERT_TRUE(preview->IsOk());
    frame = new TarvenaPreviewFrame(view() != nullptr ? &view()->context() : nullptr, preview, nullptr, "Print Preview");
    // Initialize() creates the control bar, so GetControlBar() is asked only afterwards.
    frame->Initialize();
    frame->Show();
    tvx::testing::yield_until_idle();
    bar = dynamic_cast<PrintPreviewControlBar*>(frame->GetControlBar());
    ASSERT_NE(bar, nullptr);
  }

  void TearDown() override {
    // Closed, not only destroyed: the preview frame's close handler frees
    // the window disabler it made for its modality.
    if (frame) {
      // A test may have closed the frame already, or SetUp may have stopped before making it; the
      // weak reference is null then. The forced close cannot be vetoed.
      frame->Close(true);
    }
    // A top-level window is deleted in idle time, not inside Close(), so the events must run
    // before the fixture's members go.
    tvx::testing::yield_until_idle();
  }

  virtual ProjectView* view() { return nullptr; }

  // Handlers run before this returns, so a page change can be checked on the next line; destroying
  // a frame still needs a yield.
  void click(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  }

  std::string shown() const {
    return std::string(bar->currentPageText->GetLabel().utf8_str()) + " of " +
           std::string(bar->lastPageText->GetLabel().utf8_str());
  }

  testing::PrintoutProject chart{60};
  // Never deleted here: the frame owns it, and neither it nor bar may be used once the frame is
  // gone.
  wxPrintPreview* preview = nullptr;
  wxWeakRef<TarvenaPreviewFrame> frame;
  PrintPreviewControlBar* bar = nullptr;
};

TEST_F(PrintPreviewControlBarTest, TheArrowsWalkTheGridOfPages) {
  auto* printout = dynamic_cast<DiagramPrintout*>(preview->GetPrintout());
  ASSERT_NE(printout, nullptr);
  EXPECT_EQ(printout->pagesDown(), 3);
  // 3 pages down times 2 across, so the last page is 6, labelled 3B.
  ASSERT_EQ(preview->GetMaxPage(), 6);
  EXPECT_EQ(shown(), "1A of 3B");
  EXPECT_TRUE(bar->upButton->IsEnabled());
  EXPECT_EQ(bar->zoomChoice->GetStringSelection(), "70%");
  tvx::testing::grab_window(*frame, "print_preview_1A");

  click(bar->upButton); // nothing above page 1: the arrow only disables itself
  EXPECT_EQ(preview->GetCurrentPage(), 1);
  EXPECT_FALSE(bar->upButton->IsEnabled());

  click(bar->downButton);
  EXPECT_EQ(shown(), "2A of 3B");
  EXPECT_TRUE(bar->upButton->IsEnabled());
  click(bar->downButton);
  EXPECT_EQ(shown(), "3A of 3B");
  // Arriving at the bottom row disables the arrow at once, without a further click that leads
  // nowhere.
  EXPECT_FALSE(bar->downButton->IsEnabled());

  click(bar->rightButton);
  EXPECT_EQ(preview->GetCurrentPage(), 6);
  EXPECT_EQ(shown(), "3B of 3B");
  EXPECT_TRUE(bar->leftButton->IsEnabled());
  EXPECT_FALSE(bar->rightButton->IsEnabled());
  tvx::testing::yield_until_idle();
  tvx::testing::grab_window(*frame, "print_preview_3B");

  click(bar->leftButton);
  EXPECT_EQ(shown(), "3A of 3B");
  EXPECT_TRUE(bar->rightButton->IsEnabled());
  EXPECT_FALSE(bar->leftButton->IsEnabled());
}

TEST_F(PrintPreviewControlBarTest, TheZoomChoiceSetsThePreviewsZoom) {
  // Selecting by code sends no event, so the choice event is built and sent by hand.
  bar->zoomChoice->SetStringSelection("125%");
  wxCommandEvent event(wxEVT_CHOICE, wxID_PREVIEW_ZOOM);
  event.SetEventObject(bar->zoomChoice);
  event.SetInt(bar->zoomChoice->GetSelection());
  bar->zoomChoice->ProcessWindowEvent(event);
  EXPECT_EQ(preview->GetZoom(), 125);
}

TEST_F(PrintPreviewControlBarTest, CloseDestroysThePreviewFrame) {
  click(bar->closeButton);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(frame);
}

// Escape closes the preview as the toolkit's own preview does, also while a
// control of the bar (the first button, where the focus starts) has the
// keyboard: the bar keeps its command events to itself, not its keys.
TEST_F(PrintPreviewControlBarTest, EscapeOnTheBarClosesThePreviewFrame) {
  frame->Raise();
  bar->printButton->SetFocus();
  tvx::testing::yield_until_idle();
  if (wxWindow::FindFocus() != bar->printButton) {
    GTEST_SKIP() << "the display gave the preview no keyboard focus";
  }
  wxUIActionSimulator keys;
  keys.Char(WXK_ESCAPE);
  // The simulated key comes back through the display some time later, so this waits up to 20
  // rounds of 10 ms and stops early once the frame is gone.
  for (int round = 0; round < 20 && frame; ++round) {
    tvx::testing::yield_until_idle();
    wxMilliSleep(10);
  }
  EXPECT_FALSE(frame);
}

// The same preview opened by a project's view.
class PrintPreviewOfAView : public PrintPreviewControlBarTest {
protected:
  void SetUp() override {
    manager = new wxDocManager;
    tvx::app::add_project_document_template(manager);
    main = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(800, 600));
    wxDocument* document = manager->CreateDocument("", wxDOC_NEW);
    ASSERT_NE(document, nullptr);
    projectView = dynamic_cast<ProjectView*>(document->GetFirstView());
    ASSERT_NE(projectView, nullptr);
    // Must come last: the base set-up calls view() to get the context for the frame.
    PrintPreviewControlBarTest::SetUp();
  }
  void TearDown() override {
    // The preview goes first because it was given the view's context. The manager goes last, after
    // the yield has deleted the main frame built on it.
    PrintPreviewControlBarTest::TearDown();
    tvx::testing::close_documents_unasked(*manager);
    main->Destroy();
    tvx::testing::yield_until_idle();
    delete manager;
  }
  ProjectView* view() override { return projectView; }

  wxDocManager* manager = nullptr;
  MainTarvenaFrame* main = nullptr;
  ProjectView* projectView = nullptr;
};

// The preview frames open besides the fixture's, closed.
int close_other_preview_frames(const wxWeakRef<TarvenaPreviewFrame>& kept) {
  // Collected before any is closed, since closing can change the window list being walked. Frames
  // already awaiting deletion are not counted.
  std::vector<TarvenaPreviewFrame*> others;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* preview_frame = dynamic_cast<TarvenaPreviewFrame*>(window);
    if (preview_frame != nullptr && preview_frame != kept.get() && !preview_frame->IsBeingDeleted()) {
      others.push_back(preview_frame);
    }
  }
  for (TarvenaPreviewFrame* other : others) {
    other->Close(true);
  }
  tvx::testing::yield_until_idle();
  return static_cast<int>(others.size());
}

TEST_F(PrintPreviewOfAView, PageSetupClosesThePreviewRunsTheDialogAndOpensANewPreview) {
  tvx::testing::LogCapture log;
  click(bar->pageSetupButton);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(frame);
  const auto texts = log.texts(LogLevel::info);
  const auto setup = std::find(texts.begin(), texts.end(), "Entering File > Page Setup");
  const auto reopened = std::find(texts.begin(), texts.end(), "Entering File > Print Preview");
  ASSERT_NE(setup, texts.end());
  ASSERT_NE(reopened, texts.end());
  // Both iterators point into the same list of texts, so the smaller one was logged first.
  EXPECT_LT(setup, reopened);
  // The first frame is gone, so the reference is null and excludes nothing: the one frame counted
  // is the new preview. Closing it here matters, as TearDown knows only the first.
  EXPECT_EQ(close_other_preview_frames(frame), 1);
}

TEST_F(PrintPreviewOfAView, PrintRunsTheViewsPrintCommandAndKeepsThePreview) {
  tvx::testing::LogCapture log;
  int printed = 0;
  // Takes the place of the print dialog, so the command runs to its end without user or printer,
  // and counts its calls.
  projectView->context().dialogs().print = [&printed](wxPrinter&, wxWindow*, wxPrintout&) {
    ++printed;
    return true;
  };
  click(bar->printButton);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(frame);
  EXPECT_EQ(printed, 1);
  EXPECT_TRUE(log.contains(LogLevel::info, "Leaving File > Print"));
}

} // namespace
} // namespace tvx::app
