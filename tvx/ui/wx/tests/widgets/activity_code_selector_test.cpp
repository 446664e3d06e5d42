// The selector against a host that records what it is asked and carries out
// assignments directly on the storepoint (the undoable assignment command
// of the project view is not part of this library).
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

// Notes each request from the selector and carries out assignments at once, so a later sync reads
// their result from the storepoint. `calls` keeps the order of the plain notifications;
// submissions and document changes have their own lists.
class RecordingSelectorHost final : public ActivityCodeSelectorHost {
public:
  struct Submission {
    std::vector<boost::uuids::uuid> activities;
    SelectedActivityCodes codes;
  };

  Layout* layout = nullptr;
  std::vector<boost::uuids::uuid> selection;
  std::vector<Submission> submissions;
  std::vector<std::string> calls;
  std::vector<std::pair<int, std::string>> changes;

  Project* project() override { return nullptr; }
  Layout* activeLayout() override { return layout; }
  void syncActivityCodes(bool) override { calls.emplace_back("sync codes"); }
  std::vector<boost::uuids::uuid> selectedActivities() override { return selection; }
  // The first selected activity counts as the focused one; an empty selection has none.
  std::optional<boost::uuids::uuid> focusedActivity() override {
    return selection.empty() ? std::nullopt : std::optional(selection.front());
  }
  // Works in two passes: first each new name becomes a value of its code, then every value is
  // assigned to every activity. For "Z" typed under Phase with A1 and A2 selected, a value Z is
  // created, its new UUID is entered for Phase, both activities receive it and the result is 1.
  std::size_t submitCodeAssignment(const std::vector<boost::uuids::uuid>& activities,
                                   const SelectedActivityCodes& codes) override {
    // Recorded before anything is applied, so tests see the new names as submitted, not the UUIDs
    // generated below.
    submissions.push_back({activities, codes});
    Storepoint& storepoint = *layout->getStorepoint();
    SelectedActivityCodes applied = codes;
    for (const auto& [code, name] : codes.newValues) {
      // A copy is changed and handed back through updateActivityCode. The lookup is dereferenced
      // unchecked, so a submitted code must exist in the storepoint.
      ActivityCode changed = *storepoint.findActivityCode(code);
      const boost::uuids::uuid value = generate_uuid();
      changed.addValue(ActivityCodeValue(name, value));
      storepoint.updateActivityCode(changed);
      // Replaces any value submitted for the same code, so a new name wins over an existing
      // choice.
      applied.values[code] = value;
    }
    for (const boost::uuids::uuid& activity : activities) {
      for (const auto& [code, value] : applied.values) {
        // A nil UUID means the code is to be taken off the activity. The code's own none value is
        // not nil and is assigned like any other.
        if (value.is_nil()) {
          storepoint.unassignCode(activity, code);
        } else {
          storepoint.assignCode(activity, code, value);
        }
      }
    }
    return codes.newValues.size();
  }
  void deferUpdates() override { calls.emplace_back("defer"); }
  void flushPendingUpdate() override { calls.emplace_back("flush"); }
  void requestActivityEditorRevert() override { calls.emplace_back("revert"); }
  void enableActivityEditor() override { calls.emplace_back("enable editor"); }
  void syncPanesToSelection() override { calls.emplace_back("sync panes"); }
  // The mode becomes part of the text, so a test looks for "scroll 2".
  void scrollToActivity(const boost::uuids::uuid&, int mode) override {
    calls.push_back("scroll " + std::to_string(mode));
  }
  void focusChartWindow() override { calls.emplace_back("focus chart"); }
  void documentChanged(tvx::ui::wx::ViewUpdateFlags hints, std::string_view description) override {
    changes.emplace_back(hints.bits(), std::string(description));
  }
  bool hideSelectorPane() override {
    calls.emplace_back("hide pane");
    return true;
  }
};

