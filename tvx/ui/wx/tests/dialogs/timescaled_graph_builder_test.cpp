/*
 * Drives the graph builder dialog and checks that its buttons and settings act on the given graph,
 * its list and its button states. The fixture's open() replaces the hook that would show the
 * element dialog. A test queues elements with answerWith() and presses Add or Edit; the hook hands
 * them over once and otherwise answers as if cancelled. Rows are selected through the graph's
 * element pointers, which serve as the list's items. names() reads the graph and listed() the
 * list's model, so comparing them shows whether the two agree.
 */
#include "tvx/ui/wx/dialogs/timescaled_graph_builder.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "testing/press_button.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dataview/graph_model.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

using T = ActivityDataTarget;

// Start, finish and the remaining arguments are fixed, so tests vary just the name, quantity and
// colour. The default is red, which the edit test relies on when it checks that a replaced
// element's colour is kept.
std::unique_ptr<GraphElement> builder_histogram(std::string name, ActivityDataTag quantity,
                                                Color color = Color{1, 0, 0, 1}) {
  return std::make_unique<TimescaledHistogramGraphElement>(std::move(name), T::CurrentStart, T::CurrentFinish, quantity,
                                                           std::nullopt, color, std::vector<InheritedGraphElement>{});
}

// Blue by default, so a curve that took over a histogram's red can be told from one that kept its
// own colour.
std::unique_ptr<GraphElement> builder_curve(std::string name, ActivityDataTag quantity,
                                            Color color = Color{0, 0, 1, 1}) {
  return std::make_unique<TimescaledLineGraphElement>(std::move(name), T::CurrentStart, T::CurrentFinish, quantity,
                                                      color, true, std::vector<InheritedGraphElement>{});
}

// The element dialog's answer: what it builds, or nothing for Cancel.
using BuiltElements = std::optional<std::vector<std::unique_ptr<GraphElement>>>;

class TimescaledGraphBuilderTest : public ::testing::Test {
protected:
  TimescaledGraphBuilderTest() { storepoint = project.createStorepoint("Planned", true); }
  ~TimescaledGraphBuilderTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  TimescaledGraphBuilderDialog& open(Graph& graph) {
    // The previous pointer is overwritten, so a test that opens the dialog repeatedly has to
    // destroy the earlier one first.
    dialog = new TimescaledGraphBuilderDialog(&project, storepoint, &graph, nullptr);
    // Takes the place of the element dialog and checks what it is given: the builder itself as
    // parent, the fixture's storepoint, and the builder's own colour pool, compared by address so
    // that a copy would fail.
    dialog->addGraphElementDialog = [this](wxWindow* parent, const Storepoint* shown, std::vector<MaterialSwatch>& pool,
                                           const TimescaledGraphElement* editing) -> BuiltElements {
      EXPECT_EQ(parent, dialog);
      EXPECT_EQ(shown, storepoint);
      EXPECT_EQ(&pool, &dialog->colorPool());
      // Recorded before the answer is chosen, so cancelled calls count too. Null stands for Add,
      // an element for Edit.
      edited.push_back(editing);
      if (!next) {
        return std::nullopt;
      }
      BuiltElements built = std::move(next);
      // A moved-from optional still holds a value. Without the reset, the next call would return
      // an emptied list instead of Cancel.
      next.reset();
      return built;
    };
    return *dialog;
  }
  // Serves one call. An empty vector is not Cancel: it stands for an element dialog that was
  // accepted but built nothing.
  void answerWith(std::vector<std::unique_ptr<GraphElement>> elements) { next = std::move(elements); }
  // An id that belongs to no button makes the cast yield null, so pass button ids only.
  void press(int id) { testing::press_button(dynamic_cast<wxButton*>(dialog->FindWindow(id))); }
  // OK as a click on the shown dialog: still shown when refused.
  bool clickOk() {
    // A dialog that was never shown would read as closed, and even a refused OK would then look
    // accepted.
    dialog->Show();
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog->okButton);
    dialog->okButton->GetEventHandler()->ProcessEvent(event);
    return !dialog->IsShown();
  }
  void select(std::initializer_list<std::size_t> rows, const Graph& graph) {
    // Clearing first makes the given rows the whole selection; an empty list just clears it. The
    // rows index graph.elements(), so after a move or removal they refer to the new order.
    dialog->elementList->UnselectAll();
    for (const std::size_t row : rows) {
      dialog->elementList->Select(GraphModel::itemOf(graph.elements()[row].get()));
    }
  }
  std::vector<std::string> names(const Graph& graph) const {
    std::vector<std::string> result;
    for (const auto& element : graph.elements()) {
      // The reference cast throws std::bad_cast for an element of another kind, which fails the
      // test instead of skipping the element.
      result.push_back(dynamic_cast<const TimescaledGraphElement&>(*element).name);
    }
    return result;
  }
  std::vector<std::string> listed() const {
    // The rows as the model lists them to the control.
    std::vector<std::string> result;
    wxDataViewItemArray children;
    // An invalid item stands for the invisible root, so its children are the top-level rows.
    // Column 0, read below, is the label.
    dialog->model()->GetChildren(wxDataViewItem(), children);
    for (const wxDataViewItem& child : children) {
      wxVariant value;
      dialog->model()->GetValue(value, child, 0);
      result.push_back(value.GetString().utf8_string());
    }
    return result;
  }
  Graph& threeElements(Graph& graph) {
    graph.addElement(builder_histogram("One", T::BudgetedCost));
    graph.addElement(builder_histogram("Two", T::OriginalDuration));
    graph.addElement(builder_histogram("Three", T::RemainingDuration));
    return graph;
  }

  Project project;
  Storepoint* storepoint = nullptr;
  TimescaledGraphBuilderDialog* dialog = nullptr;
  // Empty means Cancel, which is also the state before a test queues anything.
  BuiltElements next;
  // One entry for each time the element dialog was asked for. An edited element may have been
  // replaced since, so compare these pointers but do not follow them.
  std::vector<const TimescaledGraphElement*> edited;
};

