/*
 * Drives a real main window through its start page, menus and commands, and compares what it
 * shows, logs and launches with fixed expectations. The fixture first writes project files of
 * chosen ages into a folder of its own, enters them in a document manager's file history, and then
 * builds the frame over that manager. Tests reach the frame through menu, button and mouse events
 * or through its accessors. Settings are pushed at the runtime level and outlast a single test, so
 * the tests or TearDown put them back. Modal boxes are answered by the toolkit's test hooks, and
 * browser or application launches are caught by scoped launchers.
 */
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/platform/default_app_launcher.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/ui/wx/dialogs/about_tarvena.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>

namespace {

using tvx::app::MainTarvenaFrame;
namespace cmd = tvx::app::cmd;

// Works on local calendar fields rather than subtracting spans of 24 hours, so the hour stays as
// asked across a clock change. mktime brings an out-of-range day back into the calendar: on the
// 5th, with days = 20, the day field becomes -15, which lands in the month before.
std::chrono::system_clock::time_point main_frame_days_ago(int days, int hour) {
  std::time_t now = std::time(nullptr);
  std::tm date{};
  localtime_r(&now, &date);
  date.tm_mday -= days;
  date.tm_hour = hour;
  date.tm_min = 0;
  date.tm_sec = 0;
  // -1 leaves mktime to find out whether daylight saving holds on the target day. Keeping today's
  // flag could move the result by an hour, and with it a time near midnight to another day.
  date.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&date));
}

// A document that refuses to close, as one whose save the user cancelled.
class RefusingDocument final : public wxDocument {
public:
  // The document manager asks a document to close before it drops it, and false stops that. A
  // manager holding one of these therefore cannot be emptied by a normal close; the tests take it
  // out by hand.
  bool Close() override { return false; }
};

// A main frame over its own document manager, with recent projects written
// on different days.
class MainFrameWindow : public ::testing::Test {
protected:
  // The order matters: the embedded images are registered before a frame asks for its icons, and
  // the history is filled before the frame is made, so that the start page has entries to list
  // when it is first shown.
  void SetUp() override {
    tvx::ui::wx::BitmapManager::registerEmbeddedFiles();
    // The process id in the name keeps test processes running side by side from sharing a folder,
    // which TearDown deletes whole.
    folder = std::filesystem::temp_directory_path() / ("tvx_main_frame_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    manager = new wxDocManager;
    // The history lists the most recent first.
    const std::pair<const char*, int> files[] = {
        {"Tower.phase2.tqd", 0}, {"Harbour.tqd", 3},  {"Depot.tqd", 1},   {"gone.tqd", -1},
        {"Office Fitout.tqd", 0}, {"Bridge.tqd", 200}, {"Plant.tqd", 20}, {".tqd", 2},
    };
    // Adding to the history puts a file first, so the table is walked from its end.
    // Tower.phase2.tqd is added last and ends up at the top, which leaves the history in the order
    // of the table.
    for (auto it = std::rbegin(files); it != std::rend(files); ++it) {
      const std::filesystem::path path = folder / it->first;
      // A negative age marks a project whose file is not created. It still enters the history
      // below, which gives the start page an entry with no file behind it.
      if (it->second >= 0) {
        // The stream is a temporary and closes at the end of this statement. The times are set
        // after that; with the stream still open, its final flush would replace them with the
        // present moment.
        std::ofstream(path) << "x";
        struct timespec times[2];
        // The first element is the access time and the second the modification time. Both get nine
        // in the morning of the chosen day, well away from midnight, so an entry does not slip
        // into a neighbouring day.
        times[0].tv_sec = times[1].tv_sec = std::chrono::system_clock::to_time_t(main_frame_days_ago(it->second, 9));
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
      }
      manager->GetFileHistory()->AddFileToHistory(wxString::FromUTF8(path.string()));
    }
    // The history has to be complete by now. An entry added after the page is shown is not
    // expected to appear until the frame is hidden and shown again, as the later tests do.
    frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
    frame->SetSize(frame->FromDIP(wxSize(1280, 720)));
    frame->Show();
    // Showing and laying out finish through pending events. Positions, sizes and screenshots read
    // before the queue is empty could still be those of an unfinished layout.
    tvx::testing::yield_until_idle();
  }
  // Takes things down in order of dependence: documents, frame, manager, then the files. The
  // documents are removed directly instead of being closed, because a RefusingDocument would keep
  // the manager from emptying itself.
  void TearDown() override {
    // GetDocumentsVector returns a copy, so removing from the manager does not disturb this loop.
    // The removal has to be explicit: a document made without a template knows no manager and
    // cannot take itself off the list when deleted.
    for (wxDocument* document : manager->GetDocumentsVector()) {
      manager->RemoveDocument(document);
      delete document;
    }
    // Null means that the test has already made the frame close itself. Calling Destroy again
    // would use a window that is gone.
    if (frame != nullptr) {
      frame->Destroy();
    }
    // Destroy on a top-level window only queues the deletion. The queue is emptied here so that
    // the frame is gone before the manager it was built over is deleted.
    tvx::testing::yield_until_idle();
    delete manager;
    // The setting belongs to the process and not to this fixture. Left on, it would give the frame
    // of the next test a developer menu and break the tests that expect three top-level menus.
    tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, false, tvx::ConfigLevel::Runtime);
    std::filesystem::remove_all(folder);
  }
  // Hands the command straight to the frame without opening a menu. The handler has finished when
  // this returns, and an exception it throws reaches the caller, which the crash command test
  // relies on.
  void send(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
  }
  // The labels under a tree item.
  std::vector<std::string> children(const wxDataViewItem& parent) {
    // Reads the tree of the fixture's own frame, so the parent item must come from that tree.
    // Labels come back in display order, and a parent without children gives an empty list.
    std::vector<std::string> labels;
    wxDataViewTreeCtrl* tree = frame->recentProjects();
    for (unsigned i = 0; i < static_cast<unsigned>(tree->GetChildCount(parent)); ++i) {
      labels.push_back(tree->GetItemText(tree->GetNthChild(parent, i)).utf8_string());
    }
    return labels;
  }
  std::filesystem::path folder;
  // Owned by the fixture and shared by the frames a test creates on top of it. Such extra frames
  // must be destroyed by the test itself, before TearDown deletes the manager.
  wxDocManager* manager = nullptr;
  // The toolkit deletes the window, not the fixture. A test that makes the frame close has to set
  // this to null, since TearDown destroys whatever it still points to.
  MainTarvenaFrame* frame = nullptr;
};

