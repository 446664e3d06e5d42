/*
 * Checks how histogram and line graph elements are written to XML and read back, in the current
 * form with data tag keys and in an older form with column names. The fixture supplies a
 * storepoint, which gives quantities their labels, and two documents, one written to and one
 * parsed from. Much of the checking is about failure: which faults drop the whole element, which
 * drop a part, and which are logged. The current reader logs bad tags and colours, while the older
 * one returns nothing without a message.
 */
#include "tvx/convert/project_file/graph_element_xml.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/color.hpp"

#include "tvx/testing/log_capture.hpp"

#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;

// Gives the stored form of a tag, so the tests build their XML from the real serializer and hold
// no key text of their own.
std::string key(Target target) { return serialize_v1(ActivityDataTag{target}); }

class GraphElementXmlTest : public ::testing::Test {
protected:
  // The parent is made by the document but not linked into it; the document owns it, and elements
  // written under it last as long as the fixture.
  GraphElementXmlTest() : storepoint("S", BaseUnit::Days, nullptr) { parent = document.NewElement("graph"); }

  // An element read from XML text.
  std::unique_ptr<GraphElement> read(const std::string& text) {
    // Parsing clears what the source document held before, so element pointers from an earlier
    // read are no longer valid. Written elements live in the other document and are not touched.
    source.Parse(text.c_str());
    EXPECT_EQ(source.ErrorID(), tinyxml2::XML_SUCCESS) << text;
    return deserialize_graph_element(*source.RootElement(), &storepoint);
  }

  // Returns the three required tags without spaces at either end, so callers add their own.
  // Quantity is the one that varies, which lets a test tell sibling elements apart.
  std::string tags(Target quantity = Target::BudgetedCost) const {
    return "start_data_tag='" + key(Target::CurrentStart) + "' finish_data_tag='" + key(Target::CurrentFinish) +
           "' quantity_data_tag='" + key(quantity) + "'";
  }

  Storepoint storepoint;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLDocument source;
  tinyxml2::XMLElement* parent = nullptr;
};

TEST_F(GraphElementXmlTest, BothKindsRoundTrip) {
  const std::vector<InheritedGraphElement> inherited{InheritedGraphElement{ActivityDataTag{Target::CostToDate},
                                                                           ActivityDataTag{Target::ActualStart},
                                                                           ActivityDataTag{Target::ActualFinish}}};
  const TimescaledHistogramGraphElement histogram(
      "Cost", ActivityDataTag{Target::CurrentStart}, ActivityDataTag{Target::CurrentFinish},
      ActivityDataTag{Target::BudgetedCost}, std::nullopt, Color{1.0f, 0.0f, 1.0f, 1.0f}, inherited);
  // Accumulate is false on purpose: a missing attribute reads as true, so a true value would pass
  // even if it were never written.
  const TimescaledLineGraphElement line("Curve", ActivityDataTag{Target::EarlyStart},
                                        ActivityDataTag{Target::EarlyFinish}, ActivityDataTag{Target::BudgetedCost},
                                        Color{0.0f, 0.0f, 1.0f, 1.0f}, false, {});
  tinyxml2::XMLElement* h = serialize_graph_element(histogram, *parent);
  tinyxml2::XMLElement* l = serialize_graph_element(line, *parent);
  ASSERT_TRUE(h && l);
  EXPECT_STREQ(h->Name(), "histogram_element");
  // An absent maximum leaves the attribute out, not empty.
  EXPECT_EQ(h->Attribute("maximum_expression"), nullptr);
  EXPECT_STREQ(l->Attribute("accumulate"), "false");

  // The histogram is read by its own function and the line through the general one, which picks
  // the kind by element name; both entry points are covered.
  const auto readHistogram = deserialize_histogram_element(*h, &storepoint);
  ASSERT_TRUE(readHistogram);
  EXPECT_EQ(readHistogram->name, "Cost");
  EXPECT_EQ(readHistogram->quantity_data_tag, histogram.quantity_data_tag);
  EXPECT_EQ(readHistogram->inherited_elements, inherited);
  EXPECT_FALSE(readHistogram->maximum_expression);
  EXPECT_EQ(readHistogram->color, histogram.color);

  const std::unique_ptr<GraphElement> readLine = deserialize_graph_element(*l, &storepoint);
  const auto* asLine = dynamic_cast<const TimescaledLineGraphElement*>(readLine.get());
  ASSERT_TRUE(asLine);
  EXPECT_FALSE(asLine->accumulate);
  EXPECT_EQ(asLine->start_data_tag, line.start_data_tag);
}

