/*
 * Types into the plain and the combo expression entry and checks the popup of symbol names that
 * completes the word at the caret. Most tests change the text through type() and then send keys
 * and Enter as events; two others type on the display through the toolkit's simulator and need the
 * focus on the entry first. While the popup is shown, it takes Enter, Escape and the arrow keys.
 * Once it is hidden they pass on, and a counter in the frame records each Enter that gets that
 * far.
 */
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"

#include <gtest/gtest.h>

#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {
namespace {

class ExpressionEntryTest : public ::testing::Test {
protected:
  ExpressionEntryTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Expressions", wxDefaultPosition, wxSize(420, 200));
    entry = new ExpressionEntry(frame, 10001);
    combo = new ExpressionComboEntry(frame, 10002);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(entry, 0, wxEXPAND | wxALL, 5);
    box->Add(combo, 0, wxEXPAND | wxALL, 5);
    frame->SetSizer(box);
    // Command events travel up to the parent unless a handler consumes them, so this count tells
    // whether the entry kept an Enter or let it go.
    frame->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ++enterReachedFrame; });
    frame->Show();
    tvx::testing::yield_until_idle();
    entry->SetFocus();
  }
  ~ExpressionEntryTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  // Types at the caret as a user would: the text changes, the caret moves
  // after it, then the change is announced. (The toolkit's own insertion
  // announces the change before it moves the caret.)
  template <typename Host>
  void type(Host& target, const char* text) {
    const wxString typed = wxString::FromUTF8(text);
    // A position in characters, not bytes, which is why the typed text is converted from UTF-8
    // before its length is added.
    const long at = target.GetInsertionPoint();
    wxString value = target.GetValue();
    value.insert(static_cast<std::size_t>(at), typed);
    // ChangeValue() sends no text event, so the entry hears of the change once, from the event
    // below, with the caret already in place.
    target.ChangeValue(value);
    target.SetInsertionPoint(at + static_cast<long>(typed.length()));
    wxCommandEvent changed(wxEVT_TEXT, target.GetId());
    changed.SetEventObject(&target);
    target.GetEventHandler()->ProcessEvent(changed);
  }
  // Returns true when the entry's handler skipped the key, leaving it to the toolkit, and false
  // when it consumed the key.
  bool key(wxWindow& target, int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(&target);
    target.GetEventHandler()->ProcessEvent(event);
    return event.GetSkipped();
  }
  void enter(wxWindow& target) {
    wxCommandEvent event(wxEVT_TEXT_ENTER, target.GetId());
    event.SetEventObject(&target);
    target.GetEventHandler()->ProcessEvent(event);
  }
  // The list of the plain entry's popup; tests of the combo entry go through its own popup.
  wxDataViewListCtrl& list() { return *entry->popup()->list; }

  wxFrame* frame = nullptr;
  ExpressionEntry* entry = nullptr;
  ExpressionComboEntry* combo = nullptr;
  int enterReachedFrame = 0;
};

// Keys typed on the display, lower case and without a bracket.
TEST_F(ExpressionEntryTest, RealTypingCompletesIgnoringCase) {
  entry->SetFocus();
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Text("data da");
  tvx::testing::yield_until_idle();
  EXPECT_EQ(entry->GetValue(), "data da");
  ASSERT_TRUE(entry->popup()->IsShown());
  const std::string shot = tvx::testing::grab_window(*entry->popup(), "expression_symbol_popup_typed");
  EXPECT_FALSE(shot.empty());
  // Takes the selected row. Without a bracket the word being completed is just "da", so the "data"
  // before the space stays as typed.
  keys.Char(WXK_RETURN);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(entry->GetValue(), "data [Data Date]") << "a plain word holds no space";
  EXPECT_FALSE(entry->popup()->IsShown());
}

TEST_F(ExpressionEntryTest, BracketAndLettersBecomeTheSymbol) {
  // After an opening bracket the name may hold spaces: "data d" is matched as a whole, and Enter
  // replaces it from the bracket to the caret.
  type(*entry, "1 + [data d");
  ASSERT_TRUE(entry->popup()->IsShown());
  EXPECT_EQ(list().GetTextValue(0, 0), "Data Date");
  const std::string shot = tvx::testing::grab_window(*entry->popup(), "expression_symbol_popup");
  EXPECT_FALSE(shot.empty());
  enter(*entry);
  EXPECT_EQ(entry->GetValue(), "1 + [Data Date]");
  EXPECT_FALSE(entry->popup()->IsShown());
  EXPECT_EQ(enterReachedFrame, 0) << "Enter belonged to the completion";
  enter(*entry);
  EXPECT_EQ(enterReachedFrame, 1) << "with the popup hidden Enter reaches the dialog";
}