// Checks the grouping against the ages given in SetUp: 0 days is Today, 1 is Yesterday, 2 and 3
// are This Week, 20 is This Month and 200 is Older.
TEST_F(MainFrameWindow, RecentProjectsAreGroupedByTheirWriteTimes) {
  wxDataViewTreeCtrl* tree = frame->recentProjects();
  // An invalid item stands for the invisible root of the control, so its first child is the top
  // entry that a user sees.
  const wxDataViewItem root = tree->GetNthChild(wxDataViewItem(), 0);
  EXPECT_EQ(tree->GetItemText(root), "Recent Projects");
  const std::vector<std::string> groups = children(root);
  ASSERT_EQ(groups, (std::vector<std::string>{"Today", "Yesterday", "This Week", "This Month", "Older"}));
  // In history order within a group; the missing file is left out.
  EXPECT_EQ(children(tree->GetNthChild(root, 0)), (std::vector<std::string>{"Tower.phase2", "Office Fitout"}));
  EXPECT_EQ(children(tree->GetNthChild(root, 1)), (std::vector<std::string>{"Depot"}));
  // Harbour is three days old and .tqd two, yet Harbour comes first, because the order within a
  // group is that of the history and not of the write times. A name consisting of nothing but the
  // extension is kept whole, while Tower.phase2.tqd loses just its last part.
  EXPECT_EQ(children(tree->GetNthChild(root, 2)), (std::vector<std::string>{"Harbour", ".tqd"}));
  EXPECT_EQ(children(tree->GetNthChild(root, 4)), (std::vector<std::string>{"Bridge"}));
  EXPECT_TRUE(tree->IsExpanded(root));
  // A project is a leaf. If it were added as a container it would get an expander with nothing
  // below it.
  EXPECT_FALSE(tree->IsContainer(tree->GetNthChild(tree->GetNthChild(root, 0), 0)));
}

// Started with a project, the frame makes its page when it is first shown
// (the last project closed), listing the recent projects as they are then:
// the one opened since first.
TEST_F(MainFrameWindow, StartPageMadeWhenFirstShownListsTheProjectsOpenedSinceItsStart) {
  // The last argument puts off building the page, so the accessors for its controls give null
  // until the first showing. The checks below pin that down, and callers have to allow for it.
  auto* later = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720), tvx::app::StartPageBuild::when_shown);
  later->SetSize(later->FromDIP(wxSize(1280, 720)));
  EXPECT_FALSE(later->startPageBuilt());
  EXPECT_EQ(later->recentProjects(), nullptr);
  EXPECT_EQ(later->closeButton(), nullptr);
  // The file is created and entered in the history after the frame was made and before it is
  // shown. A list taken at construction would miss it.
  const std::filesystem::path opened = folder / "Opened Since.tqd";
  std::ofstream(opened) << "x";
  manager->GetFileHistory()->AddFileToHistory(wxString::FromUTF8(opened.string()));

  later->Show();
  tvx::testing::yield_until_idle();
  ASSERT_TRUE(later->startPageBuilt());
  ASSERT_NE(later->recentProjects(), nullptr);
  ASSERT_NE(later->closeButton(), nullptr);
  wxDataViewTreeCtrl* tree = later->recentProjects();
  const wxDataViewItem root = tree->GetNthChild(wxDataViewItem(), 0);
  const wxDataViewItem today = tree->GetNthChild(root, 0);
  std::vector<std::string> labels;
  // The fixture's children() reads the other frame's tree, so the labels of this frame are
  // gathered here by hand.
  for (unsigned i = 0; i < static_cast<unsigned>(tree->GetChildCount(today)); ++i) {
    labels.push_back(tree->GetItemText(tree->GetNthChild(today, i)).utf8_string());
  }
  // The new file was written a moment ago and was the last to enter the history, so it leads the
  // Today group ahead of the two projects from SetUp.
  EXPECT_EQ(labels, (std::vector<std::string>{"Opened Since", "Tower.phase2", "Office Fitout"}));
  tvx::testing::repaint_now(*later);
  EXPECT_FALSE(tvx::testing::grab_window(*later, "start_page_made_when_shown").empty());
  // Shown again, the page is the same one.
  later->Hide();
  later->Show();
  // An equal pointer shows that the second showing kept the page. A rebuilt one would leave
  // pointers to its controls, such as the tree held here, dangling.
  EXPECT_EQ(later->recentProjects(), tree);
  // TearDown knows nothing of this second frame. It has to be gone before the manager is deleted,
  // hence the wait for the queued deletion as well.
  later->Destroy();
  tvx::testing::yield_until_idle();
}

