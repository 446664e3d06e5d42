/*
 * Drives the dialog that turns choices on four pages, durations, resources, cost accounts and
 * custom, into graph elements for a layout. The fixture supplies a storepoint with resources and a
 * pool of colour swatches, and the dialog works on both by reference. The page in front decides
 * what graphElements builds, so tests select a page before they click OK or ask for elements.
 * Given an existing element, the dialog has to find the page and choices that describe it. The
 * final tests use the runner, which returns elements only when its modal dialog ends with OK.
 */
#include "tvx/ui/wx/dialogs/add_graph_element_dialog.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "testing/press_button.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dataview/resources_model.hpp"
#include "tvx/ui/wx/dialogs/add_graph_element.hpp"

#include <gtest/gtest.h>

#include <wx/odcombo.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

namespace tvx::ui::wx {
namespace {

using T = ActivityDataTarget;

// One call of the errorTip hook, kept so that a test can check which control the message pointed
// at and what it said.
struct RecordedGraphElementTip {
  wxWindow* anchor = nullptr;
  wxString title;
  wxString message;
};

// A storepoint with three resources (listed Crane, Mason, Welder); a full
// palette pool.
class AddGraphElementDialogTest : public ::testing::Test {
protected:
  // The resources go in as Welder, Crane, Mason, which is not their sorted order, so a test can
  // tell the dialog's list from the storepoint's own.
  AddGraphElementDialogTest() {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    for (const char* name : {"Welder", "Crane", "Mason"}) {
      auto resource = std::make_shared<Resource>(name, ResourceType::Labor, "hours", 8.0, BaseUnit::Hours, 8,
                                                 currency_t{0}, currency_t{0});
      storepoint->resources().addResource(resource);
      resources.push_back(resource);
    }
    // A copy of the shared palette: building elements takes swatches out of the pool, and each
    // test starts with all of them.
    pool.assign(material_palette.begin(), material_palette.end());
  }
  ~AddGraphElementDialogTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    // The dialog is deleted only when pending events run. Doing that here, in the destructor's
    // body, comes before the storepoint, pool and tips are torn down.
    tvx::testing::yield_until_idle();
  }
  // A null element opens the dialog for adding, any other for editing. The pointer to an earlier
  // dialog is overwritten, so a test that opens several must destroy each one before opening the
  // next.
  AddGraphElementDialog& open(const GraphElement* element = nullptr) {
    dialog = new AddGraphElementDialog(*storepoint, pool, nullptr, element);
    dialog->errorTip = [this](wxWindow& anchor, const wxString& title, const wxString& message) {
      tips.push_back({&anchor, title, message});
    };
    return *dialog;
  }
  // SetValue(true) clears the other button of the group but sends no event. The event sent here
  // makes the dialog enable or disable the controls that depend on the choice.
  static void check(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
  }
  // SetSelection on a radio box is silent as well. The event carries the item's index, which is
  // what its GetInt or GetSelection gives a handler.
  static void choose(wxRadioBox* box, int item) {
    box->SetSelection(item);
    wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(item);
    box->GetEventHandler()->ProcessEvent(event);
  }
  // OK as a click sends it on the shown dialog: the toolkit's OK processing
  // hides a dialog that is not modal.
  int clickOk() {
    // Visibility is the result, so the dialog is shown first. This also lets a test click OK again
    // on a dialog that an earlier OK has hidden.
    dialog->Show();
    testing::press_button(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK)));
    return dialog->IsShown() ? wxID_NONE : wxID_OK;
  }
  // Gives the storepoint's own object, not an equal one, so its uuid and its list item are the
  // ones the dialog works with.
  std::shared_ptr<Resource> resource(const char* name) const {
    return storepoint->resources().getResourceByName(name, true);
  }

  Project project;
  Storepoint* storepoint = nullptr;
  std::vector<std::shared_ptr<Resource>> resources;
  // Shared with the dialog by reference: graphElements shortens this vector, by one swatch for
  // each resource element built.
  std::vector<MaterialSwatch> pool;
  AddGraphElementDialog* dialog = nullptr;
  std::vector<RecordedGraphElementTip> tips;
};

