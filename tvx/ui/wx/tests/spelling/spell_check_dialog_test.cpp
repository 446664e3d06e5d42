/*
 * Drives the spell check dialog and the personal dictionary dialog with synthetic events against
 * an engine scripted from tables, so no real dictionary or user is involved. Each fixture holds
 * the engine by value and gives the dialogs a pointer to it, which is why the windows are
 * destroyed before the engine goes. A modal run goes through a hook that receives the shown
 * dialog, presses buttons on it and lets the call return. The tests then compare the returned
 * action, the dialog's fields and what the engine recorded.
 */
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/spelling/personal_dict_dialog.hpp"
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Suggestions and personal words from tables; additions and removals of
// the words in `refuse` fail.
class ScriptedSpellingEngine final : public spelling::SpellingEngine {
public:
  // The transparent comparator lets find take the string_view directly, without building a
  // std::string key.
  std::map<std::string, std::vector<std::string>, std::less<>> suggested;
  std::vector<std::string> personal;
  std::vector<std::string> refuse;
  // One entry per suggestions() call, in call order, so a test can tell which text the dialog
  // looked up.
  std::vector<std::string> asked;
  std::vector<std::string> removed;

  bool isCorrect(std::string_view word) const override {
    // A word added to the personal list counts as correct from the next check on; apart from
    // those, "the" is the sole correct word.
    return word == "the" || std::find(personal.begin(), personal.end(), word) != personal.end();
  }
  std::vector<std::string> suggestions(std::string_view word) const override {
    // The overridden method is const, but the query has to be recorded. The cast is valid because
    // the fixtures hold the engine as a non-const member.
    const_cast<ScriptedSpellingEngine*>(this)->asked.emplace_back(word);
    const auto found = suggested.find(word);
    return found == suggested.end() ? std::vector<std::string>{} : found->second;
  }
  bool addToPersonalDictionary(std::string_view word) override {
    // Refusal is tested before anything changes, so a refused word leaves the list as it was.
    // Duplicates are not looked for: adding a word twice stores it twice.
    if (std::find(refuse.begin(), refuse.end(), word) != refuse.end()) {
      return false;
    }
    personal.emplace_back(word);
    return true;
  }
  bool removeFromPersonalDictionary(std::string_view word) override {
    const auto found = std::find(personal.begin(), personal.end(), word);
    // An absent word and a refused one both give false, and neither reaches `removed`, which
    // therefore lists successful removals alone.
    if (found == personal.end() || std::find(refuse.begin(), refuse.end(), word) != refuse.end()) {
      return false;
    }
    // The word is copied before the erase, because the view could refer to the very element that
    // is about to go.
    removed.emplace_back(word);
    personal.erase(found);
    return true;
  }
  std::vector<std::string> personalDictionaryWords() const override { return personal; }
};

class SpellCheckDialogTest : public ::testing::Test {
protected:
  SpellCheckDialogTest() {
    // The entry for the empty word lets CheckWordAsksForTheTypedReplacement tell a lookup of ""
    // from no lookup at all.
    engine.suggested = {{"teh", {"the", "tech", "ten"}}, {"thier", {"their"}}, {"", {"a"}}};
    frame = new wxFrame(nullptr, wxID_ANY, "Project");
    // The callback captures the fixture and appends to `presented`, so the dialog must not outlive
    // the fixture.
    dialog = new SpellCheckDialog(frame, &engine, [this](const wxString& word) { presented.push_back(word); });
  }
  ~SpellCheckDialogTest() override {
    // Destroying a top-level window only queues its deletion until the event loop is idle.
    // Yielding here lets that happen while the engine and `presented` still exist.
    dialog->Destroy();
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  // Sends the button's command event synchronously; it propagates from the button to the dialog,
  // so the handler has finished when this returns. A missing button is a fatal failure, but it
  // leaves only this helper, not the calling test.
  void click(int id) {
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
  // The cast result is dereferenced unchecked, so the id must name a text control of the dialog.
  wxTextCtrl& field(int id) { return *dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)); }
  // Presents the word through the modal path, answering with the button.
  int present(const char* word, const std::function<void()>& answer) {
    // `answer` runs inside the modal call, after the dialog has been filled for the word, so
    // expectations about its contents belong there. The hook ends with this function, and the
    // returned action comes from the dialog, not from the wxID_OK given here.
    tvx::testing::ModalAnswer modal([&](wxDialog& shown) {
      if (&shown != dialog) {
        return static_cast<int>(wxID_NONE); // another hook's dialog
      }
      answer();
      return static_cast<int>(wxID_OK);
    });
    return dialog->presentSpellCheckUserInterface(word);
  }

