// The help book the build wrote into the resources folder: every page a
// window opens is in it and in its contents, the reference tables list what
// the program's own tables hold, and the help controller shows a topic's
// page.

#include "tvx/app/help_book.hpp"
#include "tvx/app/menu/command_table.hpp"
#include "tvx/core/expression/global_scope.hpp"
#include "tvx/core/expression/operator_reference.hpp"
#include "tvx/core/expression/symbol_scope.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/help_topics.hpp"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using tvx::ui::wx::HelpTopic;
using tvx::ui::wx::HelpTopicPage;

fs::path built_book() { return fs::path(TVX_RESOURCES_DIR) / "help" / "manual.htb"; }

// Each file of the book by name, with its text.
std::map<std::string, std::string> book_files() {
  std::map<std::string, std::string> files;
  wxFFileInputStream file(wxString::FromUTF8(built_book().string()));
  if (!file.IsOk()) {
    return files;
  }
  wxZipInputStream zip(file);
  for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
    std::string text;
    char buffer[4096];
    while (zip.Read(buffer, sizeof buffer).LastRead() > 0) {
      text.append(buffer, zip.LastRead());
    }
    files[entry->GetName().utf8_string()] = text;
  }
  return files;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string escaped(std::string_view text) {
  std::string result;
  for (const char c : text) {
    result += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;")
                                                                                          : std::string(1, c);
  }
  return result;
}

TEST(HelpBook, HoldsEveryTopicAWindowOpensInItsContents) {
  const std::map<std::string, std::string> files = book_files();
  ASSERT_FALSE(files.empty()) << built_book();
  ASSERT_TRUE(files.contains("manual.hhp"));
  ASSERT_TRUE(files.contains("manual.hhc"));
  ASSERT_TRUE(files.contains("manual.hhk"));
  for (const HelpTopicPage& topic : tvx::ui::wx::help_topic_pages()) {
    SCOPED_TRACE(topic.page);
    ASSERT_TRUE(files.contains(topic.page));
    EXPECT_TRUE(holds(files.at(topic.page), std::string("<h1>") + topic.title + "</h1>"));
    EXPECT_TRUE(holds(files.at("manual.hhc"), std::string("value=\"") + topic.page + "\""));
    EXPECT_TRUE(holds(files.at("manual.hhp"), std::string("\n") + topic.page + "\n"));
  }
  // No mark is left for a table that was not filled in.
  for (const auto& [name, text] : files) {
    EXPECT_FALSE(holds(text, "<!-- ")) << name;
  }
}

TEST(HelpBook, ReferenceTablesListWhatTheProgramKnows) {
  const std::map<std::string, std::string> files = book_files();
  ASSERT_TRUE(files.contains("expressions.html"));
  const std::string& expressions = files.at("expressions.html");
  for (const auto& [name, symbol] : tvx::global_scope()->symbols) {
    EXPECT_TRUE(holds(expressions, "<code>" + escaped(name))) << name;
  }
  for (const tvx::OperatorReference& entry : tvx::binary_operator_reference()) {
    EXPECT_TRUE(holds(expressions, "<h3><code>" + escaped(entry.symbol) + "</code></h3>")) << entry.symbol;
  }
  EXPECT_TRUE(holds(expressions, "<td>date</td><td>span</td><td>date</td>"));
  EXPECT_TRUE(holds(expressions, "<h3>activity</h3>"));

  ASSERT_TRUE(files.contains("shortcuts.html"));
  const std::string& shortcuts = files.at("shortcuts.html");
  for (const tvx::app::Command& command : tvx::app::command_table()) {
    if (*command.key != '\0' && command.id != tvx::app::cmd::DevToggleFpsDisplay) {
      EXPECT_TRUE(holds(shortcuts, std::string("<b>") + command.key + "</b>")) << command.key;
    }
  }
  // The keys of the key table that no menu item shows.
  EXPECT_TRUE(holds(shortcuts, "<b>F9</b></td><td>Schedule Now"));
  EXPECT_TRUE(holds(shortcuts, "<b>Insert</b></td><td>Insert Activity"));
  EXPECT_FALSE(holds(shortcuts, "FPS"));
}