// The page shown again after a project lists the history as it is then:
// the document manager puts a project opened, reopened or saved under a
// new name first.
TEST_F(MainFrameWindow, StartPageShownAgainListsTheProjectsOpenedSince) {
  // The pointer is kept for the whole test and compared after each step, since the page is
  // expected to refill one tree rather than make another.
  wxDataViewTreeCtrl* tree = frame->recentProjects();
  const wxDataViewItem before = tree->GetNthChild(wxDataViewItem(), 0);
  ASSERT_EQ(children(tree->GetNthChild(before, 0)), (std::vector<std::string>{"Tower.phase2", "Office Fitout"}));
  // One change to the history between two showings. The steps build on each other: the expected
  // lists include what the earlier steps opened, so a step cannot be moved or left out on its own.
  struct Case {
    const char* step;
    const char* file;
    bool write; // written now (a file that does not exist always is)
    std::vector<std::string> today;
    std::vector<std::string> yesterday;
  };
  const Case cases[] = {
      {"a new project opened and closed", "Opened.tqd", true, {"Opened", "Tower.phase2", "Office Fitout"}, {"Depot"}},
      {"saved under a new name", "Opened Renamed.tqd", true,
       {"Opened Renamed", "Opened", "Tower.phase2", "Office Fitout"}, {"Depot"}},
      {"an older project reopened", "Depot.tqd", false, {"Opened Renamed", "Opened", "Tower.phase2", "Office Fitout"},
       {"Depot"}},
      {"the same project saved: only its write time changes", "Depot.tqd", true,
       {"Depot", "Opened Renamed", "Opened", "Tower.phase2", "Office Fitout"}, {}},
      {"one of today reopened", "Office Fitout.tqd", false,
       {"Office Fitout", "Depot", "Opened Renamed", "Opened", "Tower.phase2"}, {}},
  };
  // The history order and the write time are changed independently. Reopening Depot puts it first
  // in the history but leaves it under Yesterday, as its file is a day old; writing it moves it to
  // the top of Today and empties Yesterday.
  for (const Case& step : cases) {
    SCOPED_TRACE(step.step);
    // The list is refilled when the frame is shown, so the frame must be hidden first. Calling
    // Show on a visible frame would not count as a new showing.
    frame->Hide();
    const std::filesystem::path path = folder / step.file;
    // Opening the stream truncates the file and makes its write time now. When the file exists and
    // the step does not write, the old time is kept, and with it the group.
    if (step.write || !std::filesystem::exists(path)) {
      std::ofstream(path) << "x";
    }
    manager->GetFileHistory()->AddFileToHistory(wxString::FromUTF8(path.string()));
    frame->Show();
    tvx::testing::yield_until_idle();
    ASSERT_EQ(frame->recentProjects(), tree) << "the same tree, filled again";
    // The root is fetched again after each refill, since items read before it may have been
    // replaced.
    const wxDataViewItem root = tree->GetNthChild(wxDataViewItem(), 0);
    EXPECT_TRUE(tree->IsExpanded(root));
    const std::vector<std::string> groups = children(root);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front(), "Today");
    EXPECT_EQ(children(tree->GetNthChild(root, 0)), step.today);
    // A group without projects is left out, so the second position may hold This Week instead. The
    // name is checked before the children are read, and a missing group counts as an empty list.
    const bool has_yesterday = groups.size() > 1 && groups[1] == "Yesterday";
    EXPECT_EQ(has_yesterday ? children(tree->GetNthChild(root, 1)) : std::vector<std::string>{}, step.yesterday);
  }
  // The history keeps its length: the entries it drops leave the page.
  std::size_t listed = 0;
  const wxDataViewItem root = tree->GetNthChild(wxDataViewItem(), 0);
  for (unsigned group = 0; group < static_cast<unsigned>(tree->GetChildCount(root)); ++group) {
    listed += static_cast<std::size_t>(tree->GetChildCount(tree->GetNthChild(root, group)));
  }
  // The two counts need not be equal, because gone.tqd takes a place in the history without being
  // listed. The toolkit keeps nine entries by default: the eight from SetUp plus two new names
  // push out the oldest entry, .tqd, which leaves nine in the history and eight on the page.
  EXPECT_LE(listed, manager->GetFileHistory()->GetCount());
  EXPECT_EQ(children(root).back(), "Older") << "Bridge, the oldest written, still in the history";
  tvx::testing::repaint_now(*frame);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "start_page_shown_again").empty());
}

