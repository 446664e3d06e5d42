/*
 * Exercises the dialog that edits activity codes, their values and colours, and the code that
 * colours the bars. The fixture supplies a storepoint with two codes, and open() shows the dialog,
 * which edits its own model while the storepoint keeps its codes. Most steps call the dialog's
 * handlers directly and then compare the model, the tree selection, the buttons and the choice.
 * The name editor and the Delete key are driven by simulated input instead, which needs a real
 * display, the focus and time for the events to come back.
 */
#include "tvx/ui/wx/dialogs/code_library_dialog.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dataview/code_library_model.hpp"
#include "tvx/ui/wx/dataview/color_column_renderer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

namespace tvx::ui::wx {
namespace {

// Holds the data the dialog points to. The tests open the dialog themselves, so they can first
// change the layout or supply spelling functions.
class CodeLibraryDialogTest : public ::testing::Test {
protected:
  CodeLibraryDialogTest() : layout(generate_uuid(), "Layout") {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    ActivityCode phase("Phase", generate_uuid());
    design = generate_uuid();
    // The spelling test depends on this name exactly as written. The colour matters too: Clear
    // Color needs a value that has one, and "Build" has none.
    phase.addValue(ActivityCodeValue("Desgin", design, Color{0.0f, 0.0f, 1.0f, 1.0f}));
    phase.addValue(ActivityCodeValue("Build", generate_uuid()));
    phaseUuid = phase.uuid();
    storepoint->addActivityCode(phase);
    storepoint->addActivityCode(ActivityCode("Area", generate_uuid()));
    const auto a1 = storepoint->createActivity(Activity("A1", storepoint))->getUuid();
    storepoint->assignCode(a1, phaseUuid, design);
    // Makes Phase the bar colour code, so the choice opens at index 1, after "None".
    get_timescaling(layout)->color_bars_by_code = phaseUuid;
  }
  ~CodeLibraryDialogTest() override {
    // The pointer is null when a test ends before open(). The yield below carries out the deferred
    // deletion before the layout and project are destroyed.
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  void open(SpellCheckFunctions spelling = {}) {
    dialog = new CodeLibrary(layout, get_timescaling(layout), std::move(spelling), nullptr);
    dialog->Show();
    tvx::testing::yield_until_idle();
  }
  void select(const wxDataViewItem& item) {
    dialog->tree->Select(item);
    // Called directly, so the buttons match the new selection without depending on a selection
    // event from the tree.
    dialog->updateButtons();
  }
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  boost::uuids::uuid phaseUuid{}, design{};
  CodeLibrary* dialog = nullptr;
};

TEST_F(CodeLibraryDialogTest, ButtonsChoiceAndDeletion) {
  open();
  EXPECT_EQ(dialog->GetId(), 10000);
  // "None" and the two codes, Phase and Area. The index of a code in the choice is thus its
  // position in the model plus one.
  EXPECT_EQ(dialog->choice->GetCount(), 3u);
  EXPECT_EQ(dialog->choice->GetSelection(), 1) << "the layout's bar colour code";
  // With nothing selected, the commands that act on a code or value are off; adding a code needs
  // no selection.
  for (wxButton* button : {dialog->addValueButton, dialog->editButton, dialog->deleteButton, dialog->moveUpButton,
                           dialog->moveDownButton, dialog->clearColorButton}) {
    EXPECT_FALSE(button->IsEnabled()) << button->GetLabel();
  }
  EXPECT_TRUE(dialog->addCodeButton->IsEnabled());
  auto& model = dialog->model();
  const wxDataViewItem designItem = model.valueItem(phaseUuid, design);
  dialog->tree->Expand(model.codeItem(phaseUuid));
  select(designItem);
  // The value is the first of two, so it can only move down. After onMove(1) it is the last, and
  // it is Move Down that is disabled.
  EXPECT_FALSE(dialog->moveUpButton->IsEnabled());
  EXPECT_TRUE(dialog->moveDownButton->IsEnabled());
  EXPECT_TRUE(dialog->clearColorButton->IsEnabled());
  dialog->onClearColor();
  EXPECT_FALSE(model.findValue(designItem)->color());
  EXPECT_FALSE(dialog->clearColorButton->IsEnabled());
  dialog->onMove(1);
  EXPECT_EQ(model.codes().front().values().back().uuid(), design);
  // The selection stays on the moved value, so pressing the button again would move the same one.
  EXPECT_EQ(dialog->tree->GetSelection(), designItem);
  EXPECT_FALSE(dialog->moveDownButton->IsEnabled());
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "code_library").empty());
  // The Delete key on the tree deletes the selected value (GTK: the key
  // reaches the inner tree view).
  dialog->tree->SetFocus();
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Char(WXK_DELETE);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(model.codes().front().values().size(), 1u);
  const ActivityCodeValue* left = model.findValue(dialog->tree->GetSelection());
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->name(), "Build") << "the one before it";
  // Deleting the bar colour code shows "None" and clears it.
  select(model.codeItem(phaseUuid));
  dialog->deleteSelection();
  // The choice must not go on pointing at a deleted code, so it falls back to index 0 and
  // barColorCode becomes empty.
  EXPECT_EQ(dialog->choice->GetSelection(), 0);
  EXPECT_FALSE(dialog->barColorCode());
  EXPECT_EQ(storepoint->activityCodes().size(), 2u) << "the storepoint keeps its codes";
}