// Codes Phase (Design, Build) and Area (North, South); activities A1, A2.
class ActivityCodeSelectorTest : public ::testing::Test {
protected:
  // The storepoint comes from the project, so it is created and set on the layout here.
  // host.layout is set before the selector is built, so that the selector's questions to the host
  // find a layout from the start.
  ActivityCodeSelectorTest() : layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    a1 = storepoint->createActivity(Activity("A1", storepoint))->getUuid();
    a2 = storepoint->createActivity(Activity("A2", storepoint))->getUuid();
    host.layout = &layout;
    frame = new wxFrame(nullptr, wxID_ANY, "Project", wxDefaultPosition, wxSize(640, 160));
    selector = new ActivityCodeSelector(host, frame);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(selector, 1, wxEXPAND);
    frame->SetSizer(box);
    frame->Show();
  }
  ~ActivityCodeSelectorTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // Not part of the constructor, so that a test can look at the selector before any codes exist
  // and choose when they appear.
  void addCodes() {
    ActivityCode phaseCode("Phase", generate_uuid());
    design = generate_uuid();
    build = generate_uuid();
    phaseCode.addValue(ActivityCodeValue("Design", design));
    phaseCode.addValue(ActivityCodeValue("Build", build));
    phase = phaseCode.uuid();
    // Each code brings a none value of its own, beside the values added here.
    phaseNone = phaseCode.noneUuid();
    ActivityCode areaCode("Area", generate_uuid());
    north = generate_uuid();
    areaCode.addValue(ActivityCodeValue("North", north));
    areaCode.addValue(ActivityCodeValue("South", generate_uuid()));
    area = areaCode.uuid();
    storepoint->addActivityCode(phaseCode);
    storepoint->addActivityCode(areaCode);
  }
  // A1 and A2 selected: phase Design and Build, area North for both.
  void selectDisagreeingOnPhase() {
    // The order matters: the codes must exist before rows can be made for them, and the
    // assignments must be in place before select() reads them.
    addCodes();
    selector->syncCodes();
    storepoint->assignCode(a1, phase, design);
    storepoint->assignCode(a2, phase, build);
    storepoint->assignCode(a1, area, north);
    storepoint->assignCode(a2, area, north);
    select({a1, a2});
  }
  CodeOptions& options() { return *get_code_options(&layout); }
  const CodeCtrl& rowOf(const boost::uuids::uuid& code) {
    const CodeCtrl* found = selector->row(code);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // The selector asks the host for the selection, so that is set first. Assigning a code on the
  // storepoint does not itself refresh the rows; tests call this again afterwards, even for the
  // same activities.
  void select(std::vector<boost::uuids::uuid> activities) {
    host.selection = std::move(activities);
    selector->syncToSelection();
  }
  // Types a text and presses Enter in one row. Enter looks at all the rows, not just this one, so
  // a test must consider what the others show.
  void enterIn(const boost::uuids::uuid& code, const char* text) {
    CodeCombo* combo = rowOf(code).combo;
    combo->SetValue(wxString::FromUTF8(text));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, combo->GetId());
    enter.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(enter);
  }
  std::vector<wxString> items(const boost::uuids::uuid& code) {
    std::vector<wxString> shown;
    for (unsigned i = 0; i < rowOf(code).combo->GetCount(); ++i) {
      shown.push_back(rowOf(code).combo->GetString(i));
    }
    return shown;
  }

  Project project;
  // The layout points at a storepoint obtained from the project; declared after it, the layout is
  // destroyed first.
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
  boost::uuids::uuid a1, a2, phase, phaseNone, design, build, area, north;
  RecordingSelectorHost host;
  wxFrame* frame = nullptr;
  ActivityCodeSelector* selector = nullptr;
};

