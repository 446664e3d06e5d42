// Activities' blocks of code values kept once each end in the storepoint as
// the blocks handed over one assignment at a time would.

#include "tvx/convert/project_file/shared_code_blocks.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment_store.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

TEST(SharedCodeBlocks, BlocksKeptOnceStoreWhatEachActivitysOwnWould) {
  const uuid c = generate_uuid();
  const uuid d = generate_uuid();
  const uuid v = generate_uuid();
  const uuid w = generate_uuid();
  const uuid x = generate_uuid();
  std::vector<uuid> activities(5);
  for (uuid& activity : activities) {
    activity = generate_uuid();
  }
  const auto make = [&](Storepoint& storepoint) {
    ActivityCode first("C", c, generate_uuid());
    first.addValue(ActivityCodeValue("V", v));
    first.addValue(ActivityCodeValue("W", w));
    storepoint.addActivityCode(std::move(first));
    ActivityCode second("D", d, generate_uuid());
    second.addValue(ActivityCodeValue("X", x));
    storepoint.addActivityCode(std::move(second));
    for (std::size_t i = 0; i < activities.size(); ++i) {
      storepoint.createActivity(Activity("A" + std::to_string(i), activities[i], &storepoint));
    }
  };
  // Each activity's block in turn, by index into `activities`; a dropped
  // block is appended and let go, as for an activity the storepoint refuses.
  // A block taken again appends nothing: the activity takes what the last
  // take gave.
  enum class Way { Taken, Dropped, TakenAgain };
  struct Block {
    std::size_t activity;
    std::vector<CodeValuePair> pairs;
    Way way = Way::Taken;
  };
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    std::size_t groups;
  };
  const std::vector<Case> cases{
      {"each its own", {{0, {{c, v}}}, {1, {{c, w}, {d, x}}}, {2, {{d, x}}}}, 3},
      {"equal blocks shared", {{3, {{c, v}, {d, x}}}, {0, {{c, w}}}, {4, {{c, v}, {d, x}}}, {1, {{c, w}}}}, 2},
      {"a block and its beginning", {{0, {{c, v}, {d, x}}}, {1, {{c, v}}}, {2, {{c, v}, {d, x}}}}, 2},
      {"the same codes, other values", {{0, {{c, v}, {d, x}}}, {1, {{c, w}, {d, x}}}}, 2},
      {"an empty block takes nothing", {{0, {}}, {1, {{c, v}}}, {2, {}}}, 1},
      {"a dropped block", {{0, {{c, v}}, Way::Dropped}, {1, {{c, w}}}, {2, {{c, v}}}}, 2},
      {"a dropped repeat", {{0, {{c, v}}}, {1, {{c, v}}, Way::Dropped}, {2, {{c, v}}}}, 1},
      {"taken again", {{0, {{c, v}, {d, x}}}, {1, {}, Way::TakenAgain}, {2, {{c, w}}}, {3, {}, Way::TakenAgain}}, 2},
      {"taken again after an equal block", {{0, {{c, w}}}, {1, {{c, v}}}, {2, {{c, w}}}, {3, {}, Way::TakenAgain}}, 2},
      {"taken again after a drop", {{0, {{c, v}}}, {1, {{c, w}}, Way::Dropped}, {2, {}, Way::TakenAgain}}, 1},
      {"an empty block taken again", {{0, {{c, v}}}, {1, {}}, {2, {}, Way::TakenAgain}}, 1},
      {"activities out of order", {{4, {{c, v}}}, {2, {{d, x}}}, {0, {{c, v}}}, {3, {{d, x}}}}, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Storepoint shared("Shared", BaseUnit::Days, nullptr);
    Storepoint single("Single", BaseUnit::Days, nullptr);
    make(shared);
    make(single);
    SharedCodeBlocks blocks;
    std::vector<CodeAssignment> assignments;
    std::vector<CodeValuePair> last_taken;
    for (const Block& block : test.blocks) {
      if (block.way == Way::TakenAgain) {
        blocks.takeAgain(activities[block.activity]);
        for (const auto& [code, value] : last_taken) {
          assignments.push_back(CodeAssignment{activities[block.activity], code, value});
        }
        continue;
      }
      const std::size_t begin = blocks.pairs().size();
      blocks.pairs().insert(blocks.pairs().end(), block.pairs.begin(), block.pairs.end());
      if (block.way == Way::Dropped) {
        blocks.drop(begin);
        continue;
      }
      blocks.take(activities[block.activity], begin);
      last_taken = block.pairs;
      for (const auto& [code, value] : block.pairs) {
        assignments.push_back(CodeAssignment{activities[block.activity], code, value});
      }
    }
    EXPECT_EQ(blocks.groupCount(), test.groups);
    blocks.store(shared);
    single.addCodeAssignments(assignments);
    const CodeAssignmentStore& got = shared.codeAssignments();
    const CodeAssignmentStore& want = single.codeAssignments();
    for (const uuid& activity : activities) {
      EXPECT_EQ(got.valuesOf(activity), want.valuesOf(activity));
    }
    for (const uuid& code : {c, d}) {
      ASSERT_EQ(got.columnOf(code), want.columnOf(code));
      if (got.columnOf(code) == CodeAssignmentStore::none) {
        continue;
      }
      const auto values = got.columnValues(got.columnOf(code));
      const auto wanted = want.columnValues(want.columnOf(code));
      EXPECT_EQ(std::vector<uuid>(values.begin(), values.end()), std::vector<uuid>(wanted.begin(), wanted.end()));
    }
    EXPECT_EQ(got.usageCounts(), want.usageCounts());
    EXPECT_EQ(shared.revisionCount(), single.revisionCount());
  }
}

// Thousands of different blocks, each given twice, once before and once
// after the table of groups has grown past them: each is kept exactly once.
TEST(SharedCodeBlocks, EveryDifferentBlockIsKeptOnceAsTheTableGrows) {
  const uuid code = generate_uuid();
  const uuid other_code = generate_uuid();
  std::vector<uuid> values(3000);
  for (uuid& value : values) {
    value = generate_uuid();
  }
  // Block i: its own value, with a second pair for every third block; the
  // value of block i + 1 as the second pair makes blocks that share values.
  const auto block_of = [&](std::size_t i) {
    std::vector<CodeValuePair> block{{code, values[i]}};
    if (i % 3 == 0) {
      block.emplace_back(other_code, values[(i + 1) % values.size()]);
    }
    return block;
  };
  SharedCodeBlocks blocks;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::size_t begin = blocks.pairs().size();
      const auto block = block_of(i);
      blocks.pairs().insert(blocks.pairs().end(), block.begin(), block.end());
      blocks.take(generate_uuid(), begin);
      ASSERT_EQ(blocks.groupCount(), round == 0 ? i + 1 : values.size()) << round << " " << i;
    }
  }
}

} // namespace
} // namespace tvx
