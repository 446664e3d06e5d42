/*
 * Checks how pending changes to a storepoint's resource library are collected before they are
 * written back. The fixture fills a library with three resources, and a ResourceLibraryEdits built
 * on that storepoint then records additions, replacements and deletions beside it, while the
 * library keeps its own objects. The lists of shown names and of names in use are derived from
 * both. Resources created from an activity code also bring pending assignments, which must follow
 * their resource when it is replaced or removed. Cell texts and icons are checked on plain
 * resources, with no edits object.
 */
#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// Takes the label last so that it can default, while the Resource constructor wants it third;
// calls that use the constructor directly follow that other order. Money is given in thousandths,
// so a rate of 12500 shows as "$12.50" and a per-use cost of 1000 as "$1.00".
std::shared_ptr<Resource> library_resource(const char* name, ResourceType type, double maximum, BaseUnit base,
                                           std::int32_t perBase, std::int64_t rate, std::int64_t perUse,
                                           const char* label = "units") {
  return std::make_shared<Resource>(name, type, label, maximum, base, perBase, currency_t{rate}, currency_t{perUse});
}

// GoogleTest builds a new fixture for each test, so edits or codes added in one test don't reach
// the next.
class ResourceLibraryEditsTest : public ::testing::Test {
protected:
  ResourceLibraryEditsTest() {
    storepoint = project.createStorepoint("Current", true);
    auto& library = storepoint->resources();
    // The three differ in type, maximum, base unit and rate so that each sort column has something
    // to tell apart. They are added in an order that is not the name order, so a list shown in
    // insertion order would fail.
    library.addResource(library_resource("crane", ResourceType::NonLabor, 0, BaseUnit::Days, 1, 9000, 0));
    library.addResource(library_resource("Bricks", ResourceType::Material, 2.5, BaseUnit::Days, 1, 500, 0, "ton"));
    library.addResource(library_resource("Alice", ResourceType::Labor, 8, BaseUnit::Hours, 8, 12500, 1000, "hours"));
  }
  // Keeps the order of shownResources, so one comparison covers both which resources are shown and
  // how they are sorted.
  std::vector<std::string> shownNames(const ResourceLibraryEdits& edits) const {
    std::vector<std::string> names;
    for (const auto& resource : edits.shownResources()) {
      names.push_back(resource->name());
    }
    return names;
  }
  // The returned pointer is what the tests pass to edit and also the key they look up in
  // editedResources and deletedResources.
  std::shared_ptr<Resource> libraryNamed(const char* name) { return storepoint->resources().getResourceByName(name, true); }

  Project project;
  // Obtained from project in the constructor and not freed here; project is declared first and so
  // outlives the pointer.
  Storepoint* storepoint = nullptr;
};