class HelpBookViewer : public ::testing::Test {
protected:
  void SetUp() override {
    archives = new wxArchiveFSHandler;
    wxFileSystem::AddHandler(archives);
    controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, nullptr);
    ASSERT_TRUE(controller->AddBook(wxFileName(wxString::FromUTF8(built_book().string()))));
  }
  void TearDown() override {
    if (wxHtmlHelpWindow* window = controller->GetHelpWindow()) {
      if (wxWindow* frame = wxGetTopLevelParent(window)) {
        frame->Destroy();
      }
    }
    tvx::testing::yield_until_idle();
    controller.reset();
    // Only the handler added here: removing them all took the local files'
    // handler too, so that the next test could not read the book.
    delete wxFileSystem::RemoveHandler(archives);
  }
  wxFileSystemHandler* archives = nullptr;
  std::unique_ptr<wxHtmlHelpController> controller;
};

// The help window opens centred and large enough to read, its contents as
// wide as their longest title: the toolkit's window opened at the screen's
// edge with titles cut.
TEST_F(HelpBookViewer, OpensCentredWithEveryContentsTitleWhole) {
  ASSERT_TRUE(tvx::app::show_help_page(controller.get(), std::nullopt));
  tvx::testing::yield_until_idle();
  wxHtmlHelpWindow* window = controller->GetHelpWindow();
  ASSERT_NE(window, nullptr);
  wxWindow* frame = wxGetTopLevelParent(window);
  const wxRect area = wxDisplay(static_cast<unsigned>(std::max(wxDisplay::GetFromWindow(frame), 0))).GetClientArea();
  const wxRect shown = frame->GetScreenRect();
  EXPECT_NEAR(shown.x + shown.width / 2, area.x + area.width / 2, frame->FromDIP(40));
  EXPECT_NEAR(shown.y + shown.height / 2, area.y + area.height / 2, frame->FromDIP(40));
  EXPECT_GE(shown.width, std::min(frame->FromDIP(900), area.width * 8 / 10));
  wxSplitterWindow* splitter = window->GetSplitterWindow();
  ASSERT_NE(splitter, nullptr);
  int widest = 0;
  wxString longest;
  const wxHtmlHelpDataItems& contents = window->GetData()->GetContentsArray();
  for (std::size_t index = 0; index < contents.GetCount(); ++index) {
    const wxHtmlHelpDataItem& item = contents[index];
    const int width = splitter->GetTextExtent(item.name).x + frame->FromDIP(24) * item.level;
    if (width > widest) {
      widest = width;
      longest = item.name;
    }
  }
  EXPECT_GT(splitter->GetSashPosition(), widest) << longest;
  // The pages are listed, not folded under the book.
  wxTreeCtrl* tree = window->GetTreeCtrl();
  ASSERT_NE(tree, nullptr);
  wxTreeItemIdValue cookie;
  const wxTreeItemId book =
      tree->HasFlag(wxTR_HIDE_ROOT) ? tree->GetFirstChild(tree->GetRootItem(), cookie) : tree->GetRootItem();
  ASSERT_TRUE(book.IsOk());
  EXPECT_TRUE(tree->IsExpanded(book));
  tvx::testing::grab_window(*frame, "help_book_contents");
}

// A dialog's topic opens its page in the help window; so does the contents.
TEST_F(HelpBookViewer, TheTopicsPageIsShown) {
  ASSERT_TRUE(tvx::app::show_help_page(controller.get(), HelpTopic::Filters));
  tvx::testing::yield_until_idle();
  wxHtmlHelpWindow* window = controller->GetHelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPage().EndsWith("filters.html")) << window->GetHtmlWindow()->GetOpenedPage();
  // Read as HTML, not shown as its text.
  EXPECT_EQ(window->GetHtmlWindow()->GetOpenedPageTitle(), "Filters");
  wxWindow* frame = wxGetTopLevelParent(window);
  frame->SetSize(frame->FromDIP(wxSize(900, 600)));
  tvx::testing::yield_until_idle();
  tvx::testing::grab_window(*frame, "help_book_filters");

  ASSERT_TRUE(tvx::app::show_help_page(controller.get(), HelpTopic::Expressions));
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPage().EndsWith("expressions.html"));
  tvx::testing::grab_window(*frame, "help_book_expressions");
  EXPECT_TRUE(tvx::app::show_help_page(controller.get(), std::nullopt));
  EXPECT_FALSE(tvx::app::show_help_page(nullptr, HelpTopic::Filters));
}

} // namespace