TEST_F(ActivityCodeSelectorTest, NoCodesShowsOneLabelUntilACodeIsAdded) {
  selector->syncCodes();
  // The second sync must find the label already there rather than add another; the count of static
  // texts below checks this.
  selector->syncCodes();
  ASSERT_NE(selector->noCodesLabel(), nullptr);
  EXPECT_EQ(selector->noCodesLabel()->GetLabel(), "No codes");
  int labels = 0;
  for (wxWindow* child : selector->GetChildren()) {
    // wxDynamicCast gives null for children of other classes, so only static texts are counted.
    labels += wxDynamicCast(child, wxStaticText) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(labels, 1);
  EXPECT_TRUE(selector->rows().empty());
  addCodes();
  selector->syncCodes();
  EXPECT_EQ(selector->noCodesLabel(), nullptr);
  EXPECT_EQ(selector->rows().size(), 2u);
}

TEST_F(ActivityCodeSelectorTest, RowsFollowTheOptionsOrder) {
  addCodes();
  // The options follow the library: put the larger UUID first.
  const boost::uuids::uuid first = std::max(phase, area);
  const boost::uuids::uuid second = std::min(phase, area);
  const std::vector<boost::uuids::uuid> order{first, second};
  // The UUIDs are generated, so which code has the larger one varies from run to run. When the
  // library already has the wanted order, the reorder may report no change, and the second
  // condition accepts that.
  ASSERT_TRUE(storepoint->reorderActivityCodes(order) || storepoint->activityCodes().front().uuid() == first);
  ASSERT_EQ(options().options().front().code, first);
  selector->syncCodes();
  EXPECT_EQ(rowOf(area).check->GetLabel(), "Area");
  EXPECT_EQ(rowOf(phase).check->GetLabel(), "Phase");
  // rows() is ordered by UUID, so the smaller one comes first there, while the sizer below starts
  // with the larger.
  EXPECT_EQ(selector->rows().front().code, second) << "looked up by UUID";
  EXPECT_EQ(selector->GetSizer()->GetItem(std::size_t{0})->GetWindow(), rowOf(first).outer)
      << "shown in the options' order, not the UUIDs'";
  // The code's values come in the order they were added, followed by the two fixed choices.
  EXPECT_EQ(items(phase), (std::vector<wxString>{"Design", "Build", "<none>", "<unassigned>"}));
  tvx::testing::repaint_now(*frame);
  EXPECT_FALSE(tvx::testing::grab_window(*selector, "activity_code_selector").empty());
}

// A code whose values have long names keeps its combo narrow, so that the
// rows of many codes share a line instead of taking the chart's height; the
// combo's tool tip tells the whole value shown.
TEST_F(ActivityCodeSelectorTest, LongValueNamesKeepTheComboNarrowWithTheNameAsItsTip) {
  addCodes();
  ActivityCode longCode("Work Package", generate_uuid());
  const std::string name = "ENABLING WORKS WORK PACKAGE: Utilities diversions, site clearance and access roads";
  const boost::uuids::uuid value = generate_uuid();
  longCode.addValue(ActivityCodeValue(name, value));
  storepoint->addActivityCode(longCode);
  selector->syncCodes();
  CodeCombo* combo = rowOf(longCode.uuid()).combo;
  EXPECT_LE(combo->GetEffectiveMinSize().GetWidth(), selector->FromDIP(code_combo_widest));
  // The text is wider than the combo, which shows that the cap took effect and not merely that the
  // name was short.
  EXPECT_LT(combo->GetEffectiveMinSize().GetWidth(), combo->GetTextExtent(wxString::FromUTF8(name)).GetWidth());
  storepoint->assignCode(a1, longCode.uuid(), value);
  select({a1});
  EXPECT_EQ(combo->GetToolTipText().utf8_string(), name);
  // A2 has no value for this code, so the tip has to change with the selection and not keep the
  // long name.
  select({a2});
  EXPECT_EQ(combo->GetToolTipText().utf8_string(), "<unassigned>");
  tvx::testing::repaint_now(*frame);
  tvx::testing::grab_window(*selector, "activity_code_selector_long_values");
}

// The values go into each combo's list whole and in place: picking one by
// its place shows its text, and a value inserted between others takes the
// place it was given.
TEST_F(ActivityCodeSelectorTest, ComboItemsShowTheirTextsWhenPickedInPlace) {
  addCodes();
  selector->syncCodes();
  CodeCombo& combo = *rowOf(phase).combo;
  // Position 1 lies between Design and Build, while Append goes after the two fixed choices, which
  // gives the six items below.
  combo.Insert("Commission", 1);
  combo.Append("Handover");
  const std::vector<wxString> expected{"Design", "Commission", "Build", "<none>", "<unassigned>", "Handover"};
  ASSERT_EQ(items(phase), expected);
  for (unsigned i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    // Selecting by index, reading the text and searching for it must agree for every item; a list
    // whose texts and positions had drifted apart would fail one of the three.
    combo.SetSelection(static_cast<int>(i));
    EXPECT_EQ(combo.GetSelection(), static_cast<int>(i));
    EXPECT_EQ(combo.GetValue(), expected[i]);
    EXPECT_EQ(combo.FindString(expected[i], true), static_cast<int>(i));
  }
  // Removes Commission, so Build moves back from position 2 to 1 and five items remain.
  combo.Delete(1);
  EXPECT_EQ(combo.GetString(1), "Build");
  EXPECT_EQ(combo.GetCount(), expected.size() - 1);
}

// Each combo asks for its best size measured over its items, no wider than
// the cap, on both sides; a code given a longer value widens its combo.
TEST_F(ActivityCodeSelectorTest, CombosAskTheirBestSizeCappedInWidth) {
  struct Case {
    const char* code;
    std::vector<std::string> values;
  };
  const std::vector<Case> cases = {
      {"Short", {"A"}},
      {"Phase", {"Design", "Build"}},
      {"Package", {"ENABLING WORKS WORK PACKAGE: Utilities diversions, site clearance and access roads", "B"}},
      {"Long last", {"A", "B", "COMMISSIONING AND HANDOVER OF THE WESTERN SUBSTATION"}},
      // The longest text is not the widest: the narrow one is measured
      // first and does not reach the cap.
      {"Narrow longest", {std::string(40, 'i'), std::string(30, 'W')}},
  };
  std::vector<boost::uuids::uuid> codes;
  for (const Case& c : cases) {
    ActivityCode code(c.code, generate_uuid());
    for (const std::string& value : c.values) {
      code.addValue(ActivityCodeValue(value, generate_uuid()));
    }
    // Kept in the order of `cases`, so codes[i] belongs to cases[i] in the checks below.
    codes.push_back(code.uuid());
    storepoint->addActivityCode(code);
  }
  selector->syncCodes();
  // The whole measurement, with the minimum the pane set taken off: the
  // toolkit's best size never falls below a window's minimum.
  const auto expected = [&](CodeCombo& combo) {
    // The minimum is put back after measuring, because the caller compares it with the result. The
    // cached best size is invalidated in between; otherwise GetBestSize could return the one
    // computed under the old minimum.
    const wxSize kept = combo.GetMinSize();
    combo.SetMinSize(wxDefaultSize);
    combo.InvalidateBestSize();
    const wxSize best = combo.GetBestSize();
    combo.SetMinSize(kept);
    // Only the width is capped; the height stays as measured.
    return wxSize(std::min(best.GetWidth(), selector->FromDIP(code_combo_widest)), best.GetHeight());
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].code);
    CodeCombo& combo = *rowOf(codes[i]).combo;
    EXPECT_EQ(combo.GetMinSize(), expected(combo));
    EXPECT_EQ(combo.GetEffectiveMinSize(), combo.GetMinSize());
  }
  CodeCombo& narrow = *rowOf(codes[4]).combo;
  // Confirms the premise on the fonts of this machine: forty letters i stay below the cap. A width
  // measured from the longest text alone would therefore come out too small, and only the thirty
  // letters W bring the combo to the cap.
  ASSERT_LT(narrow.GetTextExtent(wxString(40, 'i')).GetWidth(), selector->FromDIP(code_combo_widest));
  EXPECT_EQ(narrow.GetMinSize().GetWidth(), selector->FromDIP(code_combo_widest)) << "capped by the wide value";
  CodeCombo& shortCombo = *rowOf(codes[0]).combo;
  // Copied before the value is added. The reference to the combo stays in use across the sync,
  // which relies on the row keeping its window.
  const wxSize before = shortCombo.GetMinSize();
  storepoint->addNewValue(codes[0], ActivityCodeValue("A much longer value name", generate_uuid()));
  selector->syncCodes();
  EXPECT_GT(shortCombo.GetMinSize().GetWidth(), before.GetWidth());
  EXPECT_EQ(shortCombo.GetMinSize(), expected(shortCombo));
}

