#include "tvx/core/column/column_text_writer.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "column_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tvx {
namespace {

// The fixture with a start flag (its floats show "N/A"), the code's
// "<none>" value on A110 and texts with quotes, commas and a formula.
class ColumnTextWriterTest : public testing::ColumnFixture {
protected:
  ColumnTextWriterTest() {
    flag = add("F100", ActivityType::StartFlag, testing::march(5), testing::march(5), 0);
    flag->setDescription("=1+2, \"quoted\"");
    inProgress->setNotes("line\nbreak");
    storepoint->assignCode(inProgress->getUuid(), phase, storepoint->findActivityCode(phase)->noneUuid());
  }

  std::vector<ColumnDataTag> columns() const {
    std::vector<ColumnDataTag> list = columns_of_every_kind();
    for (ColumnDataTag& column : selectable_data_tags(storepoint)) {
      list.push_back(std::move(column));
    }
    return list;
  }

  Activity* flag = nullptr;
};

// Every column of every kind, through the writer and through the cells:
// the same text, and a value of the same kind exactly where the cell has one.
TEST_F(ColumnTextWriterTest, WritesTheTextsAndKindsOfTheCells) {
  const CellContext context = cells();
  std::vector<const Activity*> activities = all_activities();
  activities.push_back(flag);
  activities.push_back(baseline->getActivityById("A100"));
  for (const ColumnDataTag& column : columns()) {
    ColumnTextWriter writer(column, context);
    for (const Activity* activity : activities) {
      SCOPED_TRACE(serialize_v1(column) + " of " + activity->getId());
      const Cell cell = cell_value(column, *activity, context, with_cell_text);
      std::string text = "before";
      const std::optional<ActivityDataKind> kind =
          writer.append(*activity, cell_data_context(*activity, context.layout), text);
      ASSERT_EQ(kind.has_value(), cell.value.has_value());
      if (cell.value) {
        EXPECT_EQ(*kind, activity_data_kind(*cell.value));
        EXPECT_EQ(text, "before" + std::string(cell.text));
      } else {
        EXPECT_EQ(text, "before");
      }
    }
  }
}

// The plain texts of values of every kind the writer formats itself.
TEST_F(ColumnTextWriterTest, AppendsTheCellTextOfValues) {
  const DateFormat& format = layout.dateFormat();
  const std::vector<ActivityData> values = {
      ActivityData{true}, ActivityData{false}, ActivityData{std::int32_t{-42}}, ActivityData{0.1},
      ActivityData{1e300}, ActivityData{-0.0}, ActivityData{std::string("text")}, ActivityData{generate_uuid()},
      ActivityData{boost::uuids::uuid{}}, ActivityData{testing::march(4)}, ActivityData{DateTime{}},
      ActivityData{BaseSpan{3, BaseUnit::Days}}, ActivityData{Ordinal{7}}, ActivityData{WorkingOrdinal{-2}},
      ActivityData{percent_t{0.125}}, ActivityData{currency_t{12345}}, ActivityData{static_cast<const Activity*>(nullptr)},
      ActivityData{static_cast<const Activity*>(complete)}};
  for (const ActivityData& value : values) {
    std::string text;
    append_cell_text(text, value, format);
    EXPECT_EQ(text, cell_text(value, format)) << static_cast<int>(activity_data_kind(value));
  }
}

} // namespace
} // namespace tvx
