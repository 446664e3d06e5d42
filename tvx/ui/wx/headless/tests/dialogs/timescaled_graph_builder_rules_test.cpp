/*
 * Checks the rules of the graph builder: period items, suggested names, the name check and the
 * placing of edited elements. The naming tests share a project and a storepoint; they fill a graph
 * with elements, then compare the suggestion with the names the project already holds. The placing
 * tests need no project and follow elements by their position, type and colour within one graph.
 * Two small factories supply the elements, which differ in type, quantity and colour.
 */
#include "tvx/ui/wx/dialogs/timescaled_graph_builder_rules.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using T = ActivityDataTarget;

// Only the quantity and the colour vary. The fixed text "H" appears in no expected name below,
// since suggestions are built from the labels of the quantities.
std::unique_ptr<GraphElement> builder_rules_histogram(ActivityDataTag quantity, Color color = Color{1, 0, 0, 1}) {
  return std::make_unique<TimescaledHistogramGraphElement>("H", T::CurrentStart, T::CurrentFinish, quantity,
                                                           std::nullopt, color, std::vector<InheritedGraphElement>{});
}

// Another element type than the histogram, so that a dynamic_cast can tell whether an element was
// replaced.
std::unique_ptr<GraphElement> builder_rules_curve(ActivityDataTag quantity, Color color = Color{0, 0, 1, 1}) {
  return std::make_unique<TimescaledLineGraphElement>("C", T::CurrentStart, T::CurrentFinish, quantity, color, true,
                                                      std::vector<InheritedGraphElement>{});
}

class GraphBuilderRulesTest : public ::testing::Test {
protected:
  GraphBuilderRulesTest() { storepoint = project.createStorepoint("Planned", true); }
  // Without a typed text the name comes from the graph's content. A nullopt result means that
  // there is nothing to suggest, which is not the same as an empty name.
  std::optional<std::string> suggest(const Graph& graph, std::optional<std::string> typed = std::nullopt) {
    return suggest_graph_name(graph, project, storepoint, std::move(typed));
  }
  Project project;
  Storepoint* storepoint = nullptr;
};

// The two directions use nullopt differently: graph_period_unit returns it for "Auto",
// graph_period_item returns it for a unit that has no item, such as hours.
TEST(GraphPeriodItems, MapUnitsBothWays) {
  EXPECT_EQ(graph_period_unit("Auto"), std::nullopt);
  EXPECT_EQ(graph_period_unit("Days"), BaseUnit::Days);
  EXPECT_EQ(graph_period_unit("Years"), BaseUnit::Years);
  EXPECT_EQ(graph_period_item(std::nullopt), "Auto");
  EXPECT_EQ(graph_period_item(BaseUnit::Weeks), "Weeks");
  EXPECT_EQ(graph_period_item(BaseUnit::Months), "Months");
  EXPECT_EQ(graph_period_item(BaseUnit::Hours), std::nullopt);
  EXPECT_EQ(graph_period_item(BaseUnit::Seconds), std::nullopt);
}

// The graph asked about is not in the project; only the names added there push the number on. A
// blank stands before the number.
TEST_F(GraphBuilderRulesTest, ANewGraphWithoutElementsIsGraphThenGraphOneTwo) {
  Graph fresh("");
  EXPECT_EQ(suggest(fresh), "Graph");
  project.addGraph(std::make_unique<Graph>("Graph"));
  EXPECT_EQ(suggest(fresh), "Graph 1");
  project.addGraph(std::make_unique<Graph>("Graph 1"));
  EXPECT_EQ(suggest(fresh), "Graph 2");
}

TEST_F(GraphBuilderRulesTest, AGraphOfTheProjectKeepsItsName) {
  auto owned = std::make_unique<Graph>("Mine");
  const Graph& mine = *owned;
  project.addGraph(std::move(owned));
  EXPECT_EQ(suggest(mine), std::nullopt);
  // A copy is recognised as well, so the project's graph is not found by comparing addresses.
  EXPECT_EQ(suggest(Graph(mine)), std::nullopt);
}