TEST_F(ActivityCodeSelectorTest, UnchangedLibraryAndOptionsRebuildNothing) {
  addCodes();
  selector->syncCodes();
  // Taken after the first sync, so the comparisons below count only later rebuilds.
  const int rebuilds = selector->rebuilds();
  wxWindow* outer = rowOf(phase).outer;
  storepoint->assignCode(a1, phase, design); // assignments are no library change
  selector->syncCodes();
  EXPECT_EQ(selector->rebuilds(), rebuilds);
  std::vector<CodeOption> shown = options().options();
  // Flipping one flag changes the options but not the library, and that alone must cause exactly
  // one rebuild.
  shown[0].shown = !shown[0].shown;
  options().setOptions(shown);
  selector->syncCodes();
  EXPECT_EQ(selector->rebuilds(), rebuilds + 1);
  EXPECT_EQ(rowOf(phase).outer, outer) << "rows keep their windows";
}

// A code renamed in the library shows its new name on the row it keeps.
TEST_F(ActivityCodeSelectorTest, ARenamedCodeShowsItsNewName) {
  addCodes();
  selector->syncCodes();
  wxWindow* outer = rowOf(phase).outer;
  // Works on a copy of the whole library and puts it back in one call. The UUID stays the same, so
  // the row is still found under `phase` and only its label changes.
  std::vector<ActivityCode> library = storepoint->activityCodes();
  for (ActivityCode& code : library) {
    if (code.uuid() == phase) {
      code.setName("Stage");
    }
  }
  storepoint->replaceActivityCodes(std::move(library));
  ASSERT_EQ(storepoint->findActivityCode(phase)->name(), "Stage");
  selector->syncCodes();
  EXPECT_EQ(rowOf(phase).outer, outer);
  EXPECT_EQ(rowOf(phase).check->GetLabel(), "Stage");
  EXPECT_EQ(rowOf(area).check->GetLabel(), "Area");
}

