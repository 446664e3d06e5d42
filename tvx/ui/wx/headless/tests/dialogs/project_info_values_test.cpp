/*
 * Checks that project settings can be read into one value object, edited as a copy and applied
 * back, and that the finish date shown is picked from the right source. Title, description and the
 * compression flag end up in the project, while the dates and the ID increment end up in the
 * storepoint. Each test gets a fresh fixture, so what one test applies cannot reach the next.
 */
#include "tvx/ui/wx/dialogs/project_info_values.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// The storepoint is a plain pointer obtained from the project, and the fixture never deletes it.
class ProjectInfoValuesTest : public ::testing::Test {
protected:
  ProjectInfoValuesTest() {
    project.setTitle("Bridge");
    project.setDescription("North span");
    storepoint = project.createStorepoint("Current", true);
    storepoint->setStartDate(at(2024, 3, 4));
    storepoint->setDataDate(at(2024, 3, 11));
    storepoint->setIdIncrement(10);
  }
  Project project;
  Storepoint* storepoint = nullptr;
};

TEST_F(ProjectInfoValuesTest, OnlyAnotherDayRewritesTheStartOrDataDate) {
  ProjectInfoValues values = project_info_values_of(project, *storepoint);
  EXPECT_EQ(values.title, "Bridge");
  EXPECT_EQ(values.description, "North span");
  EXPECT_EQ(values.start, at(2024, 3, 4));
  EXPECT_EQ(values.dataDate, at(2024, 3, 11));
  EXPECT_EQ(values.idIncrement, 10);
  EXPECT_FALSE(values.saveCompressed);

  struct Case {
    const char* name;
    DateTime pickedStart;
    DateTime pickedDataDate;
    DateTime storedStart;
    DateTime storedDataDate;
  };
  const Case cases[] = {
      {"untouched", at(2024, 3, 4), at(2024, 3, 11), at(2024, 3, 4), at(2024, 3, 11)},
      {"start moved", at(2024, 3, 6), at(2024, 3, 11), at(2024, 3, 6), at(2024, 3, 11)},
      {"data date moved", at(2024, 3, 4), at(2024, 4, 1), at(2024, 3, 4), at(2024, 4, 1)},
  };
  for (const Case& test : cases) {
    // Applying writes into the one shared storepoint, so both dates go back to the values the
    // snapshot was read with. Otherwise the last case would begin with the start still on 6 March,
    // and a start meant to stay untouched would count as changed.
    storepoint->setStartDate(at(2024, 3, 4));
    storepoint->setDataDate(at(2024, 3, 11));
    ProjectInfoValues picked = values;
    picked.start = test.pickedStart;
    picked.dataDate = test.pickedDataDate;
    apply_project_info(project, *storepoint, picked);
    EXPECT_EQ(storepoint->getStartDate(), test.storedStart) << test.name;
    EXPECT_EQ(storepoint->getDataDate(), test.storedDataDate) << test.name;
  }
}

TEST_F(ProjectInfoValuesTest, TextsFlagAndIncrementAreWrittenAsEntered) {
  ProjectInfoValues values = project_info_values_of(project, *storepoint);
  values.title = "";
  // The outer blanks and the line break must come back exactly, so the description may be neither
  // trimmed nor joined into one line. The empty title likewise counts as a real value.
  values.description = "  Two\nlines  ";
  values.idIncrement = 5;
  values.saveCompressed = true;
  apply_project_info(project, *storepoint, values);
  EXPECT_EQ(project.title(), "");
  EXPECT_EQ(project.description(), "  Two\nlines  ");
  EXPECT_EQ(storepoint->getIdIncrement(), 5);
  EXPECT_TRUE(project.saveCompressed());
  // The flag starts out false, so only switching it on and then off shows that both values are
  // written.
  values.saveCompressed = false;
  apply_project_info(project, *storepoint, values);
  EXPECT_FALSE(project.saveCompressed());
}

TEST_F(ProjectInfoValuesTest, FinishIsTheStoredOneElseTheLatestActivityFinish) {
  const DateFormat format;
  // The expected text for a missing date comes from the same formatter, so the test does not
  // depend on how that formatter spells it.
  const std::string none(format.formatDate(boost::gregorian::date(boost::date_time::not_a_date_time)));
  storepoint->setFinishDate(DateTime(boost::date_time::not_a_date_time));
  EXPECT_EQ(project_info_finish_text(*storepoint, format), none);

  Activity early("A1", storepoint);
  early.setCurrentStartDate(at(2024, 3, 4, 8));
  early.setCurrentFinishDate(at(2024, 3, 8, 17));
  storepoint->createActivity(early);
  Activity late("A2", storepoint);
  late.setCurrentStartDate(at(2024, 3, 11, 8));
  late.setCurrentFinishDate(at(2024, 3, 20, 17));
  storepoint->createActivity(late);
  // With no stored finish the later of 8 and 20 March wins, and its 17:00 time of day does not
  // show.
  EXPECT_EQ(project_info_finish_text(*storepoint, format), format.formatDate(boost::gregorian::date(2024, 3, 20)));

  // The activities still end on 20 March, so 1 September can only come from the stored finish.
  storepoint->setFinishDate(at(2024, 9, 1));
  EXPECT_EQ(project_info_finish_text(*storepoint, format), format.formatDate(boost::gregorian::date(2024, 9, 1)));
}

} // namespace
} // namespace tvx::ui::wx
