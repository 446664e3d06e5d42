/*
 * Checks the ID map computed for a renumbering and the default set of dialog functions. A table
 * drives the first through a helper that turns the map back into a list, since a map keyed by
 * random UUIDs gives no order to compare. The second calls the defaults with null arguments.
 */
#include "tvx/app/view/project_view_dialogs.hpp"

#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> renumbered_ids(std::size_t count, const tvx::app::RenumberSettings& settings) {
  boost::uuids::random_generator generate;
  std::vector<boost::uuids::uuid> order;
  for (std::size_t index = 0; index < count; ++index) {
    order.push_back(generate());
  }
  const tvx::app::ActivityIdRemap map = tvx::app::renumber_id_map(order, settings);
  std::vector<std::string> ids;
  for (const boost::uuids::uuid& uuid : order) {
    const auto found = map.find(uuid);
    // A UUID absent from the map reads as "-", so a refused renumbering shows as three dashes.
    ids.push_back(found != map.end() ? found->second : "-");
  }
  return ids;
}

TEST(RenumberIdMap, NumbersTheOrderFromTheBaseByTheStep) {
  struct Case {
    const char* base;
    std::int64_t step;
    std::vector<std::string> ids;
  };
  // Only the trailing digits count up, keeping their width: B005 by 5 gives B010. A base without
  // digits starts at the step, so X by 10 begins with X10. A zero step, or a run passing the
  // largest 64-bit value, yields no IDs, not even the first.
  const Case cases[] = {
      {"A1000", 10, {"A1000", "A1010", "A1020"}},
      {"B005", 5, {"B005", "B010", "B015"}},
      {"X", 10, {"X10", "X20", "X30"}},
      {"", 1, {"1", "2", "3"}},
      {"A1-9", 2, {"A1-9", "A1-11", "A1-13"}},
      {"A1000", 0, {"-", "-", "-"}},
      {"A9223372036854775807", 1, {"-", "-", "-"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renumbered_ids(3, tvx::app::RenumberSettings{c.base, c.step}), c.ids) << c.base << " " << c.step;
  }
  EXPECT_TRUE(tvx::app::renumber_id_map({}, tvx::app::RenumberSettings{"A", 10}).empty());
}

TEST(ProjectViewDialogsDefaults, AnswerCancelWithoutShowingAnything) {
  tvx::app::ProjectViewDialogs dialogs = tvx::app::default_project_view_dialogs();
  EXPECT_FALSE(dialogs.paste(nullptr).has_value());
  // The paste command and the Copy Cells To offer are the program's own.
  EXPECT_TRUE(dialogs.pasteCommand);
  EXPECT_TRUE(dialogs.populateCopyCellsTo);
  const std::unique_ptr<tvx::app::FormatWindow> format = dialogs.formatWindow(nullptr);
  ASSERT_NE(format, nullptr);
  format->selectPage(tvx::app::FormatPage::Dates);
  EXPECT_NE(format->showModal(), 5100);
}

} // namespace
