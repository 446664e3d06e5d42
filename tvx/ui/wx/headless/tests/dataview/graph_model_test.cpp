/*
 * Checks a list model that shows each element of a graph as a row of six text columns. The fixture
 * builds a graph with a histogram and a line and hands it to the model; an item is the address of
 * one of the graph's own elements, so graph and model have to agree on those objects. Tests read
 * cells with GetValue, edit them with SetValue and read them back to see whether the edit was
 * kept.
 */
#include "tvx/ui/wx/dataview/graph_model.hpp"

#include "data_view_recorder.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using T = ActivityDataTarget;

std::unique_ptr<GraphElement> graph_model_histogram(std::string name, ActivityDataTag quantity, Color color) {
  return std::make_unique<TimescaledHistogramGraphElement>(std::move(name), T::CurrentStart, T::CurrentFinish, quantity,
                                                           std::nullopt, color, std::vector<InheritedGraphElement>{});
}

class GraphModelTest : public ::testing::Test {
protected:
  GraphModelTest() : graph("Work") {
    storepoint = project.createStorepoint("Planned", true);
    graph.addElement(graph_model_histogram("Budget", T::BudgetedCost, Color{1, 0, 0, 1}));
    // The random uuid matches no field defined in the project, so this element's quantity reads
    // "Unknown".
    graph.addElement(std::make_unique<TimescaledLineGraphElement>(
        "Ghost", T::CurrentStart, T::CurrentFinish, UserDefinedFieldTag{boost::uuids::random_generator()()},
        Color{0, 0, 1, 0.5f}, true, std::vector<InheritedGraphElement>{}));
    model = new GraphModel(graph, storepoint);
  }
  // Releases the model while the graph, a member, still exists; the rows point at its elements.
  ~GraphModelTest() override { model->DecRef(); }

  // Takes the element's address anew on each call; row must be a valid index into the graph.
  wxString cell(std::size_t row, unsigned column) const {
    wxVariant value;
    model->GetValue(value, GraphModel::itemOf(graph.elements()[row].get()), column);
    return value.GetString();
  }
  wxDataViewItem item(std::size_t row) const { return GraphModel::itemOf(graph.elements()[row].get()); }

  Project project;
  Storepoint* storepoint = nullptr;
  Graph graph;
  GraphModel* model = nullptr;
};

TEST_F(GraphModelTest, ShowsEachElementsLabelTagsKindAndColourText) {
  struct Case {
    std::size_t row;
    unsigned column;
    const char* text;
  };
  // An opaque colour is written as rgb without alpha. The line's alpha of 0.5 is 127.5 of 255 and
  // is written as 128.
  const Case cases[] = {
      {0, 0, "Budget"},  {0, 1, "Budgeted Cost"}, {0, 2, "Current Start"}, {0, 3, "Current Finish"},
      {0, 4, "Histogram"}, {0, 5, "rgb(255, 0, 0)"}, {1, 1, "Unknown"},      {1, 4, "Curve"},
      {1, 5, "rgba(0, 0, 255, 128)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cell(c.row, c.column), c.text) << c.row << "," << c.column;
  }
}

TEST_F(GraphModelTest, IsAFlatListInTheGraphsOrder) {
  EXPECT_EQ(model->GetColumnCount(), 6u);
  EXPECT_TRUE(model->IsListModel());
  EXPECT_TRUE(model->IsContainer(wxDataViewItem()));
  EXPECT_FALSE(model->IsContainer(item(0)));
  // Every row sits directly under the null item, so its parent is null.
  EXPECT_FALSE(model->GetParent(item(1)).IsOk());
  wxDataViewItemArray children;
  EXPECT_EQ(model->GetChildren(wxDataViewItem(), children), 2u);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], item(0));
  EXPECT_EQ(children[1], item(1));
  wxDataViewItemArray none;
  EXPECT_EQ(model->GetChildren(item(0), none), 0u);
  for (unsigned column = 0; column < 6; ++column) {
    EXPECT_EQ(model->GetColumnType(column), "string");
  }
}

TEST_F(GraphModelTest, AnEmptyGraphHasNoRows) {
  Graph empty("Empty");
  GraphModel* emptyModel = new GraphModel(empty, storepoint);
  wxDataViewItemArray children;
  EXPECT_EQ(emptyModel->GetChildren(wxDataViewItem(), children), 0u);
  EXPECT_TRUE(children.empty());
  // The fixture releases only its own model, so this one is released by hand.
  emptyModel->DecRef();
}

TEST_F(GraphModelTest, AColumnItDoesNotHaveIsLoggedAndReadsEmpty) {
  // Valid columns are 0 to 5. The type request and the cell read each log one error; the SetValue
  // call below comes after the log has been compared.
  tvx::testing::LogCapture log;
  EXPECT_EQ(model->GetColumnType(6), "string");
  EXPECT_EQ(cell(0, 6), "");
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{"Invalid column requested in graph wxDataViewModel",
                                                                  "Invalid column requested in graph wxDataViewModel"}));
  EXPECT_FALSE(model->SetValue(wxVariant("x"), item(0), 6));
}

TEST_F(GraphModelTest, RenamingKeepsLeadingBlanksAndRefusesBlankLabels) {
  // SetValue returns whether the edit was taken, and a refused one leaves the old label.
  EXPECT_FALSE(model->SetValue(wxVariant("   "), item(0), 0));
  EXPECT_EQ(cell(0, 0), "Budget");
  EXPECT_TRUE(model->SetValue(wxVariant("  Spend"), item(0), 0));
  EXPECT_EQ(cell(0, 0), "  Spend");
  // The start column shows a tag and cannot be edited as text.
  EXPECT_FALSE(model->SetValue(wxVariant("Start"), item(0), 2));
  EXPECT_EQ(cell(0, 2), "Current Start");
}

TEST_F(GraphModelTest, TakesColourTextsAndRefusesOthers) {
  EXPECT_TRUE(model->SetValue(wxVariant("rgb(0, 255, 0)"), item(0), 5));
  EXPECT_EQ(cell(0, 5), "rgb(0, 255, 0)");
  EXPECT_FALSE(model->SetValue(wxVariant("green"), item(0), 5));
  // A refused text keeps the last accepted colour, green, and not the red that the element started
  // with.
  EXPECT_EQ(cell(0, 5), "rgb(0, 255, 0)");
  EXPECT_TRUE(model->SetValue(wxVariant("rgba(1, 2, 3, 4)"), item(1), 5));
  // Colour parts are stored as fractions, so small bytes such as 4 must survive the division by
  // 255 and the way back.
  EXPECT_EQ(cell(1, 5), "rgba(1, 2, 3, 4)");
}

} // namespace
} // namespace tvx::ui::wx
