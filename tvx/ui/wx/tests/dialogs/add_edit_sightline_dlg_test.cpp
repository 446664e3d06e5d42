/*
 * Drives the sightline dialog for its three kinds, recurring, single and net, and checks the
 * defaults, the error tips and the sightline built from the controls. Tests open the dialog
 * through the fixture, which swaps the errorTip hook for a recorder, so a refused OK can be read
 * from the recorded tips. The helpers send the events that setting a control from code leaves out.
 * The last test goes through run_add_edit_sightline instead, with a prepared answer standing in
 * for the user.
 */
#include "tvx/ui/wx/dialogs/add_edit_sightline_dlg.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"
#include "tvx/ui/wx/widgets/fill_picker.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// One call of the errorTip hook. The anchor points at a control of the dialog, so it is meaningful
// only while that dialog exists.
struct RecordedSightlineTip {
  wxWindow* anchor = nullptr;
  wxString title;
  wxString message;
};

class AddEditSightlineDlgTest : public ::testing::Test {
protected:
  ~AddEditSightlineDlgTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    // Lets the queued deletion of the dialog finish while the fixture's members, which the
    // errorTip recorder writes to, still exist.
    tvx::testing::yield_until_idle();
  }
  // Without a kind the dialog creates a new sightline; with one it edits that. The pointer is
  // overwritten, so a test calls this once.
  AddEditSightlineDlg& open(std::optional<SightlineKind> kind) {
    dialog = new AddEditSightlineDlg(std::move(kind), nullptr);
    dialog->errorTip = [this](wxWindow& anchor, const wxString& title, const wxString& message) {
      tips.push_back({&anchor, title, message});
    };
    return *dialog;
  }
  // Sends the event by hand because SetValue does not. The handler is what enables the panel of
  // the chosen kind and disables the others.
  void select(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
  }
  // Pressed shows the expression entry of a date row and released shows its date picker. The event
  // carries the state as 1 or 0, as a real click does.
  void toggle(wxToggleButton* button, bool pressed) {
    button->SetValue(pressed);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(pressed ? 1 : 0);
    button->GetEventHandler()->ProcessEvent(event);
  }
  // The OK button as a click sends it on the shown dialog; the toolkit's
  // OK processing hides a dialog that is not modal.
  int clickOk() {
    // The result is read from visibility, so the dialog must be visible before the click. Still
    // shown afterwards means that OK was refused, and wxID_NONE is returned.
    dialog->Show();
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(event);
    return dialog->IsShown() ? wxID_NONE : wxID_OK;
  }

  AddEditSightlineDlg* dialog = nullptr;
  // Grows over the whole test, since clickOk does not clear it. After a second refusal the newest
  // tip is at the back.
  std::vector<RecordedSightlineTip> tips;
};

