/*
 * Drives the translation between dialog choices and graph elements in both directions. Going
 * forward, the fixture hands choices, the storepoint's custom tags and a pool of swatches to
 * build_graph_elements, and a shared helper compares each result with a plain description of it.
 * Going back, hand-made elements pass through choices_for_element and the choices that come out
 * are checked. The pool is shared by the builds of one test and shrinks with each element, so a
 * later build gets other colours than an earlier one. The last test stands apart and checks the
 * byte order in which resources are listed.
 */
#include "tvx/ui/wx/dialogs/graph_element_builders.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tvx::ui::wx {
namespace {

using T = ActivityDataTarget;
using F = ResourceAssignmentDataTarget;

// Only the name and type vary; the other arguments are filler that no test here asserts on.
std::shared_ptr<Resource> graph_builder_resource(const std::string& name, ResourceType type = ResourceType::Labor) {
  return std::make_shared<Resource>(name, type, "hours", 8.0, BaseUnit::Hours, 8, currency_t{0}, currency_t{0});
}

// A storepoint with three resources and one user-defined number field; a
// full palette pool.
class GraphElementBuildersTest : public ::testing::Test {
protected:
  // The pointers are kept in the order they were added, so a test can pair element i with
  // resources[i].
  GraphElementBuildersTest() {
    storepoint = project.createStorepoint("Current", true);
    for (const char* name : {"Crane", "Mason", "Welder"}) {
      auto resource = graph_builder_resource(name);
      storepoint->resources().addResource(resource);
      resources.push_back(resource);
    }
    // The pool is a copy, so builds can use it up without touching material_palette, and each test
    // starts with all the swatches because gtest constructs a new fixture for it.
    pool.assign(material_palette.begin(), material_palette.end());
  }
  // The custom tags are computed afresh on each call, so customQuantity, customStart and
  // customFinish must be positions in the lists as the storepoint stands at that moment. The pool
  // member itself is passed, and it is one swatch shorter for each element built.
  GraphElementList build(const GraphElementChoices& choices) {
    return build_graph_elements(choices, custom_graph_tags(*storepoint), *storepoint, pool);
  }

