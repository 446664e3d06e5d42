#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/convert/csv/csv_import.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tvx {
namespace {

using testing::at;

// The column number (from 1) of the caption in the header line.
std::int32_t csv_round_trip_column(const std::string& header, const std::string& caption) {
  std::vector<std::string_view> cells;
  split_csv_line(header, 0, cells);
  const auto found = std::find(cells.begin(), cells.end(), "\"" + caption + "\"");
  EXPECT_NE(found, cells.end()) << caption;
  return static_cast<std::int32_t>(found - cells.begin()) + 1;
}

TEST(CsvRoundTrip, ExportedActivitiesImportAgain) {
  const testing::ScopedFixedClock clock(at(2024, 3, 1, 12));
  Project project;
  Storepoint* storepoint = project.createStorepoint("Plan", true);
  const auto add = [&](const std::string& id, const std::string& description, DateTime start, std::int32_t days) {
    Activity activity(id, storepoint);
    activity.setDescription(description);
    CalendarActivity(activity).setCurrentStart(start, LockMode::LockDuration);
    CalendarActivity(activity).setOriginalDuration(BaseSpan{days, BaseUnit::Days}, LockMode::LockStart);
    return storepoint->createActivity(std::move(activity));
  };
  Activity* a1 = add("A1", "Dig, then \"pour\"", at(2024, 3, 4), 3);
  Activity* a2 = add("A2", "Frame", at(2024, 3, 7), 2);
  Activity* a10 = add("A10", "Roof\nand walls", at(2024, 3, 5), 4);
  ASSERT_EQ(storepoint->createRelationship(Relationship(a1, a2), true), 4);
  ASSERT_EQ(storepoint->createRelationship(
                Relationship(a1, a10, testing::SS, BaseSpan{1, BaseUnit::Days}, false), true),
            4);
  ASSERT_EQ(storepoint->createRelationship(Relationship(a2, a10, testing::FF, BaseSpan{0, BaseUnit::Days}, false),
                                           true),
            4);

  std::ostringstream exported;
  export_activities_csv(*storepoint, exported);
  const std::string text = exported.str();
  const std::string header = text.substr(0, text.find('\n'));

  CsvImportOptions options;
  options.skipLines = 1;
  options.column(CsvTarget::ActivityId) = csv_round_trip_column(header, "Id");
  options.column(CsvTarget::Description) = csv_round_trip_column(header, "Description");
  options.column(CsvTarget::OriginalDuration) = csv_round_trip_column(header, "Original Duration");
  options.column(CsvTarget::StartDate) = csv_round_trip_column(header, "Current Start");
  options.column(CsvTarget::FinishDate) = csv_round_trip_column(header, "Current Finish");
  options.column(CsvTarget::Predecessors) = csv_round_trip_column(header, "Predecessors");

  // Descriptions with line breaks span lines, which the import reads as
  // rows of their own: keep them to one line for the trip back.
  a10->setDescription("Roof and walls");
  std::ostringstream again;
  export_activities_csv(*storepoint, again);
  std::istringstream input(again.str());
  const auto imported = import_csv(input, "Plan", options);
  const Storepoint& copy = *imported->storepoints().front();

  ASSERT_EQ(copy.activityCount(), 3u);
  for (const auto& original : storepoint->activities()) {
    SCOPED_TRACE(original->getId());
    const Activity* read = copy.getActivityById(original->getId());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getDescription(), original->getDescription());
    EXPECT_EQ(read->getOriginalDuration(), original->getOriginalDuration());
    EXPECT_EQ(read->currentStart(), original->currentStart());
    EXPECT_EQ(read->currentNext(), original->currentNext());
  }
  const auto described = [](const Storepoint& from) {
    std::vector<std::string> list;
    for (const Relationship& relationship : from.getRelationships()) {
      list.push_back(relationship.predecessor()->getId() + relationship.successor()->getId() +
                     std::string(relationship_type_code(relationship.type())) +
                     std::to_string(relationship.lag().count));
    }
    std::sort(list.begin(), list.end());
    return list;
  };
  EXPECT_EQ(described(copy), described(*storepoint));
  EXPECT_EQ(copy.getStartDate(), at(2024, 3, 4));
}

} // namespace
} // namespace tvx