TEST_F(ActivityCodeSelectorTest, LayoutWithoutOptionsRemovesTheRows) {
  addCodes();
  selector->syncCodes();
  // Without a layout the host also offers no way to a storepoint, so the existing rows must go and
  // the label must return.
  host.layout = nullptr;
  selector->syncCodes();
  EXPECT_TRUE(selector->rows().empty());
  EXPECT_NE(selector->noCodesLabel(), nullptr) << "no layout: no storepoint, no codes";
}

TEST_F(ActivityCodeSelectorTest, ShowsWhatTheSelectionHolds) {
  selectDisagreeingOnPhase();
  // A1 has Design and A2 has Build, so no single value can be shown. Both have North, so the area
  // row shows it.
  EXPECT_EQ(rowOf(phase).combo->GetValue(), "") << "the activities disagree";
  EXPECT_EQ(rowOf(area).combo->GetValue(), "North");
  EXPECT_EQ(selector->lastShownValues().size(), 1u);
  // An empty selection shows the same text as an activity without the code.
  select({});
  EXPECT_EQ(rowOf(phase).combo->GetValue(), "<unassigned>");
  storepoint->assignCode(a1, phase, phaseNone);
  select({a1});
  EXPECT_EQ(rowOf(phase).combo->GetValue(), "<none>");
}

