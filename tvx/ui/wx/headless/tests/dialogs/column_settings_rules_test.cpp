/*
 * Checks the rules behind the column settings dialog: the variance texts, the width limits and the
 * description of a column. A description is built from the column's tag and a layout, because
 * names of codes are looked up in the storepoint that the tag points to. The fixture therefore
 * sets up a layout on a current storepoint with a parent, and leaves the baseline unset until a
 * test needs it.
 */
#include "tvx/ui/wx/dialogs/column_settings_rules.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::plain;

TEST(ColumnSettingsRulesTest, VarianceFromTextsAndWidths) {
  EXPECT_EQ(variance_from_to_string(VarianceStorepoint::NextStorepoint), "Next Storepoint");
  // The value 9 is outside the enumeration and must still give a text, here the baseline one.
  // Reading a text back is strict: a difference in case gives no value.
  EXPECT_EQ(variance_from_to_string(static_cast<VarianceStorepoint>(9)), "Baseline Storepoint");
  EXPECT_EQ(variance_from_from_string("Above Comparison"), VarianceStorepoint::AboveComparison);
  EXPECT_EQ(variance_from_from_string("above comparison"), std::nullopt);
  for (std::size_t i = 0; i < variance_from_texts().size(); ++i) {
    // The position in the list of texts is the numeric value of the enumeration, so the order of
    // both has to stay the same.
    EXPECT_EQ(variance_from_from_string(variance_from_texts()[i]), static_cast<VarianceStorepoint>(i));
  }
  // A width is never shrunk by opening and confirming the dialog.
  EXPECT_EQ(column_settings_width(0), 2);
  EXPECT_EQ(column_settings_width(1), 2);
  EXPECT_EQ(column_settings_width(75), 75);
  EXPECT_EQ(column_settings_width(900), 900);
  // Widths are held between 2 and 2500; values inside that range pass unchanged.
  EXPECT_EQ(column_settings_width(65535), 2500);
}

class ColumnDescriptionTest : public ::testing::Test {
protected:
  ColumnDescriptionTest() {
    current = project.createStorepoint("Current", true);
    update = project.createStorepoint("Update 3", true);
    // Both storepoints define the code under one id, so the same tag can be resolved in either of
    // them.
    phase = generate_uuid();
    current->addActivityCode(ActivityCode("Phase", phase));
    update->addActivityCode(ActivityCode("Phase", phase));
    // The parent is what a "Previous" column refers to.
    current->setParentUuid(update->getUuid());
    // The project owns the layout, and the cast only recovers the concrete type for the calls
    // below.
    layout = dynamic_cast<GanttLayout*>(project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Plan")));
    layout->setStorepoint(current);
  }
  Project project;
  Storepoint* current = nullptr;
  Storepoint* update = nullptr;
  GanttLayout* layout = nullptr;
  boost::uuids::uuid phase;
};

TEST_F(ColumnDescriptionTest, DescribesEveryKindOfColumn) {
  const ActivityDataTag code{CodeAssignmentTag{phase}};
  // These three ids are freshly generated and match nothing, so each kind of tag has to fall back
  // to "Unknown" after its own prefix.
  const ActivityDataTag unknownCode{CodeAssignmentTag{generate_uuid()}};
  const ActivityDataTag unknownField{UserDefinedFieldTag{generate_uuid()}};
  const ActivityDataTag unknownResource{ResourceAssignmentTag{generate_uuid()}};
  struct Case {
    ColumnDataTag tag;
    const char* text;
  };
  // In the alternative storepoint tags, false means the baseline, true the previous storepoint,
  // and an id names one directly. The prefix follows that choice, and the code name is looked up
  // there: the same code reads "Unknown" without a baseline but "Phase" through the parent.
  const Case cases[] = {
      {Blank{}, "Blank"},
      {plain(ActivityDataTarget::EarlyStart), "Early Start"},
      {Variance{ActivityDataTag{ActivityDataTarget::EarlyStart}, VarianceStorepoint::NextStorepoint},
       "Early Start Variance"},
      {ColumnDataTag{code}, "Activity Code: Phase"},
      {ColumnDataTag{unknownCode}, "Activity Code: Unknown"},
      {ColumnDataTag{unknownField}, "User Defined: Unknown"},
      {ColumnDataTag{unknownResource}, "Resource: Unknown"},
      // No baseline set: names read as unknown, target names need none.
      {AlternativeStorepointActivityDataTag{code, false}, "Baseline Activity Code: Unknown"},
      {AlternativeStorepointActivityDataTag{ActivityDataTag{ActivityDataTarget::EarlyStart}, false},
       "Baseline Early Start"},
      {AlternativeStorepointActivityDataTag{code, true}, "Previous Activity Code: Phase"},
      {AlternativeStorepointActivityDataTag{code, update->getUuid()}, "Update 3 Activity Code: Phase"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(column_to_description_string(test.tag, *layout), test.text) << test.text;
  }
  // The same tag now finds its storepoint, so only the missing baseline had kept the name unknown.
  layout->setBaseline(update);
  EXPECT_EQ(column_to_description_string(AlternativeStorepointActivityDataTag{code, false}, *layout),
            "Baseline Activity Code: Phase");
}

TEST_F(ColumnDescriptionTest, AStorepointThatIsGoneReadsUnknownAndIsLogged) {
  tvx::testing::LogCapture log;
  // This id belongs to no storepoint. The column still gets a readable text, with "Unknown" in
  // place of the storepoint's name, while the error record carries the id needed to trace it.
  const boost::uuids::uuid gone = generate_uuid();
  const ColumnDataTag tag =
      AlternativeStorepointActivityDataTag{ActivityDataTag{ActivityDataTarget::TotalFloat}, gone};
  EXPECT_EQ(column_to_description_string(tag, *layout), "Unknown Total Float");
  EXPECT_TRUE(log.contains(LogLevel::error, "Unknown target storepoint " + cached_uuid_to_string(gone)));
}

} // namespace
} // namespace tvx::ui::wx
