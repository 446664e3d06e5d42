/*
 * Pins down which activities a FindActivitySearch returns, and in which order, for queries by ID
 * text, description text and calendar day. The fixture fills its own storepoint through add(), and
 * ids() turns the pointers found into ID strings, so comparing two lists checks the order as well
 * as the members. The expected order is either written out or worked out afresh from the
 * storepoint's ID fragments.
 */
#include "tvx/ui/wx/dialogs/find_activity_search.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

using tvx::testing::day;

class FindActivitySearchTest : public ::testing::Test {
protected:
  // The late dates are the current ones moved on by a day, so a late-date search cannot pass by
  // reading the early dates. The pointer returned is the activity the storepoint holds: tests
  // change actual dates and IDs through it and expect the search to see that.
  Activity* add(const char* id, const char* description, DateTime start, DateTime next) {
    Activity activity(id, &storepoint);
    activity.setDescription(description);
    activity.setCurrentDates(make_date_period(start, next));
    activity.setLateDates(make_date_period(start + boost::gregorian::days(1), next + boost::gregorian::days(1)));
    return storepoint.createActivity(std::move(activity));
  }
  // Each call builds a new search object, so nothing but the storepoint carries over between two
  // calls. Only the calendar day of chosen is used.
  std::vector<std::string> ids(FindActivityField field, const char* text, DateTime chosen = day(0)) const {
    std::vector<std::string> found;
    for (const Activity* activity : FindActivitySearch(const_cast<Storepoint&>(storepoint))
                                        .search(field, text, chosen.date())) {
      found.push_back(activity->getId());
    }
    return found;
  }

  // googletest builds a new fixture for each test, so no activity or ranking reaches the next one.
  Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
};

TEST_F(FindActivitySearchTest, TextsMatchAnywhereIgnoringCaseInNaturalIdOrder) {
  add("XA100", "Pour slab", day(0), day(1));
  add("A10", "Herr Müller signs", day(0), day(1));
  add("A2", "MÜLLER delivers", day(0), day(1));
  add("A1", "Survey", day(0), day(1));
  add("B5", "Straße", day(0), day(1));
  using F = FindActivityField;
  struct Case {
    FindActivityField field;
    const char* text;
    std::vector<std::string> ids;
  };
  // The empty text finds all five. "a1" is found inside "XA100" as well as at the start of "A10",
  // and A2 comes before A10 because 2 is less than 10, although A10 was added first.
  const Case cases[] = {
      {F::Id, "", {"A1", "A2", "A10", "B5", "XA100"}},
      {F::Id, "a1", {"A1", "A10", "XA100"}},
      {F::Description, "müller", {"A2", "A10"}},
      {F::Description, "MÜLLER", {"A2", "A10"}},
      {F::Description, "SLAB", {"XA100"}},
      {F::Description, "nothing", {}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ids(test.field, test.text), test.ids) << test.text;
  }
}

// The order is the stable natural ID order of the storepoint's activities:
// numbers by value, texts before and after them, IDs whose fragments
// compare equal (leading zeros) in the order the storepoint holds them, and
// an ID changed after the storepoint first ranked its activities.
TEST_F(FindActivitySearchTest, ActivitiesComeInTheStableNaturalIdOrder) {
  std::vector<Activity*> added;
  for (const char* id : {"A010", "B2", "A10", "10", "A9", "A0010", "XA100", "A1B", "9", "A1"}) {
    added.push_back(add(id, "", day(0), day(1)));
  }
  // The storepoint's activities stably sorted on their ID fragments.
  const auto natural_order = [this] {
    std::vector<const Activity*> held;
    storepoint.getActivities(held);
    // A plain std::sort could swap A010, A10 and A0010, which compare equal, and the expected list
    // would no longer follow the order getActivities gives.
    std::stable_sort(held.begin(), held.end(), [](const Activity* a, const Activity* b) {
      return id_fragments_less(a->getIdFragments(), b->getIdFragments());
    });
    std::vector<std::string> order;
    for (const Activity* activity : held) {
      order.push_back(activity->getId());
    }
    return order;
  };
  EXPECT_EQ(ids(FindActivityField::Id, ""), natural_order());
  // added[1] is B2, ranked behind the A's by the search above. As A09 it ties with A9, so the old
  // ranking no longer fits.
  ASSERT_TRUE(added[1]->setId("A09"));
  EXPECT_EQ(ids(FindActivityField::Id, ""), natural_order());
}

TEST_F(FindActivitySearchTest, DatesMatchTheCalendarDay) {
  add("A1", "", day(0), day(1));                                   // the whole of Monday
  add("A2", "", day(0) + boost::posix_time::hours(8), day(2));     // an 08:00 start
  Activity* started = add("A3", "", day(1), day(2));
  started->setActualStart(day(1));
  Activity* finished = add("A4", "", day(0), day(1));
  finished->setActualStart(day(0));
  finished->setActualNext(day(1));
  using F = FindActivityField;
  struct Case {
    FindActivityField field;
    DateTime chosen;
    std::vector<std::string> ids;
  };
  // A period's second date is the first moment after it, so a next date of day(1) at 00:00 means a
  // finish on day(0). For A2 and A3 the late next date is day(2) + 1 = day(3), which gives a late
  // finish on day(2).
  const Case cases[] = {
      {F::EarlyStart, day(0), {"A1", "A2", "A4"}},
      {F::EarlyFinish, day(0), {"A1", "A4"}},
      {F::EarlyFinish, day(1), {"A2", "A3"}},
      {F::LateStart, day(1), {"A1", "A2", "A4"}},
      {F::LateFinish, day(2), {"A2", "A3"}},
      // Only what has started or finished; A1 begins at 00:00 Monday too.
      {F::ActualStart, day(0), {"A4"}},
      {F::ActualStart, day(1), {"A3"}},
      {F::ActualFinish, day(0), {"A4"}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ids(test.field, "", test.chosen), test.ids)
        << find_activity_field_labels[static_cast<std::size_t>(test.field)] << " " << boost::posix_time::to_simple_string(test.chosen);
  }
  // Id names no date, so no day matches it, not even day(1), on which A3 starts.
  EXPECT_FALSE(find_activity_day_matches(*started, F::Id, day(1).date()));
}

// The key is a wide string, in which ü is a single character with an upper-case form; digits and
// the hyphen pass through.
TEST(FindActivityTextKeyTest, UpperCasesCharacters) {
  EXPECT_EQ(find_activity_text_key("müller"), L"MÜLLER");
  EXPECT_EQ(find_activity_text_key("a1-b"), L"A1-B");
}

} // namespace
} // namespace tvx::ui::wx
