/*
 * Runs clipboard activity IDs through PastedIdRemapping under several paste modes and compares the
 * results with worked lists. A remapping is built from a storepoint and the settings, then asked
 * for one ID after another; it steers clear of IDs the storepoint holds and of those it handed out
 * before. A taken ID is passed in steps of the storepoint's increment, or of the paste number in
 * auto-increment mode.
 */
#include "tvx/app/commands/pasted_id_remapping.hpp"

#include "tvx/core/project/project.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

// The storepoint of the worked examples: ID increment 10, A100, A110, A120
// and N-A100.
struct RemapStorepoint {
  RemapStorepoint(std::initializer_list<const char*> ids = {"A100", "A110", "A120", "N-A100"})
      : clock(tvx::testing::monday) {
    storepoint = project.createStorepoint("Planned", true);
    unsigned char n = 1;
    for (const char* id : ids) {
      storepoint->createActivity(Activity(id, tvx::testing::uuid_ending(n++), storepoint));
    }
  }
  // Declared before the project, so time is fixed before the project is built and released after
  // it is destroyed.
  tvx::testing::ScopedFixedClock clock;
  Project project;
  Storepoint* storepoint = nullptr;
};

std::vector<std::string> remap_all(const Storepoint& storepoint, const PasteSettings& settings,
                                   std::initializer_list<const char*> clipboard) {
  // One remapping serves the whole clipboard, because its memory of earlier results keeps later
  // ones apart: auto-increment from A100 by 5 gives A105, skips the taken A110 for A115, then
  // skips A120 for A125.
  PastedIdRemapping remapping(storepoint, settings);
  std::vector<std::string> ids;
  for (const char* id : clipboard) {
    ids.push_back(remapping.remap(id));
  }
  return ids;
}

PasteSettings remap_settings(PasteMode mode, std::int64_t number = 0, std::string text = {}, bool prefix = false) {
  PasteSettings settings;
  settings.pasteMode = static_cast<std::int32_t>(mode);
  settings.pasteNumber = number;
  settings.pasteText = std::move(text);
  settings.isPrefix = prefix;
  return settings;
}

struct RemapRow {
  const char* name;
  PasteSettings settings;
  std::vector<std::string> expected;  // A100, A105, X
};

TEST(PastedIdRemapping, TheWorkedExamples) {
  const RemapRow rows[] = {
      {"merge", remap_settings(PasteMode::MergeActivities), {"A100", "A105", "X"}},
      {"add to ID 1000", remap_settings(PasteMode::AddToId, 1000), {"A1100", "A1105", "X1000"}},
      {"auto number", remap_settings(PasteMode::AutoNumber), {"A130", "A140", "X10"}},
      {"auto-increment A100 by 5", remap_settings(PasteMode::AutoIncrement, 5, "A100"), {"A105", "A115", "A125"}},
      {"auto-increment empty by 5", remap_settings(PasteMode::AutoIncrement, 5), {"10", "15", "20"}},
      {"prefix N-", remap_settings(PasteMode::PrefixSuffix, 0, "N-", true), {"N-A110", "N-A105", "N-X0"}},
      {"suffix -B", remap_settings(PasteMode::PrefixSuffix, 0, "-B"), {"A100-B", "A105-B", "X-B0"}},
      {"suffix -2", remap_settings(PasteMode::PrefixSuffix, 0, "-2"), {"A100-2-0", "A105-2-0", "X-2-0"}},
  };
  for (const RemapRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh storepoint per row keeps the rows independent. X has no digits and shows how a mode
    // supplies the missing number: adding 1000 gives X1000, auto number gives X10.
    RemapStorepoint s;
    EXPECT_EQ(remap_all(*s.storepoint, row.settings, {"A100", "A105", "X"}), row.expected);
  }
}

TEST(PastedIdRemapping, EdgeCases) {
  RemapStorepoint s;
  // Zero padding stays.
  EXPECT_EQ(remap_all(*s.storepoint, remap_settings(PasteMode::AddToId, 5), {"A0100"}),
            std::vector<std::string>{"A0105"});
  // Auto Number starts at the number rounded down to the step, never 0.
  RemapStorepoint empty({});
  // With step 10, A5 rounds down to 0 and is raised to A10. A100 is kept. A109 also rounds to 100,
  // now handed out, so it takes A110, which pushes the last one to A120.
  EXPECT_EQ(remap_all(*empty.storepoint, remap_settings(PasteMode::AutoNumber), {"A5", "A100", "A109", "A110"}),
            (std::vector<std::string>{"A10", "A100", "A110", "A120"}));
  // Two of one pattern that the storepoint does not hold never meet.
  EXPECT_EQ(remap_all(*empty.storepoint, remap_settings(PasteMode::AddToId, 0), {"B5", "B5"}),
            (std::vector<std::string>{"B5", "B15"}));
  // An empty affix pastes into the storepoint of origin at the next free
  // step position.
  EXPECT_EQ(remap_all(*s.storepoint, remap_settings(PasteMode::PrefixSuffix), {"A100"}),
            std::vector<std::string>{"A130"});
  // A second paste of A100 with the suffix -2.
  s.storepoint->createActivity(Activity("A100-2-0", tvx::testing::uuid_ending(50), s.storepoint));
  EXPECT_EQ(remap_all(*s.storepoint, remap_settings(PasteMode::PrefixSuffix, 0, "-2"), {"A100"}),
            std::vector<std::string>{"A100-2-10"});
}

TEST(PastedIdRemapping, AStepBelowOneCountsAsOne) {
  RemapStorepoint s;
  tvx::testing::LogCapture log;
  // P and Q leave no trace in the result: auto-increment counts on from the text alone, 100 + 1
  // and then 101 + 1.
  EXPECT_EQ(remap_all(*s.storepoint, remap_settings(PasteMode::AutoIncrement, 0, "A100"), {"P", "Q"}),
            (std::vector<std::string>{"A101", "A102"}));
  EXPECT_TRUE(log.contains(LogLevel::warning, "The paste increment 0 is below 1; 1 is used"));
  s.storepoint->setIdIncrement(-3);
  EXPECT_EQ(remap_all(*s.storepoint, remap_settings(PasteMode::AutoNumber), {"A100"}),
            std::vector<std::string>{"A101"});
}

TEST(PastedIdRemapping, RefusesAnUnknownModeAndUnreadableNumbers) {
  RemapStorepoint s;
  // The constructor itself refuses the mode, so no ID is remapped under settings it cannot
  // interpret. Default settings carry no usable mode.
  EXPECT_THROW(PastedIdRemapping(*s.storepoint, PasteSettings{}), UnpastableContentError);
  PasteSettings odd;
  odd.pasteMode = 10003;
  EXPECT_THROW(PastedIdRemapping(*s.storepoint, odd), UnpastableContentError);
  // Thirty trailing digits read as their last 19: no failure, no overflow.
  PastedIdRemapping remapping(*s.storepoint, remap_settings(PasteMode::AddToId, 10));
  EXPECT_FALSE(remapping.remap("A" + std::string(30, '9')).empty());
}

} // namespace
} // namespace tvx::app