TEST_F(AddGraphElementDialogTest, OpensOnDurationsWithEveryBoxOnItsFirstItem) {
  AddGraphElementDialog& dlg = open();
  EXPECT_EQ(dlg.GetTitle(), "Add Graph Element");
  EXPECT_EQ(dlg.GetId(), AddGraphElementDialog::dialogId);
  EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetLabel(), "&Add");
  EXPECT_EQ(dlg.FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
  EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(wxID_OK));
  ASSERT_EQ(dlg.notebook->GetPageCount(), 4u);
  EXPECT_EQ(dlg.notebook->GetPageText(0), "Durations");
  EXPECT_EQ(dlg.notebook->GetPageText(1), "Resources");
  EXPECT_EQ(dlg.notebook->GetPageText(2), "Cost Accounts");
  EXPECT_EQ(dlg.notebook->GetPageText(3), "Custom");
  EXPECT_EQ(dlg.notebook->GetSelection(), 0);
  EXPECT_EQ(dlg.durationValue->GetStringSelection(), "Remaining (Early)");
  EXPECT_EQ(dlg.durationDraw->GetStringSelection(), "Curve");
  EXPECT_EQ(dlg.durationValue->GetRowCount(), 4u);
  EXPECT_TRUE(dlg.combinedLabor->GetValue());
  EXPECT_FALSE(dlg.individualResource->GetValue());
  EXPECT_FALSE(dlg.resourceList->IsEnabled());
  // The maximum needs two things at once, individual resources and a histogram. The dialog opens
  // with neither.
  EXPECT_FALSE(dlg.resourceMaximum->IsEnabled());
  EXPECT_EQ(dlg.resourceType->GetStringSelection(), "Costs");
  // GTK gives the item without its mnemonic.
  EXPECT_EQ(wxStripMenuCodes(dlg.resourceMaximum->GetString(0)), "Show when allocations exceed resource defined maximum");
  EXPECT_EQ(dlg.costValue->GetCount(), 6u);
  // The custom boxes start without a choice, unlike the radio boxes, which open on their first
  // item.
  EXPECT_EQ(dlg.customQuantity->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dlg.customStart->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dlg.customFinish->GetSelection(), wxNOT_FOUND);
  // The counts are compared with the tag tables instead of numbers, so a label added to a table
  // must also appear in its box.
  EXPECT_EQ(dlg.customQuantity->GetCount(), dlg.customTags().quantityLabels.size());
  EXPECT_EQ(dlg.customStart->GetCount(), dlg.customTags().dateLabels.size());
  EXPECT_FALSE(dlg.customMaximum->IsEnabled());
  EXPECT_TRUE(dlg.customMaximum->GetValue().empty());

  // The list: sorted by name, three columns.
  ResourcesModel* model = dlg.resourcesModel();
  // The lines below go through this pointer, so the test stops here if the list has no model.
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->resources().size(), 3u);
  EXPECT_EQ(model->resources()[0]->name(), "Crane");
  EXPECT_EQ(model->resources()[2]->name(), "Welder");
  // The model sorts a list of its own; the storepoint still begins with the resource that was
  // added first.
  EXPECT_EQ(storepoint->resources().resources().front()->name(), "Welder");
  ASSERT_EQ(dlg.resourceList->GetColumnCount(), 3u);
  EXPECT_EQ(dlg.resourceList->GetColumn(0)->GetTitle(), "Resource");
  EXPECT_EQ(dlg.resourceList->GetColumn(1)->GetTitle(), "Type");
  EXPECT_EQ(dlg.resourceList->GetColumn(2)->GetTitle(), "Unit");
  EXPECT_FALSE(dlg.resourceList->GetColumn(0)->IsSortable());

  dlg.Show();
  tvx::testing::yield_until_idle();
  for (int page = 0; page < 4; ++page) {
    dlg.notebook->SetSelection(static_cast<std::size_t>(page));
    if (page == 1) {
      // The list is disabled until individual resources are chosen, so that choice comes before
      // the selection, and the picture shows a row picked in an enabled list.
      check(dlg.individualResource);
      dlg.resourceList->Select(ResourcesModel::itemOf(*resource("Mason")));
    }
    // A page that was just brought to the front has to be laid out and painted before its picture
    // is taken.
    tvx::testing::yield_until_idle();
    EXPECT_FALSE(tvx::testing::grab_window(dlg, "add_graph_element_page_" + std::to_string(page)).empty());
  }
}