TEST_F(TimescaledGraphBuilderTest, ANewGraphIsNamedGraphAndTheControlsAreLaidOut) {
  // Takes the plain name "Graph", so the dialog must go on to the next free one, "Graph 1".
  project.addGraph(std::make_unique<Graph>("Graph"));
  // An empty name marks the graph as new, and the dialog names it on opening.
  Graph fresh("");
  TimescaledGraphBuilderDialog& dlg = open(fresh);
  EXPECT_EQ(dlg.GetId(), 10000);
  EXPECT_EQ(dlg.GetTitle(), "Timescaled Graph Builder");
  EXPECT_EQ(dlg.GetClassInfo()->GetClassName(), wxString("TimescaledGraphBuilderDialog"));
  EXPECT_EQ(dlg.nameText->GetValue(), "Graph 1");
  EXPECT_EQ(fresh.getName(), "Graph 1");
  // The modified flag tells a typed name from one the dialog gave, so the dialog's own naming must
  // leave it clear.
  EXPECT_FALSE(dlg.nameText->IsModified());
  ASSERT_EQ(dlg.elementList->GetColumnCount(), 6u);
  const char* headers[] = {"Label", "Value", "Start", "Finish", "Draw", "Color"};
  for (unsigned column = 0; column < 6; ++column) {
    EXPECT_EQ(dlg.elementList->GetColumn(column)->GetTitle(), headers[column]);
    EXPECT_EQ(dlg.elementList->GetColumn(column)->GetModelColumn(), column);
  }
  // The casts bring radio buttons and the colour button to one pointer type; the braced list has
  // no common element type otherwise.
  for (wxWindow* hidden : {static_cast<wxWindow*>(dlg.individualCurvesRadio), static_cast<wxWindow*>(dlg.combinedCurveRadio),
                           static_cast<wxWindow*>(dlg.combinedAndIndividualRadio),
                           static_cast<wxWindow*>(dlg.combinedColorButton)}) {
    EXPECT_FALSE(hidden->IsShown());
  }
  for (wxChoice* choice : {dlg.curvePeriodChoice, dlg.histogramPeriodChoice}) {
    ASSERT_EQ(choice->GetCount(), 5u);
    EXPECT_EQ(choice->GetString(0), "Auto");
    EXPECT_EQ(choice->GetString(4), "Years");
    EXPECT_EQ(choice->GetStringSelection(), "Auto");
  }
  // A fresh graph's histograms stand side by side.
  EXPECT_TRUE(dlg.sideBySideRadio->GetValue());
  EXPECT_FALSE(dlg.sightlinesCheck->GetValue());
  EXPECT_EQ(dlg.okButton->GetLabel(), "&OK");
  EXPECT_EQ(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_CANCEL))->GetLabel(), "&Cancel");
  EXPECT_EQ(dlg.GetDefaultItem(), dlg.okButton) << "Enter presses OK";
  dlg.Show();
  tvx::testing::yield_until_idle();
  // GTK stretches the last column over the rest of the list.
  EXPECT_GE(dlg.elementList->GetColumn(5)->GetWidth(), 50);
  EXPECT_FALSE(tvx::testing::grab_window(dlg, "timescaled_graph_builder").empty());
  EXPECT_TRUE(tvx::testing::escape_closes(dlg));
}