TEST_F(ActivityCodeSelectorTest, AnEmptyRowIsNotTouchedByEnterElsewhere) {
  selectDisagreeingOnPhase();
  // Enter in the area row also passes over the empty phase row. Were that emptiness submitted as a
  // value, A1 would lose Design and A2 Build.
  enterIn(area, "South");
  ASSERT_EQ(host.submissions.size(), 1u);
  EXPECT_EQ(host.submissions[0].codes.values.count(phase), 0u) << "the empty phase row asks nothing";
  EXPECT_EQ(storepoint->getAssignedValue(a1, phase), design);
  EXPECT_EQ(storepoint->getAssignedValue(a2, phase), build);
  EXPECT_EQ(host.submissions[0].activities, (std::vector<boost::uuids::uuid>{a1, a2}));
  // The submission's notifications lie between these two calls, so the updates they cause wait
  // until all assignments are made.
  EXPECT_EQ(host.calls.front(), "defer");
  EXPECT_EQ(host.calls.back(), "flush");
}

TEST_F(ActivityCodeSelectorTest, ANewNameCreatesTheValueInOneCommand) {
  addCodes();
  selector->syncCodes();
  select({a1, a2});
  // No value of Phase is called "Z", so the text is submitted as a new name. The host creates the
  // value, and the refreshed list shows it after Build and before the fixed choices.
  enterIn(phase, "Z");
  ASSERT_EQ(host.submissions.size(), 1u);
  EXPECT_EQ(host.submissions[0].codes.newValues.at(phase), "Z");
  EXPECT_EQ(items(phase), (std::vector<wxString>{"Design", "Build", "Z", "<none>", "<unassigned>"}));
  // These are searched for one by one, so the test fixes that the calls happen but not their order
  // among themselves.
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "enable editor"), host.calls.end());
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "sync panes"), host.calls.end());
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "scroll 2"), host.calls.end());
}

TEST_F(ActivityCodeSelectorTest, UnassignedAndNoneChoices) {
  addCodes();
  selector->syncCodes();
  storepoint->assignCode(a1, phase, design);
  storepoint->assignCode(a2, phase, design);
  select({a1, a2});
  CodeCombo* combo = rowOf(phase).combo;
  wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
  // The choice travels in the event's string; the combo's own text is not set here.
  chosen.SetString("<unassigned>");
  chosen.SetEventObject(combo);
  combo->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_FALSE(storepoint->hasCode(a1, phase));
  EXPECT_FALSE(storepoint->hasCode(a2, phase));
  // Selected again so that the row shows the unassigned state before the next choice. The same
  // event is then reused with another string.
  select({a1, a2});
  chosen.SetString("<none>");
  combo->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(storepoint->getAssignedValue(a1, phase), phaseNone);
}

TEST_F(ActivityCodeSelectorTest, EnterWithNothingChangedSubmitsNothingButUnassignedRowsResubmit) {
  addCodes();
  selector->syncCodes();
  storepoint->assignCode(a1, phase, design);
  storepoint->assignCode(a1, area, north);
  select({a1});
  // Design is what A1 already has and the area row shows North, so there is nothing to submit and
  // the host is not called at all.
  enterIn(phase, "Design");
  EXPECT_TRUE(host.submissions.empty()) << "every row shows what the selection holds";
  EXPECT_TRUE(host.calls.empty());
  // With the area gone, the same Enter with the same Design now leads to a submission, caused by
  // the area row alone.
  storepoint->unassignCode(a1, area);
  select({a1});
  EXPECT_EQ(rowOf(area).combo->GetValue(), "<unassigned>");

  enterIn(phase, "Design");
  EXPECT_EQ(host.submissions.size(), 1u) << "an unassigned row counts as a change";
}