// "Labor Resources Original" is shared by the labels for units and cost, so it names the graph;
// with one quantity the whole label does. Order matters for a quantity without a label: in first
// place it leaves the later label as the result, in second place nothing is left in common and the
// name falls back to "Graph".
TEST_F(GraphBuilderRulesTest, CommonWordsOfTheQuantityLabelsNameTheGraph) {
  struct Case {
    std::vector<ActivityDataTag> quantities;
    std::optional<std::string> common;
    const char* name;
  };
  const Case cases[] = {
      {{T::LaborResourcesOriginalUnits, T::LaborResourcesOriginalCost}, "Labor Resources Original ",
       "Labor Resources Original"},
      {{T::BudgetedCost}, "Budgeted Cost", "Budgeted Cost"},
      {{T::BudgetedCost, T::OriginalDuration}, std::nullopt, "Graph"},
      // A quantity without a label counts as "Unknown".
      {{T::BudgetedCost, UserDefinedFieldTag{}}, std::nullopt, "Graph"},
      {{UserDefinedFieldTag{}, T::BudgetedCost}, "Budgeted Cost", "Budgeted Cost"},
  };
  for (const Case& c : cases) {
    Graph graph("");
    for (const ActivityDataTag& quantity : c.quantities) {
      graph.addElement(builder_rules_histogram(quantity));
    }
    // The common text may still end in a blank, as in the first case; the suggested name has it
    // trimmed.
    EXPECT_EQ(common_quantity_words(graph, storepoint), c.common) << c.name;
    EXPECT_EQ(suggest(graph), c.name);
  }
}

TEST_F(GraphBuilderRulesTest, ATypedNameStaysTrimmedAndGetsANumberWhenTaken) {
  Graph fresh("");
  fresh.addElement(builder_rules_histogram(T::BudgetedCost));
  EXPECT_EQ(suggest(fresh, "  Costs "), "Costs");
  project.addGraph(std::make_unique<Graph>("Costs"));
  // A typed name gets its number without a blank, unlike "Graph 1".
  EXPECT_EQ(suggest(fresh, "Costs"), "Costs1");
  project.addGraph(std::make_unique<Graph>("Costs1"));
  EXPECT_EQ(suggest(fresh, "Costs"), "Costs2");
  // An emptied text counts as not typed.
  EXPECT_EQ(suggest(fresh, ""), "Budgeted Cost");
  // A typed name of blanks trims to nothing; that is no graph's name yet.
  EXPECT_EQ(suggest(fresh, "   "), "");
}

TEST_F(GraphBuilderRulesTest, OnlyAsciiBlanksSplitAndTrim) {
  // A no-break space (U+00A0) is part of a word, never a separator.
  const UserDefinedField field("Crew\xc2\xa0Hours", UserDefinedFieldType::Text);
  // The tag is built from the uuid alone, so the label has to be found through the storepoint. The
  // field must be added there before a name is asked for.
  storepoint->addUserDefinedField(field);
  Graph graph("");
  graph.addElement(builder_rules_histogram(UserDefinedFieldTag{field.uuid()}));
  graph.addElement(builder_rules_histogram(UserDefinedFieldTag{field.uuid()}));
  EXPECT_EQ(suggest(graph), "Crew\xc2\xa0Hours");
  // The no-break spaces at both ends stay too; trimming them would leave "X".
  EXPECT_EQ(suggest(Graph(""), "\xc2\xa0X\xc2\xa0"), "\xc2\xa0X\xc2\xa0");
}

// Split at single blanks, "A  B" gives A, an empty word and B, and "C  D" does likewise. Only the
// empty words agree, and a text made of blanks must not become a name.
TEST_F(GraphBuilderRulesTest, ACommonTextOfBlanksIsNone) {
  const UserDefinedField doubled("A  B", UserDefinedFieldType::Text);
  storepoint->addUserDefinedField(doubled);
  const UserDefinedField other("C  D", UserDefinedFieldType::Text);
  storepoint->addUserDefinedField(other);
  Graph graph("");
  graph.addElement(builder_rules_histogram(UserDefinedFieldTag{doubled.uuid()}));
  graph.addElement(builder_rules_histogram(UserDefinedFieldTag{other.uuid()}));
  // The empty words between the doubled blanks match each other.
  EXPECT_EQ(common_quantity_words(graph, storepoint), std::nullopt);
  EXPECT_EQ(suggest(graph), "Graph");
}