// A long resource name cuts itself in the list instead of pushing Type and
// Unit out of sight (an imported library held a name of 115 characters).
TEST_F(AddGraphElementDialogTest, TypeAndUnitStayInSightBesideALongName) {
  const std::string longName = "Chipping Warden, A361 Junction, Wardington A361 Safety Works & Sulgrave Junction - "
                               "Detailed Design and Construction";
  // Added before the dialog opens, so that the columns are sized with the long name in the list.
  storepoint->resources().addResource(std::make_shared<Resource>(longName, ResourceType::NonLabor, "each", 1.0,
                                                                 BaseUnit::Hours, 8, currency_t{0}, currency_t{0}));
  AddGraphElementDialog& dlg = open();
  dlg.notebook->SetSelection(1);
  dlg.Show();
  tvx::testing::yield_until_idle();
  wxDataViewCtrl* list = dlg.resourceList;
  ASSERT_EQ(list->GetColumnCount(), 3u);
  int right = 0;
  for (unsigned column = 0; column < 3; ++column) {
    right += list->GetColumn(column)->GetWidth();
  }
  // If the widths add up to more than the visible area, the last columns can be reached only by
  // scrolling sideways.
  EXPECT_LE(right, list->GetClientSize().x);
  // Type and Unit have to be wider than their longest texts here, "Non-Labor" and "hours". The
  // name column may cut the long name but must still have room for a short one such as Welder.
  EXPECT_GT(list->GetColumn(1)->GetWidth(), list->GetTextExtent("Non-Labor").x);
  EXPECT_GT(list->GetColumn(2)->GetWidth(), list->GetTextExtent("hours").x);
  EXPECT_GT(list->GetColumn(0)->GetWidth(), list->GetTextExtent("Welder").x);
  EXPECT_FALSE(tvx::testing::grab_window(dlg, "add_graph_element_long_resource_name").empty());
}

TEST_F(AddGraphElementDialogTest, TabMovesFromTheDurationToTheDrawBox) {
  AddGraphElementDialog& dlg = open();
  dlg.Show();
  tvx::testing::yield_until_idle();
  dlg.durationValue->SetFocus();
  tvx::testing::yield_until_idle();
  // The focus may sit on a button inside the radio box instead of the box itself, so the step
  // starts from the window that really has it.
  wxWindow* from = wxWindow::FindFocus();
  ASSERT_NE(from, nullptr);
  // Navigate moves the focus as Tab does, without a key press on the display.
  from->Navigate(wxNavigationKeyEvent::IsForward);
  tvx::testing::yield_until_idle();
  wxWindow* focus = wxWindow::FindFocus();
  ASSERT_NE(focus, nullptr);
  // The target may likewise pass the focus to one of its buttons, so a child of the draw box
  // counts too.
  EXPECT_TRUE(focus == dlg.durationDraw || focus->GetParent() == dlg.durationDraw);
}

TEST_F(AddGraphElementDialogTest, TheResourceChoiceEnablesTheListAndTheMaximum) {
  AddGraphElementDialog& dlg = open();
  check(dlg.individualResource);
  EXPECT_FALSE(dlg.combinedLabor->GetValue());
  EXPECT_TRUE(dlg.resourceList->IsEnabled());
  // Only one of the two conditions holds: individual resources are chosen, but the drawing is
  // still a curve. The histogram chosen next supplies the other.
  EXPECT_FALSE(dlg.resourceMaximum->IsEnabled());
  choose(dlg.resourceDraw, graph_draw_histogram);
  EXPECT_TRUE(dlg.resourceMaximum->IsEnabled());
  check(dlg.combinedLabor);
  EXPECT_FALSE(dlg.individualResource->GetValue());
  EXPECT_FALSE(dlg.resourceList->IsEnabled());
  // The drawing is still a histogram here, so it is the return to combined labor that turns the
  // maximum off.
  EXPECT_FALSE(dlg.resourceMaximum->IsEnabled());
  // On the custom page the maximum depends on the drawing alone.
  choose(dlg.customDraw, graph_draw_histogram);
  EXPECT_TRUE(dlg.customMaximum->IsEnabled());
  choose(dlg.customDraw, graph_draw_curve);
  EXPECT_FALSE(dlg.customMaximum->IsEnabled());
}