// Compares pixels of a screenshot with exact colours and window rectangles with each other, then
// repeats the colour check under a simulated hover.
TEST_F(MainFrameWindow, StartPageColoursAndLayout) {
  tvx::testing::repaint_now(*frame);
  const std::string shot = tvx::testing::grab_window(*frame, "start_page_recent_projects");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* image = tvx::testing::read_png(shot);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // The picture may include the title bar above the client area. The difference in height is the
  // offset that turns a client row into a picture row; without it the pixels would be read too
  // high up.
  const int top = cairo_image_surface_get_height(image) - frame->GetClientSize().y;
  // Turns an offset inside a child window into a picture pixel by way of screen coordinates, so it
  // works however deeply the child is nested.
  const auto at = [&](wxWindow* window, wxPoint offset) {
    const wxPoint point = frame->ScreenToClient(window->GetScreenPosition()) + offset;
    return tvx::testing::pixel_rgb(image, point.x, top + point.y);
  };
  // The dark page, the project buttons, the tree beside the buttons.
  EXPECT_EQ(tvx::testing::pixel_rgb(image, 5, top + frame->GetClientSize().y - 5), (tvx::testing::Rgb{38, 38, 39}));
  // Three pixels in from the corner is inside the button but clear of its icon and label, so the
  // background colour is what gets read.
  EXPECT_EQ(at(frame->newProjectButton(), wxPoint(3, 3)), (tvx::testing::Rgb{51, 51, 56}));
  EXPECT_EQ(at(frame->importProjectButton(), wxPoint(3, 3)), (tvx::testing::Rgb{51, 51, 56}));
  const wxRect tree = frame->recentProjects()->GetScreenRect();
  const wxRect buttons = frame->newProjectButton()->GetScreenRect();
  EXPECT_LE(tree.GetRight(), buttons.GetLeft());
  // The tree is meant to take the larger share of the page. A ratio is checked instead of a fixed
  // width, so it holds at other display scales.
  EXPECT_GT(tree.GetWidth(), 2 * buttons.GetWidth());
  EXPECT_LE(frame->newProjectButton()->GetScreenRect().GetBottom(), frame->openProjectButton()->GetScreenRect().GetTop());
  EXPECT_FALSE(frame->updateBanner()->IsShown());
  EXPECT_LE(frame->closeButton()->GetScreenRect().GetTop(), tree.GetTop());
  EXPECT_GE(frame->closeButton()->GetScreenRect().GetRight(), buttons.GetRight());
  // The title buttons draw their icons in the text colour, not glyphs that
  // no font may have.
  for (wxButton* title : {frame->minimizeButton(), frame->closeButton()}) {
    EXPECT_TRUE(title->GetLabel().empty());
    EXPECT_TRUE(title->GetBitmap().IsOk());
    const wxSize size = title->GetSize();
    EXPECT_GE(size.y, title->GetCharHeight());
    // Counts bright pixels over the whole button. The dark page has a red value of 38 and does not
    // pass the threshold of 200, whereas strokes in the light text colour do; eight of them are
    // enough to tell an icon from an empty button.
    int light = 0;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        light += at(title, wxPoint(x, y)).red > 200 ? 1 : 0;
      }
    }
    EXPECT_GE(light, 8) << title->GetToolTipText();
  }
  // The project buttons: an icon beside a plain label.
  const std::vector<std::pair<wxButton*, std::string>> project_buttons{{frame->newProjectButton(), "New Project"},
                                                                       {frame->openProjectButton(), "Open Project"},
                                                                       {frame->importProjectButton(), "Import Project"}};
  for (const auto& [button, label] : project_buttons) {
    EXPECT_EQ(button->GetLabel().utf8_string(), label);
    EXPECT_TRUE(button->GetBitmap().IsOk()) << label;
  }
  EXPECT_EQ(frame->minimizeButton()->GetToolTipText(), "Minimize");
  EXPECT_EQ(frame->closeButton()->GetToolTipText(), "Close");
  // GetRight names the last pixel inside the rectangle. Adding one on the other side lets the two
  // buttons share an edge pixel but overlap no further.
  EXPECT_LT(frame->minimizeButton()->GetScreenRect().GetRight(), frame->closeButton()->GetScreenRect().GetLeft() + 1);
  // The surface belongs to the test and is released by hand. The lambda above refers to it, so it
  // must not be called after this point.
  cairo_surface_destroy(image);

  // Hover: the project button lights up and goes back when the mouse leaves.
  wxButton* button = frame->openProjectButton();
  // The enter and leave events are made up and sent directly, so the check does not depend on
  // where the real pointer is.
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  enter.SetEventObject(button);
  button->ProcessWindowEvent(enter);
  EXPECT_EQ(button->GetBackgroundColour(), wxColour(86, 86, 86));
  // The colour attribute changes at once, the screen not until a repaint. A second picture is
  // needed because the first was taken before the hover; the frame has kept its size, so the same
  // row offset still applies.
  tvx::testing::repaint_now(*frame);
  const std::string hovered = tvx::testing::grab_window(*frame, "start_page_hover");
  cairo_surface_t* hover_image = tvx::testing::read_png(hovered);
  const wxPoint point = frame->ScreenToClient(button->GetScreenPosition()) + wxPoint(3, 3);
  EXPECT_EQ(tvx::testing::pixel_rgb(hover_image, point.x, top + point.y), (tvx::testing::Rgb{86, 86, 86}));
  cairo_surface_destroy(hover_image);
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  leave.SetEventObject(button);
  button->ProcessWindowEvent(leave);
  EXPECT_EQ(button->GetBackgroundColour(), wxColour(51, 51, 56));
}

