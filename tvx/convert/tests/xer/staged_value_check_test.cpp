#include "tvx/convert/xer/staged_value_check.hpp"

#include "xer_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using testing::XerTable;

TEST(StagedValueCheck, SoundFilesHaveNoDamage) {
  SqliteDatabase db = testing::stage_xer({
      XerTable{"PROJECT", {"proj_id", "last_recalc_date", "plan_start_date"}, {{"1", "2023-01-15 17:00", ""}}},
      XerTable{"TASK",
               {"task_id", "task_code", "early_start_date", "target_drtn_hr_cnt", "phys_complete_pct"},
               {{"1", "A1", "2023-01-16 08:00", "7.5", "12.5"}, {"2", "A2", "", "", ""}}},
      XerTable{"TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "lag_hr_cnt"}, {{"1", "2", "1", "-8"}}},
      XerTable{"RSRC", {"rsrc_id", "rsrc_name", "def_qty_per_hr"}, {{"1", "Crew", "1.5"}}},
  });
  const XerValueCheck check = check_staged_values(db);
  EXPECT_EQ(check.count, 0u);
  EXPECT_FALSE(check.first);
  EXPECT_EQ(describe_damage(check), "");
}

TEST(StagedValueCheck, DatesAndNumbersThatAreNot) {
  testing::LogCapture log;
  SqliteDatabase db = testing::stage_xer({
      XerTable{"TASK",
               {"task_id", "task_code", "early_start_date", "target_drtn_hr_cnt", "phys_complete_pct"},
               {{"1", "A1", "2023-02-30 08:00", "8", "5"},
                {"2", "A2", "2023-02-28 08:00", "eight", "5"},
                {"3", "", "2023-02-28 08:00", "8", "5%"},
                {"4", "A4", "6015-02-24 08:00", "8", "5"},
                {"5", "A5", "1899-12-31 08:00", "8", "5"},
                {"6", "A6", "2299-12-31 17:00", "8", "5"}}},
      XerTable{"TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "lag_hr_cnt"}, {{"1", "2", "1", "8h"}}},
      XerTable{"RSRC", {"rsrc_id", "rsrc_name", "def_qty_per_hr"}, {{"1", "Crew", "1e999"}}},
  });
  const XerValueCheck check = check_staged_values(db);
  EXPECT_EQ(check.count, 7u);
  ASSERT_TRUE(check.first);
  EXPECT_EQ(describe_damage(check),
            "the value '2023-02-30 08:00' of early_start_date in table TASK (task A1) is not a date from 1900 to 2299 "
            "(and 6 more damaged values)");
  EXPECT_TRUE(log.contains(LogLevel::warning, "Damaged value '6015-02-24 08:00' of early_start_date in table TASK "
                                                "(task A4): not a date from 1900 to 2299"));
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Damaged value 'eight' of target_drtn_hr_cnt in table TASK (task A2): not a number"));
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Damaged value '5%' of phys_complete_pct in table TASK (row 3): not a number"));
  EXPECT_TRUE(
      log.contains(LogLevel::warning, "Damaged value '8h' of lag_hr_cnt in table TASKPRED (link to task 2): not a number"));
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Damaged value 'Inf' of def_qty_per_hr in table RSRC (resource Crew): not a number"));
}

} // namespace
} // namespace tvx