TEST_F(AddEditSightlineDlgTest, ANewSightlineIsAYearlyLineInAPaletteColour) {
  AddEditSightlineDlg& dlg = open(std::nullopt);
  EXPECT_EQ(dlg.GetTitle(), "Create Sightline");
  EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetLabel(), "Create");
  EXPECT_EQ(dlg.GetId(), 10000);
  const Color colour = dlg.recurringLine.color->color();
  const auto palette = sightline_palette_colors();
  EXPECT_NE(std::find(palette.begin(), palette.end(), colour), palette.end());
  // The colour is one of the palette's and may differ between runs of the dialog, so the other
  // lines are compared with the recurring one rather than with a fixed value.
  for (const auto* controls : {&dlg.line, &dlg.startLine, &dlg.finishLine}) {
    EXPECT_EQ(controls->color->color(), colour);
    EXPECT_EQ(controls->style->GetStringSelection(), "Dotted");
    EXPECT_EQ(controls->width->GetValue(), 4);
  }
  // The picker's slider holds steps of 1/255; an untouched fill keeps 0.15.
  const auto fill = std::get<SolidBrush>(dlg.fillPicker->fill());
  // The fill has the line's colour with a lower alpha, so alpha is raised to 1 before the two are
  // compared.
  EXPECT_EQ(with_alpha(fill.color, 1.0f), colour);
  // On the slider 0.15 would be 0.15 * 255 = 38.25, and the nearest step, 38, gives about 0.149.
  // An exact match shows that the value did not pass through the slider.
  EXPECT_EQ(fill.color.alpha, 0.15f);
  EXPECT_TRUE(dlg.recurringRadio->GetValue());
  EXPECT_TRUE(dlg.recurringPanel->IsEnabled());
  EXPECT_FALSE(dlg.singlePanel->IsEnabled());
  EXPECT_FALSE(dlg.netPanel->IsEnabled());
  EXPECT_EQ(dlg.unitChoice->GetCount(), 4u);
  EXPECT_EQ(dlg.unitChoice->GetStringSelection(), "Years");
  EXPECT_EQ(dlg.recurringLine.style->GetCount(), 5u);
  for (const auto* row : {&dlg.dateRow, &dlg.startRow, &dlg.finishRow}) {
    EXPECT_FALSE(row->entry->IsShown());
    EXPECT_TRUE(row->picker->IsShown());
    EXPECT_FALSE(row->toggle->GetValue());
  }
  EXPECT_EQ(clickOk(), wxID_OK);
  // The accepted dialog is only hidden, not destroyed, so its controls can still be read.
  const auto built = dlg.getSightline(false);
  ASSERT_TRUE(built);
  EXPECT_EQ(std::get<IntervalSightline>(*built), (IntervalSightline{BaseUnit::Years, 1, Pen{colour, 4.0, 1, 0}}));
  EXPECT_TRUE(tips.empty());
}

TEST_F(AddEditSightlineDlgTest, ABadExpressionKeepsTheDialogOpenWithATip) {
  AddEditSightlineDlg& dlg = open(std::nullopt);
  select(dlg.singleRadio);
  EXPECT_TRUE(dlg.singlePanel->IsEnabled());
  EXPECT_FALSE(dlg.recurringPanel->IsEnabled());
  // A child of a disabled panel reports itself disabled too, so this follows from the panel and
  // needs no call on the spin control.
  EXPECT_FALSE(dlg.recurringLine.width->IsEnabled());
  toggle(dlg.dateRow.toggle, true);
  EXPECT_TRUE(dlg.dateRow.entry->IsShown());
  EXPECT_FALSE(dlg.dateRow.picker->IsShown());
  EXPECT_EQ(dlg.dateRow.entry->GetValue(), "");
  EXPECT_NE(clickOk(), wxID_OK);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].anchor, dlg.dateRow.entry);
  EXPECT_EQ(tips[0].title, "Expression error");
  EXPECT_EQ(tips[0].message, "Expression cannot be empty");

  // This compiles but gives the number 2, so it gets past the check for empty text and fails the
  // later one on the type. ChangeValue sends no text event; the text is judged when OK is clicked.
  dlg.dateRow.entry->ChangeValue("1 + 1");
  EXPECT_NE(clickOk(), wxID_OK);
  EXPECT_EQ(tips.back().message, "Expression must evaluate to a date");

  // Releasing the toggle on a date call moves the picker to that day.
  dlg.dateRow.entry->ChangeValue("date(2024, 3, 15)");
  toggle(dlg.dateRow.toggle, false);
  EXPECT_TRUE(dlg.dateRow.picker->IsShown());
  EXPECT_EQ(dlg.dateRow.picker->GetValue().FormatISODate(), "2024-03-15");
  dlg.label.text->ChangeValue("Go live");
  dlg.label.side->SetSelection(1);
  EXPECT_EQ(clickOk(), wxID_OK);
  const auto built = dlg.getSightline(false);
  ASSERT_TRUE(built);
  const auto& line = std::get<ExpressionSightline>(*built);
  // With the toggle released, the day still comes back as an expression, written as a date call.
  EXPECT_EQ(line.date.source(), "date(2024, 3, 15)");
  EXPECT_EQ(line.label, (SightlineLabel{std::string("Go live"), 1}));
}

