/*
 * Types expressions into the expression tool and checks the result field and the recorded tool
 * tip. The fixture builds a small project, a layout on its storepoint and a parent frame, and
 * evaluate() stands for typing a text and pressing Enter. A good expression replaces the result; a
 * bad one leaves it alone and records a tip title and message, which stay until cleared.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/expression_tool.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace tvx::ui::wx {
namespace {

// The tool over a one-storepoint project whose data date is 6 March 2024.
class ExpressionToolTest : public ::testing::Test {
protected:
  ExpressionToolTest() : layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Current", true);
    // The start date differs from the data date, so a result taken from the wrong one would show.
    storepoint->setStartDate(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 4)));
    storepoint->setDataDate(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 6)));
    storepoint->createActivity(Activity("A100", storepoint));
    layout.setStorepoint(storepoint);
    frame = new wxFrame(nullptr, wxID_ANY, "Project");
    tool = new ExpressionTool(&project, &layout, frame);
  }
  // The tool goes before the frame that is its parent. Draining the loop here finishes both
  // deletions while the project and the layout, destroyed after this body, still exist.
  ~ExpressionToolTest() override {
    tool->Destroy();
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  // ChangeValue sends no text event, so it is the Enter event that starts the evaluation. It is
  // handled before the function returns, and callers can read the result at once.
  void evaluate(const char* text) {
    tool->entry->ChangeValue(wxString::FromUTF8(text));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ExpressionTool::entryId);
    enter.SetEventObject(tool->entry);
    tool->entry->GetEventHandler()->ProcessEvent(enter);
  }

  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
  wxFrame* frame = nullptr;
  ExpressionTool* tool = nullptr;
};

TEST_F(ExpressionToolTest, BuildsItsControls) {
  EXPECT_EQ(tool->GetId(), 10000);
  EXPECT_EQ(tool->GetName(), "dialog");
  EXPECT_EQ(tool->GetTitle(), "Expression Tool");
  EXPECT_EQ(tool->entry->GetId(), 10001);
  EXPECT_TRUE(tool->entry->IsMultiLine());
  EXPECT_EQ(tool->entry->scope(), ExpressionEntryScope::Activity);
  EXPECT_EQ(tool->result->GetId(), 10002);
  EXPECT_TRUE(wxString(tool->GetClassInfo()->GetClassName()) == "ExpressionTool");
  tool->Show();
  tvx::testing::yield_until_idle();
  evaluate("[Data Date] + 1d");
  const std::string shot = tvx::testing::grab_window(*tool, "expression_tool");
  EXPECT_FALSE(shot.empty());
}

// A null tipMessage accepts any text that is not empty, for messages whose wording is not pinned
// down.
struct ToolCase {
  const char* text;
  const char* result;       // empty: unchanged from "before"
  const char* tipTitle;     // empty: no tool tip
  const char* tipMessage;
};

TEST_F(ExpressionToolTest, ResultsAndErrors) {
  const ToolCase cases[] = {
      {"[Data Date]", "2024-Mar-06 00:00:00", "", ""},
      {"1 + 2", "3", "", ""},
      {"[Baseline Storepoint]", "TvxObject", "", ""},
      {"Activity(\"A100\").[Actual Start]", "--", "", ""},
      {"Activity(\"A100\")", "A100", "", ""},
      {"Activity(\"NONE\").[Actual Start]", "", "Evaluation error", nullptr},
      {"", "", "Expression error", "Expression cannot be empty"},
      {"[Data Date] +", "", "Expression error", "Error in expression at 1:13"},
      {"[No Such Name]", "", "Expression error", nullptr},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The marker shows whether a failed evaluation left the result alone. The tips are cleared
    // because the tool keeps the last ones, which would pass for those of the next case.
    tool->result->ChangeValue("before");
    tool->lastToolTipTitle.clear();
    tool->lastToolTipMessage.clear();
    // In "[Data Date] +" the bracketed name takes columns 1 to 11 and the plus sign column 13,
    // which is where the error points.
    evaluate(c.text);
    EXPECT_EQ(tool->result->GetValue(), *c.result ? wxString(c.result) : wxString("before"));
    EXPECT_EQ(tool->lastToolTipTitle, c.tipTitle);
    if (c.tipMessage != nullptr) {
      EXPECT_EQ(tool->lastToolTipMessage, c.tipMessage);
    } else {
      EXPECT_FALSE(tool->lastToolTipMessage.empty());
    }
  }
}

TEST_F(ExpressionToolTest, EnterEvaluatesWithoutALineBreak) {
  evaluate("2 * 3");
  EXPECT_EQ(tool->result->GetValue(), "6");
  // The entry is multi-line, so Enter could have broken the line; the text must come back as
  // typed.
  EXPECT_EQ(tool->entry->GetValue(), "2 * 3");
}

} // namespace
} // namespace tvx::ui::wx
