/*
 * Checks how an activity code selector reads, shows and compares code values for a selection of
 * activities. Values flow from the storepoint through selection_code_values, which gathers a set
 * of value ids per code, into code_combo_text, which turns one such set into a text or a kind. In
 * the other direction read_code_text turns row texts into a SelectedActivityCodes, which is then
 * compared with what was shown or is already held. The tests share a fixture with one code and two
 * activities that start without any value.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/ui/wx/widgets/activity_code_selection.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

class ActivityCodeSelection : public ::testing::Test {
protected:
  // The activities are kept by uuid because the functions under test take ids. Only the Design
  // value's id is stored, as the tests need no other handle on Build.
  ActivityCodeSelection() : code("Phase", generate_uuid()) {
    storepoint = project.createStorepoint("Current", true);
    design = generate_uuid();
    code.addValue(ActivityCodeValue("Design", design));
    code.addValue(ActivityCodeValue("Build", generate_uuid()));
    storepoint->addActivityCode(code);
    a1 = storepoint->createActivity(Activity("A1", storepoint))->getUuid();
    a2 = storepoint->createActivity(Activity("A2", storepoint))->getUuid();
  }
  Project project;
  // Set in the constructor body from the project, and not deleted by the fixture.
  Storepoint* storepoint = nullptr;
  ActivityCode code;
  boost::uuids::uuid design, a1, a2;
};

TEST_F(ActivityCodeSelection, ComboTexts) {
  using Kind = CodeComboText::Kind;
  EXPECT_EQ(code_combo_text(*storepoint, code.uuid(), nullptr).kind, Kind::Unassigned);
  boost::container::flat_set<boost::uuids::uuid> one{design};
  EXPECT_EQ(code_combo_text(*storepoint, code.uuid(), &one).text, "Design");
  boost::container::flat_set<boost::uuids::uuid> none{code.noneUuid()};
  EXPECT_EQ(code_combo_text(*storepoint, code.uuid(), &none).text, "<none>");
  boost::container::flat_set<boost::uuids::uuid> two{design, code.noneUuid()};
  EXPECT_EQ(code_combo_text(*storepoint, code.uuid(), &two).kind, Kind::Mixed);
  // The capture has to exist before the two calls that log. Both return Unknown, so only the
  // messages tell an unknown value from an unknown code.
  tvx::testing::LogCapture log;
  boost::container::flat_set<boost::uuids::uuid> unknown{generate_uuid()};
  EXPECT_EQ(code_combo_text(*storepoint, code.uuid(), &unknown).kind, Kind::Unknown);
  EXPECT_EQ(code_combo_text(*storepoint, generate_uuid(), &one).kind, Kind::Unknown);
  EXPECT_TRUE(log.contains(LogLevel::error, "Code Value not found while synchronizing Activity Code Selector."));
  EXPECT_TRUE(log.contains(LogLevel::error, "Code not found while synchronizing Activity Code Selector."));
}

TEST_F(ActivityCodeSelection, TextsOfTheRows) {
  SelectedActivityCodes selected;
  // An empty text adds no entry at all, whereas "<unassigned>" adds one with the nil uuid. Code
  // that reads the result must keep these two apart.
  read_code_text(code, "", selected);
  EXPECT_TRUE(selected.values.empty());
  read_code_text(code, "<unassigned>", selected);
  EXPECT_TRUE(selected.values.at(code.uuid()).is_nil());
  read_code_text(code, "<none>", selected);
  EXPECT_EQ(selected.values.at(code.uuid()), code.noneUuid());
  read_code_text(code, "Design", selected);
  EXPECT_EQ(selected.values.at(code.uuid()), design);
  // Matching is case-sensitive, so "design" does not find "Design" and lands in newValues as the
  // name of a value yet to be made.
  read_code_text(code, "design", selected);
  EXPECT_EQ(selected.newValues.at(code.uuid()), "design") << "names are exact";
}

TEST_F(ActivityCodeSelection, ChangesAndExactHoldings) {
  SelectedActivityCodes selected;
  selected.values[code.uuid()] = design;
  ShownCodeValues shown{{code.uuid(), design}};
  EXPECT_FALSE(has_code_changes(selected, shown));
  // A selected value that is absent from the shown ones counts as a change. So does any entry in
  // newValues, even while the existing values still agree with what is shown.
  EXPECT_TRUE(has_code_changes(selected, {}));
  selected.newValues[generate_uuid()] = "Z";
  EXPECT_TRUE(has_code_changes(selected, shown));
  selected.newValues.clear();
  CodeAssignmentMap held{{code.uuid(), design}};
  EXPECT_TRUE(holds_exactly(held, selected));
  // One held code beyond the selected ones is enough to fail, so it is not sufficient that every
  // selected code is held.
  held[generate_uuid()] = generate_uuid();
  EXPECT_FALSE(holds_exactly(held, selected));
}

TEST_F(ActivityCodeSelection, ValuesOfTheSelectionAndComboItems) {
  storepoint->assignCode(a1, code.uuid(), design);
  // The explicit none counts as a value of its own, which makes two distinct ids for the code.
  storepoint->assignCode(a2, code.uuid(), code.noneUuid());
  const std::vector<boost::uuids::uuid> both{a1, a2};
  const SelectionCodeValues values = selection_code_values(*storepoint, both);
  EXPECT_EQ(values.at(code.uuid()).size(), 2u);
  const auto items = code_combo_items(code);
  // The values come in the order they were added, followed by the two fixed entries. A list that
  // lacks Build no longer matches the code, which shows that a combo's items are out of date.
  EXPECT_EQ(items, (std::vector<std::string>{"Design", "Build", "<none>", "<unassigned>"}));
  EXPECT_TRUE(code_combo_items_match(items, code));
  EXPECT_FALSE(code_combo_items_match({"Design", "<none>", "<unassigned>"}, code));
}

// A selection of which only some activities hold a value of the code is
// mixed: the combo shows no value, so that confirming another code's row
// does not give that value to every selected activity.
TEST_F(ActivityCodeSelection, ASelectionPartlyWithoutAValueIsMixed) {
  using Kind = CodeComboText::Kind;
  // Reads the values afresh on every call, so assignments made between the expectations take
  // effect. A code missing from the map is passed on as null.
  const auto shown = [this](const std::vector<boost::uuids::uuid>& selection) {
    const SelectionCodeValues values = selection_code_values(*storepoint, selection);
    const auto found = values.find(code.uuid());
    return code_combo_text(*storepoint, code.uuid(), found != values.end() ? &found->second : nullptr);
  };
  EXPECT_EQ(shown({a1, a2}).kind, Kind::Unassigned) << "no activity holds a value";
  storepoint->assignCode(a1, code.uuid(), design);
  EXPECT_EQ(shown({a1}).text, "Design");
  // Both orders are tried because the result must not depend on whether the activity without a
  // value is read first or last.
  EXPECT_EQ(shown({a1, a2}).kind, Kind::Mixed);
  EXPECT_EQ(shown({a2, a1}).kind, Kind::Mixed);
  storepoint->assignCode(a2, code.uuid(), design);
  EXPECT_EQ(shown({a1, a2}).text, "Design") << "both hold it";
}

// With two codes, an activity may hold a value of one and none of the
// other: the selection is mixed in the code it lacks only.
TEST_F(ActivityCodeSelection, EachCodeIsMixedWhereAnActivityOfTheSelectionLacksIt) {
  using Kind = CodeComboText::Kind;
  ActivityCode area("Area", generate_uuid());
  const boost::uuids::uuid north = generate_uuid();
  area.addValue(ActivityCodeValue("North", north));
  storepoint->addActivityCode(area);
  const boost::uuids::uuid a3 = storepoint->createActivity(Activity("A3", storepoint))->getUuid();
  storepoint->assignCode(a1, code.uuid(), design);
  storepoint->assignCode(a1, area.uuid(), north);
  storepoint->assignCode(a2, area.uuid(), north); // holds no phase
  struct Case {
    const char* name;
    std::vector<boost::uuids::uuid> selection;
    Kind phase;
    Kind areaShown;
  };
  // Here a1 holds Design and North, a2 holds North only and a3 holds nothing. For a2 with a3
  // nobody has a phase, which is Unassigned, but one of two has an area, which is Mixed. An id
  // that the storepoint does not know counts as an activity lacking every code.
  const Case cases[] = {
      {"one holding both", {a1}, Kind::Value, Kind::Value},
      {"one holding an area only", {a2}, Kind::Unassigned, Kind::Value},
      {"both: the phase is mixed", {a1, a2}, Kind::Mixed, Kind::Value},
      {"an activity holding no code at all", {a1, a3}, Kind::Mixed, Kind::Mixed},
      {"none holding a phase", {a2, a3}, Kind::Unassigned, Kind::Mixed},
      {"an activity not in the storepoint", {a1, generate_uuid()}, Kind::Mixed, Kind::Mixed},
  };
  for (const Case& c : cases) {
    const SelectionCodeValues values = selection_code_values(*storepoint, c.selection);
    const auto kind_of = [&](const boost::uuids::uuid& shownCode) {
      const auto found = values.find(shownCode);
      return code_combo_text(*storepoint, shownCode, found != values.end() ? &found->second : nullptr).kind;
    };
    EXPECT_EQ(kind_of(code.uuid()), c.phase) << c.name;
    EXPECT_EQ(kind_of(area.uuid()), c.areaShown) << c.name;
  }
}

} // namespace
} // namespace tvx::ui::wx