TEST_F(AddEditSightlineDlgTest, ANetShowsOnlyTheStartTipAndKeepsTheOtherPanels) {
  const Pen pen{Color{0.1f, 0.2f, 0.3f, 1.0f}, 2.0, 3, 0};
  // Both results are dereferenced at once, so the two source texts have to compile.
  const LayoutExpression dataDate = *layout_expression_if_valid(compile_layout_expression("[Data Date]"));
  const LayoutExpression march = *layout_expression_if_valid(compile_layout_expression("date(2024, 3, 15)"));
  AddEditSightlineDlg& dlg =
      open(SightlineKind{SightlineNet{ExpressionSightline{dataDate, pen, SightlineLabel{std::string("A"), 0}},
                                      ExpressionSightline{march, pen, std::nullopt},
                                      SolidBrush{Color{1.0f, 0.0f, 0.0f, 0.5f}}}});
  EXPECT_EQ(dlg.GetTitle(), "Edit Sightline");
  EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetLabel(), "Edit");
  EXPECT_TRUE(dlg.netRadio->GetValue());
  EXPECT_TRUE(dlg.netPanel->IsEnabled());
  EXPECT_FALSE(dlg.singlePanel->IsEnabled());
  // The start is an expression, the finish a date.
  EXPECT_TRUE(dlg.startRow.entry->IsShown());
  EXPECT_EQ(dlg.startRow.entry->GetValue(), "[Data Date]");
  EXPECT_TRUE(dlg.finishRow.picker->IsShown());
  EXPECT_EQ(dlg.finishRow.picker->GetValue().FormatISODate(), "2024-03-15");
  EXPECT_EQ(dlg.startLabel.text->GetValue(), "A");
  // A net also fills the panels of the other kinds from its start line, so switching the kind
  // begins with that label and colour.
  EXPECT_EQ(dlg.label.text->GetValue(), "A");
  EXPECT_EQ(dlg.recurringLine.color->color(), pen.color);

  dlg.startRow.entry->ChangeValue("");
  // The finish row was on its picker, which always holds a date. Pressing the toggle and clearing
  // the entry makes both rows bad, yet the single tip at the start row shows that checking stops
  // at the first.
  toggle(dlg.finishRow.toggle, true);
  dlg.finishRow.entry->ChangeValue("");
  EXPECT_NE(clickOk(), wxID_OK);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].anchor, dlg.startRow.entry);

  select(dlg.recurringRadio);
  EXPECT_TRUE(dlg.recurringPanel->IsEnabled());
  EXPECT_FALSE(dlg.netPanel->IsEnabled());
  // Switching the kind does not reset the rows of the panel that was left, not even one with bad
  // text.
  EXPECT_EQ(dlg.startRow.entry->GetValue(), "");
  dlg.Show();
  tvx::testing::yield_until_idle();
  // Sizes are settled only after the dialog has been shown and laid out. A spin control narrower
  // than its best size would cut its number.
  EXPECT_GE(dlg.intervalSpin->GetSize().x, dlg.intervalSpin->GetBestSize().x);
  EXPECT_FALSE(tvx::testing::grab_window(dlg, "add_edit_sightline").empty());
}

TEST_F(AddEditSightlineDlgTest, RunGivesTheKindAfterOkAndNothingAfterCancel) {
  {
    // The callback's return value is the id the modal dialog ends with. The enclosing block ends
    // this answer before the one for Cancel is made.
    tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_OK; });
    const auto kind = run_add_edit_sightline(SightlineKind{IntervalSightline{BaseUnit::Days, 3, Pen{}}}, nullptr);
    ASSERT_TRUE(kind);
    EXPECT_EQ(std::get<IntervalSightline>(*kind).interval, 3);
    EXPECT_EQ(std::get<IntervalSightline>(*kind).unit, BaseUnit::Days);
  }
  tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_CANCEL; });
  EXPECT_EQ(run_add_edit_sightline(std::nullopt, nullptr), std::nullopt);
}

} // namespace
} // namespace tvx::ui::wx