  Project project;
  // Comes from project.createStorepoint and is not deleted here, so it may be used only while
  // project lives.
  Storepoint* storepoint = nullptr;
  std::vector<std::shared_ptr<Resource>> resources;
  std::vector<MaterialSwatch> pool;
};

// The result is dereferenced unchecked, so the text must be an expression that compiles.
ActivityExpression graph_builder_maximum(std::string_view text) {
  return *activity_expression_if_valid(compile_activity_expression(text));
}

// The tag holds the resource's uuid, not a pointer, so two tags are equal when their ids and
// fields are.
ActivityDataTag graph_assignment(const std::shared_ptr<Resource>& resource, F field) {
  return ResourceAssignmentTag{resource->uuid(), field};
}

// Describes one element by what a test can observe. A false histogram means a line element, an
// absent inheritedQuantity means there must be no inherited elements, and maximum says only
// whether an expression is present; tests that care about its text check that themselves.
struct ExpectedGraphElement {
  std::string label;
  bool histogram;
  ActivityDataTag quantity;
  ActivityDataTag start;
  ActivityDataTag finish;
  std::optional<ActivityDataTag> inheritedQuantity; // over Actual Start to Completed Finish
  bool maximum = false;
};

// A failed ASSERT in this helper returns from the helper alone, so the calling test carries on
// with its next element. The name is added to each message because one test checks many elements.
void expect_graph_element(const GraphElement& element, const ExpectedGraphElement& expected, const std::string& name) {
  const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(&element);
  ASSERT_NE(timescaled, nullptr) << name;
  EXPECT_EQ(timescaled->name, expected.label) << name;
  const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(&element);
  // The kind is read from the dynamic type: a timescaled element that is not a line is taken to be
  // a histogram.
  EXPECT_EQ(line == nullptr, expected.histogram) << name;
  if (line != nullptr) {
    EXPECT_TRUE(line->accumulate) << name;
  }
  EXPECT_EQ(timescaled->quantity_data_tag, expected.quantity) << name;
  EXPECT_EQ(timescaled->start_data_tag, expected.start) << name;
  EXPECT_EQ(timescaled->finish_data_tag, expected.finish) << name;
  if (expected.inheritedQuantity) {
    // The size must be asserted before element 0 is read, since a missing inherited element would
    // otherwise be an out-of-range access.
    ASSERT_EQ(timescaled->inherited_elements.size(), 1u) << name;
    EXPECT_EQ(timescaled->inherited_elements[0],
              (InheritedGraphElement{*expected.inheritedQuantity, T::ActualStart, T::CompletedFinish}))
        << name;
  } else {
    EXPECT_TRUE(timescaled->inherited_elements.empty()) << name;
  }
  EXPECT_EQ(timescaled->maximum_expression.has_value(), expected.maximum) << name;
}

TEST_F(GraphElementBuildersTest, ChoicesBuildTheirElements) {
  struct Case {
    std::string name;
    GraphElementChoices choices;
    std::vector<ExpectedGraphElement> expected;
  };
  // Starts from default choices and lets the case change a few fields, so the table also pins the
  // defaults: the first two cases set no page and get duration elements, and the second sets no
  // draw mode and gets a curve.
  auto choices = [](auto fill) {
    GraphElementChoices c;
    fill(c);
    return c;
  };
  const std::vector<Case> cases = {
      {"durations, remaining early plus actual, histogram",
       choices([](GraphElementChoices& c) {
         // Value 2 yields a single element, not two: the remaining work is its own quantity over
         // the early dates, and the actual work travels along as its inherited element.
         c.durationValue = 2;
         c.durationDraw = graph_draw_histogram;
       }),
       {{"Remaining (Early, plus Actual)", true, T::RemainingDuration, T::EarlyStart, T::EarlyFinish,
         T::ActualDuration}}},
      {"durations, total float, curve", choices([](GraphElementChoices& c) { c.durationValue = 6; }),
       {{"Total Float", false, T::TotalFloat, T::EarlyFinish, T::LateFinish, std::nullopt}}},
      {"cost accounts, budget",
       choices([](GraphElementChoices& c) {
         c.page = graph_cost_accounts_page;
         c.costValue = 5;
       }),
       {{"Budget", false, T::BudgetedCost, T::CurrentStart, T::CurrentFinish, std::nullopt}}},
      {"cost accounts, late plus cost to date",
       choices([](GraphElementChoices& c) {
         c.page = graph_cost_accounts_page;
         // Value 3 follows the same pattern over the late dates: CostToComplete from LateStart to
         // LateFinish, with CostToDate inherited.
         c.costValue = 3;
         c.costDraw = graph_draw_histogram;
       }),
       {{"Cost To Complete (Late, plus Cost To Date)", true, T::CostToComplete, T::LateStart, T::LateFinish,
         T::CostToDate}}},
      {"cost accounts, no value", choices([](GraphElementChoices& c) {
         c.page = graph_cost_accounts_page;
         // An index of -1 stands for no selection and must produce no element, not fall back to
         // the first value.
         c.costValue = -1;
       }),
       {}},
      {"combined, units, original, curve",
       choices([](GraphElementChoices& c) {
         c.page = graph_resources_page;
         // The type chooses between the unit and cost tags of the combined resources. The case
         // after this one leaves it unset and gets cost tags, so costs are the default.
         c.resourceType = graph_type_units;
         c.resourceValue = 6;
       }),
       {{"Original (Current)", false, T::LaborResourcesOriginalUnits, T::CurrentStart, T::CurrentFinish,
         std::nullopt}}},
      {"combined, costs, early plus actual",
       choices([](GraphElementChoices& c) {
         c.page = graph_resources_page;
         c.resourceValue = 2;
         c.resourceDraw = graph_draw_histogram;
       }),
       {{"Remaining (Early, plus Actual)", true, T::LaborResourcesRemainingCost, T::EarlyStart, T::EarlyFinish,
         T::LaborResourcesActualCost}}},
      {"combined, no type", choices([](GraphElementChoices& c) {
         c.page = graph_resources_page;
         // A missing type is enough to suppress the element, even though the value keeps its
         // default.
         c.resourceType = -1;
       }),
       {}},
      {"individual, nothing picked", choices([](GraphElementChoices& c) {
         c.page = graph_resources_page;
         // With individual resources there is one element for each picked resource, so an empty
         // pick gives an empty list.
         c.individualResources = true;
       }),
       {}},
      {"custom, no quantity", choices([](GraphElementChoices& c) {
         c.page = graph_custom_page;
         // Valid dates do not make an element by themselves; the quantity is left at its default,
         // which has to count as not chosen.
         c.customStart = 0;
         c.customFinish = 0;
       }),
       {}},
      {"custom, beyond the lists", choices([](GraphElementChoices& c) {
         c.page = graph_custom_page;
         // An index past the end has to be turned away before it is used to read the tag list.
         c.customQuantity = 100000;
         c.customStart = 0;
         c.customFinish = 0;
       }),
       {}},
      {"a page the notebook lacks", choices([](GraphElementChoices& c) { c.page = 7; }), {}},
  };
  for (const Case& test : cases) {
    // Measured anew for each case because the pool is not refilled in between. The table builds
    // six elements in all, so the palette must hold at least six swatches for the last check of
    // the loop to pass.
    const std::size_t poolBefore = pool.size();
    const GraphElementList elements = build(test.choices);
    // Ends the whole test on a mismatch, since the loop below indexes expected with the positions
    // of elements.
    ASSERT_EQ(elements.size(), test.expected.size()) << test.name;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      expect_graph_element(*elements[i], test.expected[i], test.name);
    }
    // One swatch leaves the pool for each element, so choices that build nothing must take none.
    EXPECT_EQ(poolBefore - pool.size(), elements.size()) << test.name;
  }
}

