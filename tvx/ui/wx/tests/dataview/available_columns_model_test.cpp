/*
 * Fills a list model with labels and their positions in the offer, then checks rows, items and
 * cell values before and after a shorter list replaces the first.
 */
#include "tvx/ui/wx/dataview/available_columns_model.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(AvailableColumnsModel, RowsKnowTheirOfferPositionsAndLabels) {
  // The model is reference-counted and starts with its creator's reference, so the test ends with
  // DecRef and not delete.
  auto* model = new AvailableColumnsModel(wxBitmapBundle());
  EXPECT_EQ(model->rowCount(), 0u);
  EXPECT_FALSE(model->positionOf(wxDataViewItem()).has_value());

  // Positions keep the order given: row 0 answers 7 and row 2 answers 9, unsorted.
  model->show({7, 2, 9}, {"Early Start", "Late Start", "Total Float"});
  ASSERT_EQ(model->rowCount(), 3u);
  EXPECT_EQ(model->GetCount(), 3u);
  EXPECT_EQ(model->positionOf(model->GetItem(0)), std::optional<std::size_t>(7));
  EXPECT_EQ(model->positionOf(model->GetItem(2)), std::optional<std::size_t>(9));
  wxVariant value;
  model->GetValueByRow(value, 1, 0);
  wxDataViewIconText shown;
  shown << value;
  EXPECT_EQ(shown.GetText(), "Late Start");
  EXPECT_EQ(model->labelOfRow(3), "");
  EXPECT_FALSE(model->SetValueByRow(value, 1, 0));

  // Fewer rows: an item beyond them names no position.
  const wxDataViewItem third = model->GetItem(2);
  model->show({4}, {"Duration"});
  EXPECT_EQ(model->rowCount(), 1u);
  EXPECT_FALSE(model->positionOf(third).has_value());
  EXPECT_EQ(model->labelOfRow(0), "Duration");
  model->DecRef();
}

} // namespace
} // namespace tvx::ui::wx