// A group is a heading, so activating it must neither open a document nor fail. A project goes
// through the manager, which has no template for its extension here.
TEST_F(MainFrameWindow, ActivatingAProjectOpensItSilentlyAndAGroupDoesNothing) {
  wxDataViewTreeCtrl* tree = frame->recentProjects();
  const wxDataViewItem root = tree->GetNthChild(wxDataViewItem(), 0);
  frame->openRecentProject(tree->GetNthChild(root, 0)); // a group
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
  // No template for ".tqd" here: the silent open fails and the frame stays.
  frame->Hide();
  tvx::testing::LogCapture capture;
  // The frame was hidden just before, so finding it visible afterwards proves that the failed open
  // brought it back, and not merely that nothing touched it.
  frame->openRecentProject(tree->GetNthChild(tree->GetNthChild(root, 0), 0));
  EXPECT_TRUE(frame->IsShown());
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

// Uses real pointer input, because the drag depends on which window lies under the pointer.
// Sending an event to the frame directly would skip that choice.
TEST_F(MainFrameWindow, DraggingTheMarginMovesTheFrameAndAChildDoesNot) {
  frame->Move(100, 100);
  tvx::testing::yield_until_idle();
  wxUIActionSimulator mouse;
  // Moves in two parts while the button is down: for a distance of 30 by 20 the pointer stops at
  // 15 by 10 first. The queue is emptied after each action, so the frame sees the press before the
  // movement and its position is up to date at the end.
  const auto drag = [&](wxPoint from, wxPoint delta) {
    mouse.MouseMove(from);
    tvx::testing::yield_until_idle();
    mouse.MouseDown();
    tvx::testing::yield_until_idle();
    mouse.MouseMove(from + wxPoint(delta.x / 2, delta.y / 2));
    tvx::testing::yield_until_idle();
    mouse.MouseMove(from + delta);
    tvx::testing::yield_until_idle();
    mouse.MouseUp();
    tvx::testing::yield_until_idle();
  };
  const wxPoint before = frame->GetScreenPosition();
  // The margin left of the tree.
  const wxPoint margin = frame->ClientToScreen(wxPoint(frame->FromDIP(10), frame->GetClientSize().y / 2));
  drag(margin, wxPoint(30, 20));
  EXPECT_EQ(frame->GetScreenPosition(), before + wxPoint(30, 20));
  // A capture left behind after the release would go on sending mouse input to the frame and
  // starve its buttons.
  EXPECT_FALSE(frame->HasCapture());
  // The first drag has moved the frame, so the reference position and the button's rectangle are
  // taken anew.
  const wxPoint moved = frame->GetScreenPosition();
  const wxRect button = frame->newProjectButton()->GetScreenRect();
  drag(button.GetTopLeft() + wxPoint(5, 5), wxPoint(25, 15));
  EXPECT_EQ(frame->GetScreenPosition(), moved);
}

// The same button has two outcomes. With a document open it just hides the start window; with none
// left it ends the frame, which closing() reports.
TEST_F(MainFrameWindow, CloseButtonClosesWithoutDocumentsAndHidesWithThem) {
  manager->AddDocument(new wxDocument);
  wxCommandEvent hide(wxEVT_BUTTON, frame->closeButton()->GetId());
  hide.SetEventObject(frame->closeButton());
  frame->closeButton()->ProcessWindowEvent(hide);
  EXPECT_FALSE(frame->IsShown());
  EXPECT_FALSE(frame->closing());
  // Emptying the manager by hand is what switches the second click to the closing case.
  for (wxDocument* document : manager->GetDocumentsVector()) {
    manager->RemoveDocument(document);
    delete document;
  }
  frame->Show();
  wxCommandEvent click(wxEVT_BUTTON, frame->closeButton()->GetId());
  click.SetEventObject(frame->closeButton());
  frame->closeButton()->ProcessWindowEvent(click);
  EXPECT_TRUE(frame->closing());
  frame = nullptr; // destroyed by its close
  tvx::testing::yield_until_idle();
}

// The exit command has to get the agreement of the open documents first. One refusal leaves the
// frame shown and not closing, and the document stays in the manager until TearDown deletes it.
TEST_F(MainFrameWindow, ExitIsRefusedByADocument) {
  manager->AddDocument(new RefusingDocument);
  send(wxID_EXIT);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(frame->closing());
  EXPECT_TRUE(frame->IsShown());
}

// The menu as the settings ask for it.
struct MainMenuItem {
  // Separators are stored as -1, which is not the toolkit's own separator id; expected id lists in
  // the tests use the same -1.
  int id;
  std::string label;
  std::string help;
  bool checked;
  bool icon;
};

// Flattens one menu level into plain values that can be compared. Submenus are not followed; a
// test passes each one in separately.
std::vector<MainMenuItem> main_menu_items(wxMenu& menu) {
  std::vector<MainMenuItem> items;
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      items.push_back({-1, "-", "", false, false});
      continue;
    }
    // A plain item counts as unchecked without being asked for its state. The label is the full
    // one, so mnemonics and shortcuts stay part of the comparison, as in "&New...\tCtrl+N".
    items.push_back({item->GetId(), item->GetItemLabel().utf8_string(), item->GetHelp().utf8_string(),
                     item->IsCheckable() && item->IsChecked(), item->GetBitmapBundle().IsOk()});
  }
  return items;
}

std::vector<std::string> main_menu_labels(wxMenu& menu) {
  std::vector<std::string> labels;
  for (const MainMenuItem& item : main_menu_items(menu)) {
    labels.push_back(item.label);
  }
  return labels;
}

// Builds the menu without a frame. The result owns its submenus, so the pointers taken from it are
// good for as long as the unique_ptr lives.
TEST_F(MainFrameWindow, MenuWithDefaultSettings) {
  std::unique_ptr<wxMenu> menu = MainTarvenaFrame::buildMainMenu();
  ASSERT_EQ(main_menu_labels(*menu), (std::vector<std::string>{"&File", "&Tools", "&Help"}));
  wxMenu* file = menu->FindItemByPosition(0)->GetSubMenu();
  const std::vector<MainMenuItem> file_items = main_menu_items(*file);
  ASSERT_EQ(file_items.size(), 4u);
  EXPECT_EQ(file_items[0].id, wxID_NEW);
  EXPECT_EQ(file_items[0].label, "&New...\tCtrl+N");
  EXPECT_EQ(file_items[0].help, "Create a new project.");
  EXPECT_TRUE(file_items[0].icon);
  EXPECT_EQ(file_items[1].help, "Open an existing Tarvena project.");
  EXPECT_TRUE(file_items[1].icon);
  EXPECT_EQ(file_items[3].id, wxID_EXIT);
  EXPECT_EQ(file_items[3].help, "");
  EXPECT_FALSE(file_items[3].icon);

  wxMenuItem* import = menu->FindItemByPosition(1)->GetSubMenu()->FindItemByPosition(0);
  // The submenu item itself has id 5, apart from the ids 6 to 12 of the commands inside it.
  EXPECT_EQ(import->GetId(), 5);
  std::vector<int> ids;
  for (const MainMenuItem& item : main_menu_items(*import->GetSubMenu())) {
    ids.push_back(item.id);
  }
  EXPECT_EQ(ids, (std::vector<int>{12, 6, 7, 9, 8, 10, 11}));
  // The import menu can also be built on its own. Comparing the two label lists keeps both in step
  // when a format is added to one.
  EXPECT_EQ(main_menu_labels(*MainTarvenaFrame::buildImportMenu()), main_menu_labels(*import->GetSubMenu()));

  const std::vector<MainMenuItem> help = main_menu_items(*menu->FindItemByPosition(2)->GetSubMenu());
  ids.clear();
  int with_help = 0;
  int with_icon = 0;
  for (const MainMenuItem& item : help) {
    ids.push_back(item.id);
    // Only the three items that have one carry a help text (About too has
    // none, whatever the toolkit's stock text).
    with_help += item.help.empty() ? 0 : 1;
    with_icon += item.icon ? 1 : 0;
  }
  // The order counts as well as the contents. The -1 is the separator that sets the restore
  // command apart from the rest.
  EXPECT_EQ(ids, (std::vector<int>{cmd::HelpContents, cmd::HelpShowSamples, cmd::HelpCheckForUpdates, cmd::HelpChangelog,
                                   cmd::HelpContactSupport, cmd::HelpSendFeedback, cmd::HelpShowAutoSaves,
                                   cmd::HelpWebsite, cmd::HelpAbout, cmd::HelpAdditionalLicenses, -1,
                                   cmd::HelpRestoreDefaults}));
  EXPECT_EQ(help[0].label, "&Tarvena Help...\tF1");
  EXPECT_EQ(help[0].help, "Read the User Manual.");
  EXPECT_EQ(with_help, 3);
  // Help, Contact Support and the website carry their command's icon.
  EXPECT_EQ(with_icon, 3);
}