TEST_F(GraphElementBuildersTest, IndividualResourcesGetTheirOwnTagsColoursAndMaximum) {
  GraphElementChoices choices;
  choices.page = graph_resources_page;
  choices.individualResources = true;
  // Each picked resource gets its own element, in the order of this list.
  choices.resources = resources;
  choices.resourceValue = 3;
  choices.resourceDraw = graph_draw_histogram;
  const std::size_t poolBefore = pool.size();
  const GraphElementList histograms = build(choices);
  ASSERT_EQ(histograms.size(), 3u);
  EXPECT_EQ(poolBefore - pool.size(), 3u);
  std::set<std::tuple<float, float, float>> colours;
  for (std::size_t i = 0; i < 3; ++i) {
    // A cast to a reference throws std::bad_cast when the type is wrong, so an element of another
    // kind fails the test here.
    const auto& histogram = dynamic_cast<const TimescaledHistogramGraphElement&>(*histograms[i]);
    expect_graph_element(histogram,
                         {"Remaining (Late, plus Actual)", true, graph_assignment(resources[i], F::RemainingCost),
                          T::LateStart, T::LateFinish, graph_assignment(resources[i], F::ActualCost), true},
                         resources[i]->name());
    ASSERT_TRUE(histogram.maximum_expression);
    // The maximum finds its resource by uuid, so the expression does not depend on the resource's
    // name.
    EXPECT_EQ(histogram.maximum_expression->source(),
              "Resource(make_uuid(\"" + cached_uuid_to_string(resources[i]->uuid()) + "\")).Maximum");
    // Only red, green and blue go into the set. Three entries at the end mean that no two
    // histograms share a colour.
    colours.insert({histogram.color.red, histogram.color.green, histogram.color.blue});
  }
  EXPECT_EQ(colours.size(), 3u);

  // resourceMaximum still has the setting that gave the histograms their maximum, so this shows
  // that curves get none whatever that setting is.
  choices.resourceDraw = graph_draw_curve;
  const GraphElementList curves = build(choices);
  ASSERT_EQ(curves.size(), 3u);
  for (const auto& curve : curves) {
    EXPECT_NE(dynamic_cast<const TimescaledLineGraphElement*>(curve.get()), nullptr);
    EXPECT_FALSE(dynamic_cast<const TimescaledGraphElement&>(*curve).maximum_expression);
  }

  choices.resourceDraw = graph_draw_histogram;
  // Now a histogram again, but with the maximum turned off. Value 5 is the actual work alone: its
  // own quantity runs from ActualStart to CompletedFinish and nothing is inherited.
  choices.resourceMaximum = graph_no_maximum;
  choices.resourceType = graph_type_units;
  choices.resourceValue = 5;
  const GraphElementList plain = build(choices);
  ASSERT_EQ(plain.size(), 3u);
  expect_graph_element(*plain[1],
                       {"Actual", true, graph_assignment(resources[1], F::ActualUnits), T::ActualStart,
                        T::CompletedFinish, std::nullopt, false},
                       "units without maximum");
}