// The popup is as wide as the scope's longest name: at 150 pixels the
// names offered for "orig" ended in "Original Percent Comp".
TEST_F(ExpressionEntryTest, OfferedNamesShowWhole) {
  // "orig" and the starts of the scope's three longest names.
  std::vector<std::string_view> longest = entry->popup()->symbols;
  // Sorts a copy, longest first, so the popup's own order of symbols is untouched.
  std::sort(longest.begin(), longest.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  // Guards the loop below, which reads the first three names.
  ASSERT_GE(longest.size(), 3u);
  std::vector<std::string> typings = {"[orig"};
  for (std::size_t i = 0; i < 3; ++i) {
    typings.push_back("[" + std::string(longest[i].substr(0, 4)));
  }
  for (const std::string& typed : typings) {
    SCOPED_TRACE(typed);
    // Clears the text without an event, so each typing starts from an empty entry.
    entry->ChangeValue("");
    type(*entry, typed.c_str());
    tvx::testing::yield_until_idle();
    ASSERT_TRUE(entry->popup()->IsShown());
    ASSERT_GT(list().GetItemCount(), 0);
    // The width inside the list's borders. A name has to be narrower than this to show whole.
    const int room = list().GetClientSize().x;
    for (unsigned row = 0; row < static_cast<unsigned>(list().GetItemCount()); ++row) {
      const wxString name = list().GetTextValue(row, 0);
      EXPECT_LT(list().GetTextExtent(name).x, room) << name;
    }
  }
}

// The same typed on the display, where the popup is drawn for a screenshot.
TEST_F(ExpressionEntryTest, LongNamesShowWholeOnTheDisplay) {
  entry->SetFocus();
  tvx::testing::yield_until_idle();
  wxUIActionSimulator keys;
  keys.Text("orig");
  tvx::testing::yield_until_idle();
  ASSERT_TRUE(entry->popup()->IsShown());
  EXPECT_GT(list().GetClientSize().x, list().GetTextExtent("Original Percent Complete").x);
  EXPECT_FALSE(tvx::testing::grab_window(*entry->popup(), "expression_symbol_popup_long_names").empty());
}

TEST_F(ExpressionEntryTest, TextAfterTheCaretStaysAndNonAsciiBeforeDoesNotShift) {
  entry->ChangeValue(wxString::FromUTF8("\"\xc3\xa9t\xc3\xa9\" + [Da - 1"));
  // The caret goes right after "[Da": five characters of quoted text, three for " + " and three
  // more make 11. Counted in UTF-8 bytes it would be 13, as each accented letter takes two. Typing
  // "t" then gives "[Dat", and " - 1" behind the caret must survive the completion.
  entry->SetInsertionPoint(11);
  type(*entry, "t");
  ASSERT_TRUE(entry->popup()->IsShown());
  enter(*entry);
  EXPECT_EQ(entry->GetValue(), wxString::FromUTF8("\"\xc3\xa9t\xc3\xa9\" + [Data Date] - 1"));
}

TEST_F(ExpressionEntryTest, KeysMoveTheSelectionWithinTheList) {
  // A bracket alone already offers names, with the first row selected.
  type(*entry, "[");
  ASSERT_TRUE(entry->popup()->IsShown());
  EXPECT_EQ(list().GetSelectedRow(), 0);
  EXPECT_FALSE(key(*entry, WXK_UP)) << "consumed";
  EXPECT_EQ(list().GetSelectedRow(), 0) << "Up on the first row stays";
  EXPECT_FALSE(key(*entry, WXK_DOWN));
  EXPECT_EQ(list().GetSelectedRow(), 1);
  // The selection is on row 1 here, so this is more presses than there are rows left, and the
  // surplus ones must not wrap round or clear the selection.
  for (int i = 0; i < list().GetItemCount() + 3; ++i) {
    key(*entry, WXK_DOWN);
  }
  EXPECT_EQ(list().GetSelectedRow(), list().GetItemCount() - 1) << "Down on the last row stays";
  EXPECT_TRUE(key(*entry, 'A')) << "other keys pass";
  EXPECT_FALSE(key(*entry, WXK_ESCAPE)) << "Escape hides and stops";
  EXPECT_FALSE(entry->popup()->IsShown());
  EXPECT_TRUE(key(*entry, WXK_ESCAPE)) << "hidden: Escape reaches the dialog";
}

TEST_F(ExpressionEntryTest, NoTokenOrNoFittingNameHidesThePopup) {
  // The text builds up over the steps: "[Data", then "[Data]", then "[Data] + zzzq", and last
  // "[Data] + zzzq + da". The popup follows the word at the caret and not the earlier ones.
  type(*entry, "[Data");
  ASSERT_TRUE(entry->popup()->IsShown());
  type(*entry, "]");
  EXPECT_FALSE(entry->popup()->IsShown()) << "a closing bracket";
  type(*entry, " + zzzq");
  EXPECT_FALSE(entry->popup()->IsShown()) << "no name fits";
  type(*entry, " + da");
  EXPECT_TRUE(entry->popup()->IsShown());
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  entry->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(entry->popup()->IsShown()) << "a click hides it";
  // Unlike ChangeValue(), SetValue() sends a text event, which is what sets off the completion.
  entry->SetValue("Data");
  // Setting the text runs the completion as typing does (caret at the start
  // or end, as the toolkit puts it).
  EXPECT_EQ(entry->popup()->IsShown(), entry->GetInsertionPoint() > 0);
}

// The popup is made when the typing first asks for it: until then the keys
// it would take, a click and Enter reach the entry and the dialog.
TEST_F(ExpressionEntryTest, ThePopupIsMadeWhenTypingFirstAsksForIt) {
  // Counts the popups among the host's children. The test looks here and at popupShown() before
  // typing, since other tests get a popup from popup() without having typed.
  const auto popups = [](wxWindow& host) {
    return std::count_if(host.GetChildren().begin(), host.GetChildren().end(),
                         [](wxWindow* child) { return wxDynamicCast(child, ExpressionSymbolPopup) != nullptr; });
  };
  struct Case {
    const char* name;
    // The same object seen twice: as the control that receives events and as the base that holds
    // the completion.
    wxControl* host;
    ExpressionEntryBase* base;
    std::function<void(const char*)> typed;
  };
  const std::vector<Case> cases = {
      {"entry", entry, entry, [this](const char* text) { type(*entry, text); }},
      {"combo", combo, combo, [this](const char* text) { type(*combo, text); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(popups(*c.host), 0);
    EXPECT_FALSE(c.base->popupShown());
    EXPECT_TRUE(key(*c.host, WXK_DOWN)) << "no popup: the key passes";
    EXPECT_TRUE(key(*c.host, WXK_ESCAPE));
    // The counter runs on from one case to the next, so the check is for one more than before.
    const int before = enterReachedFrame;
    enter(*c.host);
    EXPECT_EQ(enterReachedFrame, before + 1) << "Enter reaches the dialog";
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    c.host->GetEventHandler()->ProcessEvent(click);
    c.host->SetFocus();
    EXPECT_EQ(popups(*c.host), 0);
    c.typed("12 + [data d");
    EXPECT_EQ(popups(*c.host), 1);
    EXPECT_TRUE(c.base->popupShown());
    EXPECT_EQ(c.base->popup()->list->GetTextValue(0, 0), "Data Date");
    EXPECT_EQ(popups(*c.host), 1) << "made once";
  }
}

TEST_F(ExpressionEntryTest, StorepointScopeAndPopulatedLists) {
  EXPECT_EQ(combo->GetName(), "text");
  // Gives the populating below some text to remove.
  combo->SetValue("keep");
  combo->populateSymbols({});
  EXPECT_EQ(combo->GetValue(), "") << "populating empties the text";
  // The combo's list holds the names in their brackets, while the popup's rows show them without.
  // The second argument makes the search heed letter case.
  EXPECT_NE(combo->FindString("[Data Date]", true), wxNOT_FOUND);
  EXPECT_EQ(combo->FindString("[Activity]", true), wxNOT_FOUND) << "no methods";
  // An empty filter offers the full list; its size is the measure for the narrower one below.
  const unsigned all = combo->GetCount();
  combo->populateSymbols({"date", "date?"});
  EXPECT_LT(combo->GetCount(), all);
  EXPECT_NE(combo->FindString("[Data Date]", true), wxNOT_FOUND);
  EXPECT_EQ(combo->FindString("[Storepoint Name]", true), wxNOT_FOUND);
  // Together with the size check after the loop, this shows that the combo's symbols are a true
  // subset of the plain entry's.
  for (const std::string_view name : combo->popup()->symbols) {
    EXPECT_EQ(std::find(entry->popup()->symbols.begin(), entry->popup()->symbols.end(), name) ==
                  entry->popup()->symbols.end(),
              false)
        << "storepoint symbols are activity-scope symbols too";
  }
  EXPECT_LT(combo->popup()->symbols.size(), entry->popup()->symbols.size());
  // The combo box shows its popup under itself.
  combo->SetFocus();
  // The last populating left the text empty, so the completed symbol is the whole value in the
  // end.
  type(*combo, "[Data");
  EXPECT_TRUE(combo->popup()->IsShown());
  enter(*combo);
  EXPECT_EQ(combo->GetValue(), "[Data Date]");
}

TEST_F(ExpressionEntryTest, ToggleLooksAsSpecified) {
  // A child of the frame, which destroys it along with the entries.
  auto* toggle = new ExpressionToggle(frame, 10003);
  EXPECT_EQ(toggle->GetLabel(), "x+y");
  EXPECT_EQ(toggle->GetName(), "check");
  EXPECT_EQ(toggle->GetFont().GetPointSize(), 7);
  EXPECT_EQ(toggle->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
  // Checks just the opening line and the blank line after it; the help text that follows can
  // change freely.
  EXPECT_TRUE(toggle->GetToolTipText().StartsWith("Toggles expression mode\n\n"));
}

} // namespace
} // namespace tvx::ui::wx