TEST_F(TimescaledGraphBuilderTest, AnExistingGraphKeepsItsNameAndOkIsAccepted) {
  auto owned = std::make_unique<Graph>("Labour");
  owned->setCurvesShown(Graph::CurvesShown::IndividualAndCombined);
  owned->setCurvesBaseUnit(BaseUnit::Hours);
  owned->setHistogramsBaseUnit(BaseUnit::Weeks);
  owned->setHistogramsStyle(Graph::HistogramsStyle::Stacked);
  owned->setShowSightlines(true);
  // The dialog edits a copy while the original stays in the project under the same name, so OK
  // must not take "Labour" for a duplicate. The copy is made before addGraph() takes the original
  // over.
  Graph copy(*owned);
  project.addGraph(std::move(owned));
  project.addGraph(std::make_unique<Graph>("Cost"));
  TimescaledGraphBuilderDialog& dlg = open(copy);
  EXPECT_EQ(dlg.nameText->GetValue(), "Labour");
  // Hours are not offered: Auto, and stored as such at once.
  EXPECT_EQ(dlg.curvePeriodChoice->GetStringSelection(), "Auto");
  EXPECT_EQ(copy.curvesBaseUnit(), std::nullopt);
  EXPECT_EQ(dlg.histogramPeriodChoice->GetStringSelection(), "Weeks");
  EXPECT_EQ(copy.histogramsBaseUnit(), BaseUnit::Weeks);
  EXPECT_TRUE(dlg.stackedRadio->GetValue());
  // Opening the dialog must not reset this setting, whose radio buttons the previous test expects
  // to be hidden.
  EXPECT_EQ(copy.curvesShown(), Graph::CurvesShown::IndividualAndCombined);
  EXPECT_TRUE(dlg.sightlinesCheck->GetValue());
  EXPECT_TRUE(clickOk());
}

TEST_F(TimescaledGraphBuilderTest, BadNamesKeepTheDialogOpenWithTheirMessage) {
  auto owned = std::make_unique<Graph>("Labour");
  Graph copy(*owned);
  project.addGraph(std::move(owned));
  project.addGraph(std::make_unique<Graph>("Cost"));
  TimescaledGraphBuilderDialog& dlg = open(copy);
  std::vector<std::pair<wxString, wxString>> boxes;
  // Closes the message boxes that would otherwise wait for a user, and keeps their texts. The
  // check is an EXPECT because ASSERT returns without a value, which a lambda returning an id does
  // not allow.
  tvx::testing::ModalAnswer answer([&](wxDialog& box) {
    auto* message = dynamic_cast<wxMessageDialog*>(&box);
    EXPECT_NE(message, nullptr);
    if (message != nullptr) {
      boxes.emplace_back(message->GetMessage(), message->GetTitle());
    }
    return wxID_OK;
  });
  dlg.nameText->SetValue("Cost");
  // Setting the field sends a text event, so the graph takes the name at once, even one that OK
  // then refuses.
  EXPECT_EQ(copy.getName(), "Cost");
  EXPECT_FALSE(clickOk());
  dlg.nameText->SetValue("");
  EXPECT_FALSE(clickOk());
  // Two refusals, two boxes, in this order; the accepted name below adds none.
  EXPECT_EQ(boxes, (std::vector<std::pair<wxString, wxString>>{
                       {"A graph with that name already exists.", "Invalid Graph Name"},
                       {"Name cannot be empty", "Invalid Graph Name"}}));
  // A name that leads out of a folder is only a name here.
  dlg.nameText->SetValue("../x");
  EXPECT_TRUE(clickOk());
  EXPECT_EQ(copy.getName(), "../x");
}