TEST_F(GraphElementBuildersTest, CustomElementsTakeTheirTagsLabelAndCompiledMaximum) {
  const CustomGraphTags custom = custom_graph_tags(*storepoint);
  // Finds the index a choice would hold for a tag. A tag that is not in the list gives
  // tags.size(), which is past the end, so the build would return no element and the size check
  // would fail.
  auto position = [](const std::vector<ActivityDataTag>& tags, const ActivityDataTag& tag) {
    return static_cast<int>(std::find(tags.begin(), tags.end(), tag) - tags.begin());
  };
  GraphElementChoices choices;
  choices.page = graph_custom_page;
  choices.customQuantity = position(custom.quantities, T::BudgetedCost);
  choices.customStart = position(custom.dates, T::EarlyStart);
  choices.customFinish = position(custom.dates, T::LateFinish);
  choices.customDraw = graph_draw_histogram;
  // An unfinished expression must cost the element only its maximum: the element is still built,
  // and one error is logged.
  choices.customMaximum = "1 +";
  // Has to exist before the build so that it catches the message.
  tvx::testing::LogCapture log;
  GraphElementList elements = build(choices);
  ASSERT_EQ(elements.size(), 1u);
  expect_graph_element(*elements[0],
                       {*activity_data_tag_label(T::BudgetedCost, *storepoint), true, T::BudgetedCost, T::EarlyStart,
                        T::LateFinish, std::nullopt, false},
                       "bad maximum");
  const auto errors = log.texts(LogLevel::error);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this tests the prefix and
  // leaves the parser's own wording open.
  EXPECT_EQ(errors[0].rfind("Could not create expression for maximum. Parse error: ", 0), 0u) << errors[0];

  choices.customMaximum = "2";
  elements = build(choices);
  ASSERT_EQ(elements.size(), 1u);
  const auto& histogram = dynamic_cast<const TimescaledHistogramGraphElement&>(*elements[0]);
  ASSERT_TRUE(histogram.maximum_expression);
  EXPECT_EQ(histogram.maximum_expression->source(), "2");

  // A tag whose field left the storepoint has no label.
  CustomGraphTags orphan = custom;
  // Tags and labels are parallel lists, so both grow together; the new tag is then the last index,
  // size() - 1.
  orphan.quantities.push_back(UserDefinedFieldTag{tvx::testing::uuid_ending(99)});
  orphan.quantityLabels.push_back("Gone");
  choices.customQuantity = static_cast<int>(orphan.quantities.size()) - 1;
  choices.customDraw = graph_draw_curve;
  log.clear();
  // Calls the builder directly because build would recompute the tags from the storepoint and lose
  // the orphan. customMaximum is still "2" here, but the curve ignores it.
  elements = build_graph_elements(choices, orphan, *storepoint, pool);
  ASSERT_EQ(elements.size(), 1u);
  // The name is looked up in the storepoint, not copied from quantityLabels; otherwise it would be
  // "Gone".
  EXPECT_EQ(dynamic_cast<const TimescaledGraphElement&>(*elements[0]).name, "Unknown");
  EXPECT_FALSE(dynamic_cast<const TimescaledGraphElement&>(*elements[0]).maximum_expression);
}