TEST_F(CodeLibraryDialogTest, AddCodeAndValueNamesAndChoiceFollowsARename) {
  open();
  auto& model = dialog->model();
  // Cleared before each addition, so that neither new code is placed by an earlier selection. They
  // come last, at positions 2 and 3, after Phase and Area.
  dialog->tree->UnselectAll();
  dialog->onAddCode();
  dialog->tree->UnselectAll();
  dialog->onAddCode();
  ASSERT_EQ(model.codes().size(), 4u);
  EXPECT_EQ(model.codes()[2].name(), "New Code 1");
  EXPECT_EQ(model.codes()[3].name(), "New Code 2");
  EXPECT_EQ(dialog->tree->GetSelection(), model.codeItem(model.codes()[3].uuid()));
  // The second new code is still selected, and the value goes into it.
  dialog->onAddValue();
  EXPECT_EQ(model.codes()[3].values().front().name(), "New Value 1");
  // A rename through the model reaches the choice through the value-changed event.
  wxVariant renamed;
  // Column 0 holds an icon with its text, so the new name has to be wrapped in the same type to be
  // accepted.
  renamed << wxDataViewIconText("Stage");
  model.SetValue(renamed, model.codeItem(model.codes()[2].uuid()), 0);
  tvx::testing::yield_until_idle();
  // Index 3 is the code at position 2, one further because of "None".
  EXPECT_EQ(dialog->choice->GetString(3), "Stage");
  // SetSelection sends no event, so the dialog learns of the new bar colour code only through the
  // event that follows.
  dialog->choice->SetSelection(3);
  wxCommandEvent chosen(wxEVT_CHOICE, CodeLibrary::choiceId);
  chosen.SetEventObject(dialog->choice);
  dialog->choice->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(dialog->barColorCode(), model.codes()[2].uuid());
  const auto changes = dialog->takeChanges();
  EXPECT_EQ(changes.codes.size(), 4u);
  EXPECT_TRUE(changes.hasTimescaling);
}

TEST_F(CodeLibraryDialogTest, SpellCheckCorrectsNamesAndStops) {
  bool cancelled = false;
  int begun = 0, ended = 0;
  std::vector<wxString> asked;
  SpellCheckFunctions spelling;
  // The dialog reads the flag through this pointer, so setting the local variable below stops a
  // check that is under way.
  spelling.cancelled = &cancelled;
  spelling.available = [] { return true; };
  spelling.begin = [&](wxWindow*) { ++begun; };
  spelling.end = [&] { ++ended; };
  spelling.check = [&](const wxString& text) {
    asked.push_back(text);
    // Cancels from inside the third check. The order is a code, then its values, so "Area", which
    // comes after "Build", is not asked.
    if (text == "Build") {
      cancelled = true;
    }
    return text == "Desgin" ? wxString("Design") : text;
  };
  open(std::move(spelling));
  int boxes = 0;
  // Counts the message boxes; a cancelled check is expected to leave the counter at 0.
  tvx::testing::ModalAnswer answer([&](wxDialog&) {
    ++boxes;
    return static_cast<int>(wxID_OK);
  });
  dialog->onSpellCheck();
  EXPECT_EQ(asked, (std::vector<wxString>{"Phase", "Desgin", "Build"}));
  // The correction made before the cancellation is kept, and begin and end are each called once
  // even though the check stopped early.
  EXPECT_EQ(dialog->model().codes().front().values().front().name(), "Design");
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(boxes, 0) << "a stopped check shows no message";
}

TEST_F(CodeLibraryDialogTest, WithoutAnEngineTheCheckSaysSo) {
  SpellCheckFunctions spelling;
  // Only this function is set, so the dialog has to ask it before it uses the others.
  spelling.available = [] { return false; };
  open(std::move(spelling));
  wxString shown;
  tvx::testing::ModalAnswer answer([&](wxDialog& box) {
    // A cast to a reference throws if the box is of another kind, so an unexpected dialog cannot
    // pass unnoticed.
    shown = dynamic_cast<wxMessageDialog&>(box).GetMessage();
    return static_cast<int>(wxID_OK);
  });
  dialog->onSpellCheck();
  EXPECT_TRUE(shown.StartsWith("There was a problem initializing the spell check engine"));
}


} // namespace
} // namespace tvx::ui::wx