// Rebuilds the menu for each row of settings, since buildMainMenu reads them when it is called.
// The frame from SetUp plays no part in this.
TEST_F(MainFrameWindow, DeveloperMenuFollowsTheSettings) {
  struct Case {
    const char* type;
    const char* rasterizer;
    bool btrieve;
    std::vector<bool> renderer; // Legacy, Cairo, NanoVG
  };
  const Case cases[] = {
      {"immediate", "cairo", false, {false, true, false}},
      {"legacy", "nanovg", true, {true, false, false}},
      {"immediate", "nanovg", false, {false, false, true}},
      {"immediate", "other", false, {true, false, false}}, // the group's first item
  };
  // With this on, the developer menu is inserted before Help, which moves from the third position
  // to the fourth.
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, true, tvx::ConfigLevel::Runtime);
  for (const Case& c : cases) {
    tvx::push_config(tvx::config_keys::renderer_type.key, c.type, tvx::ConfigLevel::Runtime);
    tvx::push_config(tvx::config_keys::renderer_immediate_rasterizer.key, c.rasterizer, tvx::ConfigLevel::Runtime);
    tvx::push_config(tvx::config_keys::btrieve_available.key, c.btrieve, tvx::ConfigLevel::Runtime);
    std::unique_ptr<wxMenu> menu = MainTarvenaFrame::buildMainMenu();
    ASSERT_EQ(main_menu_labels(*menu), (std::vector<std::string>{"&File", "&Tools", "&DEVELOPER TOOLS", "&Help"}));
    wxMenu* developer = menu->FindItemByPosition(2)->GetSubMenu();
    EXPECT_EQ(main_menu_labels(*developer),
              (std::vector<std::string>{"Show Log", "-", "Halt and Catch Fire", "-", "Start local conversion server",
                                        "Btrieve available", "-", "Decompress project...",
                                        "XER to Sqlite3 Database...", "Mass Export to XER...", "&Renderer"}));
    EXPECT_EQ(developer->IsChecked(24), c.btrieve) << c.type;
    wxMenu* crash = developer->FindItemByPosition(2)->GetSubMenu();
    EXPECT_EQ(crash->GetMenuItemCount(), 9u);
    EXPECT_EQ(crash->FindItemByPosition(0)->GetId(), 13);
    EXPECT_EQ(crash->FindItemByPosition(8)->GetItemLabel(), "Logger error");
    EXPECT_EQ(developer->FindItemByPosition(10)->GetId(), 5);
    // The three renderer items sit in a submenu, and the lookup by id descends into it. With
    // "legacy" and "nanovg" the first is checked, because the rasterizer matters just for the
    // immediate type.
    const std::vector<bool> checks{developer->IsChecked(25), developer->IsChecked(26), developer->IsChecked(27)};
    EXPECT_EQ(checks, c.renderer) << c.type << " " << c.rasterizer;
  }
  // These values last beyond the test. The developer command test starts by expecting "immediate",
  // so leaving the last row in place for the others would make results depend on the order of the
  // tests.
  tvx::push_config(tvx::config_keys::renderer_type.key, "immediate", tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::renderer_immediate_rasterizer.key, "cairo", tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::btrieve_available.key, false, tvx::ConfigLevel::Runtime);
}