TEST_F(ResourceLibraryEditsTest, ColumnTexts) {
  const auto alice = libraryNamed("Alice");
  const auto bricks = libraryNamed("Bricks");
  const auto crane = libraryNamed("crane");
  struct Case {
    std::shared_ptr<Resource> resource;
    int column;
    const char* text;
  };
  // The hourly rate also gives a day's price: 12.50 times 8 hours per day is $100.00. A maximum of
  // 0 shows as an empty cell, as for crane. A per-use cost of 0 shows as "$0.00" for the non-labor
  // crane but as nothing for the material. Bricks is stored with a base of days, yet shows "Per
  // ton", because a material is priced by its label.
  const Case cases[] = {
      {alice, 0, "Alice"},
      {alice, 1, "Labor"},
      {alice, 2, "8 hours"},
      {alice, 3, "Hourly"},
      {alice, 4, "$12.50 ($100.00 per 8 hour day)"},
      {alice, 5, "$1.00"},
      {bricks, 1, "Material"},
      {bricks, 2, "2.5 ton"},
      {bricks, 3, "Per ton"},
      {bricks, 4, "$0.50"},
      {bricks, 5, ""},
      {crane, 1, "Non-Labor"},
      {crane, 2, ""},
      {crane, 3, "Daily"},
      {crane, 4, "$9.00"},
      {crane, 5, "$0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resource_library_cell_text(*c.resource, c.column), c.text) << c.resource->name() << " " << c.column;
  }
  EXPECT_EQ(resource_library_icon_index(*alice), 0);
  EXPECT_EQ(resource_library_icon_index(*crane), 1);
  EXPECT_EQ(resource_library_icon_index(*bricks), 2);
  // A weekly base has no text of its own: the base column shows "Hourly" and the rate cell stays
  // empty, although the rate is 1000. The resource is not in the library, as the cell text needs
  // only the resource itself.
  const auto weekly = library_resource("W", ResourceType::Labor, 0, BaseUnit::Weeks, 1, 1000, 0);
  EXPECT_EQ(resource_library_cell_text(*weekly, 3), "Hourly");
  EXPECT_EQ(resource_library_cell_text(*weekly, 4), "");
}

TEST_F(ResourceLibraryEditsTest, SortsByNameThenColumn) {
  ResourceLibraryEdits edits(*storepoint);
  EXPECT_EQ(shownNames(edits), (std::vector<std::string>{"Alice", "Bricks", "crane"}));
  edits.add(library_resource("Bob", ResourceType::Labor, 0, BaseUnit::Days, 1, 500, 0));
  // Columns sort by stored values, not by their texts, and ties fall back to the name. Column 1
  // puts crane before Bricks although "Material" comes before "Non-Labor" in the alphabet. In
  // column 2 Bob and crane tie at 0, then come 2.5 and 8. In column 3 Alice's hours come first and
  // the other three tie on days, Bricks included. In column 4 Bob and Bricks tie at 500.
  const std::pair<int, std::vector<std::string>> orders[] = {
      {0, {"Alice", "Bob", "Bricks", "crane"}}, {1, {"Alice", "Bob", "crane", "Bricks"}},
      {2, {"Bob", "crane", "Bricks", "Alice"}}, {3, {"Alice", "Bob", "Bricks", "crane"}},
      {4, {"Bob", "Bricks", "crane", "Alice"}}, {5, {"Bob", "Bricks", "crane", "Alice"}},
      {9, {"Alice", "Bob", "Bricks", "crane"}},
  };
  for (const auto& [column, names] : orders) {
    edits.setSortColumn(column);
    EXPECT_EQ(shownNames(edits), names) << column;
  }
}

TEST_F(ResourceLibraryEditsTest, PendingEdits) {
  ResourceLibraryEdits edits(*storepoint);
  EXPECT_FALSE(edits.hasChanges());
  const auto alice = libraryNamed("Alice");
  // An unchanged edit records nothing.
  auto same = std::make_shared<Resource>(*alice);
  // The draft is a separate object equal to Alice in its values, so edit must compare contents and
  // not pointers to find that nothing changed.
  EXPECT_FALSE(edits.edit(alice, std::make_shared<Resource>("Alice", ResourceType::Labor, "hours", 8,
                                                            BaseUnit::Hours, 8, currency_t{12500}, currency_t{1000})));
  EXPECT_FALSE(edits.hasChanges());
  // A rename, then a rename back, then a second rename.
  auto renamed = library_resource("Alicia", ResourceType::Labor, 8, BaseUnit::Hours, 8, 12500, 1000, "hours");
  EXPECT_TRUE(edits.edit(alice, renamed));
  ASSERT_EQ(edits.editedResources().size(), 1u);
  // The map goes from the library's object to its replacement. The replacement carries the library
  // resource's uuid although the draft was built without being given one, so references by uuid
  // still fit.
  const auto replacement = edits.editedResources().at(alice);
  EXPECT_EQ(replacement->uuid(), alice->uuid());
  EXPECT_EQ(shownNames(edits), (std::vector<std::string>{"Alicia", "Bricks", "crane"}));
  // The old name stays taken while the library still holds it.
  EXPECT_TRUE(edits.namesInUse().count("Alice"));
  EXPECT_TRUE(edits.namesInUse().count("Alicia"));
  // A resource's own names don't block it: while Alice is being edited, both the library name and
  // the pending one are free, which allows the rename back. For crane, "Alice" stays taken.
  EXPECT_TRUE(edits.namesInUseForEditing(replacement).count("Alice") == 0);
  EXPECT_TRUE(edits.namesInUseForEditing(replacement).count("Alicia") == 0);
  EXPECT_TRUE(edits.namesInUseForEditing(libraryNamed("crane")).count("Alice"));
  // The edit is passed the replacement, not the library object, so it has to be traced back to
  // Alice before it is compared with the original.
  EXPECT_TRUE(edits.edit(replacement, std::make_shared<Resource>(*same)));
  EXPECT_FALSE(edits.hasChanges()) << "an edit back to the original is dropped";
  // Delete of an edited library resource deletes the library resource.
  EXPECT_TRUE(edits.edit(alice, renamed));
  // The caller hands over the object it sees in the list, here the replacement. The pending edit
  // goes away and the deletion is recorded under the library's own object.
  edits.remove({edits.editedResources().at(alice)});
  EXPECT_TRUE(edits.editedResources().empty());
  EXPECT_EQ(edits.deletedResources().count(alice), 1u);
  // Sorting again must not bring the deleted resource back; by rate, Bricks at 500 comes before
  // crane at 9000.
  edits.setSortColumn(4);
  EXPECT_EQ(shownNames(edits), (std::vector<std::string>{"Bricks", "crane"}));
  // Once the deletion is pending the name is free again, although the library has not been changed
  // yet.
  EXPECT_FALSE(edits.namesInUse().count("Alice"));
}

TEST_F(ResourceLibraryEditsTest, CreateFromCodeAndDeleteAdded) {
  ActivityCode code("Crew", generate_uuid());
  const auto valueA = generate_uuid();
  const auto valueB = generate_uuid();
  const auto valueC = generate_uuid();
  code.addValue(ActivityCodeValue("Alice", valueA));
  code.addValue(ActivityCodeValue("Bob", valueB));
  code.addValue(ActivityCodeValue("Alice 1", valueC));
  storepoint->addActivityCode(code);
  const auto a1 = storepoint->createActivity(Activity("A1", storepoint))->getUuid();
  const auto a2 = storepoint->createActivity(Activity("A2", storepoint))->getUuid();
  const auto a3 = storepoint->createActivity(Activity("A3", storepoint))->getUuid();
  const auto a4 = storepoint->createActivity(Activity("A4", storepoint))->getUuid();
  storepoint->assignCode(a1, code.uuid(), valueA);
  storepoint->assignCode(a2, code.uuid(), valueB);
  storepoint->assignCode(a3, code.uuid(), valueA);
  // This activity gets the code's none value, so it must produce no assignment: four activities,
  // but three pending assignments.
  storepoint->assignCode(a4, code.uuid(), code.noneUuid());

  ResourceLibraryEdits edits(*storepoint);
  {
    tvx::testing::LogCapture log;
    // The argument is a position among the storepoint's codes. With one code only 0 is valid, so 1
    // and -1 are refused, each with one logged error and no change recorded.
    EXPECT_FALSE(edits.createFromCode(1));
    EXPECT_FALSE(edits.createFromCode(-1));
    EXPECT_EQ(log.texts(LogLevel::error),
              (std::vector<std::string>{"Activity code to resource selection invalid",
                                        "Activity code to resource selection invalid"}));
    EXPECT_FALSE(edits.hasChanges());
  }
  ASSERT_TRUE(edits.createFromCode(0));
  // "Alice" is taken, so the first value becomes "Alice 1", and the third
  // value, itself named "Alice 1", becomes "Alice 1 1".
  EXPECT_EQ(shownNames(edits), (std::vector<std::string>{"Alice", "Alice 1", "Alice 1 1", "Bob", "Bricks", "crane"}));
  ASSERT_EQ(edits.pendingAssignments().size(), 3u);
  std::vector<std::pair<boost::uuids::uuid, std::string>> pairs;
  for (const auto& assignment : edits.pendingAssignments()) {
    EXPECT_EQ(edits.addedResources().count(assignment.resource), 1u);
    EXPECT_EQ(assignment.fixedType, ResourceAssignment::FixedType::Base);
    EXPECT_EQ(assignment.allocation, 1.0);
    EXPECT_EQ(assignment.accrueAt, ResourceAssignmentAccrueAt::Prorated);
    pairs.emplace_back(assignment.activity, assignment.resource->name());
  }
  // A1 and A3 share one value and so one resource. The third value has no activity; it still gives
  // a resource but no assignment.
  EXPECT_EQ(pairs, (std::vector<std::pair<boost::uuids::uuid, std::string>>{
                       {a1, "Alice 1"}, {a2, "Bob"}, {a3, "Alice 1"}}));
  for (const auto& resource : edits.addedResources()) {
    EXPECT_EQ(resource->type(), ResourceType::Labor);
    EXPECT_EQ(resource->unitsLabel(), "Units");
    EXPECT_EQ(resource->monetaryBase(), BaseUnit::Days);
    EXPECT_EQ(resource->monetaryRate(), currency_t{1000});
  }
  // Editing an added resource moves its pending assignments to the new object.
  std::shared_ptr<Resource> bob;
  for (const auto& resource : edits.addedResources()) {
    if (resource->name() == "Bob") {
      bob = resource;
    }
  }
  auto bobby = std::make_shared<Resource>("Bobby", ResourceType::Labor, "Units", 0.0, BaseUnit::Days, 1,
                                          currency_t{1000}, currency_t{0});
  EXPECT_TRUE(edits.edit(bob, bobby));
  EXPECT_EQ(edits.addedResources().count(bob), 0u);
  // An added resource is replaced within the added set, and nothing is recorded as an edit, since
  // the library holds no original for it.
  EXPECT_TRUE(edits.editedResources().empty());
  std::shared_ptr<Resource> newBob;
  for (const auto& assignment : edits.pendingAssignments()) {
    if (assignment.activity == a2) {
      newBob = assignment.resource;
    }
  }
  // The pointer is followed below, so the test stops here if the assignment of A2 was lost.
  ASSERT_TRUE(newBob);
  EXPECT_EQ(newBob->name(), "Bobby");
  EXPECT_EQ(newBob->uuid(), bob->uuid());
  // Deleting an added resource drops it and its assignments, records no deletion.
  edits.remove({newBob});
  // Three assignments less the one of A2 leave two, and three added resources less Bobby leave
  // two.
  EXPECT_EQ(edits.pendingAssignments().size(), 2u);
  EXPECT_TRUE(edits.deletedResources().empty());
  EXPECT_EQ(edits.addedResources().size(), 2u);
  const auto taken = edits.takePendingAssignments();
  EXPECT_EQ(taken.size(), 2u);
}

} // namespace
} // namespace tvx::ui::wx
