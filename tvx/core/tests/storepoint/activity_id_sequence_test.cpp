#include "tvx/core/storepoint/activity_id_sequence.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Each call gives what generate_activity_id gives at that moment, however
// the storepoint grew in between: generated IDs added, IDs of other kinds
// (other widths, other series, numbers inside the run and past it) added by
// others, and proposals that are never taken.
TEST(ActivityIdSequence, GivesWhatGenerateActivityIdGives) {
  const std::vector<std::string> foreign = {"10", "010", "11", "12", "15", "25", "0030", "100", "A10", "7", "1000",
                                            "9", "21", "22", "23", "13", "14", "16", "17", "18", "19", "20", "X"};
  for (const std::string after : {"", "10", "A10", "7"}) {
    for (std::uint32_t step : {10U, 1U, 0U}) {
      for (unsigned seed = 0; seed < 4; ++seed) {
        SCOPED_TRACE(after + " step " + std::to_string(step) + " seed " + std::to_string(seed));
        Storepoint storepoint("Plan", BaseUnit::Days, nullptr);
        ActivityIdSequence sequence(storepoint, after, step);
        std::mt19937 random(seed);
        std::size_t next_foreign = 0;
        for (int call = 0; call < 120; ++call) {
          const unsigned choice = random() % 4;
          if (choice == 0 && next_foreign < foreign.size()) {
            const std::string& id = foreign[next_foreign++];
            if (!storepoint.findActivityById(id)) {
              storepoint.createActivity(Activity(id, &storepoint));
            }
            continue;
          }
          const std::string expected = generate_activity_id(after, storepoint, step);
          ASSERT_EQ(sequence.next(), expected) << "call " << call;
          if (choice != 1) {
            storepoint.createActivity(Activity(expected, &storepoint));
          }
        }
      }
    }
  }
}

TEST(ActivityIdSequence, NumbersAnEmptyStorepointFromTheStep) {
  Storepoint storepoint("Plan", BaseUnit::Days, nullptr);
  ActivityIdSequence sequence(storepoint, "", 10);
  std::vector<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    ids.push_back(sequence.next());
    storepoint.createActivity(Activity(ids.back(), &storepoint));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"10", "20", "15", "12", "11", "13"}));
}

} // namespace
} // namespace tvx