// The frame's pop-up menu is made when first asked for, from the settings
// as they were when the frame was made: a later change of them reaches it
// no more than it reached a menu made with the frame.
TEST_F(MainFrameWindow, TheFramesMenuIsMadeWhenFirstAskedForWithTheSettingsOfItsStart) {
  // The settings are given one set of values before the frame is made and the opposite set before
  // its menu is asked for. Whichever set shows up in the menu tells when they were read.
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, true, tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::renderer_type.key, "legacy", tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::btrieve_available.key, true, tvx::ConfigLevel::Runtime);
  auto* later = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720), tvx::app::StartPageBuild::when_shown);
  EXPECT_FALSE(later->mainMenuMade());
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, false, tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::renderer_type.key, "immediate", tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::btrieve_available.key, false, tvx::ConfigLevel::Runtime);

  wxMenu* menu = later->mainMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(later->mainMenuMade());
  // A second call returns the same menu. The frame keeps hold of it, unlike the one from
  // buildMainMenu, which is handed to the caller.
  EXPECT_EQ(later->mainMenu(), menu);
  ASSERT_EQ(main_menu_labels(*menu), (std::vector<std::string>{"&File", "&Tools", "&DEVELOPER TOOLS", "&Help"}));
  wxMenu* developer = menu->FindItemByPosition(2)->GetSubMenu();
  EXPECT_TRUE(developer->IsChecked(cmd::DevBtrieveAvailable));
  EXPECT_TRUE(developer->IsChecked(cmd::DevRendererLegacy));
  EXPECT_FALSE(developer->IsChecked(cmd::DevRendererImmediateCairo));
  // The fixture's frame was made with the developer tools off.
  EXPECT_EQ(main_menu_labels(*frame->mainMenu()), (std::vector<std::string>{"&File", "&Tools", "&Help"}));
  later->Destroy();
  tvx::testing::yield_until_idle();
}

// Addresses are recorded instead of being opened. The launcher reports success, and it stays in
// force until it goes out of scope at the end of the test.
TEST_F(MainFrameWindow, WebPagesNeedABaseAddress) {
  std::vector<wxString> opened;
  tvx::ui::wx::ScopedBrowserLauncher launcher([&opened](const wxString& address) {
    opened.push_back(address);
    return true;
  });
  tvx::push_config(tvx::config_keys::web_base_url.key, "", tvx::ConfigLevel::Runtime);
  wxTEST_DIALOG(send(cmd::HelpWebsite), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_TRUE(opened.empty());
  tvx::push_config(tvx::config_keys::web_base_url.key, "https://tarvena.test/", tvx::ConfigLevel::Runtime);
  // The page paths are appended directly to the base setting, so its closing slash matters:
  // support/ and changelog/ follow it without one being added.
  send(cmd::HelpWebsite);
  send(cmd::HelpContactSupport);
  send(cmd::HelpChangelog);
  send(cmd::HelpCheckForUpdates);
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], "https://tarvena.test/");
  EXPECT_EQ(opened[1], "https://tarvena.test/support/");
  EXPECT_EQ(opened[2], "https://tarvena.test/changelog/");
  // Just the beginning is compared, because the rest carries the program's version and changes
  // with it.
  EXPECT_TRUE(opened[3].StartsWith("https://tarvena.test/downloads/update?version=")) << opened[3];
  tvx::push_config(tvx::config_keys::web_base_url.key, "", tvx::ConfigLevel::Runtime);
}