TEST_F(GraphBuilderRulesTest, TheNameCheckAtOk) {
  auto owned = std::make_unique<Graph>("Labour");
  // Copied before the move below, after which owned is null and could not be read.
  Graph copy(*owned);
  project.addGraph(std::move(owned));
  project.addGraph(std::make_unique<Graph>("Cost"));
  Graph fresh("");
  struct Case {
    const Graph* graph;
    const char* text;
    GraphNameCheck check;
  };
  // A graph may keep its own name, but not take that of another. Names compare exactly, so "cost"
  // is free beside "Cost". Only the truly empty text is refused as empty: blanks pass this check,
  // and so does a text that looks like a path.
  const Case cases[] = {
      {&fresh, "", GraphNameCheck::Empty},       {&fresh, "Cost", GraphNameCheck::Taken},
      {&fresh, "cost", GraphNameCheck::Accepted}, {&fresh, "   ", GraphNameCheck::Accepted},
      {&copy, "Labour", GraphNameCheck::Accepted}, {&copy, "Cost", GraphNameCheck::Taken},
      {&copy, "Labour 2", GraphNameCheck::Accepted}, {&fresh, "../x", GraphNameCheck::Accepted},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_graph_name(*c.graph, project, c.text), c.check) << c.text;
  }
}

TEST(PutEditedElements, TheFirstTakesThePlaceAndColourTheOthersGoLast) {
  Graph graph("G");
  graph.addElement(builder_rules_histogram(T::BudgetedCost, Color{1, 0, 0, 1}));
  graph.addElement(builder_rules_histogram(T::OriginalDuration));
  // Serves to find the place only; it is not used after the call, when position 0 holds the new
  // element.
  const GraphElement* edited = graph.elements()[0].get();
  std::vector<std::unique_ptr<GraphElement>> built;
  built.push_back(builder_rules_curve(T::RemainingDuration, Color{0, 1, 0, 1}));
  built.push_back(builder_rules_curve(T::ActualDuration, Color{0, 1, 0, 1}));
  const EditedElements result = put_edited_elements(graph, edited, std::move(built));
  ASSERT_TRUE(result.replaced);
  // Two elements, less the replaced one, plus two built ones. The assertion also protects the
  // index 2 used below.
  ASSERT_EQ(graph.elements().size(), 3u);
  EXPECT_EQ(result.replacement, graph.elements()[0].get());
  EXPECT_EQ(result.appended, (std::vector<const GraphElement*>{graph.elements()[2].get()}));
  const auto* first = dynamic_cast<const TimescaledLineGraphElement*>(graph.elements()[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->quantity_data_tag, ActivityDataTag{T::RemainingDuration});
  // The first built element takes over the colour of the histogram it replaces, not its own; the
  // appended one keeps the colour it was built with.
  EXPECT_EQ(first->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(dynamic_cast<const TimescaledLineGraphElement&>(*graph.elements()[2]).color, (Color{0, 1, 0, 1}));
}

TEST(PutEditedElements, AnElementGoneOrNothingBuiltChangesNothing) {
  Graph graph("G");
  graph.addElement(builder_rules_histogram(T::BudgetedCost));
  Graph other("O");
  other.addElement(builder_rules_histogram(T::BudgetedCost));
  std::vector<std::unique_ptr<GraphElement>> built;
  built.push_back(builder_rules_curve(T::RemainingDuration));
  // The element of the other graph has the same quantity, yet it is not found: the match goes by
  // the object and not by its content.
  EXPECT_FALSE(put_edited_elements(graph, other.elements()[0].get(), std::move(built)).replaced);
  EXPECT_FALSE(put_edited_elements(graph, graph.elements()[0].get(), {}).replaced);
  ASSERT_EQ(graph.elements().size(), 1u);
  EXPECT_NE(dynamic_cast<const TimescaledHistogramGraphElement*>(graph.elements()[0].get()), nullptr);
}

} // namespace
} // namespace tvx::ui::wx