TEST_F(TimescaledGraphBuilderTest, AddAppendsWhatTheElementDialogBuiltAndNamesTheGraphAfterIt) {
  Graph fresh("");
  TimescaledGraphBuilderDialog& dlg = open(fresh);
  std::vector<std::unique_ptr<GraphElement>> two;
  two.push_back(builder_histogram("Units", T::LaborResourcesOriginalUnits));
  two.push_back(builder_curve("Cost", T::LaborResourcesOriginalCost));
  answerWith(std::move(two));
  press(TimescaledGraphBuilderDialog::addId);
  // Add asked once and passed null, since there is no element to start from.
  EXPECT_EQ(edited, (std::vector<const TimescaledGraphElement*>{nullptr}));
  EXPECT_EQ(names(fresh), (std::vector<std::string>{"Units", "Cost"}));
  EXPECT_EQ(listed(), (std::vector<std::string>{"Units", "Cost"}));
  EXPECT_EQ(dlg.elementList->GetSelectedItemsCount(), 0);
  // The name comes from the quantities and not from the labels "Units" and "Cost". The two
  // quantities share "Labor Resources Original" and differ only in what follows.
  EXPECT_EQ(fresh.getName(), "Labor Resources Original");
  EXPECT_EQ(dlg.colorPool().size(), material_palette_size);
  // Cancelled: nothing changes.
  press(TimescaledGraphBuilderDialog::addId);
  EXPECT_EQ(fresh.elements().size(), 2u);
  dlg.Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(dlg, "timescaled_graph_builder_elements").empty());
}

TEST_F(TimescaledGraphBuilderTest, ATypedNameStaysUntilTheDialogSetsOneAgain) {
  Graph fresh("");
  TimescaledGraphBuilderDialog& dlg = open(fresh);
  dlg.nameText->SetValue("  Costs ");
  // SetValue() clears the modified flag that typing would set, so the flag is set by hand to make
  // the name count as typed.
  dlg.nameText->MarkDirty();
  std::vector<std::unique_ptr<GraphElement>> one;
  one.push_back(builder_histogram("Budget", T::BudgetedCost));
  answerWith(std::move(one));
  press(TimescaledGraphBuilderDialog::addId);
  // The blanks around the typed name are trimmed, and the name wins over the "Budgeted Cost" that
  // the new element would suggest.
  EXPECT_EQ(dlg.nameText->GetValue(), "Costs");
  EXPECT_EQ(fresh.getName(), "Costs");
  // The dialog has meanwhile written the field itself, so "Costs" no longer counts as typed. This
  // Add builds nothing, and the name comes from the one element already in the graph.
  answerWith({});
  press(TimescaledGraphBuilderDialog::addId);
  EXPECT_EQ(fresh.getName(), "Budgeted Cost") << "an Add that built nothing still names a new graph";
}

TEST_F(TimescaledGraphBuilderTest, EditReplacesTheOneSelectedElementKeepingItsColour) {
  Graph graph("");
  threeElements(graph);
  TimescaledGraphBuilderDialog& dlg = open(graph);
  // Fetched before the edit replaces the element; afterwards the pointer is only compared.
  const GraphElement* second = graph.elements()[1].get();
  select({0, 1}, graph);
  press(TimescaledGraphBuilderDialog::editId);
  EXPECT_TRUE(edited.empty()) << "two selected: no element dialog";
  select({1}, graph);
  std::vector<std::unique_ptr<GraphElement>> built;
  built.push_back(builder_curve("Curve", T::ActualDuration, Color{0, 1, 0, 1}));
  built.push_back(builder_curve("Extra", T::ActualDuration));
  answerWith(std::move(built));
  press(TimescaledGraphBuilderDialog::editId);
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], second);
  // The first element built takes the place of "Two" at index 1. The second one has no place to
  // take and goes to the end, after "Three".
  EXPECT_EQ(names(graph), (std::vector<std::string>{"One", "Curve", "Three", "Extra"}));
  EXPECT_EQ(listed(), names(graph));
  // The new curve was built green, yet it has the red of the histogram it replaced: the colour is
  // kept even when the kind of element changes.
  EXPECT_EQ(dynamic_cast<const TimescaledLineGraphElement&>(*graph.elements()[1]).color, (Color{1, 0, 0, 1}));
  (void)dlg;
}