  ScriptedSpellingEngine engine;
  std::vector<wxString> presented;
  wxFrame* frame = nullptr;
  SpellCheckDialog* dialog = nullptr;
};

TEST_F(SpellCheckDialogTest, PresentingFillsTheSuggestions) {
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Spell Checker");
  EXPECT_FALSE(dialog->FindWindow(SpellCheckDialog::languageId)->IsShown());
  const int action = present("teh", [&] {
    EXPECT_EQ(field(SpellCheckDialog::misspelledId).GetValue(), "teh");
    EXPECT_EQ(field(SpellCheckDialog::replaceWithId).GetValue(), "the");
    EXPECT_EQ(dialog->suggestions->GetCount(), 3u);
    EXPECT_EQ(dialog->suggestions->GetSelection(), 0);
    EXPECT_TRUE(dialog->suggestions->IsEnabled());
    // Shown and left to settle first, so that the grab has a painted window to capture.
    dialog->Show();
    tvx::testing::yield_until_idle();
    EXPECT_FALSE(tvx::testing::grab_window(*dialog, "spell_check_dialog").empty());
    click(SpellCheckDialog::replaceId);
  });
  // The tests expect these action numbers: 0 when a word was added, 1 for Replace, 3 for Replace
  // All, 4 for Ignore All and 5 for closing.
  EXPECT_EQ(action, 1);
  EXPECT_EQ(dialog->replacementText(), "the");
  EXPECT_EQ(presented, std::vector<wxString>{"teh"});
}

TEST_F(SpellCheckDialogTest, NoSuggestionsKeepThePreviousReplacement) {
  // This first run only leaves "the" in the replacement field. "zqx" has no table entry, so the
  // second run finds an empty, disabled list and the old text still in the field.
  present("teh", [&] { click(SpellCheckDialog::ignoreId); });
  const int action = present("zqx", [&] {
    EXPECT_EQ(dialog->suggestions->GetCount(), 0u);
    EXPECT_FALSE(dialog->suggestions->IsEnabled());
    EXPECT_EQ(field(SpellCheckDialog::replaceWithId).GetValue(), "the");
    click(SpellCheckDialog::replaceId);
  });
  EXPECT_EQ(action, 1);
  EXPECT_EQ(dialog->replacementText(), "the");
}

TEST_F(SpellCheckDialogTest, TypedReplacementsCountForReplaceAndReplaceAll) {
  EXPECT_EQ(present("teh",
                    [&] {
                      // ChangeValue sends no text event, so the dialog has to read the field when
                      // the button is pressed rather than track the typing.
                      field(SpellCheckDialog::replaceWithId).ChangeValue("tea");
                      click(SpellCheckDialog::replaceId);
                    }),
            1);
  EXPECT_EQ(dialog->replacementText(), "tea");
  EXPECT_EQ(present("teh",
                    [&] {
                      field(SpellCheckDialog::replaceWithId).ChangeValue("toe");
                      click(SpellCheckDialog::replaceAllId);
                    }),
            3);
  EXPECT_EQ(dialog->replacementText(), "toe") << "Replace All reads the fields back";
}

TEST_F(SpellCheckDialogTest, DoubleClickReplacesAtOnce) {
  const int action = present("teh", [&] {
    // Index 1 of "the", "tech", "ten" is "tech". SetSelection sends no event, so the replacement
    // can only change through the double click that follows.
    dialog->suggestions->SetSelection(1);
    wxCommandEvent activated(wxEVT_LISTBOX_DCLICK, SpellCheckDialog::suggestionsId);
    activated.SetEventObject(dialog->suggestions);
    dialog->suggestions->GetEventHandler()->ProcessEvent(activated);
  });
  EXPECT_EQ(action, 1);
  EXPECT_EQ(dialog->replacementText(), "tech");
}

TEST_F(SpellCheckDialogTest, CheckWordAsksForTheTypedReplacement) {
  present("teh", [&] {
    field(SpellCheckDialog::replaceWithId).ChangeValue("");
    // Presenting "teh" already asked for its suggestions; clearing that leaves only the lookup
    // made by Check Word.
    engine.asked.clear();
    click(SpellCheckDialog::checkWordId);
    EXPECT_EQ(engine.asked, std::vector<std::string>{""});
    EXPECT_EQ(dialog->suggestions->GetCount(), 1u);
    EXPECT_EQ(dialog->suggestions->GetString(0), "a");
    click(SpellCheckDialog::recheckPageId);
    click(SpellCheckDialog::ignoreAllId);
  });
  EXPECT_EQ(dialog->lastAction(), 4);
}

