#include "tvx/app/view/default_project_view_dialogs.hpp"

#include <gtest/gtest.h>


namespace {

TEST(ProjectViewDialogsDefaults, AnswerCancelWithoutShowingAnything) {
  tvx::app::ProjectViewDialogs dialogs = tvx::app::default_project_view_dialogs();
  // Paste, renumber and find show the program's dialogs.
  EXPECT_TRUE(dialogs.paste && dialogs.renumber && dialogs.findActivity);
  // The paste command and the Copy Cells To offer are the program's own.
  EXPECT_TRUE(dialogs.pasteCommand);
  EXPECT_TRUE(dialogs.populateCopyCellsTo);
  const std::unique_ptr<tvx::app::FormatWindow> format = dialogs.formatWindow(nullptr);
  ASSERT_NE(format, nullptr);
  format->selectPage(tvx::app::FormatPage::Dates);
  EXPECT_NE(format->showModal(), 5100);
}

} // namespace
