/*
 * Checks how a storepoint keeps its library of activity codes, and what each edit of the library
 * does to the assignments, the value index, the log, the revision count and the listeners. The
 * fixture starts with an empty library and one listener already registered, and its helpers add
 * codes and activities. Tests wrap an edit in countsOf to see how many revisions and listener
 * calls it alone caused. Codes are held as copies taken when they were added, so later state is
 * looked up again by UUID.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

// Counts the calls of the code-library listeners.
struct LibraryCounter {
  int calls = 0;
  // Listeners are registered as an object pointer with a plain function, so the pointer comes back
  // untyped and has to be the LibraryCounter that was registered.
  static void heard(void* object) { ++static_cast<LibraryCounter*>(object)->calls; }
};

// The listener hears the codes added while a test sets up, so its total is rarely of use by itself
// and tests compare differences.
class StorepointCodesTest : public ::testing::Test {
protected:
  StorepointCodesTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    storepoint.addCodeLibraryListener(&listener, &LibraryCounter::heard);
  }

  // A code with the values named, added to the library; a copy of it.
  ActivityCode addCode(const std::string& name, const std::vector<std::string>& values) {
    ActivityCode code(name, generate_uuid());
    for (const std::string& value : values) {
      code.addValue(ActivityCodeValue(value, generate_uuid()));
    }
    // Read before the move, after which code may no longer hold its UUID.
    const uuid id = code.uuid();
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(storepoint.addActivityCode(std::move(code)));
    return *storepoint.findActivityCode(id);
  }

  Activity* addActivity(const std::string& id) { return storepoint.createActivity(Activity(id, &storepoint)); }

  // Names come in library order, so comparing them checks the order as well as the contents.
  std::vector<std::string> codeNames() const {
    std::vector<std::string> names;
    for (const ActivityCode& code : storepoint.activityCodes()) {
      names.push_back(code.name());
    }
    return names;
  }

  // Revisions and listener calls made by an operation.
  struct Counts {
    std::uint32_t revisions;
    int calls;
    friend bool operator==(const Counts&, const Counts&) = default;
  };
  template <class Operation>
  Counts countsOf(Operation operation) {
    // Both counters are read before the operation and subtracted afterwards, so what the setup did
    // drops out. The unsigned difference holds even if the revision count wraps. Adding one code
    // gives {1, 1}.
    const std::uint32_t revision = storepoint.revisionCount();
    const int calls = listener.calls;
    operation();
    return Counts{storepoint.revisionCount() - revision, listener.calls - calls};
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  LibraryCounter listener;
};

TEST_F(StorepointCodesTest, LookUps) {
  testing::LogCapture log;
  const ActivityCode phase = addCode("Phase", {"Design"});
  ASSERT_NE(storepoint.getActivityCode(phase.uuid()), nullptr);
  EXPECT_EQ(storepoint.getActivityCode(phase.uuid())->name(), "Phase");
  // The pointers are compared, so both look-ups must lead to the same element and not just to
  // equal codes.
  EXPECT_EQ(storepoint.getActivityCodeByName("Phase"), storepoint.getActivityCode(phase.uuid()));
  // Names are matched with their case.
  EXPECT_EQ(storepoint.getActivityCodeByName("phase"), nullptr);
  EXPECT_TRUE(storepoint.hasActivityCode(phase.uuid()));
  EXPECT_TRUE(storepoint.hasActivityCodeNamed("Phase"));
  const uuid stranger = generate_uuid();
  EXPECT_EQ(storepoint.getActivityCode(stranger), nullptr);
  const auto records = log.records();
  // One record in all: the miss on the name "phase" stayed silent, and only the request for an
  // unknown UUID was logged.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Invalid code requested " + cached_uuid_to_string(stranger));
  EXPECT_EQ(records[0].function, "tvx::Storepoint::getActivityCode");
  // A search from the back limited to position 0 can only match at the start, so this tests for a
  // prefix.
  EXPECT_EQ(records[0].file.rfind("tvx/core/src/storepoint", 0), 0u);
}

TEST_F(StorepointCodesTest, AddingRefusesAUsedNameOrUuid) {
  testing::LogCapture log;
  const ActivityCode phase = addCode("Phase", {});
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.addActivityCode(ActivityCode("Phase", generate_uuid()))); }),
            (Counts{0, 0}));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Attempt to add activity code which already exists: Phase"));
  // Here the name is free and the UUID is taken. The warning still gives the name of the code that
  // was offered.
  EXPECT_FALSE(storepoint.addActivityCode(ActivityCode("Area", phase.uuid())));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Attempt to add activity code which already exists: Area"));
  // The same name with an unused UUID goes in, so the refusal above left nothing behind that
  // blocks it.
  EXPECT_EQ(countsOf([&] { storepoint.addActivityCode(ActivityCode("Area", generate_uuid())); }), (Counts{1, 1}));
  EXPECT_EQ(codeNames(), (std::vector<std::string>{"Phase", "Area"}));
}

TEST_F(StorepointCodesTest, AddingValues) {
  testing::LogCapture log;
  const ActivityCode phase = addCode("Phase", {});
  const uuid code = phase.uuid();
  EXPECT_EQ(countsOf([&] { EXPECT_TRUE(storepoint.addNewValue(code, ActivityCodeValue("Build", generate_uuid()))); }),
            (Counts{1, 1}));
  // A refused value still counts a revision.
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.addNewValue(code, ActivityCodeValue("<none>", generate_uuid()))); }),
            (Counts{1, 0}));
  const uuid stranger = generate_uuid();
  // An unknown code is turned away before a revision is counted, unlike the refused value above.
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.addNewValue(stranger, ActivityCodeValue("X", generate_uuid()))); }),
            (Counts{0, 0}));
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to add value 'X' to non-existent activity code '" +
                                                   cached_uuid_to_string(stranger) + "'"));
}

TEST_F(StorepointCodesTest, UpdatingReplacesTheCodeOfThatNameInPlace) {
  addCode("Phase", {"Design"});
  const ActivityCode area = addCode("Area", {"North"});
  addCode("Owner", {});
  ActivityCode edited = area;
  edited.addValue(ActivityCodeValue("South", generate_uuid()));
  // The edited copy has the same name and UUID and one more value. An update counts a revision but
  // does not call the listeners, whereas an added code does.
  EXPECT_EQ(countsOf([&] { EXPECT_TRUE(storepoint.updateActivityCode(edited)); }), (Counts{1, 0}));
  EXPECT_EQ(codeNames(), (std::vector<std::string>{"Phase", "Area", "Owner"}));
  EXPECT_TRUE(storepoint.activityCodes()[1].hasValue("South"));

  // An update never adds: a name that is not in the library is refused without a trace in the
  // counts.
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.updateActivityCode(ActivityCode("Nobody", generate_uuid()))); }),
            (Counts{0, 0}));
}

TEST_F(StorepointCodesTest, UpdatingToANewUuidCarriesTheAssignmentsAlong) {
  const ActivityCode area = addCode("Area", {"North"});
  const uuid old_code = area.uuid();
  const uuid north = area.findValue("North")->uuid();
  const uuid old_none = area.noneUuid();
  Activity* a = addActivity("A");
  Activity* b = addActivity("B");
  ASSERT_TRUE(storepoint.assignCode(a->getUuid(), old_code, north));
  // The none value is a real assignment that is held and indexed, not the absence of one. It has
  // its own UUID, which changes with the code below.
  ASSERT_TRUE(storepoint.assignCode(b->getUuid(), old_code, old_none));

  // A file read the same code under other UUIDs.
  const uuid new_code = generate_uuid();
  const uuid new_none = generate_uuid();
  ActivityCode reread("Area", new_code, new_none);
  // North keeps its UUID, so only the code half of its pair changes. For B both halves change,
  // from {old_code, old_none} to {new_code, new_none}.
  reread.addValue(ActivityCodeValue("North", north));
  ASSERT_TRUE(storepoint.updateActivityCode(reread));

  EXPECT_EQ(storepoint.getAssignedValue(a->getUuid(), new_code), north);
  EXPECT_EQ(storepoint.getAssignedValue(b->getUuid(), new_code), new_none);
  EXPECT_FALSE(storepoint.hasCode(a->getUuid(), old_code));
  EXPECT_EQ(storepoint.getMatchingCodedActivities(new_code, north), (std::vector<Activity*>{a}));
  EXPECT_EQ(storepoint.getMatchingCodedActivities(new_code, new_none), (std::vector<Activity*>{b}));
  // The old pairs leave the index altogether; they do not stay as entries without holders.
  EXPECT_FALSE(storepoint.codeValueIndex().contains(CodeValuePair{old_code, north}));
  EXPECT_FALSE(storepoint.codeValueIndex().contains(CodeValuePair{old_code, old_none}));
}

TEST_F(StorepointCodesTest, UpdatingToTheUuidOfAnotherCodeIsRefused) {
  testing::LogCapture log;
  addCode("Area", {});
  const ActivityCode phase = addCode("Phase", {});
  // Found by the name Area but bearing the UUID of Phase. Accepting it would leave two codes with
  // one UUID, and look-ups by UUID would become ambiguous.
  const ActivityCode clash("Area", phase.uuid());
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.updateActivityCode(clash)); }), (Counts{0, 0}));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
  EXPECT_EQ(storepoint.activityCodes().size(), 2u);
}

// Before the replacement A holds North and Design, B holds South, and C holds Design and Area's
// none value. The new library has only Area with North, so A keeps North, B keeps nothing and C
// keeps the none value.
TEST_F(StorepointCodesTest, ReplacingTheLibraryPrunesVanishedAssignments) {
  const ActivityCode area = addCode("Area", {"North", "South"});
  const ActivityCode phase = addCode("Phase", {"Design"});
  const uuid area_code = area.uuid();
  const uuid north = area.findValue("North")->uuid();
  const uuid south = area.findValue("South")->uuid();
  const uuid area_none = area.noneUuid();
  const uuid phase_code = phase.uuid();
  const uuid design = phase.findValue("Design")->uuid();
  Activity* a = addActivity("A");
  Activity* b = addActivity("B");
  Activity* c = addActivity("C");
  storepoint.assignCode(a->getUuid(), area_code, north);
  storepoint.assignCode(a->getUuid(), phase_code, design);
  storepoint.assignCode(b->getUuid(), area_code, south);
  storepoint.assignCode(c->getUuid(), phase_code, design);

  // Area lost South; Phase is gone altogether.
  ActivityCode kept = *storepoint.findActivityCode(area_code);
  // This changes only the local copy; the storepoint sees the loss of South when the library is
  // replaced.
  kept.removeValue(south);
  std::vector<ActivityCode> library;
  library.push_back(kept);
  storepoint.assignCode(c->getUuid(), area_code, area_none);
  // Three assignments are pruned here, yet the whole replacement counts one revision and one
  // listener call. Removing a value or a code counts each assignment lost.
  EXPECT_EQ(countsOf([&] { storepoint.replaceActivityCodes(std::move(library)); }), (Counts{1, 1}));

  EXPECT_EQ(storepoint.getAssignedCodes(a->getUuid()), (CodeAssignmentMap{{area_code, north}}));
  // B lost its only assignment, so its entry in the table goes too and is not left empty.
  EXPECT_FALSE(storepoint.codeAssignments().contains(b->getUuid()));
  // The none value is not among the listed values, but its assignment lasts as long as the code
  // does.
  EXPECT_EQ(storepoint.getAssignedCodes(c->getUuid()), (CodeAssignmentMap{{area_code, area_none}}));
  EXPECT_FALSE(storepoint.codeValueIndex().contains(CodeValuePair{area_code, south}));
  EXPECT_FALSE(storepoint.codeValueIndex().contains(CodeValuePair{phase_code, design}));
  EXPECT_TRUE(storepoint.codeValueIndex().contains(CodeValuePair{area_code, north}));
  EXPECT_EQ(codeNames(), (std::vector<std::string>{"Area"}));
}

TEST_F(StorepointCodesTest, ReorderingNeedsEveryCodeExactlyOnce) {
  testing::LogCapture log;
  const uuid a = addCode("A", {}).uuid();
  const uuid b = addCode("B", {}).uuid();
  const uuid c = addCode("C", {}).uuid();
  const std::string mismatch =
      "Attempt to reorder activity codes using reorder list with uuids that don't match the code library's uuids";
  struct Case {
    std::vector<uuid> order;
    std::string message;
  };
  // The first list is too short and the second has a stranger in it. The third has three entries,
  // all of them known, but names A twice and leaves out B, so checking the size and looking up
  // each UUID would not be enough to refuse it.
  const Case refused[] = {
      {{c, a}, "Attempt to reorder activity codes using reorder list that differs in size (2) from the code list (3)."},
      {{c, a, generate_uuid()}, mismatch},
      {{c, a, a}, mismatch},
  };
  for (const Case& test : refused) {
    // Cleared for each case so that the texts compared below are exactly the one message this case
    // logs.
    log.clear();
    EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.reorderActivityCodes(test.order)); }), (Counts{0, 0}));
    EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{test.message});
    EXPECT_EQ(codeNames(), (std::vector<std::string>{"A", "B", "C"}));
  }
  // Positions follow the list given: C moves from last to first, and A and B each move down one.
  const std::vector<uuid> order{c, a, b};
  EXPECT_EQ(countsOf([&] { EXPECT_TRUE(storepoint.reorderActivityCodes(order)); }), (Counts{1, 1}));
  EXPECT_EQ(codeNames(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(StorepointCodesTest, RemovingAValueUnassignsItsHolders) {
  const ActivityCode area = addCode("Area", {"North", "South"});
  const uuid code = area.uuid();
  const uuid north = area.findValue("North")->uuid();
  const uuid south = area.findValue("South")->uuid();
  Activity* a = addActivity("A");
  Activity* b = addActivity("B");
  Activity* c = addActivity("C");
  storepoint.assignCode(a->getUuid(), code, north);
  storepoint.assignCode(b->getUuid(), code, north);
  storepoint.assignCode(c->getUuid(), code, south);

  // One revision of its own and one per assignment removed.
  EXPECT_EQ(countsOf([&] { EXPECT_TRUE(storepoint.removeCodeValue(code, north)); }), (Counts{3, 1}));
  EXPECT_FALSE(storepoint.hasCode(a->getUuid(), code));
  EXPECT_FALSE(storepoint.hasCode(b->getUuid(), code));
  EXPECT_TRUE(storepoint.hasCodeValue(c->getUuid(), code, south));
  EXPECT_FALSE(storepoint.findActivityCode(code)->hasValue("North"));

  // North is already gone, so nothing is removed and no listener is called, but the attempt still
  // counts a revision. The same holds for an unknown code in the next line.
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.removeCodeValue(code, north)); }), (Counts{1, 0}));
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.removeCodeValue(generate_uuid(), south)); }), (Counts{1, 0}));
}

TEST_F(StorepointCodesTest, RemovingAndClearingCodes) {
  const ActivityCode area = addCode("Area", {"North"});
  const uuid code = area.uuid();
  const uuid north = area.findValue("North")->uuid();
  addCode("Phase", {});
  Activity* a = addActivity("A");
  storepoint.assignCode(a->getUuid(), code, north);

  // Two revisions: one for the removal and one for the assignment A loses with it.
  EXPECT_EQ(countsOf([&] { EXPECT_TRUE(storepoint.removeActivityCode(code)); }), (Counts{2, 1}));
  EXPECT_FALSE(storepoint.hasCode(a->getUuid(), code));
  EXPECT_EQ(codeNames(), (std::vector<std::string>{"Phase"}));
  EXPECT_EQ(countsOf([&] { EXPECT_FALSE(storepoint.removeActivityCode(code)); }), (Counts{1, 0}));

  // Clearing counts one revision and one call however many codes there are.
  EXPECT_EQ(countsOf([&] { storepoint.clearActivityCodes(); }), (Counts{1, 1}));
  EXPECT_TRUE(storepoint.activityCodes().empty());
  EXPECT_TRUE(storepoint.codeAssignments().empty());
  // Stricter than having no holders: a pair emptied by the removal above may not stay listed
  // either.
  EXPECT_TRUE(storepoint.codeValueIndex().empty());
}

TEST_F(StorepointCodesTest, ByNameOrNewCreatesOnceAndFindsAfterwards) {
  // The pair gives the value first and the code second, the reverse of the order of the arguments.
  const auto [value, code] = storepoint.codeValueByNamesOrNew("Area", "North");
  ASSERT_FALSE(code.is_nil());
  ASSERT_FALSE(value.is_nil());
  const ActivityCode* area = storepoint.getActivityCodeByName("Area");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->uuid(), code);
  EXPECT_EQ(area->findValue("North")->uuid(), value);
  // The second call must find what the first one made. The library size below shows that no second
  // Area was added.
  EXPECT_EQ(storepoint.codeValueByNamesOrNew("Area", "North"), std::make_pair(value, code));
  EXPECT_EQ(storepoint.activityCodes().size(), 1u);
  EXPECT_EQ(storepoint.codeByNameOrNew("Area"), area);
  EXPECT_EQ(storepoint.valueByNameOrNew(code, "North"), value);
  // Both found by their names count the changes of the two look-ups and
  // one of their own.
  const std::uint32_t start = storepoint.changeCount();
  storepoint.codeValueByNamesOrNew("Area", "North");
  const std::uint32_t both = storepoint.changeCount() - start;
  storepoint.codeByNameOrNew("Area");
  storepoint.valueByNameOrNew(code, "North");
  // The count has moved by both plus the separate look-ups since start, so taking off start and
  // both leaves the separate ones. If those make 2 changes, both is 3, the count has moved by 5,
  // and 5 - 3 + 1 gives 3 again.
  EXPECT_EQ(both, storepoint.changeCount() - start - both + 1);
}

// Taken at their places while they bear the names, else by name: the same
// code, value, changes and revisions as the look-ups by name.
TEST_F(StorepointCodesTest, AtPlacesOrByNamesGivesWhatByNamesGives) {
  addCode("Area", {"North", "South"});
  addCode("Phase", {"Design"});
  struct Case {
    const char* note;
    std::size_t codePlace;
    std::size_t valuePlace;
    const char* code;
    const char* value;
  };
  // Places count from 0. Area is at 0 with North at 0 and South at 1, and Phase is at 1 with
  // Design at 0. East and Stage do not exist yet: the first look-up in the loop lists them, so by
  // the time the places are tried East is at 2 in Area and Stage at 2 in the library.
  const Case cases[] = {
      {"both at their places", 0, 1, "Area", "South"},
      {"another code at the place", 1, 0, "Area", "North"},
      {"another value at the place", 0, 0, "Area", "South"},
      {"places past the lists", 7, 9, "Phase", "Design"},
      {"value past the code's list", 1, 4, "Phase", "Design"},
      {"a new value", 0, 2, "Area", "East"},
      {"a new code", 2, 0, "Stage", "One"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The look-up by names first, so that a value or code it makes is
    // listed when the places are tried; then both find it, and count alike.
    storepoint.codeValueByNamesOrNew(c.code, c.value);
    std::pair<uuid, uuid> expected;
    // Read outside countsOf, which covers revisions and listener calls but not the change count.
    std::uint32_t changes = storepoint.changeCount();
    const Counts by_names = countsOf([&] { expected = storepoint.codeValueByNamesOrNew(c.code, c.value); });
    const std::uint32_t by_names_changes = storepoint.changeCount() - changes;
    std::pair<uuid, uuid> found;
    changes = storepoint.changeCount();
    const Counts at_places = countsOf(
        [&] { found = storepoint.codeValueAtOrByNamesOrNew(c.codePlace, c.valuePlace, c.code, c.value); });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(storepoint.changeCount() - changes, by_names_changes);
    EXPECT_EQ(at_places, by_names);
    // Fetched by name as the reference, so the look-up at a place has to return the same element
    // and not a copy of it.
    const ActivityCode* code = storepoint.getActivityCodeByName(c.code);
    const std::uint32_t code_before = storepoint.changeCount();
    // Called only for the number of changes it makes, which the look-up at a place must match.
    storepoint.codeByNameOrNew(c.code);
    const std::uint32_t code_changes = storepoint.changeCount() - code_before;
    const std::uint32_t place_before = storepoint.changeCount();
    EXPECT_EQ(storepoint.codeAtOrByNameOrNew(c.codePlace, c.code), code);
    EXPECT_EQ(storepoint.changeCount() - place_before, code_changes);
  }
  // Area, Phase and Stage: no fallback from a wrong place has added a code a second time.
  EXPECT_EQ(storepoint.activityCodes().size(), 3u);
}

// The code and the value are made separately, so Area enters the library although its empty value
// name is refused. A nil value in the pair tells the caller so, while valueByNameOrNew reports a
// refusal as nullopt.
TEST_F(StorepointCodesTest, ByNameOrNewHandsOutNoUuidForARefusedValue) {
  testing::LogCapture log;
  const auto [value, code] = storepoint.codeValueByNamesOrNew("Area", "");
  EXPECT_FALSE(code.is_nil());
  EXPECT_TRUE(value.is_nil());
  EXPECT_EQ(storepoint.valueByNameOrNew(code, "<unassigned>"), std::nullopt);
  EXPECT_TRUE(storepoint.findActivityCode(code)->values().empty());
  EXPECT_EQ(storepoint.valueByNameOrNew(generate_uuid(), "North"), std::nullopt);
  // The three refusals above leave one error in the log between them.
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

// Both counters are registered with the same callback, so only the object tells them apart.
// Removing by callback alone would silence other as well.
TEST_F(StorepointCodesTest, ListenersAreRemovedByObjectAndCallback) {
  LibraryCounter other;
  storepoint.addCodeLibraryListener(&other, &LibraryCounter::heard);
  storepoint.removeCodeLibraryListener(&listener, &LibraryCounter::heard);
  addCode("Area", {});
  EXPECT_EQ(listener.calls, 0);
  EXPECT_EQ(other.calls, 1);
}

TEST_F(StorepointCodesTest, DuplicatesAndClearingCarryTheCodes) {
  const ActivityCode area = addCode("Area", {"North"});
  const uuid code = area.uuid();
  const uuid north = area.findValue("North")->uuid();
  Activity* a = addActivity("A");
  storepoint.assignCode(a->getUuid(), code, north);
  storepoint.addUserDefinedField(UserDefinedField("Cost code", UserDefinedFieldType::Text));

  const std::unique_ptr<Storepoint> copy = storepoint.duplicate("Copy");
  ASSERT_EQ(copy->activityCodes().size(), 1u);
  // The copy keeps the UUIDs of codes, values and activities, which is why those of the original
  // can be looked up in it.
  EXPECT_EQ(copy->getAssignedValue(a->getUuid(), code), north);
  // The match must be the copy's own activity, not a, which belongs to the original.
  EXPECT_EQ(copy->getMatchingCodedActivities(code, north),
            (std::vector<Activity*>{copy->findActivity(a->getUuid())}));
  EXPECT_EQ(copy->userDefinedFields().size(), 1u);
  // Listeners stay with the original, so edits to the copy do not reach them.
  EXPECT_TRUE(copy->codeLibrarySignal().empty());

  // Taken after the setup so that the check below sees only what clear() adds, which is a single
  // call although it empties both the codes and the assignments.
  const int calls = listener.calls;
  storepoint.clear();
  EXPECT_TRUE(storepoint.activityCodes().empty());
  EXPECT_TRUE(storepoint.codeAssignments().empty());
  EXPECT_EQ(listener.calls, calls + 1);
}

} // namespace
} // namespace tvx
