/*
 * Checks how filters from an import join a project that may already hold the same ones. Adoption
 * takes over the imported filters, resolves clashes of uuid and name, and points the layouts'
 * active filters at the filters now in the project. Rebinding and the choice of a free name are
 * also tested on their own, against a project that starts with one filter, "Critical".
 */
#include "tvx/app/view/filter_adoption.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace {

class FilterAdoption : public ::testing::Test {
protected:
  void SetUp() override {
    auto critical = std::make_unique<tvx::Filter>("Critical");
    criticalUuid = critical->getUuid();
    ASSERT_TRUE(project.addFilter(std::move(critical)));
  }
  tvx::Project project;
  boost::uuids::uuid criticalUuid{};
};

TEST_F(FilterAdoption, AnImportedFilterWithTheProjectsUuidAndNameGetsANewUuidAndTheNextNumber) {
  std::vector<std::unique_ptr<tvx::Filter>> imported;
  imported.push_back(std::make_unique<tvx::Filter>("Critical", criticalUuid));
  imported.push_back(std::make_unique<tvx::Filter>("Critical", criticalUuid));
  imported.push_back(std::make_unique<tvx::Filter>("Late"));
  // These pointers are taken before the vector is moved from, because the layout entries below
  // refer to the imported filters by address.
  const tvx::Filter* first = imported[0].get();
  const tvx::Filter* late = imported[2].get();
  std::vector<std::unique_ptr<tvx::Layout>> layouts;
  layouts.push_back(std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Imported"));
  layouts[0]->addActiveFilter(first, tvx::FilterVisibility{});
  layouts[0]->addActiveFilter(late, tvx::FilterVisibility{});
  tvx::app::adopt_imported_filters(project, std::move(imported), layouts);

  // "Critical" is taken by the project, so the first import becomes "Critical 1"; the second finds
  // that name taken as well and becomes "Critical 2".
  const tvx::Filter* one = project.getFilterByName("Critical 1");
  const tvx::Filter* two = project.getFilterByName("Critical 2");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one->getUuid(), criticalUuid);
  EXPECT_NE(two->getUuid(), criticalUuid);
  EXPECT_NE(one->getUuid(), two->getUuid());
  // The project's own filter keeps both uuid and name; only the newcomers give way.
  EXPECT_EQ(project.getFilter(criticalUuid)->getName(), "Critical");
  // The layout's entries refer to the filters the project holds.
  ASSERT_EQ(layouts[0]->activeFilters().size(), 2u);
  EXPECT_EQ(layouts[0]->activeFilters()[0].filter, one);
  EXPECT_EQ(layouts[0]->activeFilters()[1].filter, project.getFilterByName("Late"));
}

TEST_F(FilterAdoption, ActiveFiltersAreReboundByUuidAndUnknownOnesDropped) {
  // The copy shares the uuid but not the address of the project's filter, so only a match by uuid
  // can find it.
  const tvx::Filter copy("Critical", criticalUuid);
  const tvx::Filter unknown("Unknown");
  const std::vector<tvx::ActiveFilter> entries{{&copy, tvx::FilterVisibility{}}, {&unknown, tvx::FilterVisibility{}}};
  // The capture must exist before the call, or the warning about the dropped entry would be
  // missed.
  tvx::testing::LogCapture capture;
  const std::vector<tvx::ActiveFilter> bound = tvx::app::rebind_active_filters(project, entries);
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0].filter, project.getFilter(criticalUuid));
  EXPECT_FALSE(capture.texts(tvx::LogLevel::warning).empty());
}

TEST_F(FilterAdoption, UniqueNamesCountOnPastTakenNumbers) {
  ASSERT_TRUE(project.addFilter(std::make_unique<tvx::Filter>("Critical 1")));
  EXPECT_EQ(tvx::app::unique_filter_name(project, "Critical"), "Critical 2");
  EXPECT_EQ(tvx::app::unique_filter_name(project, "Fresh"), "Fresh");
}

} // namespace