TEST_F(SpellCheckDialogTest, CloseButtonAndCloseBoxStopTheRun) {
  EXPECT_EQ(present("teh", [&] { click(wxID_CLOSE); }), 5);
  EXPECT_TRUE(dialog->closedByUser);
  // Reset because the first close left it true; without this the last expectation would hold even
  // if the close event did nothing.
  dialog->closedByUser = false;
  EXPECT_EQ(present("teh",
                    [&] {
                      wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
                      close.SetEventObject(dialog);
                      dialog->GetEventHandler()->ProcessEvent(close);
                    }),
            5);
  EXPECT_TRUE(dialog->closedByUser);
}

TEST_F(SpellCheckDialogTest, AddWordLeavesTheActionAtZero) {
  EXPECT_EQ(present("thier", [&] { click(SpellCheckDialog::addWordId); }), 0);
  EXPECT_EQ(engine.personal, std::vector<std::string>{"thier"});
  // Set only now, so that the addition of "thier" above succeeds and the one of "teh" fails.
  engine.refuse = {"teh"};
  std::vector<wxString> boxes;
  tvx::testing::ModalAnswer box([&](wxDialog& shown) {
    if (auto* message = dynamic_cast<wxMessageDialog*>(&shown)) {
      boxes.push_back(message->GetMessage());
      EXPECT_EQ(message->GetTitle(), "Message");
      return wxID_OK;
    }
    // The spell check dialog itself is declined here, since the hook inside present() answers it;
    // present() in turn declines the message box, so each hook handles its own dialog.
    return wxID_NONE;
  });
  EXPECT_EQ(present("teh", [&] { click(SpellCheckDialog::addWordId); }), 0);
  EXPECT_EQ(boxes, std::vector<wxString>{"There was an error adding \"teh\" to the custom dictionary."});
}

TEST_F(SpellCheckDialogTest, EditOpensThePersonalDictionary) {
  engine.personal = {"alpha", "beta"};
  int opened = 0;
  tvx::testing::ModalAnswer editor([&](wxDialog& shown) {
    auto* personal = dynamic_cast<PersonalDictDialog*>(&shown);
    EXPECT_NE(personal, nullptr);
    EXPECT_EQ(shown.GetTitle(), "Personal Dictionary");
    EXPECT_EQ(personal->words->GetCount(), 2u);
    // Counted because expectations inside a hook that never ran would pass unnoticed.
    ++opened;
    return wxID_CLOSE;
  });
  click(SpellCheckDialog::editDictionaryId);
  EXPECT_EQ(opened, 1);
}

TEST_F(SpellCheckDialogTest, WithoutAnEngineOnlyTheFieldsMove) {
  auto* bare = new SpellCheckDialog(frame, nullptr, {});
  bare->setMisspelledWord("teh");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(bare->FindWindow(SpellCheckDialog::misspelledId))->GetValue(), "teh");
  EXPECT_EQ(bare->suggestions->GetCount(), 0u);
  // Sent straight to the dialog, so its handler runs with neither an engine nor a callback behind
  // it.
  wxCommandEvent add(wxEVT_BUTTON, SpellCheckDialog::addWordId);
  bare->GetEventHandler()->ProcessEvent(add);
  EXPECT_EQ(bare->lastAction(), 0);
  bare->Destroy();
}

// A whole text through the engine's check and the dialog's answers.
TEST_F(SpellCheckDialogTest, TheEngineAppliesTheDialogsAnswers) {
  // Two answers serve three misspelled words: Replace All on the first "teh" also settles the last
  // one without a prompt, and Ignore keeps "thier". A third prompt would find the list empty and
  // fail.
  std::vector<int> buttons{SpellCheckDialog::replaceAllId, SpellCheckDialog::ignoreId};
  tvx::testing::ModalAnswer modal([&](wxDialog&) {
    EXPECT_FALSE(buttons.empty());
    const int id = buttons.front();
    buttons.erase(buttons.begin());
    click(id);
    return wxID_OK;
  });
  EXPECT_EQ(engine.checkText("teh thier teh", *dialog), "the thier the");
  EXPECT_TRUE(buttons.empty());
  EXPECT_EQ(presented, (std::vector<wxString>{"teh", "thier"}));
}

