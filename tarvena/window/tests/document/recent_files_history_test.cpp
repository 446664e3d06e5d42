/*
 * Feeds the same files to a RecentFilesHistory and to a plain wxFileHistory and compares their
 * lists and menus, then checks when files reach the desktop. Files added before handToDesktop wait
 * in awaitingDesktop; once it has run, that queue stays empty. One test reads the queue itself,
 * another polls the desktop's own list on disk while the event loop runs. The small helpers turn
 * both sides into vectors of UTF-8 strings that can be compared whole.
 */
#include "tvx/app/recent_files_history.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tvx::app::RecentFilesHistory;

// Index 0 is the file added last, so adding A, B, A gives A, B here.
std::vector<std::string> history_files(const wxFileHistoryBase& history) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < history.GetCount(); ++i) {
    files.push_back(history.GetHistoryFile(i).utf8_string());
  }
  return files;
}

// GetItemLabel keeps the mnemonic marks, so a difference in the items' numbering shows up as well
// as one in their names.
std::vector<std::string> menu_labels(const wxMenu& menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    labels.push_back(item->GetItemLabel().utf8_string());
  }
  return labels;
}

std::vector<std::string> as_strings(const std::vector<wxString>& files) {
  std::vector<std::string> strings;
  for (const wxString& file : files) {
    strings.push_back(file.utf8_string());
  }
  return strings;
}

// GetFileHistory returns the toolkit's type, so the cast is what tells which history the manager
// made. A null history fails too, as casting null gives null.
TEST(RecentFilesHistory, TheProgramsDocumentManagerKeepsItsFilesInOne) {
  tvx::app::ProjectDocManager manager;
  EXPECT_NE(dynamic_cast<RecentFilesHistory*>(manager.GetFileHistory()), nullptr);
}

// Each sequence of files added before and after the desktop gets them: the
// list and its menu read as the toolkit's own history makes them, and the
// desktop is handed every file in the order added (repeats too, as the
// toolkit's history hands them), each once.
TEST(RecentFilesHistory, ListsAndMenusAsTheToolkitsHistoryAndHandsTheDesktopEachFileInOrder) {
  // The cases only build paths in this folder; none of the files is created.
  const tvx::testing::TemporaryFolder folder;
  const auto file = [&folder](const char* name) { return (folder / name).string(); };
  struct Case {
    std::string name;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases{
      {"nothing added", {}, {}},
      {"the samples", {file("A.tqd"), file("B.tqd"), file("C.tqd")}, {}},
      {"a file added twice moves to the top", {file("A.tqd"), file("B.tqd"), file("A.tqd")}, {}},
      {"more files than the list holds",
       {file("1.tqd"), file("2.tqd"), file("3.tqd"), file("4.tqd"), file("5.tqd"), file("6.tqd"), file("7.tqd"),
        file("8.tqd"), file("9.tqd"), file("10.tqd"), file("11.tqd")},
       {}},
      {"files opened after the first paint", {file("A.tqd"), file("B.tqd")}, {file("C.tqd"), file("A.tqd")}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    RecentFilesHistory ours;
    wxFileHistory toolkits;
    wxMenu ours_menu;
    wxMenu toolkits_menu;
    // The menus are attached before any file is added, because UseMenu alone does not fill in
    // files already listed.
    ours.UseMenu(&ours_menu);
    toolkits.UseMenu(&toolkits_menu);
    for (const std::string& name : each.before) {
      ours.AddFileToHistory(wxString::FromUTF8(name));
      toolkits.AddFileToHistory(wxString::FromUTF8(name));
    }
    // The queue is oldest first and neither capped nor merged: eleven files stay eleven although
    // the toolkit's list keeps nine by default, and A, B, A stays three entries where the list has
    // two.
    EXPECT_EQ(as_strings(ours.awaitingDesktop()), each.before);
    EXPECT_FALSE(ours.handedToDesktop());
    ours.handToDesktop();
    EXPECT_TRUE(ours.handedToDesktop());
    EXPECT_TRUE(ours.awaitingDesktop().empty());
    for (const std::string& name : each.after) {
      ours.AddFileToHistory(wxString::FromUTF8(name));
      toolkits.AddFileToHistory(wxString::FromUTF8(name));
    }
    EXPECT_TRUE(ours.awaitingDesktop().empty()) << "later files go to the desktop at once";
    // With nothing waiting, a second call must leave the list and menu alone. In the last case A,
    // B and then C, A must read A, C, B.
    ours.handToDesktop();
    EXPECT_EQ(history_files(ours), history_files(toolkits));
    EXPECT_EQ(menu_labels(ours_menu), menu_labels(toolkits_menu));
    // The menus are declared after the histories and so destroyed first; detaching them leaves no
    // history pointing at a dead menu.
    ours.RemoveMenu(&ours_menu);
    toolkits.RemoveMenu(&toolkits_menu);
  }
}

// The desktop's recent-files list of the test's private data folder.
std::string desktop_recent_files() {
  // A list that does not exist yet reads as empty text, which the callers take as naming no file.
  const char* data = std::getenv("XDG_DATA_HOME");
  std::ifstream file(fs::path(data != nullptr ? data : "") / "recently-used.xbel");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the event loop until the desktop's list names `name` or a few
// seconds passed: the desktop writes it from the event loop.
bool desktop_lists_after_a_while(const std::string& name) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    tvx::testing::yield_rounds(5);
    if (desktop_recent_files().find(name) != std::string::npos) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(RecentFilesHistory, TheDesktopListsTheFilesOnlyOnceHandedThem) {
  if (std::getenv("XDG_DATA_HOME") == nullptr) {
    GTEST_SKIP() << "no private data folder to read the desktop's list from";
  }
  const tvx::testing::TemporaryFolder folder;
  const fs::path early = folder / "RecentEarly.tqd";
  const fs::path late = folder / "RecentLate.tqd";
  // Each temporary stream closes at the end of its statement, so both files are on disk before the
  // history hears of them.
  std::ofstream(early) << "x";
  std::ofstream(late) << "x";
  RecentFilesHistory history;
  history.AddFileToHistory(wxString::FromUTF8(early.string()));
  // The desktop writes its list from the event loop, so these rounds give a file handed over too
  // early the chance to appear; without them the check below could pass too soon.
  tvx::testing::yield_rounds(20);
  EXPECT_EQ(desktop_recent_files().find("RecentEarly.tqd"), std::string::npos);
  history.handToDesktop();
  EXPECT_TRUE(desktop_lists_after_a_while("RecentEarly.tqd"));
  // No second handToDesktop follows: after the first, adding a file is enough.
  history.AddFileToHistory(wxString::FromUTF8(late.string()));
  EXPECT_TRUE(desktop_lists_after_a_while("RecentLate.tqd"));
}

} // namespace
