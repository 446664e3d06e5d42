/*
 * Checks the table that maps help topics to pages, and the way dialogs ask for a topic. The window
 * tests install a viewer that records each requested topic in a vector instead of opening
 * anything. Synthetic button and F1 events are then sent to windows, and the recorded sequence
 * shows which topics were asked for and in what order. The viewer is global state, so the fixture
 * sets it before a test and clears it afterwards.
 */
#include "tvx/ui/wx/help_topics.hpp"

#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/calendar_creator.hpp"
#include "tvx/ui/wx/dialogs/reports_dlg.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>

#include <set>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

TEST(HelpTopics, EachTopicHasAPageOfItsOwn) {
  std::set<std::string> pages;
  for (const HelpTopicPage& entry : help_topic_pages()) {
    // The lookup must return this very entry, so a topic listed twice would fail at its second
    // entry.
    EXPECT_EQ(&help_topic_page(entry.topic), &entry);
    EXPECT_TRUE(std::string(entry.page).ends_with(".html")) << entry.page;
    // insert() reports false in second for a page already seen, which catches two topics sharing a
    // page.
    EXPECT_TRUE(pages.insert(entry.page).second) << entry.page;
  }
  EXPECT_EQ(std::string(help_topic_page(HelpTopic::GettingStarted).page), "index.html");
}

// The viewer the program sets, standing in for the help controller.
class HelpTopicsWindow : public ::testing::Test {
protected:
  void SetUp() override {
    // The viewer captures the fixture, so it must be cleared before the fixture is destroyed.
    set_help_topic_viewer([this](HelpTopic topic) {
      shown.push_back(topic);
      return true;
    });
  }
  void TearDown() override { set_help_topic_viewer({}); }

  // The event starts at the button and, being a command event, propagates up to the dialog's
  // handlers. A failed assertion leaves this helper but not the calling test.
  static void click(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  }
  // Char hook events also propagate to parent windows, so F1 sent to a child button reaches the
  // handler on the dialog.
  static void pressF1(wxWindow& focus) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(&focus);
    focus.ProcessWindowEvent(key);
  }

  std::vector<HelpTopic> shown;
};

TEST_F(HelpTopicsWindow, TheHelpButtonAndF1ShowTheTopic) {
  wxDialog dialog(nullptr, wxID_ANY, "Dialog");
  auto* help = new wxButton(&dialog, wxID_HELP, "&Help");
  auto* other = new wxButton(&dialog, wxID_OK, "OK");
  bind_help_topic(dialog, HelpTopic::Filters);
  click(dialog, wxID_HELP);
  pressF1(*other);
  // Other keys pass on.
  bool passed = false;
  dialog.Bind(wxEVT_CHAR_HOOK, [&passed](wxKeyEvent& event) {
    passed = true;
    event.Skip();
  });
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_F2;
  key.SetEventObject(help);
  help->ProcessWindowEvent(key);
  // One entry comes from the click and one from F1; F2 must add none.
  EXPECT_EQ(shown, (std::vector<HelpTopic>{HelpTopic::Filters, HelpTopic::Filters}));
  EXPECT_TRUE(passed);
  // Without a viewer nothing is shown.
  set_help_topic_viewer({});
  EXPECT_FALSE(show_help_topic(HelpTopic::Filters));
}

TEST_F(HelpTopicsWindow, TheDialogsWithAHelpButtonOpenTheirPages) {
  BitmapManager::registerEmbeddedFiles();
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  for (auto& calendar : default_calendars()) {
    storepoint->addCalendar(std::move(calendar));
  }
  // The default is looked up by name among the calendars just added, so it has to follow the loop.
  storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day"));
  GanttLayout layout(generate_uuid(), "Layout");
  layout.setStorepoint(storepoint);
  auto* reports = new ReportsDlg(project, layout, nullptr);
  click(*reports, wxID_HELP);
  pressF1(*reports);
  auto* calendars = new CalendarCreator(storepoint, nullptr);
  click(*calendars, wxID_HELP);
  EXPECT_EQ(shown, (std::vector<HelpTopic>{HelpTopic::Reports, HelpTopic::Reports, HelpTopic::Calendars}));
  // Destroy() on a top-level window defers the deletion. Yielding here lets it happen while the
  // project and layout that the dialogs were given still exist.
  reports->Destroy();
  calendars->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
