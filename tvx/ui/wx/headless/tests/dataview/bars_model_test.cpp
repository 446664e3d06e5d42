/*
 * Checks the model behind the bar list, whose rows show the stored bars in reverse order. Adding,
 * removing, moving and replacing bars is read back twice, as row names and as the notifications
 * collected in log. The fixture starts each test with the stored bars A, B, C. A separate test
 * compares bar styles both directly and through the MaybeBarWx variant wrapper, and the two
 * answers must agree.
 */
#include "tvx/ui/wx/dataview/bars_model.hpp"

#include "data_view_recorder.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/ui/wx/dataview/bar_style_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {


Bar bars_model_bar(const char* name, std::int32_t height = 10) {
  Bar bar;
  bar.name = name;
  bar.height = height;
  return bar;
}

// Dereferences the compiled expression without a check, so callers must pass text that compiles.
BarPoint bars_model_point(const char* expression) {
  return BarPoint(*activity_expression_if_valid(compile_activity_expression(expression)));
}

class BarsModelTest : public ::testing::Test {
protected:
  BarsModelTest() : model(new BarsModel({bars_model_bar("A"), bars_model_bar("B"), bars_model_bar("C")})) {
    // The recorder is attached after construction, so the three initial bars leave no entries and
    // log starts empty.
    log = record_data_view_notifications(*model);
  }

  // Reads through GetChildren and GetValue, as a view would, so it reports the displayed order
  // from top to bottom and not the stored one.
  std::vector<std::string> rowNames() const {
    wxDataViewItemArray rows;
    model->GetChildren(wxDataViewItem(nullptr), rows);
    std::vector<std::string> names;
    for (const wxDataViewItem& row : rows) {
      wxVariant value;
      model->GetValue(value, row, BarsModel::nameColumn);
      names.push_back(value.GetString().utf8_string());
    }
    return names;
  }
  // Asks the model again on each call, so an index means the position at that moment. Tests that
  // need to follow an item across edits keep it in a variable first. The index must be in range.
  wxDataViewItem row(std::size_t index) const {
    wxDataViewItemArray rows;
    model->GetChildren(wxDataViewItem(nullptr), rows);
    return rows[index];
  }

  // Takes over the reference the model is created with and releases it at the end of the test.
  wxObjectDataPtr<BarsModel> model;
  std::shared_ptr<std::vector<std::string>> log;
};

TEST_F(BarsModelTest, ShowsTheLastStoredBarFirstAndAddsAtTheBottom) {
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"C", "B", "A"}));
  // First and last refer to the stored order: the top row C is the last stored bar, the bottom row
  // A the first.
  EXPECT_TRUE(model->isLast(row(0)));
  EXPECT_TRUE(model->isFirst(row(2)));
  EXPECT_FALSE(model->isFirst(wxDataViewItem(nullptr)));
  EXPECT_FALSE(model->isLast(wxDataViewItem(nullptr)));
  EXPECT_TRUE(model->IsListModel());
  EXPECT_TRUE(model->IsContainer(wxDataViewItem(nullptr)));
  EXPECT_FALSE(model->IsContainer(row(0)));

  // A new bottom row goes to the front of the stored bars, giving D, A, B, C.
  const wxDataViewItem added = model->addBar(bars_model_bar("D"));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"C", "B", "A", "D"}));
  EXPECT_EQ(model->bars().front().name, "D");
  EXPECT_TRUE(model->isFirst(added));

  // Before means before in stored order, which is one row lower on screen: E goes between B and C
  // in storage and so appears right under C.
  const wxDataViewItem inserted = model->insertBarBefore(row(0), bars_model_bar("E"));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"C", "E", "B", "A", "D"}));
  EXPECT_TRUE(inserted.IsOk());
  // The address of a local variable serves as an item the model never handed out; the insert is
  // refused with an invalid item and adds nothing to log.
  int unknown = 0;
  EXPECT_FALSE(model->insertBarBefore(wxDataViewItem(&unknown), bars_model_bar("F")).IsOk());
  EXPECT_EQ(*log, (std::vector<std::string>{"added", "added"}));
}

TEST_F(BarsModelTest, RemovingSelectsTheRowAboveOrTheNewTopRow) {
  const wxDataViewItem top = row(0);
  const wxDataViewItem middle = row(1);
  const wxDataViewItem bottom = row(2);
  // The bottom row's successor in stored order is the row above it.
  EXPECT_EQ(model->removeBar(bottom), std::optional<wxDataViewItem>(middle));
  // The top row has none: the new top row.
  EXPECT_EQ(model->removeBar(top), std::optional<wxDataViewItem>(middle));
  EXPECT_EQ(model->removeBar(middle), std::nullopt);
  // Removing an item that is already gone gives no selection and no notification: four calls,
  // three entries in log.
  EXPECT_EQ(model->removeBar(middle), std::nullopt);
  EXPECT_TRUE(rowNames().empty());
  EXPECT_EQ(*log, (std::vector<std::string>{"deleted", "deleted", "deleted"}));
}

TEST_F(BarsModelTest, MovesExchangeContentsAndStopAtTheEdges) {
  const wxDataViewItem top = row(0);
  const wxDataViewItem bottom = row(2);
  // At an edge the move returns the item it was given and notifies nobody.
  EXPECT_EQ(model->moveBarUp(top), top);
  EXPECT_EQ(model->moveBarDown(bottom), bottom);
  EXPECT_TRUE(log->empty());

  const wxDataViewItem middle = row(1);
  // Items stay in their rows and the bars inside them swap, so the call returns the item of the
  // row where the bar now is. The selection can follow the bar by taking that result. One
  // notification covers both rows.
  EXPECT_EQ(model->moveBarUp(middle), top);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(model->moveBarDown(top), middle);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(*log, (std::vector<std::string>{"items changed 2", "items changed 2"}));
}

