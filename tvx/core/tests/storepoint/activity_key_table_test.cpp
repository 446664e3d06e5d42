#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The storepoint's look-up by ID, kept beside a plain map from ID to the
// activity's uuid over a script of creations, refusals, renames, deletions
// and a clear: short and long IDs (past the inline text of a string), IDs
// that differ in one byte only, a freed ID taken again.
TEST(ActivityIdIndex, FindsByIdAsAPlainMap) {
  testing::LogCapture log;
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  std::map<std::string, boost::uuids::uuid> model;
  std::vector<std::string> ever;

  const auto agree = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(storepoint.activityCount(), model.size());
    for (const std::string& id : ever) {
      const Activity* found = storepoint.findActivityById(id);
      const auto expected = model.find(id);
      ASSERT_EQ(found != nullptr, expected != model.end()) << id;
      if (found) {
        EXPECT_EQ(found->getId(), id);
        EXPECT_EQ(found->getUuid(), expected->second) << id;
      }
    }
  };
  const auto create = [&](const std::string& id) {
    ever.push_back(id);
    Activity activity(id, &storepoint);
    const boost::uuids::uuid uuid = activity.getUuid();
    const Activity* stored = storepoint.createActivity(std::move(activity));
    EXPECT_EQ(stored != nullptr, !model.contains(id)) << id;
    if (stored) {
      model[id] = uuid;
    }
  };
  const auto rename = [&](const std::string& from, const std::string& to) {
    ever.push_back(to);
    Activity changed = *storepoint.findActivityById(from);
    ASSERT_TRUE(changed.setId(to));
    const bool taken = model.contains(to) && to != from;
    EXPECT_EQ(storepoint.setActivity(changed, Storepoint::ByUuid), !taken) << from << " to " << to;
    if (!taken) {
      const boost::uuids::uuid uuid = model.at(from);
      model.erase(from);
      model[to] = uuid;
    }
  };
  const auto remove = [&](const std::string& id) {
    EXPECT_EQ(storepoint.deleteActivity(id), model.erase(id) == 1) << id;
  };

  const std::string long_a = "C12-P1EWCC-PWP02-5740";
  const std::string long_b = "C12-P1EWCC-PWP02-5741";
  for (const std::string& id : {std::string("A1"), std::string("A2"), long_a, long_b,
                                std::string("A1"), long_a, std::string(40, 'x')}) {
    create(id);
  }
  for (int i = 0; i < 300; ++i) {
    create("P" + std::to_string(i) + "-" + std::string(static_cast<std::size_t>(i % 23), 'q'));
  }
  agree("created");
  rename("A1", "A3");
  rename(long_a, "A2");
  rename(long_b, long_b);
  rename(long_b, "B" + long_b);
  rename("A3", long_a);
  agree("renamed");
  remove("A2");
  remove("A2");
  remove("P7-qqqqqqq");
  create("A2");
  create("P7-qqqqqqq");
  for (int i = 0; i < 300; i += 3) {
    remove("P" + std::to_string(i) + "-" + std::string(static_cast<std::size_t>(i % 23), 'q'));
  }
  agree("removed and made again");
  storepoint.clearActivities();
  model.clear();
  agree("cleared");
  create(long_a);
  create("A1");
  agree("made after the clear");
}

// IDs of every length up to past two words, held in the activity's own
// text or apart from it, each beside the IDs of its length that differ from
// it in one byte at each place: each is found as itself, the look-up
// comparing an entry's ID with the probe in overlapping loads.
TEST(ActivityIdIndex, TellsApartIdsThatDifferInOneByteAtAnyPlace) {
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  std::vector<std::string> ids;
  for (std::size_t length = 1; length <= 40; ++length) {
    ids.emplace_back(length, 'a');
    for (std::size_t place = 0; place < length; ++place) {
      std::string id(length, 'a');
      id[place] = 'b';
      ids.push_back(id);
    }
  }
  for (const std::string& id : ids) {
    ASSERT_NE(storepoint.createActivity(Activity(id, &storepoint)), nullptr) << id;
  }
  for (const std::string& id : ids) {
    const Activity* found = storepoint.findActivityById(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->getId(), id);
  }
  EXPECT_EQ(storepoint.findActivityById(std::string(41, 'a')), nullptr);
  EXPECT_EQ(storepoint.findActivityById("c"), nullptr);
}

} // namespace
} // namespace tvx