TEST_F(TimescaledGraphBuilderTest, RemoveSelectsTheElementThatTakesThePlace) {
  struct Case {
    std::size_t removed;
    std::vector<std::string> left;
    std::optional<std::string> selected;
  };
  // The elements are One, Two and Three. Removing index 2 leaves nothing behind it, so the new
  // last element is selected; removing index 1 moves "Three" up to index 1, and it is selected.
  const Case cases[] = {
      {2, {"One", "Two"}, "Two"},
      {1, {"One", "Three"}, "Three"},
  };
  for (const Case& c : cases) {
    Graph graph("");
    threeElements(graph);
    open(graph);
    select({c.removed}, graph);
    press(TimescaledGraphBuilderDialog::removeId);
    EXPECT_EQ(names(graph), c.left);
    EXPECT_EQ(listed(), c.left);
    const std::vector<const GraphElement*> selected = dialog->selectedElements();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(dynamic_cast<const TimescaledGraphElement&>(*selected[0]).name, c.selected);
    // The dialog was given a pointer to this iteration's graph, so it is destroyed, and the loop
    // run, before the graph goes out of scope.
    dialog->Destroy();
    dialog = nullptr;
    tvx::testing::yield_until_idle();
  }
  // With a single element nothing is left to take over the selection.
  Graph single("");
  single.addElement(builder_histogram("Only", T::BudgetedCost));
  open(single);
  select({0}, single);
  press(TimescaledGraphBuilderDialog::removeId);
  EXPECT_TRUE(single.elements().empty());
  EXPECT_TRUE(dialog->selectedElements().empty());
}

TEST_F(TimescaledGraphBuilderTest, MovingTheFirstTwoUpOrTheLastTwoDownExchangesThem) {
  Graph graph("");
  threeElements(graph);
  open(graph);
  select({0, 1}, graph);
  // "One" is already at the top and cannot go up, but "Two" still moves past it, so the pair
  // changes places.
  press(TimescaledGraphBuilderDialog::moveUpId);
  EXPECT_EQ(names(graph), (std::vector<std::string>{"Two", "One", "Three"}));
  EXPECT_EQ(listed(), names(graph));
  // Both elements stay selected although their rows have changed.
  EXPECT_EQ(dialog->selectedElements().size(), 2u);
  // These rows refer to the new order, so they are "One" and "Three". "Three" cannot go further
  // down, "One" moves past it, and the result is Two, Three, One.
  select({1, 2}, graph);
  press(TimescaledGraphBuilderDialog::moveDownId);
  EXPECT_EQ(names(graph), (std::vector<std::string>{"Two", "Three", "One"}));
  EXPECT_EQ(listed(), names(graph));
}

TEST_F(TimescaledGraphBuilderTest, SettingsGoStraightIntoTheGraph) {
  Graph fresh("");
  TimescaledGraphBuilderDialog& dlg = open(fresh);
  dlg.histogramPeriodChoice->SetStringSelection("Months");
  // The event is sent without an index, so "Months" reaches the graph only if the handler reads
  // the choice itself.
  wxCommandEvent choice(wxEVT_CHOICE, TimescaledGraphBuilderDialog::histogramPeriodId);
  choice.SetEventObject(dlg.histogramPeriodChoice);
  dlg.histogramPeriodChoice->GetEventHandler()->ProcessEvent(choice);
  EXPECT_EQ(fresh.histogramsBaseUnit(), BaseUnit::Months);
  dlg.stackedRadio->SetValue(true);
  wxCommandEvent radio(wxEVT_RADIOBUTTON, TimescaledGraphBuilderDialog::stackedId);
  radio.SetEventObject(dlg.stackedRadio);
  dlg.stackedRadio->GetEventHandler()->ProcessEvent(radio);
  EXPECT_EQ(fresh.histogramsStyle(), Graph::HistogramsStyle::Stacked);
  // Radio buttons of one group exclude each other, so switching on "stacked" has cleared this one.
  EXPECT_FALSE(dlg.sideBySideRadio->GetValue());
  dlg.nonWorkingDaysCheck->SetValue(true);
  wxCommandEvent check(wxEVT_CHECKBOX, TimescaledGraphBuilderDialog::nonWorkingDaysId);
  check.SetEventObject(dlg.nonWorkingDaysCheck);
  // Unlike the two events above, this one carries the new state, 1 for checked.
  check.SetInt(1);
  dlg.nonWorkingDaysCheck->GetEventHandler()->ProcessEvent(check);
  EXPECT_TRUE(fresh.showNonWorkingDays());
}