TEST_F(ActivityCodeSelectorTest, UntickingHidesTheCodeWithoutUndo) {
  addCodes();
  std::vector<CodeOption> shown = options().options();
  // Set to true whatever it was, so that the untick below is a real change.
  shown[0].shown = true;
  options().setOptions(shown);
  selector->syncCodes();
  // Read after the options were set and synced, so the difference of one checked below comes from
  // the click alone.
  const std::int32_t revision = options().revision();
  CodeShownCheckBox* check = rowOf(shown[0].code).check;
  EXPECT_TRUE(check->GetValue());
  // SetValue sends no event, so the box gets its new state first and the event follows, as happens
  // with a real click.
  check->SetValue(false);
  wxCommandEvent clicked(wxEVT_CHECKBOX, check->GetId());
  clicked.SetEventObject(check);
  check->GetEventHandler()->ProcessEvent(clicked);
  EXPECT_FALSE(options().options()[0].shown);
  EXPECT_EQ(options().revision(), revision + 1);
  EXPECT_EQ(host.changes, (std::vector<std::pair<int, std::string>>{{0x68, "changing activity code visibility"}}));
  EXPECT_TRUE(host.submissions.empty());
}

TEST_F(ActivityCodeSelectorTest, EscapeRevertsAndCloseHidesThePane) {
  addCodes();
  selector->syncCodes();
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  // The same key event goes to both controls of the row, because either may have the focus when
  // Escape is pressed; each must ask for one revert.
  rowOf(phase).combo->GetEventHandler()->ProcessEvent(escape);
  rowOf(phase).check->GetEventHandler()->ProcessEvent(escape);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"revert", "revert"}));
  wxCloseEvent close(wxEVT_CLOSE_WINDOW, selector->GetId());
  // GetVeto is true only for an event that may be vetoed. The veto keeps the selector window
  // alive, while the host hides the pane.
  close.SetCanVeto(true);
  selector->GetEventHandler()->ProcessEvent(close);
  EXPECT_TRUE(close.GetVeto());
  EXPECT_EQ(host.calls.back(), "hide pane");
}

TEST_F(ActivityCodeSelectorTest, AfterAChoiceTheFocusGoesToTheChart) {
  addCodes();
  selector->syncCodes();
  select({a1});
  CodeCombo* combo = rowOf(phase).combo;
  frame->Raise();
  combo->SetFocus();
  tvx::testing::yield_until_idle();
  // Depends on the display really giving focus to the combo. Where it does not, the test is
  // skipped, since the hand-over to the chart could not be observed.
  if (wxDynamicCast(wxWindow::FindFocus(), wxComboBox) == nullptr) {
    GTEST_SKIP() << "the display gave the combo no focus";
  }
  wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
  chosen.SetString("Build");
  chosen.SetEventObject(combo);
  combo->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(storepoint->getAssignedValue(a1, phase), build);
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "focus chart"), host.calls.end());
}

TEST_F(ActivityCodeSelectorTest, HiddenPaneDoesNothing) {
  addCodes();
  // Hidden before the first sync, so no rows are ever built. Applying changes must then return
  // before it calls the host, even to defer updates.
  selector->Hide();
  selector->syncCodes();
  EXPECT_TRUE(selector->rows().empty());
  selector->applyChanges(true);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ActivityCodeSelectorTest, MissingCodesAndValuesAreLogged) {
  addCodes();
  selector->syncCodes();
  // Must exist before the call that logs, as it has to be listening when the message is written.
  tvx::testing::LogCapture log;
  SelectionCodeValues values;
  // A freshly generated UUID belongs to none of the values of Phase, so the lookup fails. The
  // values go straight to the selector, past the host's selection.
  values[phase].insert(generate_uuid());
  selector->setSelectedCodeValues(values);
  EXPECT_TRUE(log.contains(LogLevel::error, "Code Value not found while synchronizing Activity Code Selector."));
  storepoint->removeActivityCode(area);
  selector->syncCodes();
  EXPECT_EQ(selector->row(area), nullptr) << "a code without an option loses its row";
}

} // namespace
} // namespace tvx::ui::wx