class PersonalDictDialogTest : public ::testing::Test {
protected:
  PersonalDictDialogTest() {
    // Filled before the dialog is built, because the tests expect the words in its list without
    // asking for a refresh.
    engine.personal = {"alpha", "beta", "gamma"};
    frame = new wxFrame(nullptr, wxID_ANY, "Project");
    dialog = new PersonalDictDialog(frame, &engine, "Personal Dictionary", wxDefaultPosition, wxSize(267, 185));
  }
  ~PersonalDictDialogTest() override {
    dialog->Destroy();
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog->FindWindow(id));
    dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
  }

  ScriptedSpellingEngine engine;
  wxFrame* frame = nullptr;
  PersonalDictDialog* dialog = nullptr;
};

TEST_F(PersonalDictDialogTest, ShowsTheEnginesWords) {
  EXPECT_EQ(dialog->GetId(), 10013);
  EXPECT_TRUE(wxString(dialog->GetClassInfo()->GetClassName()) == "PersonalDictDialog");
  EXPECT_EQ(dialog->words->GetCount(), 3u);
  EXPECT_EQ(dialog->words->GetString(2), "gamma");
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "personal_dict_dialog").empty());
}

TEST_F(PersonalDictDialogTest, AddTrimsOnlyTheEnd) {
  // Both trailing spaces and the tab go, while the two leading spaces stay part of the word.
  dialog->newWord->ChangeValue("  delta  \t");
  click(PersonalDictDialog::addWordId);
  EXPECT_EQ(engine.personal.back(), "  delta");
  EXPECT_EQ(dialog->words->GetCount(), 4u);
  EXPECT_EQ(dialog->newWord->GetValue(), "  delta  \t") << "the field keeps its text";
  // Blanks alone trim to nothing and are not added, so the count stays at the three initial words
  // plus "  delta".
  dialog->newWord->ChangeValue("   ");
  click(PersonalDictDialog::addWordId);
  EXPECT_EQ(engine.personal.size(), 4u);
}

TEST_F(PersonalDictDialogTest, RefusalsAreReportedOnePerWord) {
  // The same list refuses additions and removals: "two words" fails on Add, "alpha" and "gamma" on
  // Clear. Clear goes on after a failure, so "beta" is still removed and two words remain.
  engine.refuse = {"two words", "alpha", "gamma"};
  std::vector<wxString> boxes;
  tvx::testing::ModalAnswer box([&](wxDialog& shown) {
    boxes.push_back(dynamic_cast<wxMessageDialog&>(shown).GetMessage());
    return wxID_OK;
  });
  dialog->newWord->ChangeValue("two words");
  click(PersonalDictDialog::addWordId);
  click(PersonalDictDialog::clearId);
  EXPECT_EQ(boxes, (std::vector<wxString>{"There was an error adding \"two words\" to the custom dictionary.",
                                           "There was an error removing \"alpha\" from the custom dictionary.",
                                           "There was an error removing \"gamma\" from the custom dictionary."}));
  EXPECT_EQ(engine.removed, std::vector<std::string>{"beta"});
  EXPECT_EQ(dialog->words->GetCount(), 2u);
}

TEST_F(PersonalDictDialogTest, RemoveAndClear) {
  click(PersonalDictDialog::removeId);
  EXPECT_TRUE(engine.removed.empty()) << "nothing selected";
  // Index 1 is "beta". Clear then takes the remaining words from the front, which gives the order
  // beta, alpha, gamma.
  dialog->words->SetSelection(1);
  click(PersonalDictDialog::removeId);
  EXPECT_EQ(engine.removed, std::vector<std::string>{"beta"});
  click(PersonalDictDialog::clearId);
  EXPECT_EQ(engine.removed, (std::vector<std::string>{"beta", "alpha", "gamma"}));
  EXPECT_EQ(dialog->words->GetCount(), 0u);
}

TEST_F(PersonalDictDialogTest, CloseEndsWithTheCloseId) {
  click(wxID_CLOSE);
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CLOSE);
}

TEST_F(PersonalDictDialogTest, WithoutAnEngineNothingHappens) {
  auto* bare = new PersonalDictDialog(frame, nullptr, "Personal Dictionary");
  EXPECT_FALSE(bare->refreshWordList());
  bare->newWord->ChangeValue("word");
  wxCommandEvent add(wxEVT_BUTTON, PersonalDictDialog::addWordId);
  bare->GetEventHandler()->ProcessEvent(add);
  EXPECT_EQ(bare->words->GetCount(), 0u);
  bare->Destroy();
}

} // namespace
} // namespace tvx::ui::wx