TEST_F(TimescaledGraphBuilderTest, ButtonsThatNeedASelectionAreEnabledOnlyWithOne) {
  Graph graph("");
  threeElements(graph);
  TimescaledGraphBuilderDialog& dlg = open(graph);
  // Holds the states of five buttons as one value; the defaulted comparison goes member by member,
  // so one wrong button fails the check.
  struct Enabled {
    bool edit, rename, remove, moveUp, moveDown;
    bool operator==(const Enabled&) const = default;
  };
  const auto enabled = [&] {
    return Enabled{dlg.editButton->IsEnabled(), dlg.renameButton->IsEnabled(), dlg.removeButton->IsEnabled(),
                   dlg.moveUpButton->IsEnabled(), dlg.moveDownButton->IsEnabled()};
  };
  // A click in the list: the selection and the event the list sends.
  const auto click = [&](std::initializer_list<std::size_t> rows) {
    select(rows, graph);
    // The event names no item, so the button states must follow from the list's selection and not
    // from the event.
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, dlg.elementList, wxDataViewItem());
    dlg.elementList->ProcessWindowEvent(event);
  };
  const Enabled none{false, false, false, false, false};
  const Enabled one{true, true, true, true, true};
  // Edit and rename need exactly one element, while remove and the moves accept several.
  const Enabled several{false, false, true, true, true};
  EXPECT_EQ(enabled(), none) << "opened with nothing selected";
  EXPECT_TRUE(dlg.addButton->IsEnabled());
  dlg.Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(dlg, "timescaled_graph_builder_nothing_selected").empty());
  click({1});
  EXPECT_EQ(enabled(), one);
  click({0, 2});
  EXPECT_EQ(enabled(), several);
  // Moves keep the selection.
  press(TimescaledGraphBuilderDialog::moveDownId);
  EXPECT_EQ(enabled(), several);
  click({});
  EXPECT_EQ(enabled(), none);
  // Removing the last of the list selects the new last one; removing the only
  // one leaves nothing selected.
  click({2});
  press(TimescaledGraphBuilderDialog::removeId);
  // The selected row is now the last one, yet Move Down stays enabled: the states depend on how
  // many rows are selected, not on where they are.
  EXPECT_EQ(enabled(), one);
  // Two elements are left, so these rows are the whole list.
  click({0, 1});
  press(TimescaledGraphBuilderDialog::removeId);
  ASSERT_TRUE(graph.elements().empty());
  EXPECT_EQ(enabled(), none);
  // Added elements are not selected.
  std::vector<std::unique_ptr<GraphElement>> built;
  built.push_back(builder_histogram("Added", T::BudgetedCost));
  answerWith(std::move(built));
  press(TimescaledGraphBuilderDialog::addId);
  ASSERT_EQ(graph.elements().size(), 1u);
  EXPECT_EQ(enabled(), none);
}

TEST_F(TimescaledGraphBuilderTest, RenameWithSeveralSelectedEditsNothing) {
  Graph graph("");
  threeElements(graph);
  open(graph);
  // Rename works on one element; with two selected, the names must stay as they were.
  select({0, 2}, graph);
  press(TimescaledGraphBuilderDialog::renameId);
  EXPECT_EQ(names(graph), (std::vector<std::string>{"One", "Two", "Three"}));
}

} // namespace
} // namespace tvx::ui::wx