TEST_F(GraphElementBuildersTest, EachCallTakesNewColoursAndAnEmptyPoolGivesWhite) {
  GraphElementChoices choices;
  // Default choices build one element, so the two builds differ only in the swatch each takes from
  // the pool.
  const GraphElementList first = build(choices);
  const GraphElementList second = build(choices);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0].get(), second[0].get());
  EXPECT_NE(dynamic_cast<const TimescaledLineGraphElement&>(*first[0]).color,
            dynamic_cast<const TimescaledLineGraphElement&>(*second[0]).color);

  // Running out of swatches must not drop elements: all three are still built, in opaque white.
  pool.clear();
  choices.page = graph_resources_page;
  choices.individualResources = true;
  choices.resources = resources;
  tvx::testing::LogCapture log;
  const GraphElementList white = build(choices);
  ASSERT_EQ(white.size(), 3u);
  for (const auto& element : white) {
    EXPECT_EQ(dynamic_cast<const TimescaledLineGraphElement&>(*element).color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  }
  const auto errors = log.texts(LogLevel::error);
  // The error is logged once for each element that finds no swatch, not once for each build.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Color pool exhausted"), 3);
}

TEST_F(GraphElementBuildersTest, TheCustomPageOffersQuantitiesAndDatesWithLabels) {
  // The two fields differ in type so that the checks below can tell that the Number field is
  // offered as a quantity while the Text field is not.
  ASSERT_TRUE(storepoint->addUserDefinedField(UserDefinedField("Weight", UserDefinedFieldType::Number,
                                                               tvx::testing::uuid_ending(7))));
  ASSERT_TRUE(storepoint->addUserDefinedField(UserDefinedField("Note", UserDefinedFieldType::Text,
                                                               tvx::testing::uuid_ending(8))));
  const CustomGraphTags custom = custom_graph_tags(*storepoint);
  ASSERT_EQ(custom.quantities.size(), custom.quantityLabels.size());
  ASSERT_EQ(custom.dates.size(), custom.dateLabels.size());
  // Counts the tags that belong to one resource; get_if gives null for the other kinds of tag,
  // which are skipped.
  auto count_of_resource = [&](const std::vector<ActivityDataTag>& tags, const std::shared_ptr<Resource>& resource) {
    return std::count_if(tags.begin(), tags.end(), [&](const ActivityDataTag& tag) {
      const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag);
      return assignment != nullptr && assignment->resource == resource->uuid();
    });
  };
  for (const auto& resource : resources) {
    // Each resource adds ten quantity tags and two date tags, so adding an assignment field to
    // either list means changing these counts.
    EXPECT_EQ(count_of_resource(custom.quantities, resource), 10) << resource->name();
    EXPECT_EQ(count_of_resource(custom.dates, resource), 2) << resource->name();
  }
  auto offered = [](const std::vector<ActivityDataTag>& tags, const ActivityDataTag& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  };
  EXPECT_TRUE(offered(custom.quantities, T::RemainingDuration));
  EXPECT_TRUE(offered(custom.quantities, T::BudgetedCost));
  EXPECT_TRUE(offered(custom.dates, T::EarlyStart));
  // Id is an activity target but neither a quantity nor a date, so both lists must leave it out.
  EXPECT_FALSE(offered(custom.quantities, T::Id));
  EXPECT_FALSE(offered(custom.dates, T::Id));
  EXPECT_TRUE(offered(custom.quantities, UserDefinedFieldTag{tvx::testing::uuid_ending(7)}));
  EXPECT_FALSE(offered(custom.quantities, UserDefinedFieldTag{tvx::testing::uuid_ending(8)}));
  // The activity targets come first, in their order.
  EXPECT_TRUE(std::holds_alternative<ActivityDataTarget>(custom.quantities.front()));
  // Without resources, codes or fields the activity targets are still there.
  Storepoint* empty = project.createStorepoint("Empty", false);
  const CustomGraphTags bare = custom_graph_tags(*empty);
  EXPECT_TRUE(offered(bare.quantities, T::TotalFloat));
  EXPECT_TRUE(offered(bare.dates, T::LateFinish));
}