// Records the command that would be run instead of starting it. The folder is one separate element
// of the command, so a path with spaces needs no quoting.
TEST_F(MainFrameWindow, FoldersOpenInTheDefaultApplication) {
  std::vector<std::vector<std::string>> started;
  tvx::app::platform::ScopedDefaultAppLauncher launcher([&started](const std::vector<std::string>& command) {
    started.push_back(command);
    return true;
  });
  tvx::push_config(tvx::config_keys::autosave_path.key, "", tvx::ConfigLevel::Runtime);
  wxTEST_DIALOG(send(cmd::HelpShowAutoSaves), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_TRUE(started.empty());
  tvx::push_config(tvx::config_keys::autosave_path.key, folder.string(), tvx::ConfigLevel::Runtime);
  send(cmd::HelpShowAutoSaves);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", folder.string()}));
  tvx::push_config(tvx::config_keys::autosave_path.key, (folder / "missing").string(), tvx::ConfigLevel::Runtime);
  // A folder that does not exist is reported in a box before anything is launched, so the count
  // stays at the one start made above.
  wxTEST_DIALOG(send(cmd::HelpShowAutoSaves), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_EQ(started.size(), 1u);
  tvx::push_config(tvx::config_keys::autosave_path.key, "", tvx::ConfigLevel::Runtime);
}

// Answers the About dialog, noting the version it shows and its size.
class AboutDialogSeen : public wxExpectModalBase<tvx::ui::wx::AboutTarvena, AboutDialogSeen> {
public:
  // OnInvoked is const, so results cannot be stored in the object itself. They go out through
  // references, and the two variables must outlive the dialog call.
  AboutDialogSeen(wxString& version, wxSize& size) : version_(version), size_(size) {}

protected:
  int OnInvoked(tvx::ui::wx::AboutTarvena* dialog) const override {
    version_ = dialog->versionText->GetLabel();
    // Converted to scale-independent units, so that the expected 475 by 325 holds on displays with
    // another scale factor.
    size_ = dialog->ToDIP(dialog->GetSize());
    return wxID_OK;
  }

private:
  wxString& version_;
  wxSize& size_;
};

TEST_F(MainFrameWindow, AboutShowsTheVersionAndAnAbsentHelpBookSaysSo) {
  wxString version;
  wxSize size;
  wxTEST_DIALOG(send(wxID_ABOUT), AboutDialogSeen(version, size));
  // The pattern asks for at least three dots, as in a four-part version, without fixing the
  // numbers.
  EXPECT_TRUE(version.Matches("*.*.*.*")) << version;
  EXPECT_EQ(size, wxSize(475, 325));
  wxTEST_DIALOG(send(cmd::HelpContents), wxExpectModal<wxMessageDialog>(wxID_OK));
}

// Walks the restore command through its outcomes in order of consequence: declined, refused by a
// document, failing to delete, and done. The last one ends the frame, so it has to come at the
// end.
TEST_F(MainFrameWindow, RestoringDefaults) {
  const char* saved_home = std::getenv("XDG_DATA_HOME");
  // Copied into a string at once, because the pointer from getenv may no longer be good after the
  // variable is set.
  const std::string previous = saved_home != nullptr ? saved_home : "";
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  // The variable now points into the fixture's folder, so the command works on this file and
  // leaves the settings of the person running the tests alone.
  const std::filesystem::path settings = folder / "tarvena" / tvx::user_settings_file_name;
  std::filesystem::create_directories(settings.parent_path());
  std::ofstream(settings) << "[ui]\n";

  // No: nothing happens.
  wxTEST_DIALOG(send(cmd::HelpRestoreDefaults), wxExpectModal<wxMessageDialog>(wxNO));
  EXPECT_TRUE(std::filesystem::exists(settings));
  // A project that refuses to close stops it before anything is deleted.
  auto* refusing = new RefusingDocument;
  manager->AddDocument(refusing);
  wxTEST_DIALOG(send(cmd::HelpRestoreDefaults), wxExpectModal<wxMessageDialog>(wxYES));
  // The file is still there although the question was answered with yes, which shows that the
  // documents are asked to close before the deletion. The other order would lose the settings
  // while the program stays open.
  EXPECT_TRUE(std::filesystem::exists(settings));
  EXPECT_FALSE(frame->closing());
  // Removed before it is deleted; otherwise the manager would keep a dangling pointer and ask it
  // to close in the next step.
  manager->RemoveDocument(refusing);
  delete refusing;
  // A missing file: the error, and the program goes on.
  std::filesystem::remove(settings);
  // Two boxes are expected in this order: the question, then the report of the failed deletion.
  wxTEST_DIALOG(send(cmd::HelpRestoreDefaults), wxExpectModal<wxMessageDialog>(wxYES), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_FALSE(frame->closing());
  // Success: the file goes and the frame closes.
  std::ofstream(settings) << "[ui]\n";
  // The boxes come in the same order as in the failing case, so the file and closing() are what
  // tell the two apart.
  wxTEST_DIALOG(send(cmd::HelpRestoreDefaults), wxExpectModal<wxMessageDialog>(wxYES), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_FALSE(std::filesystem::exists(settings));
  EXPECT_TRUE(frame->closing());
  frame = nullptr;
  tvx::testing::yield_until_idle();
  if (previous.empty()) {
    ::unsetenv("XDG_DATA_HOME");
  } else {
    ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  }
}

TEST_F(MainFrameWindow, DeveloperCommandsNeedTheSettingAndAYes) {
  // Off: no question, nothing thrown, no switch changed.
  EXPECT_NO_THROW(send(17));
  // This command would switch the renderer to "legacy", so the unchanged setting below shows that
  // it was ignored.
  send(25);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_type), "immediate");

  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, true, tvx::ConfigLevel::Runtime);
  // These commands ask first, and a no must leave them without effect. A fresh capture for each id
  // keeps the records of one command from being counted for the next.
  for (const int id : {13, 14, 15, 16, 17, 18, 19, 20, 21}) {
    tvx::testing::LogCapture capture;
    wxTEST_DIALOG(EXPECT_NO_THROW(send(id)), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_FALSE(capture.contains(tvx::LogLevel::error, "Halt and Catch Fire")) << id;
  }
  try {
    // The exception passes through the event handling into this try block. The line after it is
    // reached just when nothing was thrown, and then it fails the test.
    wxTEST_DIALOG(send(17), wxExpectModal<wxMessageDialog>(wxYES));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "crash test std::exception");
  }
  try {
    wxTEST_DIALOG(send(18), wxExpectModal<wxMessageDialog>(wxYES));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "crash test exception with location");
  }
  try {
    wxTEST_DIALOG(send(19), wxExpectModal<wxMessageDialog>(wxYES));
    ADD_FAILURE() << "no exception";
  } catch (int value) {
    // This command throws a plain int, which handlers for std::exception do not catch; hence the
    // separate catch clause.
    EXPECT_EQ(value, 1);
  }
  tvx::testing::LogCapture capture;
  // Unlike the three before it, this command keeps the exception to itself and reports it, so the
  // proof is in the log and not in a catch.
  wxTEST_DIALOG(EXPECT_NO_THROW(send(20)), wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Forwarding std::exception to Sentry: crash test std::exception"));
  wxTEST_DIALOG(send(21), wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Halt and Catch Fire logger error"));

  // The switches write table 0.
  send(27);
  // Command 27 chose the "nanovg" rasterizer just before. This one changes the type alone, so both
  // "legacy" and "nanovg" are found afterwards.
  send(25);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_type), "legacy");
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_immediate_rasterizer), "nanovg");
  // Writes both settings: the type goes back to "immediate" and the rasterizer to "cairo". This
  // also leaves them as the other tests expect to find them.
  send(26);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_type), "immediate");
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_immediate_rasterizer), "cairo");
  const bool before = tvx::get_config_or(tvx::config_keys::btrieve_available);
  // A switch that is flipped twice ends where it began, so the check holds for either starting
  // value and leaves the setting as it was.
  send(24);
  send(24);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::btrieve_available), before);
}

// Neither command has anything to start here. Both have to say so with a warning in the log, not
// with a box, which would wait for an answer.
TEST_F(MainFrameWindow, ShowLogWithoutALogFileStartsNothing) {
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, true, tvx::ConfigLevel::Runtime);
  std::vector<std::vector<std::string>> started;
  tvx::app::platform::ScopedDefaultAppLauncher launcher([&started](const std::vector<std::string>& command) {
    started.push_back(command);
    return true;
  });
  tvx::testing::LogCapture capture;
  send(22);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "There is no log file to show"));
  // The conversion server needs an executable: the default setting refuses.
  send(23);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "No local conversion server to start"));
}

} // namespace
