/*
 * Checks the ID proposed for a new activity that follows a given one: the first test compares it
 * with a table of expected IDs, the second requires only that it is free and belongs to the same
 * series.
 */
#include "tvx/core/storepoint/activity_id_generation.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tvx {
namespace {

struct IdGenerationCase {
  std::initializer_list<const char*> ids;
  std::string_view after;
  std::uint32_t step;
  std::string_view expected;
};

TEST(ActivityIdGeneration, NextNumberOrMidpoint) {
  // After A10 with step 10 the next number is A20; where that is held, the midpoint A15 is
  // expected. With A11 and A12 held too, the midpoint counts from 12: (12 + 20) / 2 = 16. Halves
  // round down, so A10 and A13 give A11, and X5 gives X10 rather than X15.
  const IdGenerationCase cases[] = {
      {{"A10", "A20", "A30"}, "A10", 10, "A15"},
      {{"A10", "A20", "A30"}, "A30", 10, "A40"},
      {{"A10", "A11", "A12", "A20"}, "A10", 10, "A16"},
      {{"A10", "A50"}, "A10", 10, "A20"},
      {{"A010", "A020"}, "A010", 10, "A015"},
      {{"A10", "A13"}, "A10", 10, "A11"},
      {{"A10", "A20", "A30"}, "A25", 10, "A40"},
      {{"B10"}, "B7", 10, "B7"},
      {{"Q1"}, "", 10, "10"},
      {{"10", "20"}, "", 10, "15"},
      {{"10"}, "", 10, "20"},
      {{"A"}, "A", 0, "A0"},
      {{"A10", "A11"}, "A10", 10, "A20"},
      {{"X5"}, "X5", 10, "X10"},
  };
  for (const IdGenerationCase& c : cases) {
    Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
    for (const char* id : c.ids) {
      storepoint.createActivity(Activity(id, &storepoint));
    }
    EXPECT_EQ(generate_activity_id(c.after, storepoint, c.step), c.expected) << c.after;
  }
}

TEST(ActivityIdGeneration, NeverProposesAHeldId) {
  struct Held {
    std::initializer_list<const char*> ids;
    std::string_view after;
    std::uint32_t step;
  };
  // Inputs where a held ID is easily hit: the same number in two widths, and a step of 0, which
  // alone would never leave the number it starts from.
  for (const Held& c : {Held{{"A10", "A010"}, "A10", 10}, Held{{"A10", "A20"}, "A10", 0},
                        Held{{"A10", "A11", "A12"}, "A12", 0}, Held{{"A5", "A6"}, "A5", 1}}) {
    Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
    for (const char* id : c.ids) {
      storepoint.createActivity(Activity(id, &storepoint));
    }
    const std::string id = generate_activity_id(c.after, storepoint, c.step);
    EXPECT_EQ(storepoint.findActivityById(id), nullptr) << c.after << " -> " << id;
    EXPECT_TRUE(id_same_series(IdFragments::split(id), IdFragments::split(c.after))) << id;
  }
}

} // namespace
} // namespace tvx
