/*
 * Checks the values a default-constructed Project reports, and two settings that callers change
 * through a returned reference: the checker parameters and the SDEF code mapping. Each test builds
 * its own Project, so nothing carries over between them. Checker results are an optional record,
 * empty until one is stored.
 */
#include "tvx/core/project/project.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(Project, InitialValues) {
  const Project project;
  EXPECT_EQ(project.title(), "");
  EXPECT_EQ(project.description(), "");
  EXPECT_EQ(project.baseUnit(), BaseUnit::Days);
  EXPECT_EQ(project.checkerParameters(), (CPMCheckerParameters{1, 1, 45, 45, 45, 10, 25, 1, 30}));
  EXPECT_FALSE(project.checkerResults().has_value());
  EXPECT_EQ(project.costToDateCalculation(), CostToDateCalculation::AtCompletionPercentComplete);
  EXPECT_EQ(project.resourceStatusing(), ResourceStatusing::AtCompletion);
  EXPECT_EQ(project.remainingDurationLink(), RemainingDurationLink::UnstartedOriginalDurationLinked);
  EXPECT_FALSE(project.updateStorepoint());
  EXPECT_FALSE(project.autoScheduling());
  const SdefExportSettings& sdef = project.sdefExportSettings();
  // The texts, and below them the flags, are joined with && into one expectation, so a failure
  // tells that one of the group is off but not which.
  EXPECT_TRUE(sdef.project_name.empty() && sdef.project_identifier.empty() && sdef.contract_number.empty() &&
              sdef.contractor_name.empty());
  EXPECT_TRUE(sdef.yearless_holidays && sdef.alphanumeric_calendar_codes && sdef.alphanumeric_activity_ids &&
              sdef.negative_lag && sdef.extended_constraint_types);
  EXPECT_TRUE(sdef.code_mapping.empty());
  EXPECT_FALSE(project.saveCompressed());
  EXPECT_EQ(project.fileFormatVersion(), (FileFormatVersion{5, 0}));
  EXPECT_FALSE(project.savingApplicationVersion());
  EXPECT_FALSE(project.isCompletelyLoaded());
  EXPECT_TRUE(project.storepoints().empty() && project.layouts().empty() && project.filters().empty() &&
              project.graphs().empty() && project.layoutSets().empty());
}

TEST(Project, CheckerRecordIsPresentOnceStored) {
  Project project;
  CPMCheckerResults results;
  results.date = boost::posix_time::ptime(boost::gregorian::date(2024, 3, 4));
  results.passed = true;
  project.setCheckerResults(results);
  ASSERT_TRUE(project.checkerResults().has_value());
  EXPECT_EQ(*project.checkerResults(), results);
  // The write goes through the reference that checkerParameters() returns on a non-const project;
  // with a returned copy the next read would not give 60.
  project.checkerParameters().excess_lag = 60;
  EXPECT_EQ(project.checkerParameters().excess_lag, 60);
}

TEST(Project, SdefCodeMappingIsSortedByField) {
  Project project;
  auto& mapping = project.sdefExportSettings().code_mapping;
  const boost::uuids::uuid feature = generate_uuid();
  const boost::uuids::uuid workers = generate_uuid();
  mapping[SdefCodeField::FeatureOfWork] = feature;
  mapping[SdefCodeField::WorkersPerDay] = workers;
  // Writing an existing key replaces its value, so three writes leave two entries, and
  // FeatureOfWork now holds workers.
  mapping[SdefCodeField::FeatureOfWork] = workers;
  ASSERT_EQ(mapping.size(), 2u);
  // WorkersPerDay was written second yet comes first, because the map orders by key and not by
  // insertion.
  EXPECT_EQ(mapping.begin()->first, SdefCodeField::WorkersPerDay);
  EXPECT_EQ(mapping.rbegin()->second, workers);
}

} // namespace
} // namespace tvx
