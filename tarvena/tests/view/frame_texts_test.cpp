/*
 * Checks the small decisions and texts around a project window: its title, what happens to the
 * main frame on closing, toolbar bitmap sizes, the quick filter's error text, zoom steps and the
 * rule for docking panes. Each function takes plain values and returns its answer, so no window is
 * created and the tests share no state.
 */
#include "tvx/app/view/frame_texts.hpp"

#include "tvx/app/view/dock_manager.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::app::MainFrameAfterClose;

TEST(ProjectFrameTitle, NamesTheFileOrTheDocumentWithItsMarks) {
  struct Case {
    const char* path;
    const char* title;
    bool modified;
    bool read_only;
    const char* expected;
  };
  // A path wins over the title and is cut after its last slash or backslash, so both styles work.
  // Without a path the title is used. The escaped bytes are the mark that precedes the name of a
  // modified project.
  const Case cases[] = {
      {"/home/a/plant.tqd", "plant", false, false, "plant.tqd - Tarvena 5"},
      {"/home/a/plant.tqd", "plant", true, true, "\xE2\x97\x8F plant.tqd Read-Only - Tarvena 5"},
      {"C:\\work\\bridge.tqd", "bridge", false, false, "bridge.tqd - Tarvena 5"},
      {"", "unnamed1", false, false, "unnamed1 - Tarvena 5"},
      {"", "unnamed1", true, false, "\xE2\x97\x8F unnamed1 - Tarvena 5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::project_frame_title(c.path, c.title, c.modified, c.read_only), c.expected) << c.path;
  }
}

TEST(ProjectFrameClosing, OnlyTheLastProjectShowsOrClosesTheMainFrame) {
  // The count still includes the project being closed, so 1 means the last one; the flag matters
  // only then.
  EXPECT_EQ(tvx::app::main_frame_after_close(2, true), MainFrameAfterClose::Nothing);
  EXPECT_EQ(tvx::app::main_frame_after_close(2, false), MainFrameAfterClose::Nothing);
  EXPECT_EQ(tvx::app::main_frame_after_close(1, true), MainFrameAfterClose::Show);
  EXPECT_EQ(tvx::app::main_frame_after_close(1, false), MainFrameAfterClose::Close);
}

TEST(ProjectFrameTools, BitmapsGrowInSteps) {
  struct Case {
    double dpi;
    int edge;
  };
  // The edge does not scale evenly: 120 dpi is 1.25 times 96, which would give 50, but the step is
  // 60. Below 96 it stays at 40.
  for (const Case& c : {Case{96, 40}, Case{120, 60}, Case{144, 60}, Case{192, 80}, Case{240, 80}, Case{72, 40}}) {
    EXPECT_EQ(tvx::app::tool_bitmap_edge(c.dpi), c.edge) << c.dpi;
  }
}

TEST(QuickFilterErrorText, PlainWordsAreToldHowToSearchForText) {
  // The hint ends with an open quote that the typed text and a closing quote complete, as in
  // [Description] == "pump".
  const std::string hint = "\n\nThe quick filter takes an expression. To show the activities with this description, "
                           "type\n[Description] == \"";
  struct Case {
    const char* typed;
    bool hinted;
  };
  // Brackets, quotes or a comparison mark the input as an attempted expression, which gets no
  // hint, and neither does blank input. A hyphen alone does not: "A1000-1" is still plain text.
  const Case cases[] = {
      {"pump", true},         {"Pump house", true}, {"A1000-1", true}, {"Größe", true},
      {"", false},            {"[Description]", false}, {"[Total Float] < 0", false}, {"\"pump\"", false},
      {"pump == 1", false},   {"   ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string text = tvx::app::quick_filter_error_text(c.typed, "Parse error");
    if (c.hinted) {
      EXPECT_EQ(text, "Parse error" + hint + c.typed +
                          "\"\nTo search the descriptions for a word, use Edit > Find & Replace (Ctrl+F).");
    } else {
      EXPECT_EQ(text, "Parse error");
    }
  }
}

TEST(ChartZoom, StepsByATenthWithinItsRange) {
  // 3.95 plus 0.1 would be 4.05 and is held at 4.0; below, 0.25 less 0.1 would be 0.15 and is held
  // at 0.2.
  EXPECT_DOUBLE_EQ(tvx::app::zoomed_in(3.95), 4.0);
  EXPECT_DOUBLE_EQ(tvx::app::zoomed_in(4.0), 4.0);
  EXPECT_DOUBLE_EQ(tvx::app::zoomed_out(0.25), 0.2);
  double zoom = 1.0;
  for (int step = 0; step < 5; ++step) {
    zoom = tvx::app::zoomed_in(zoom);
  }
  EXPECT_DOUBLE_EQ(zoom, 1.5);
}

TEST(DockRule, TheCodeAndEditorPanesKeepTheirDocksToThemselves) {
  using tvx::app::DockPlace;
  // In the calls below, the first two flags say whether the moved pane is the code or the editor
  // pane. The pointers give the present places of those two, then comes the target, and the last
  // flag tells whether a dock already exists there.
  const DockPlace code{1, 1, 0, false};   // top, layer 1
  const DockPlace editor{3, 0, 0, false}; // bottom
  const DockPlace right{2, 0, 0, false};
  // Another pane into either dock: refused.
  EXPECT_FALSE(tvx::app::dock_move_allowed(false, false, &code, &editor, editor, true));
  EXPECT_FALSE(tvx::app::dock_move_allowed(false, false, &code, &editor, code, true));
  EXPECT_TRUE(tvx::app::dock_move_allowed(false, false, &code, &editor, right, true));
  // Either of them into a dock that exists: refused; into a new row or afloat: allowed.
  EXPECT_FALSE(tvx::app::dock_move_allowed(true, false, &code, &editor, right, true));
  EXPECT_TRUE(tvx::app::dock_move_allowed(true, false, &code, &editor, right, false));
  EXPECT_TRUE(tvx::app::dock_move_allowed(false, true, &code, &editor, DockPlace{2, 0, 0, true}, true));
  // A floating pane holds no dock.
  const DockPlace floating_code{1, 1, 0, true};
  EXPECT_TRUE(tvx::app::dock_move_allowed(false, false, &floating_code, &editor, DockPlace{1, 1, 0, false}, false));
}

} // namespace