TEST_F(AddGraphElementDialogTest, OkNeedsAPickedResourceForIndividualResources) {
  AddGraphElementDialog& dlg = open();
  dlg.notebook->SetSelection(1);
  check(dlg.individualResource);
  // Individual resources are chosen but no row is picked, so OK is refused and the tip points at
  // the list.
  EXPECT_EQ(clickOk(), wxID_NONE);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].anchor, dlg.resourceList);
  EXPECT_EQ(tips[0].title, "Error");
  EXPECT_EQ(tips[0].message, "A resource must be selected");
  EXPECT_TRUE(dlg.individualResource->GetValue());

  // Combined labor needs no row, so the same empty selection is now accepted. The tip count stays
  // at 1 because the earlier tip is still recorded.
  check(dlg.combinedLabor);
  EXPECT_EQ(clickOk(), wxID_OK);
  EXPECT_EQ(tips.size(), 1u);

  // The custom page is not checked: no quantity closes the dialog and builds
  // nothing.
  dlg.notebook->SetSelection(3);
  EXPECT_EQ(clickOk(), wxID_OK);
  EXPECT_TRUE(dlg.graphElements().empty());
}

TEST_F(AddGraphElementDialogTest, PickedResourcesBecomeOneElementEach) {
  AddGraphElementDialog& dlg = open();
  dlg.notebook->SetSelection(1);
  check(dlg.individualResource);
  dlg.resourceList->Select(ResourcesModel::itemOf(*resource("Welder")));
  // The second Select adds to the first, as the list allows several rows at a time.
  dlg.resourceList->Select(ResourcesModel::itemOf(*resource("Crane")));
  choose(dlg.resourceDraw, graph_draw_histogram);
  choose(dlg.resourceType, graph_type_units);
  // Must be read before graphElements, which takes swatches from the pool: two elements leave it
  // two shorter.
  const std::size_t poolBefore = pool.size();
  const GraphElementList elements = dlg.graphElements();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(poolBefore - pool.size(), 2u);
  std::set<boost::uuids::uuid> named;
  for (const auto& element : elements) {
    // A cast to a reference throws when the element is of another class, so a wrong kind of
    // element fails the test here.
    const auto& histogram = dynamic_cast<const TimescaledHistogramGraphElement&>(*element);
    EXPECT_EQ(histogram.name, "Remaining (Early)");
    const auto& tag = std::get<ResourceAssignmentTag>(histogram.quantity_data_tag);
    EXPECT_EQ(tag.target, ResourceAssignmentDataTarget::RemainingUnits);
    // Collected in a set because the order of the elements is not part of what is checked, only
    // that each picked resource has one.
    named.insert(tag.resource);
    // The maximum box was left on its first item, which shows the resource's own maximum, so both
    // histograms carry an expression for it.
    EXPECT_TRUE(histogram.maximum_expression);
  }
  EXPECT_EQ(named, (std::set<boost::uuids::uuid>{resource("Welder")->uuid(), resource("Crane")->uuid()}));
}