TEST_F(BarsModelTest, SetBarsRemovesEachThenAddsInOrder) {
  model->setBars({bars_model_bar("X"), bars_model_bar("Y")});
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Y", "X"}));
  // Replacing the list reports each removal and each addition one by one, 3 + 2 entries here, and
  // no reset of the whole model.
  EXPECT_EQ(*log, (std::vector<std::string>{"deleted", "deleted", "deleted", "added", "added"}));
  model->updateBar(row(0), bars_model_bar("Z"));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Z", "X"}));
  EXPECT_EQ(log->back(), "changed");
}

TEST_F(BarsModelTest, ColumnsAndTheShownFlag) {
  // The bar keeps only a pointer to the filter, so the filter is declared before the model and
  // outlives it.
  Filter filter("Critical");
  Bar bar = bars_model_bar("Planned");
  bar.filter = &filter;
  bar.finish = bars_model_point("[Early Finish]");
  wxObjectDataPtr<BarsModel> single(new BarsModel({bar}));
  wxDataViewItemArray rows;
  single->GetChildren(wxDataViewItem(nullptr), rows);
  ASSERT_EQ(rows.size(), 1u);
  auto text = [&](unsigned column) {
    wxVariant value;
    single->GetValue(value, rows[0], column);
    return value.GetString().utf8_string();
  };
  EXPECT_EQ(text(BarsModel::filterColumn), "Critical");
  EXPECT_EQ(text(BarsModel::startColumn), "");
  EXPECT_EQ(text(BarsModel::finishColumn), "[Early Finish]");
  EXPECT_EQ(single->GetColumnCount(), 16u);
  EXPECT_EQ(single->GetColumnType(0), "MaybeBarWx");
  EXPECT_EQ(single->GetColumnType(1), "bool");
  EXPECT_EQ(single->GetColumnType(14), "string");

  wxVariant preview;
  single->GetValue(preview, rows[0], BarsModel::previewColumn);
  EXPECT_EQ(preview.GetType(), "MaybeBarWx");
  EXPECT_TRUE(preview.GetName().empty());

  EXPECT_TRUE(single->SetValue(wxVariant(false), rows[0], BarsModel::shownColumn));
  EXPECT_EQ(single->bars().front().visible, 0);

  // Capturing starts here, so just the three requests below can account for the three expected
  // errors: setting the name, reading column 5 and asking for the type of column 15. The refused
  // rename must also leave the stored name as it was.
  tvx::testing::LogCapture capture;
  EXPECT_FALSE(single->SetValue(wxVariant(wxString("Renamed")), rows[0], BarsModel::nameColumn));
  EXPECT_EQ(single->bars().front().name, "Planned");
  wxVariant invalid;
  single->GetValue(invalid, rows[0], 5);
  EXPECT_EQ(invalid.GetString(), "");
  EXPECT_EQ(single->GetColumnType(15), "string");
  EXPECT_EQ(capture.texts(LogLevel::error), std::vector<std::string>(3, "Invalid column requested in bars wxDataViewModel"));
}

TEST(BarStyleEqualityTest, IgnoresTheTemplateFlagAndEndColourOverridesButNotFilterIdentity) {
  // Two filters with the same name but different addresses show that the comparison goes by object
  // and not by content.
  Filter one("Same");
  Filter two("Same");
  Bar base = bars_model_bar("Bar");
  base.filter = &one;
  base.start = bars_model_point("[Early Start]");
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the second filter is
    // handed in as a parameter instead.
    void (*change)(Bar&, Filter&);
    bool equal;
  };
  const Case cases[] = {
      {"same", [](Bar&, Filter&) {}, true},
      {"comparison template", [](Bar& bar, Filter&) { bar.comparison_template = 1; }, true},
      {"end colour overrides", [](Bar& bar, Filter&) { bar.start->color_overrides = ColorOverrides::Code; }, true},
      {"equal other filter", [](Bar& bar, Filter& other) { bar.filter = &other; }, false},
      {"shown", [](Bar& bar, Filter&) { bar.visible = 0; }, false},
      {"height", [](Bar& bar, Filter&) { bar.height = 11; }, false},
      {"no start", [](Bar& bar, Filter&) { bar.start.reset(); }, false},
      {"end style", [](Bar& bar, Filter&) { bar.start->endpoint_style = EndpointStyle::Diamond; }, false},
      {"storepoint", [](Bar& bar, Filter&) { bar.storepoint_filter = boost::uuids::uuid{}; }, false},
  };
  for (const Case& test : cases) {
    // Each case changes a new copy of base, so differences don't pile up from one case to the
    // next.
    Bar changed = base;
    test.change(changed, two);
    EXPECT_EQ(bar_styles_equal(base, changed), test.equal) << test.name;
    MaybeBarWx left(base);
    MaybeBarWx right(changed);
    EXPECT_EQ(left.Eq(right), test.equal) << test.name;
  }
  MaybeBarWx empty(std::nullopt);
  MaybeBarWx otherEmpty(std::nullopt);
  MaybeBarWx full(base);
  EXPECT_TRUE(empty.Eq(otherEmpty));
  EXPECT_FALSE(empty.Eq(full));
  EXPECT_FALSE(full.Eq(empty));
  // Eq also gets data of another variant type, here a string, and has to answer false instead of
  // treating it as a bar.
  wxVariant notABar(wxString("text"));
  EXPECT_FALSE(full.Eq(*notABar.GetData()));
}

} // namespace
} // namespace tvx::ui::wx