// Elements reopen on the choices they came from.
TEST_F(GraphElementBuildersTest, ElementsReopenOnTheirChoices) {
  const CustomGraphTags custom = custom_graph_tags(*storepoint);
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // The inherited part of a "plus Actual" duration choice; one such entry matches a ready-made
  // choice, while two do not.
  std::vector<InheritedGraphElement> plusActual{{T::ActualDuration, T::ActualStart, T::CompletedFinish}};

  const TimescaledHistogramGraphElement lateHistogram("x", T::LateStart, T::LateFinish, T::RemainingDuration,
                                                      std::nullopt, grey, plusActual);
  // The choice is recognised by the element's tags and not by its name, which is only "x" here.
  // RemainingDuration over the late dates with ActualDuration inherited gives value 3.
  GraphElementChoices reopened = choices_for_element(lateHistogram, custom, *storepoint);
  EXPECT_EQ(reopened.page, graph_durations_page);
  EXPECT_EQ(reopened.durationValue, 3);
  EXPECT_EQ(reopened.durationDraw, graph_draw_histogram);

  const TimescaledLineGraphElement actualCost("x", T::ActualStart, T::CompletedFinish,
                                              graph_assignment(resources[1], F::ActualCost), grey, true, {});
  reopened = choices_for_element(actualCost, custom, *storepoint);
  EXPECT_EQ(reopened.page, graph_resources_page);
  EXPECT_TRUE(reopened.individualResources);
  // The tag's uuid is resolved back to the storepoint's own Resource object, which the pointer
  // comparison below confirms.
  ASSERT_EQ(reopened.resources.size(), 1u);
  EXPECT_EQ(reopened.resources[0], resources[1]);
  EXPECT_EQ(reopened.resourceValue, 5);
  EXPECT_EQ(reopened.resourceType, graph_type_costs);
  EXPECT_EQ(reopened.resourceDraw, graph_draw_curve);
  // An element without a maximum expression reopens with the maximum switched off.
  EXPECT_EQ(reopened.resourceMaximum, graph_no_maximum);

  // A resource no longer in the storepoint selects nothing.
  const TimescaledLineGraphElement gone("x", T::ActualStart, T::CompletedFinish,
                                        ResourceAssignmentTag{tvx::testing::uuid_ending(77), F::ActualUnits}, grey,
                                        true, {});
  reopened = choices_for_element(gone, custom, *storepoint);
  EXPECT_TRUE(reopened.individualResources);
  EXPECT_TRUE(reopened.resources.empty());
  // Units or costs come from the tag's field, so the type is still known when the resource itself
  // cannot be found.
  EXPECT_EQ(reopened.resourceType, graph_type_units);

  const TimescaledLineGraphElement combined("x", T::CurrentStart, T::CurrentFinish, T::LaborResourcesOriginalUnits,
                                            grey, true, {});
  reopened = choices_for_element(combined, custom, *storepoint);
  EXPECT_EQ(reopened.page, graph_resources_page);
  // A combined labour tag names no resource, which is what sets this apart from the individual
  // choice with the same value and type.
  EXPECT_FALSE(reopened.individualResources);
  EXPECT_EQ(reopened.resourceType, graph_type_units);
  EXPECT_EQ(reopened.resourceValue, 6);

  const TimescaledHistogramGraphElement budget("x", T::CurrentStart, T::CurrentFinish, T::BudgetedCost, std::nullopt,
                                               grey, {});
  reopened = choices_for_element(budget, custom, *storepoint);
  EXPECT_EQ(reopened.page, graph_cost_accounts_page);
  EXPECT_EQ(reopened.costValue, 5);
  EXPECT_EQ(reopened.costDraw, graph_draw_histogram);

  // Two inherited elements have no ready-made choice: the custom page keeps
  // the element's own tags.
  std::vector<InheritedGraphElement> two = plusActual;
  two.push_back(plusActual.front());
  const TimescaledHistogramGraphElement stacked("x", T::LateStart, T::LateFinish, T::RemainingDuration,
                                                graph_builder_maximum("5"), grey, two);
  reopened = choices_for_element(stacked, custom, *storepoint);
  EXPECT_EQ(reopened.page, graph_custom_page);
  // at() throws for a bad index, and a choice of -1 cast to std::size_t becomes a huge one, so a
  // tag that was not found fails the test.
  EXPECT_EQ(custom.quantities.at(static_cast<std::size_t>(reopened.customQuantity)),
            ActivityDataTag{T::RemainingDuration});
  EXPECT_EQ(custom.dates.at(static_cast<std::size_t>(reopened.customStart)), ActivityDataTag{T::LateStart});
  EXPECT_EQ(custom.dates.at(static_cast<std::size_t>(reopened.customFinish)), ActivityDataTag{T::LateFinish});
  // The text is taken from the compiled expression's source, so editing can continue from what was
  // typed.
  EXPECT_EQ(reopened.customMaximum, "5");
  EXPECT_EQ(reopened.customDraw, graph_draw_histogram);

  // An unknown quantity leaves its choice empty.
  const TimescaledLineGraphElement unknown("x", T::EarlyStart, T::Id, UserDefinedFieldTag{tvx::testing::uuid_ending(5)},
                                           grey, true, {});
  reopened = choices_for_element(unknown, custom, *storepoint);
  EXPECT_EQ(reopened.page, graph_custom_page);
  // Each of the three tags is looked up separately: the quantity and the finish are not in their
  // lists and give -1, while the start is still found.
  EXPECT_EQ(reopened.customQuantity, -1);
  EXPECT_EQ(reopened.customFinish, -1);
  EXPECT_GE(reopened.customStart, 0);
  EXPECT_EQ(reopened.customDraw, graph_draw_curve);
}

// Byte order puts capitals before small letters and a prefix before a longer name, so "Crane"
// precedes "Crane 2" and both precede "apple". The UTF-8 name starts with byte 0xC3, above the
// ASCII range, and must come last; comparing signed chars would put it first.
TEST(GraphResourceOrder, NamesSortByTheirBytes) {
  ResourceLibrary library;
  const char* names[] = {"banana", "Crane 2", "apple", "\xC3\x84pfel", "Banana", "Crane", "Azure"};
  for (const char* name : names) {
    ASSERT_TRUE(library.addResource(graph_builder_resource(name)));
  }
  std::vector<std::string> sorted;
  for (const auto& resource : resources_by_name(library)) {
    sorted.push_back(resource->name());
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"Azure", "Banana", "Crane", "Crane 2", "apple", "banana",
                                              "\xC3\x84pfel"}));
  // Sorting works on a separate list: the library still starts with the name that was added first.
  EXPECT_EQ(library.resources().front()->name(), "banana");
  EXPECT_TRUE(resources_by_name(ResourceLibrary{}).empty());
}

} // namespace
} // namespace tvx::ui::wx