TEST_F(AddGraphElementDialogTest, EditModeReopensOnTheElementsChoices) {
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // Late dates with the remaining duration match the last of the four duration values, index 3,
  // and the histogram class sets the drawing.
  const TimescaledHistogramGraphElement late("x", T::LateStart, T::LateFinish, T::RemainingDuration, std::nullopt,
                                             grey, {{T::ActualDuration, T::ActualStart, T::CompletedFinish}});
  AddGraphElementDialog* dlg = &open(&late);
  EXPECT_EQ(dlg->GetTitle(), "Edit Graph Element");
  EXPECT_EQ(dlg->FindWindow(wxID_OK)->GetLabel(), "Edit");
  EXPECT_EQ(dlg->notebook->GetSelection(), 0);
  EXPECT_EQ(dlg->durationValue->GetSelection(), 3);
  EXPECT_EQ(dlg->durationDraw->GetStringSelection(), "Histogram");
  // The next open overwrites the pointer, and the fixture would then never destroy this dialog.
  // The last one opened is left to the fixture.
  dialog->Destroy();

  const TimescaledLineGraphElement actualCost(
      "x", T::ActualStart, T::CompletedFinish,
      ResourceAssignmentTag{resource("Mason")->uuid(), ResourceAssignmentDataTarget::ActualCost}, grey, true, {});
  dlg = &open(&actualCost);
  EXPECT_EQ(dlg->notebook->GetSelection(), 1);
  EXPECT_TRUE(dlg->individualResource->GetValue());
  EXPECT_FALSE(dlg->combinedLabor->GetValue());
  EXPECT_TRUE(dlg->resourceList->IsEnabled());
  wxDataViewItemArray selected;
  dlg->resourceList->GetSelections(selected);
  ASSERT_EQ(selected.size(), 1u);
  // Compares pointers: the selected row has to stand for the very resource whose uuid the element
  // names.
  EXPECT_EQ(ResourcesModel::resourceOf(selected[0]), resource("Mason"));
  // One target in the tag, ActualCost, is split over two boxes: Actual as the value and Costs as
  // the type.
  EXPECT_EQ(dlg->resourceValue->GetStringSelection(), "Actual");
  EXPECT_EQ(dlg->resourceType->GetStringSelection(), "Costs");
  EXPECT_EQ(dlg->resourceMaximum->GetSelection(), graph_no_maximum);
  dialog->Destroy();

  // An early start paired with a late finish is a mixed choice, and the dialog opens it on the
  // custom page, where start, finish and quantity are set one by one.
  const TimescaledHistogramGraphElement custom("x", T::EarlyStart, T::LateFinish, T::BudgetedCost,
                                               activity_expression_if_valid(compile_activity_expression("7")), grey,
                                               {});
  dlg = &open(&custom);
  EXPECT_EQ(dlg->notebook->GetSelection(), 3);
  // The index is signed, and wxNOT_FOUND would turn into a huge number in this cast. A box without
  // a selection therefore cannot pass as "Early Start".
  EXPECT_EQ(dlg->customStart->GetString(static_cast<unsigned>(dlg->customStart->GetSelection())), "Early Start");
  EXPECT_EQ(dlg->customFinish->GetString(static_cast<unsigned>(dlg->customFinish->GetSelection())), "Late Finish");
  EXPECT_NE(dlg->customQuantity->GetSelection(), wxNOT_FOUND);
  // The compiled maximum is put back into the box as its source text.
  EXPECT_EQ(dlg->customMaximum->GetValue(), "7");
  EXPECT_EQ(dlg->customDraw->GetStringSelection(), "Histogram");
  EXPECT_TRUE(dlg->customMaximum->IsEnabled());
  dlg->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dlg, "edit_graph_element_custom").empty());
}

TEST_F(AddGraphElementDialogTest, EscapeCancelsAndTheRunnerReturnsTheElementsOnlyAfterOk) {
  AddGraphElementDialog& dlg = open();
  // Escape is tried on the fixture's modeless dialog. The runner below creates a second one, which
  // the prepared answer ends with Cancel.
  EXPECT_TRUE(tvx::testing::escape_closes(dlg));

  tvx::testing::ModalAnswer cancel([](wxDialog&) { return wxID_CANCEL; });
  EXPECT_FALSE(run_add_graph_element_dialog(nullptr, *storepoint, pool, nullptr));
}

TEST_F(AddGraphElementDialogTest, TheRunnerBuildsFromTheControlsAfterOk) {
  // Runs while the runner's modal dialog is open, which is the one moment a test can reach its
  // controls. The returned id then ends the dialog.
  tvx::testing::ModalAnswer answer([](wxDialog& shown) {
    auto& dlg = dynamic_cast<AddGraphElementDialog&>(shown);
    dlg.notebook->SetSelection(2);
    // The last of the six cost values, whose name the built element takes: "Budget".
    dlg.costValue->SetSelection(5);
    return wxID_OK;
  });
  const auto elements = run_add_graph_element_dialog(nullptr, *storepoint, pool, nullptr);
  ASSERT_TRUE(elements);
  ASSERT_EQ(elements->size(), 1u);
  EXPECT_EQ(dynamic_cast<const TimescaledGraphElement&>(*elements->front()).name, "Budget");
  // Guards against a runner that gives a result without asking, or asks more than once.
  EXPECT_EQ(answer.shown, 1);
}

} // namespace
} // namespace tvx::ui::wx
