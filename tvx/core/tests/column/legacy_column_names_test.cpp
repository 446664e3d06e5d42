/*
 * Checks two readers that turn column names from old files into tags, each with its own vocabulary
 * and its own way of failing. One takes a single activity code and the resources and logs an error
 * for a name it cannot read; the other takes a storepoint, which may be null, and returns nothing
 * without logging. Both tables run against the storepoint, code and resources set up by the
 * fixture.
 */
#include "tvx/core/column/legacy_column_names.hpp"

#include "tvx/core/utilities/log.hpp"

#include "column_fixture.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>


#include <optional>
#include <string>

namespace tvx {
namespace {

using T = ActivityDataTarget;
using R = ResourceAssignmentDataTarget;

class LegacyColumnNamesTest : public testing::ColumnFixture {};

using testing::plain;

// Names match exactly, case included: "ID" is read but "Id" is not. "Activity Code" names no code,
// so the code passed in decides the tag.
TEST_F(LegacyColumnNamesTest, OldestColumnIds) {
  const ActivityCode* code = storepoint->findActivityCode(phase);
  struct Row {
    std::string name;
    std::optional<ColumnDataTag> tag;
  };
  const Row rows[] = {
      {"ID", plain(T::Id)},
      {"Id", std::nullopt},
      {"Percent Complete", plain(T::AtCompletionPercentComplete)},
      {"Original Percent Complete", plain(T::OriginalPercentComplete)},
      {"Task Notes", plain(T::Notes)},
      {"Notes", std::nullopt},
      {"early start", std::nullopt},
      {"Activity Code", ColumnDataTag{ActivityDataTag{CodeAssignmentTag{phase}}}},
      {"Resource Alice Total Allocation", ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{alice->uuid(), R::AtCompletionUnits}}}},
      {"Resource Bob Daily Allocation", ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{bob->uuid(), R::DailyUnits}}}},
      {"Resource Nobody Daily Allocation", std::nullopt},
  };
  for (const Row& row : rows) {
    // A new capture for each row keeps an error logged for one name from counting for the next.
    testing::LogCapture log;
    EXPECT_EQ(createColumnFromLegacyString(row.name, code, storepoint->resources()), row.tag) << row.name;
    // Compares in both directions: a refused name must log this message, and an accepted one must
    // not.
    EXPECT_EQ(log.contains(LogLevel::error, "Column '" + row.name + "' is not a valid legacy column type."),
              !row.tag.has_value())
        << row.name;
  }
  // The table reads this same name successfully, so the missing code is what makes it fail.
  EXPECT_FALSE(createColumnFromLegacyString("Activity Code", nullptr, storepoint->resources()));
}

TEST_F(LegacyColumnNamesTest, NamesOfNewerFiles) {
  // The resource's name ends in words that are also a field's name. "Resource Crane Daily Units
  // Daily Cost" must therefore split at the last field name, giving DailyCost of "Crane Daily
  // Units".
  storepoint->resources().addResource(std::make_shared<Resource>("Crane Daily Units", ResourceType::NonLabor, "h",
                                                                 1.0, BaseUnit::Hours, 1, currency_t{}, currency_t{}));
  const auto crane = storepoint->resources().getResourceByName("Crane Daily Units", true);
  // The two results differ just for names that refer to a code, a resource or a user defined
  // field, which need a storepoint to be found.
  struct Row {
    std::string name;
    std::optional<ColumnDataTag> tag;
    std::optional<ColumnDataTag> withoutStorepoint;
  };
  // Descending stands for BelowComparison and Ascending for AboveComparison. When a name carries
  // both endings, the last one decides, so Early Start with Ascending and then Descending gives
  // this same tag.
  const ColumnDataTag earlyStartBelow{Variance{ActivityDataTag{T::EarlyStart}, VarianceStorepoint::BelowComparison}};
  const ColumnDataTag floatAbove{Variance{ActivityDataTag{T::TotalFloat}, VarianceStorepoint::AboveComparison}};
  const Row rows[] = {
      {"ID", plain(T::Id), plain(T::Id)},
      {"Id", plain(T::Id), plain(T::Id)},
      {"Uuid", std::nullopt, std::nullopt},
      {"UUID", plain(T::Uuid), plain(T::Uuid)},
      {"Percent Complete", std::nullopt, std::nullopt},
      {"Original Percent Complete", std::nullopt, std::nullopt},
      {"At Completion Percent Complete", plain(T::AtCompletionPercentComplete), plain(T::AtCompletionPercentComplete)},
      {"Original Duration Percent Complete", plain(T::OriginalPercentComplete), plain(T::OriginalPercentComplete)},
      {"Notes", std::nullopt, std::nullopt},
      {"Task Notes", plain(T::Notes), plain(T::Notes)},
      {"Actual Labor Cost", plain(T::LaborResourcesActualCost), plain(T::LaborResourcesActualCost)},
      {"Blank", ColumnDataTag{Blank{}}, ColumnDataTag{Blank{}}},
      {"Activity Code Phase", ColumnDataTag{ActivityDataTag{CodeAssignmentTag{phase}}}, std::nullopt},
      {"Resource Crane Daily Units Daily Cost",
       ColumnDataTag{ActivityDataTag{ResourceAssignmentTag{crane->uuid(), R::DailyCost}}}, std::nullopt},
      {"User Defined Owner", ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{textField.uuid()}}}, std::nullopt},
      {"Early Start Variance Descending", earlyStartBelow, earlyStartBelow},
      {"Early Start Variance Ascending Variance Descending", earlyStartBelow, earlyStartBelow},
      {"Total Float Variance Ascending", floatAbove, floatAbove},
      {"Blank Variance Ascending", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    testing::LogCapture log;
    EXPECT_EQ(column_tag_from_legacy_name(row.name, storepoint), row.tag) << row.name;
    EXPECT_EQ(column_tag_from_legacy_name(row.name, nullptr), row.withoutStorepoint) << row.name;
    // Checked after both calls, so neither may log, even for names that give no tag.
    EXPECT_TRUE(log.texts().empty()) << row.name;
  }
}

} // namespace
} // namespace tvx