namespace tvx::ui::wx {
namespace {

TEST_F(CodeLibraryDialogTest, BarColoursShowAsSwatches) {
  open();
  ASSERT_GE(dialog->tree->GetColumnCount(), 2u);
  const wxDataViewColumn* column = dialog->tree->GetColumn(1);
  EXPECT_EQ(column->GetTitle(), "Bar Color");
  EXPECT_NE(dynamic_cast<const ColorColumnRenderer*>(column->GetRenderer()), nullptr);
}

TEST_F(CodeLibraryDialogTest, AddColorCodeOnceAndKeepsAnExistingRed) {
  // Reset before open(), because the dialog takes its starting bar colour code from the
  // timescaling. The later checks then show that the command itself chose the code.
  get_timescaling(layout)->color_bars_by_code.reset();
  open();
  auto& model = dialog->model();
  model.appendCode(ActivityCode("Color", generate_uuid()));
  const auto colour = model.codes().back().uuid();
  // A black "Red" stands apart from the colour the command would give it, so overwriting it would
  // show.
  model.appendValue(colour, ActivityCodeValue("Red", generate_uuid(), Color{0.0f, 0.0f, 0.0f, 1.0f}));
  dialog->onAddColorCode();
  ASSERT_EQ(model.codes().size(), 3u);
  // The existing "Color" code is filled up instead of a second one being added: 18 values join the
  // one already there. Running the command again adds nothing.
  EXPECT_EQ(model.codes().back().values().size(), 19u);
  EXPECT_EQ(model.codes().back().values().front().color(), (Color{0.0f, 0.0f, 0.0f, 1.0f})) << "Red keeps its colour";
  EXPECT_EQ(dialog->barColorCode(), colour);
  // "None", Phase, Area and Color make the new code index 3.
  EXPECT_EQ(dialog->choice->GetSelection(), 3);
  dialog->onAddColorCode();
  EXPECT_EQ(model.codes().back().values().size(), 19u);
  EXPECT_EQ(dialog->barColorCode(), colour);
}

TEST_F(CodeLibraryDialogTest, ImportMergesOrShowsTheFailure) {
  open();
  auto& model = dialog->model();
  wxString chosen;
  // Replaces the file picker with the local string. While it is empty, the dialog takes the choice
  // as cancelled; the path assigned later is used by the next import.
  dialog->chooseImportFile = [&](wxWindow*) { return chosen; };
  dialog->onImport();
  EXPECT_EQ(model.codes().size(), 2u) << "a cancelled choice changes nothing";
  chosen = "/nonexistent/plan.tqd";
  wxString message;
  tvx::testing::ModalAnswer answer([&](wxDialog& box) {
    // Only a message box has text to record, so a pointer cast is used and any other dialog shown
    // during the load is just accepted.
    if (auto* shown = dynamic_cast<wxMessageDialog*>(&box)) {
      message = shown->GetMessage();
    }
    return static_cast<int>(wxID_OK);
  });
  dialog->onImport();
  EXPECT_EQ(message, "The file could not be opened for importing");
  EXPECT_EQ(model.codes().size(), 2u);
  // A failed import must not leave the dialog disabled.
  EXPECT_TRUE(dialog->IsEnabled()) << "enabled again after the load";
}


// Lets the toolkit run for a while: clicks and key presses come back
// through the display server.
void settle_code_library_display(int rounds) {
  for (int round = 0; round < rounds; ++round) {
    wxMilliSleep(10);
    tvx::testing::yield_until_idle();
  }
}

// The name editor of the data view, typed into for real: Enter applies a
// new name; Escape, a sibling's name and the empty name keep the old one.
// The first editor is opened as a user does, by clicking the selected
// name; the later ones by Edit.
TEST_F(CodeLibraryDialogTest, NameEditorAppliesOrKeepsTheName) {
  struct Case {
    const char* typed; // replaces the selected name; empty: erased
    int key;
    const char* expected;
  };
  // The cases run in order on one value and build on each other. "Build" becomes "Erect", the next
  // three leave "Erect" in place, and the last one renames it to "Phase".
  const Case cases[] = {
      {"Erect", WXK_RETURN, "Erect"},
      {"Other", WXK_ESCAPE, "Erect"},
      {"Desgin", WXK_RETURN, "Erect"},
      {"", WXK_RETURN, "Erect"},
      {"Phase", WXK_RETURN, "Phase"}, // a code's name is not a sibling value's
  };
  open();
  CodeLibraryModel& model = dialog->model();
  // The item is found by the value's uuid, so it goes on naming the same row through the renames.
  const auto build = model.codes().front().values()[1].uuid();
  const wxDataViewItem item = model.valueItem(phaseUuid, build);
  dialog->tree->Expand(model.codeItem(phaseUuid));
  select(item);
  dialog->Raise();
  tvx::testing::yield_until_idle();
  int editors = 0;
  dialog->tree->Bind(wxEVT_DATAVIEW_ITEM_START_EDITING, [&](wxDataViewEvent& event) {
    ++editors;
    // Skip lets the event go on to other handlers; without it, counting could keep the editor from
    // opening normally.
    event.Skip();
  });
  wxUIActionSimulator keys;
  int shot = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    dialog->tree->SetFocus();
    tvx::testing::yield_until_idle();
    const int opened = editors;
    if (shot == 0) {
      const wxRect cell = dialog->tree->GetItemRect(item, dialog->tree->GetColumn(0));
      // The middle of the cell, turned into screen coordinates, which the simulator expects.
      keys.MouseMove(dialog->tree->GetMainWindow()->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
      settle_code_library_display(5);
      // Two single clicks, further apart than a double click: the first
      // makes the row the cursor row, the second opens its editor.
      keys.MouseClick();
      settle_code_library_display(60);
      keys.MouseClick();
    } else {
      dialog->onEdit();
    }
    settle_code_library_display(10);
    // Exactly one more editor than before. The test stops here otherwise, because the keys that
    // follow would go to the tree instead of a text field.
    ASSERT_EQ(editors, opened + 1) << "an editor opened";
    // A click leaves the caret where it fell: select the whole name.
    keys.Char('a', wxMOD_CONTROL);
    tvx::testing::yield_until_idle();
    // Typing an empty string would send no key and leave the selected name as it is; Backspace
    // erases it.
    if (*test.typed == '\0') {
      keys.Char(WXK_BACK);
    } else {
      keys.Text(test.typed);
    }
    tvx::testing::yield_until_idle();
    // Raises the counter on each pass, so only the first one opens its editor by clicking and
    // takes the screenshot.
    if (shot++ == 0) {
      tvx::testing::repaint_now(*dialog);
      EXPECT_FALSE(tvx::testing::grab_window(*dialog, "code_library_name_editor").empty());
    }
    keys.Char(test.key);
    tvx::testing::yield_until_idle();
    EXPECT_EQ(model.codes().front().values()[1].name(), test.expected);
    wxVariant shown;
    // Read through the model as the view does, to show that the cell has no leftover of the
    // rejected text.
    model.GetValue(shown, item, 0);
    wxDataViewIconText text;
    text << shown;
    EXPECT_EQ(text.GetText(), test.expected) << "the cell shows the stored name";
    EXPECT_TRUE(dialog->IsShown()) << "the editor takes Enter and Escape";
  }
  EXPECT_EQ(model.codes().front().values()[0].name(), "Desgin");
  // Of all these renames none has reached the storepoint, which still has the original name.
  EXPECT_EQ(storepoint->activityCodes().front().values()[1].name(), "Build") << "the storepoint waits for OK";
}

// Add Code and Add Value open the new entry's name editor on a fresh
// dialog, before any click: GTK's icon-and-text column starts editing only
// the cell holding the focus.
TEST_F(CodeLibraryDialogTest, AddCodeOpensTheNameEditor) {
  open();
  // Shared: the dialog outlives this body, and so may later editors.
  const auto editors = std::make_shared<int>(0);
  // Bound before the first addition, because the editor is opened from within onAddCode's own work
  // and would otherwise be missed.
  dialog->tree->Bind(wxEVT_DATAVIEW_ITEM_START_EDITING, [editors](wxDataViewEvent& event) {
    ++*editors;
    event.Skip();
  });
  dialog->onAddCode();
  settle_code_library_display(10);
  EXPECT_EQ(*editors, 1);
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "code_library_new_code_editor").empty());
  wxUIActionSimulator keys;
  // Closes the first editor before the value is added, so the second count can only come from a
  // new one.
  keys.Char(WXK_ESCAPE);
  tvx::testing::yield_until_idle();
  dialog->onAddValue();
  settle_code_library_display(10);
  EXPECT_EQ(*editors, 2) << "the new value's editor";
  keys.Char(WXK_ESCAPE);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(dialog->IsShown()) << "Escape ends the editor, not the dialog";
}

} // namespace
} // namespace tvx::ui::wx