TEST_F(GraphElementXmlTest, BadTagsAndColoursAreLoggedAndGiveNothing) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string good = tags();
  // Reading stops at the first bad part. The second row has three bad tags yet expects one
  // message, for the start tag; the last has good tags, so its colour is reached.
  const std::vector<Case> cases{
      {"<histogram_element start_data_tag='" + key(Target::CurrentStart) +
           "' finish_data_tag='nonsense' quantity_data_tag='" + key(Target::BudgetedCost) + "' color='rgb(1, 2, 3)'/>",
       "Failed to deserialize finish data tag from 'nonsense'"},
      {"<line_element start_data_tag='bad' finish_data_tag='bad' quantity_data_tag='bad' color='rgb(1, 2, 3)'/>",
       "Failed to deserialize start data tag from 'bad'"},
      {"<histogram_element " + good + " color='purple-ish'/>", "Failed to deserialize color from 'purple-ish'"},
  };
  for (const Case& c : cases) {
    // A new capture for each row lets the whole list be compared, so an extra message fails too.
    testing::LogCapture log;
    EXPECT_FALSE(read(c.text)) << c.text;
    EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{c.message}) << c.text;
  }
}

TEST_F(GraphElementXmlTest, MissingAttributesAndOtherNamesGiveNothingSilently) {
  testing::LogCapture log;
  // The colour is the missing part here; the next element has everything but an unknown name.
  EXPECT_FALSE(read("<histogram_element " + tags() + "/>"));
  EXPECT_FALSE(read("<bar_element " + tags() + " color='rgb(1, 2, 3)'/>"));
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(GraphElementXmlTest, InheritedElementsThatDoNotReadAreSkipped) {
  testing::LogCapture log;
  // Of the three children the middle one lacks its finish tag. It is skipped and the others keep
  // their order, so index 1 is the third child, the one with CostToDate.
  const std::unique_ptr<GraphElement> element =
      read("<histogram_element " + tags() + " color='rgb(1, 2, 3)'>" + "<inherited_element " + tags() + "/>" +
           "<inherited_element quantity_data_tag='" + key(Target::BudgetedCost) + "' start_data_tag='" +
           key(Target::CurrentStart) + "'/>" + "<inherited_element " + tags(Target::CostToDate) + "/>" +
           "</histogram_element>");
  const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(element.get());
  ASSERT_TRUE(histogram);
  ASSERT_EQ(histogram->inherited_elements.size(), 2u);
  EXPECT_EQ(histogram->inherited_elements[1].quantity_data_tag, ActivityDataTag{Target::CostToDate});
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Could not deserialize inherited graph element"});
}

TEST_F(GraphElementXmlTest, AccumulateIsTrueUnlessFalseInAnyCase) {
  // Just the word false, in any case, turns accumulation off; "no" leaves it on. Each attribute
  // text starts with a space because it is appended straight after the colour.
  const std::vector<std::pair<std::string, bool>> cases{
      {" accumulate='FALSE'", false}, {" accumulate='no'", true}, {"", true}, {" accumulate='true'", true}};
  for (const auto& [attribute, expected] : cases) {
    const auto element = read("<line_element " + tags() + " color='rgb(1, 2, 3)'" + attribute + "/>");
    const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(element.get());
    ASSERT_TRUE(line) << attribute;
    EXPECT_EQ(line->accumulate, expected) << attribute;
  }
}

TEST_F(GraphElementXmlTest, TheNameFallsBackToTheQuantityLabelThenItsKey) {
  const auto labelled = read("<line_element " + tags() + " color='rgb(1, 2, 3)' label='Mine'/>");
  EXPECT_EQ(dynamic_cast<const TimescaledGraphElement&>(*labelled).name, "Mine");
  const auto unlabelled = read("<line_element " + tags() + " color='rgb(1, 2, 3)'/>");
  EXPECT_EQ(dynamic_cast<const TimescaledGraphElement&>(*unlabelled).name,
            *activity_data_tag_label(ActivityDataTag{Target::BudgetedCost}, storepoint));
  // A code the storepoint lacks has no label (its look-up is logged): the
  // stored key names it.
  testing::LogCapture log;
  // The new uuid belongs to no code in the storepoint, but the key itself is well formed. The
  // element therefore reads, and just the label look-up fails.
  const std::string missingCode = serialize_v1(ActivityDataTag{CodeAssignmentTag{generate_uuid()}});
  const auto unnamed = read("<line_element start_data_tag='" + key(Target::CurrentStart) + "' finish_data_tag='" +
                            key(Target::CurrentFinish) + "' quantity_data_tag='" + missingCode +
                            "' color='rgb(1, 2, 3)'/>");
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(dynamic_cast<const TimescaledGraphElement&>(*unnamed).name, missingCode);
}

TEST_F(GraphElementXmlTest, AnUnparsableMaximumIsLoggedAndDropped) {
  testing::LogCapture log;
  // A bad maximum costs only the maximum, unlike a bad tag or colour, which costs the whole
  // element.
  const auto element = read("<histogram_element " + tags() + " color='rgb(1, 2, 3)' maximum_expression='(('/>");
  const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(element.get());
  ASSERT_TRUE(histogram);
  EXPECT_FALSE(histogram->maximum_expression);
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not parse expression for graph maximum: (("));

  const auto withMaximum = read("<histogram_element " + tags() + " color='rgb(1, 2, 3)' maximum_expression='8'/>");
  const auto& kept = dynamic_cast<const TimescaledHistogramGraphElement&>(*withMaximum);
  ASSERT_TRUE(kept.maximum_expression);
  // The expression keeps its source text, and that text is what is written back.
  EXPECT_EQ(kept.maximum_expression->source(), "8");
  tinyxml2::XMLElement* written = serialize_graph_element(kept, *parent);
  EXPECT_STREQ(written->Attribute("maximum_expression"), "8");
}

// Older files name the three quantities by column names.
TEST_F(GraphElementXmlTest, OlderElementsReadByColumnNames) {
  const std::string columns =
      "start_column='Current Start' finish_column='Current Finish' quantity_column='Budgeted Cost'";
  const std::string costLabel = *activity_data_tag_label(ActivityDataTag{Target::BudgetedCost}, storepoint);
  // The name is the expected label. Maximum is compared for histograms and accumulate for lines;
  // in a row of the other kind the field is a filler that no check reads.
  struct Case {
    std::string text;
    bool isLine;
    std::string name;
    std::optional<std::string> maximum;
    bool accumulate;
  };
  // The row with label='Mine' still expects the cost label and no inherited elements, though its
  // child is valid in the current form: the older reader ignores both.
  const std::vector<Case> cases{
      {"<histogram_element " + columns + " color='rgb(1, 2, 3)'/>", false, costLabel, std::nullopt, false},
      {"<histogram_element " + columns + " color='rgb(1, 2, 3)' maximum_expression='8'/>", false, costLabel, "8",
       false},
      // Older elements have neither label nor inherited elements.
      {"<histogram_element " + columns + " color='rgb(1, 2, 3)' label='Mine'><inherited_element " + tags() +
           "/></histogram_element>",
       false, costLabel, std::nullopt, false},
      {"<line_element " + columns + " color='rgb(1, 2, 3)' accumulate='FALSE'/>", true, costLabel, std::nullopt,
       false},
      {"<line_element " + columns + " color='rgb(1, 2, 3)' accumulate='no'/>", true, costLabel, std::nullopt, true},
      {"<line_element " + columns + " color='rgb(1, 2, 3)'/>", true, costLabel, std::nullopt, true},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    source.Parse(c.text.c_str());
    const std::unique_ptr<GraphElement> element = legacy_deserialize_graph_element(*source.RootElement(), &storepoint);
    const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(element.get());
    ASSERT_TRUE(timescaled) << c.text;
    EXPECT_EQ(timescaled->name, c.name) << c.text;
    EXPECT_EQ(timescaled->start_data_tag, ActivityDataTag{Target::CurrentStart}) << c.text;
    EXPECT_EQ(timescaled->finish_data_tag, ActivityDataTag{Target::CurrentFinish}) << c.text;
    EXPECT_EQ(timescaled->quantity_data_tag, ActivityDataTag{Target::BudgetedCost}) << c.text;
    EXPECT_TRUE(timescaled->inherited_elements.empty()) << c.text;
    // The cast picks the branch from what was really built, and isLine then confirms that it is
    // the kind the row asked for. Without that check a histogram read as a line could pass.
    if (const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(element.get())) {
      EXPECT_TRUE(c.isLine) << c.text;
      EXPECT_EQ(line->accumulate, c.accumulate) << c.text;
      EXPECT_EQ(line->color, *color_from_str("rgb(1, 2, 3)")) << c.text;
    } else {
      const auto& histogram = dynamic_cast<const TimescaledHistogramGraphElement&>(*element);
      EXPECT_FALSE(c.isLine) << c.text;
      EXPECT_EQ(histogram.maximum_expression ? std::optional<std::string>(histogram.maximum_expression->source())
                                             : std::nullopt,
                c.maximum)
          << c.text;
      EXPECT_EQ(histogram.color, *color_from_str("rgb(1, 2, 3)")) << c.text;
    }
    // Good older elements must read without any message, so the column names have to resolve
    // cleanly against the storepoint.
    EXPECT_TRUE(log.texts().empty()) << c.text;
  }
}

TEST_F(GraphElementXmlTest, OlderElementsThatDoNotReadGiveNothingSilently) {
  const std::string start = "start_column='Current Start' ";
  const std::string finish = "finish_column='Current Finish' ";
  const std::string colour = " color='rgb(1, 2, 3)'";
  // Each row spoils an otherwise readable element. Column names are case-sensitive, as 'early
  // start' shows, and a sort suffix such as Descending is refused even after a known name.
  const std::vector<std::string> cases{
      // A required attribute missing.
      "<histogram_element " + start + finish + colour + "/>",
      "<line_element " + start + "quantity_column='Budgeted Cost'" + colour + "/>",
      "<histogram_element " + start + finish + "quantity_column='Budgeted Cost'/>",
      // The current form is not the older one.
      "<histogram_element " + tags() + colour + "/>",
      // Names that do not parse, or name no field of the activity.
      "<histogram_element " + start + finish + "quantity_column='Budget'" + colour + "/>",
      "<line_element start_column='early start' " + finish + "quantity_column='Budgeted Cost'" + colour + "/>",
      "<histogram_element " + start + finish + "quantity_column='Blank'" + colour + "/>",
      "<histogram_element " + start + finish + "quantity_column='Budgeted Cost Variance Descending'" + colour + "/>",
      // A colour that does not parse.
      "<line_element " + start + finish + "quantity_column='Budgeted Cost' color='purple-ish'/>",
      // Another element name.
      "<bar_element " + start + finish + "quantity_column='Budgeted Cost'" + colour + "/>",
  };
  for (const std::string& text : cases) {
    testing::LogCapture log;
    source.Parse(text.c_str());
    // Makes sure the text is well-formed XML, so that the empty result below comes from the
    // reader; malformed text could also leave no root element to pass on.
    ASSERT_EQ(source.ErrorID(), tinyxml2::XML_SUCCESS) << text;
    EXPECT_FALSE(legacy_deserialize_graph_element(*source.RootElement(), &storepoint)) << text;
    // The same 'purple-ish' colour is logged by the current reader; here it must stay silent.
    EXPECT_TRUE(log.texts().empty()) << text;
  }
}

TEST_F(GraphElementXmlTest, OlderElementsLogAnUnparsableMaximumAndNameAfterTheColumnWithoutALabel) {
  testing::LogCapture log;
  source.Parse("<histogram_element start_column='Current Start' finish_column='Current Finish' "
               "quantity_column='Budgeted Cost' color='rgb(1, 2, 3)' maximum_expression='(('/>");
  // The null storepoint is allowed: the columns still resolve to tags, and only the label for the
  // name is lost.
  const auto histogram = legacy_deserialize_histogram_element(*source.RootElement(), nullptr);
  ASSERT_TRUE(histogram);
  EXPECT_FALSE(histogram->maximum_expression);
  // The maximum is the one fault the older reader reports, and as in the current form the
  // histogram survives it.
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"Could not parse expression for graph maximum: (("});
  // Without a storepoint the quantity has no label: the column text names it.
  EXPECT_EQ(histogram->name, "Budgeted Cost");
}

} // namespace
} // namespace tvx
