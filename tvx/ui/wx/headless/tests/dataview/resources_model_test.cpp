/*
 * Checks a read-only list model of resources with three columns: icon and name, type, and unit.
 * The fixture gives the model four resources in a fixed order, the last with a type that the model
 * has no name for. Tests turn an entry of the model's own list into an item, then read cells
 * through it or map it back to its resource.
 */
#include "tvx/ui/wx/dataview/resources_model.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// Takes the type as a plain int so that a test can pass a number outside the known types.
std::shared_ptr<Resource> listed_resource(const char* name, int type, const char* units) {
  return std::make_shared<Resource>(name, static_cast<ResourceType>(type), units, 1.0, BaseUnit::Hours, 8,
                                    currency_t{0}, currency_t{0});
}

class ResourcesModelTest : public ::testing::Test {
protected:
  // The tests refer to these rows by index, so a new resource belongs at the end, and the row
  // count checked below changes with it.
  ResourcesModelTest()
      : model(new ResourcesModel({listed_resource("Welder", 0, "hours"), listed_resource("Crane", 1, ""),
                                  listed_resource("Brick", 2, "m3"), listed_resource("Odd", 7, "each")})) {
    // The embedded images have to be registered before a test asks column 0 for its icon.
    BitmapManager::registerEmbeddedFiles();
  }
  // Drops the reference held since construction, which deletes the model.
  ~ResourcesModelTest() override { model->DecRef(); }
  wxDataViewItem row(std::size_t index) const { return ResourcesModel::itemOf(*model->resources()[index]); }
  // Returns a null variant when the model sets no value, which is how the unknown type shows in
  // column 0.
  wxVariant cell(std::size_t index, unsigned column) const {
    wxVariant value;
    model->GetValue(value, row(index), column);
    return value;
  }

  ResourcesModel* model;
};

TEST_F(ResourcesModelTest, RowsShowTheTypeIconNameTypeAndUnit) {
  struct Case {
    std::size_t row;
    const char* name;
    const char* type;
    const char* unit;
  };
  const Case cases[] = {
      {0, "Welder", "Labor", "hours"},
      {1, "Crane", "Non-Labor", ""},
      {2, "Brick", "Material", "m3"},
  };
  for (const Case& test : cases) {
    wxDataViewIconText iconText;
    iconText << cell(test.row, 0);
    EXPECT_EQ(iconText.GetText(), test.name);
    // Checks only that there is an icon, not which one.
    EXPECT_TRUE(iconText.GetBitmapBundle().IsOk()) << test.name;
    EXPECT_EQ(cell(test.row, 1).GetString(), test.type);
    EXPECT_EQ(cell(test.row, 2).GetString(), test.unit);
  }
  // A type outside the table: no first cell, no type name, the unit still.
  EXPECT_TRUE(cell(3, 0).IsNull());
  EXPECT_EQ(cell(3, 1).GetString(), "");
  EXPECT_EQ(cell(3, 2).GetString(), "each");
}

TEST_F(ResourcesModelTest, AFlatReadOnlyListOfThreeColumns) {
  EXPECT_EQ(model->GetColumnCount(), 3u);
  EXPECT_EQ(model->GetColumnType(0), "wxDataViewIconText");
  EXPECT_EQ(model->GetColumnType(1), "string");
  EXPECT_EQ(model->GetColumnType(2), "string");
  EXPECT_TRUE(model->IsListModel());
  wxDataViewItemArray children;
  EXPECT_EQ(model->GetChildren(wxDataViewItem(), children), 4u);
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[1], row(1));
  wxDataViewItemArray none;
  EXPECT_EQ(model->GetChildren(row(0), none), 0u);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(model->GetParent(row(2)).IsOk());
  EXPECT_TRUE(model->IsContainer(wxDataViewItem()));
  EXPECT_FALSE(model->IsContainer(row(0)));
  // Even the text columns refuse edits, and the resource keeps its name.
  EXPECT_FALSE(model->SetValue(wxVariant(wxString("Renamed")), row(0), 1));
  EXPECT_EQ(model->resources()[0]->name(), "Welder");
  // An item leads back to the very same shared object, not to an equal copy; the null item leads
  // to no resource.
  EXPECT_EQ(ResourcesModel::resourceOf(row(1)), model->resources()[1]);
  EXPECT_EQ(ResourcesModel::resourceOf(wxDataViewItem()), nullptr);
}

TEST_F(ResourcesModelTest, AColumnBeyondTheThreeIsLoggedAndEmpty) {
  tvx::testing::LogCapture log;
  EXPECT_EQ(model->GetColumnType(3), "string");
  wxVariant value;
  // The variant starts out null, and reading it as a string gives an empty text.
  model->GetValue(value, row(0), 5);
  EXPECT_EQ(value.GetString(), "");
  // The records come in call order: the type request first, then the cell read.
  const auto records = log.records();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    EXPECT_EQ(record.level, LogLevel::error);
    EXPECT_EQ(record.text, "Invalid column requested in resource wxDataViewModel");
  }
  // Searches for a part of the recorded function, so a full signature around the name does not
  // matter.
  EXPECT_NE(records[0].function.find("ResourcesModel::GetColumnType"), std::string::npos) << records[0].function;
  EXPECT_NE(records[1].function.find("ResourcesModel::GetValue"), std::string::npos) << records[1].function;
}

TEST(ResourcesModelEmpty, HasNoRows) {
  // Uses no fixture, since that always fills the model, and therefore releases the model itself.
  auto* model = new ResourcesModel({});
  wxDataViewItemArray children;
  EXPECT_EQ(model->GetChildren(wxDataViewItem(), children), 0u);
  model->DecRef();
}

} // namespace
} // namespace tvx::ui::wx
