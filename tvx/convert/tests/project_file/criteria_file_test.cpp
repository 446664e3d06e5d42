/*
 * Covers filters and their criteria trees from single operands up to a whole saved project. Most
 * tests build a tree in memory, write it through ProjectXmlPrinter, parse the text with tinyxml2,
 * load it again and compare both the tree and a second writing. The others feed damaged XML to the
 * readers and compare the exact log lines, since those lines also supply the reason given for a
 * filter that is left out. Small helpers at the top do the writing, parsing and operand building
 * for all of them.
 */
#include "tvx/convert/project_file/criteria_operand_text.hpp"
#include "tvx/convert/project_file/criteria_reader.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/project_file/filters_reader.hpp"
#include "tvx/convert/project_file/filters_writer.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/project/project.hpp"
#include "printed_xml.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::LogCapture;

// This uuid also appears as literal text in the expected XML and in the damaged filters below, so
// change them together.
const boost::uuids::uuid filter_uuid = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
// Used as the uuid of a code, of a filter and of an activity reference; the tests only need it to
// be valid and different from filter_uuid.
const boost::uuids::uuid code_uuid = boost::uuids::string_generator()("0000000a-0000-0000-0000-00000000000b");

using testing::printed_xml;

// A null pointer is allowed and passed on, which is how the test for a missing node reaches the
// writer.
std::string criteria_text(const Criteria* criteria) {
  return printed_xml([criteria](ProjectXmlPrinter& printer) { write_criteria(printer, criteria); });
}

// The root points into the document, so the two have to live and die together. An XMLDocument
// cannot be copied, which is why parsed returns this on the heap.
struct ParsedElement {
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = nullptr;
};

// Text that does not parse fails the test and leaves root null, so callers that may meet such text
// check root first.
std::unique_ptr<ParsedElement> parsed(const std::string& text) {
  auto result = std::make_unique<ParsedElement>();
  EXPECT_EQ(result->document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << text;
  result->root = result->document.RootElement();
  return result;
}

// The parsed document is destroyed on return, so the loaded tree must own whatever it took from
// the XML.
std::unique_ptr<Criteria> read_criteria(const std::string& text) {
  const auto element = parsed(text);
  return element->root ? load_criteria(*element->root) : nullptr;
}

// Text that does not compile makes std::get throw, so a mistyped expression stops its test at
// once.
ActivityExpression expression(std::string_view text) {
  return std::get<ActivityExpression>(compile_activity_expression(text));
}

CriteriaDataTag activity_tag(ActivityDataTarget target) { return CriteriaDataTag(ActivityDataTag(target)); }

// The index names the alternative outright: 0 is a literal and 1 an ActivityExpression, as the
// test of older operands confirms.
CriteriaValue literal_value(IndirectData value) { return CriteriaValue(std::in_place_index<0>, std::move(value)); }

// Every kind, every operator, every family of data tag and both operand
// kinds: the tree is written, read back equal and written again unchanged.
TEST(CriteriaFile, EveryKindAndOperatorRoundTrips) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  // The casts cover unary operators 0 to 3, and the next loop binary operators 0 to 12. An
  // operator added later is tested only once these bounds are raised.
  for (int op = 0; op < 4; ++op) {
    root->addChild(std::make_unique<UnaryCriteria>(activity_tag(ActivityDataTarget::Description),
                                                   static_cast<UnaryCriteriaOperator>(op)));
  }
  for (int op = 0; op <= 12; ++op) {
    // The literal contains a colon, the same character that separates kind and value in the
    // operand text, so reading must not split it there.
    root->addChild(std::make_unique<BinaryCriteria>(activity_tag(ActivityDataTarget::Id),
                                                    static_cast<BinaryCriteriaOperator>(op),
                                                    literal_value(IndirectData(std::string("A:1")))));
    // One range mixes a literal start with an expression end, which shows that each end is written
    // and read by its own kind.
    root->addChild(std::make_unique<BinaryRangedCriteria>(
        activity_tag(ActivityDataTarget::EarlyStart), static_cast<BinaryCriteriaOperator>(op),
        literal_value(IndirectData(std::int32_t{1})), CriteriaValue(expression("[Early Start] + 1d"))));
  }
  root->addChild(std::make_unique<UnaryCriteria>(CriteriaDataTag(ResourceDataTag::Maximum),
                                                 UnaryCriteriaOperator::IsNull));
  root->addChild(std::make_unique<UnaryCriteria>(CriteriaDataTag(StorepointDataTag::DataDate),
                                                 UnaryCriteriaOperator::IsNotNull));
  // This tag carries a uuid besides its kind, so the uuid has to survive in the tag text too.
  root->addChild(std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(CodeAssignmentTag{code_uuid})),
                                                 UnaryCriteriaOperator::IsNull));
  // The expression has a plain colon in one string and an escaped one in the other. Both must come
  // back exactly as typed.
  root->addChild(std::make_unique<BinaryCriteria>(activity_tag(ActivityDataTarget::Id), BinaryCriteriaOperator::Equals,
                                                  CriteriaValue(expression("\"x:y\" + \"\\x3A\""))));
  auto any = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  any->addChild(std::make_unique<ExpressionCriteria>(expression("[Total Float] > [Free Float]")));
  // A container without children is valid and has to survive the round trip.
  any->addChild(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf));
  root->addChild(std::make_unique<NotCriteria>(std::move(any)));

  const std::string text = criteria_text(root.get());
  const std::unique_ptr<Criteria> read = read_criteria(text);
  ASSERT_TRUE(read);
  // Equality checks what the reader rebuilt; comparing the text afterwards also catches a
  // difference that equals would not report.
  EXPECT_TRUE(read->equals(*root));
  EXPECT_EQ(criteria_text(read.get()), text);
}

TEST(CriteriaFile, ElementsAndAttributesInTheirOrder) {
  ContainerCriteria root(ContainerReduceOperator::AnyOf);
  root.addChild(std::make_unique<UnaryCriteria>(activity_tag(ActivityDataTarget::Description),
                                                UnaryCriteriaOperator::IsNotNull));
  // The operator text has spaces and the literal carries its kind as a prefix, giving Integer:5.
  root.addChild(std::make_unique<BinaryCriteria>(activity_tag(ActivityDataTarget::Id),
                                                 BinaryCriteriaOperator::ContainsExactly,
                                                 literal_value(IndirectData(std::int32_t{5}))));
  root.addChild(std::make_unique<BinaryRangedCriteria>(activity_tag(ActivityDataTarget::Id),
                                                       BinaryCriteriaOperator::IsWithin,
                                                       literal_value(IndirectData(std::int32_t{1})),
                                                       CriteriaValue(expression("[Id]"))));
  // A negation without a child is written as an empty element, a form the reader turns down with
  // an error, as the damaged cases show.
  root.addChild(std::make_unique<NotCriteria>(nullptr));
  root.addChild(std::make_unique<ExpressionCriteria>(expression("[Total Float] > [Free Float]")));
  // Attribute order is part of the expected text, and the greater-than sign in the expression must
  // come out escaped.
  EXPECT_EQ(criteria_text(&root),
            "<container_criteria reduce_operator=\"Any\">"
            "<unary_criteria data_tag=\"Activity:Description\" operator=\"Is Not Null\"/>"
            "<binary_criteria left_data_tag=\"Activity:Id\" operator=\"Contains Exactly\" right_data_tag=\"Integer:5\"/>"
            "<binary_ranged_criteria left_data_tag=\"Activity:Id\" operator=\"Is Within\" "
            "right_begin_data_tag=\"Integer:1\" right_end_data_tag=\"ActivityExpression:[Id]\"/>"
            "<not_criteria/>"
            "<expression_criteria expression=\"[Total Float] &gt; [Free Float]\"/>"
            "</container_criteria>");
}

TEST(CriteriaFile, NoNodeWritesNothing) {
  LogCapture log;
  // The result is empty text together with one logged error, so a caller cannot tell from the text
  // alone why nothing was written.
  EXPECT_EQ(criteria_text(nullptr), "");
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"unknown criteria type while saving"});
}

// Elements that do not read, and the error lines they log.
TEST(CriteriaFile, DamagedElementsReadAsNothing) {
  // The errors are listed in the order they are logged. An empty list stands for a single error
  // whose ending comes from the expression compiler, so only its beginning is compared.
  struct Case {
    std::string xml;
    std::vector<std::string> errors;
  };
  // Names are matched with their case: Unary_criteria, is true, maximum and equals are all
  // refused. The element without a data tag but with a nonsense operator reports the tag, so the
  // tag is looked at first. Binary elements report a missing or bad operand with the unary
  // wording, and the strings here follow the messages as logged.
  const std::vector<Case> cases = {
      {"<Unary_criteria data_tag=\"Activity:Id\" operator=\"Is Null\"/>",
       {"Unknown criteria type 'Unary_criteria' when loading criteria"}},
      {"<criteria/>", {"Unknown criteria type 'criteria' when loading criteria"}},
      {"<unary_criteria data_tag=\"Activity:Id\" operator=\"is true\"/>", {"Could not create unary operator"}},
      {"<unary_criteria data_tag=\"Activity:Id\"/>", {"Could not get unary operator"}},
      {"<unary_criteria operator=\"nonsense\"/>", {"Could not get unary data tag"}},
      {"<unary_criteria data_tag=\"Nothing:Id\" operator=\"Is Null\"/>", {"Could not create unary data tag"}},
      {"<unary_criteria data_tag=\"Resource:maximum\" operator=\"Is Null\"/>",
       {"invalid string deserializing ResourceDataTag: maximum", "Could not create unary data tag"}},
      {"<binary_criteria left_data_tag=\"Activity:Id\" operator=\"Equals\"/>", {"Could not get unary data tag"}},
      {"<binary_criteria left_data_tag=\"Activity:Id\" right_data_tag=\"Integer:1\"/>",
       {"Could not get binary operator"}},
      {"<binary_criteria left_data_tag=\"Activity:Id\" operator=\"equals\" right_data_tag=\"Integer:1\"/>",
       {"Could not create binary operator"}},
      {"<binary_criteria left_data_tag=\"Activity:Id\" operator=\"Equals\" right_data_tag=\"Integer:abc\"/>",
       {"Invalid integer string: abc", "invalid string deserializing Expression: Integer:abc",
        "Could not create unary data tag"}},
      {"<binary_criteria left_data_tag=\"Activity:Id\" operator=\"Equals\" right_data_tag=\"Null:\"/>",
       {"invalid string deserializing Expression: Null:", "Could not create unary data tag"}},
      {"<binary_ranged_criteria left_data_tag=\"Activity:Id\" operator=\"Is Within\" "
       "right_begin_data_tag=\"Integer:1\"/>",
       {"Could not get unary data tag"}},
      {"<not_criteria/>", {"Could not get sub-criteria for not criteria"}},
      {"<not_criteria><criteria/></not_criteria>",
       {"Unknown criteria type 'criteria' when loading criteria", "Could not create sub-criteria for not criteria"}},
      {"<container_criteria/>", {"Could not get container reduce operator"}},
      {"<container_criteria reduce_operator=\"all\"/>", {"Could not create container reduce operator"}},
      {"<expression_criteria/>", {"No \"expression\" attribute in expression_criteria"}},
      {"<expression_criteria expression=\"[Total Float]\"/>",
       {"Criteria expression string '[Total Float]' does not evaluate to boolean"}},
      {"<expression_criteria expression=\"1 +\"/>", {}},
      {"<expression_criteria expression=\"[No Such Field] = 1\"/>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // A new capture for each case keeps the errors of one element out of the next comparison.
    LogCapture log;
    EXPECT_FALSE(read_criteria(c.xml));
    const std::vector<std::string> errors = log.texts(LogLevel::error);
    if (c.errors.empty()) {
      // Parse and semantic errors carry the compiler's message.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors[0].starts_with("Criteria expression string '")) << errors[0];
    } else {
      // Compares the whole list, so an extra error, a missing one or a changed order fails the
      // case.
      EXPECT_EQ(errors, c.errors);
    }
  }
}

TEST(CriteriaFile, LenientElements) {
  // A range may hold any binary operator; a negation reads its first child.
  const auto ranged = read_criteria("<binary_ranged_criteria left_data_tag=\"Storepoint:Data Date\" operator=\"Equals\" "
                                    "right_begin_data_tag=\"Integer:1\" right_end_data_tag=\"Integer:2\"/>");
  ASSERT_TRUE(ranged);
  const auto* range = dynamic_cast<const BinaryRangedCriteria*>(ranged.get());
  ASSERT_TRUE(range);
  // Equals makes little use of two ends, yet the reader keeps the operator as given and does not
  // demand a range operator.
  EXPECT_EQ(range->op(), BinaryCriteriaOperator::Equals);
  EXPECT_EQ(range->tag(), CriteriaDataTag(StorepointDataTag::DataDate));

  // The second child is of an unknown kind, but nothing fails because the first one alone is read.
  const auto negation = read_criteria("<not_criteria><unary_criteria data_tag=\"Resource:Maximum\" "
                                      "operator=\"Is True\"/><criteria/></not_criteria>");
  ASSERT_TRUE(negation);
  // The inner cast throws if the node is no negation, while the outer one gives null for a wrong
  // child, which the next line catches.
  const auto* negated = dynamic_cast<const UnaryCriteria*>(dynamic_cast<const NotCriteria&>(*negation).negated());
  ASSERT_TRUE(negated);
  EXPECT_EQ(negated->tag(), CriteriaDataTag(ResourceDataTag::Maximum));

  // An older operand form: "Expression:" reads as an activity expression.
  const auto older = read_criteria("<binary_criteria left_data_tag=\"Activity:Id\" operator=\"Equals\" "
                                   "right_data_tag=\"Expression:[Id]\"/>");
  ASSERT_TRUE(older);
  const auto& operand = dynamic_cast<const BinaryCriteria&>(*older).value();
  // Index 1 proves that the old prefix produced an expression and not a literal holding the same
  // text.
  ASSERT_EQ(operand.index(), 1u);
  EXPECT_EQ(std::get<ActivityExpression>(operand).source(), "[Id]");
}

TEST(CriteriaFile, AContainerKeepsTheChildrenThatRead) {
  LogCapture log;
  // The middle child has an unknown operator. It is dropped and its neighbours keep their order,
  // so the Description test moves up from index 2 to index 1.
  const auto read = read_criteria("<container_criteria reduce_operator=\"All\">"
                                  "<unary_criteria data_tag=\"Activity:Id\" operator=\"Is Null\"/>"
                                  "<unary_criteria data_tag=\"Activity:Id\" operator=\"Is Maybe\"/>"
                                  "<unary_criteria data_tag=\"Activity:Description\" operator=\"Is Null\"/>"
                                  "</container_criteria>");
  ASSERT_TRUE(read);
  const auto& container = dynamic_cast<const ContainerCriteria&>(*read);
  ASSERT_EQ(container.children().size(), 2u);
  EXPECT_EQ(dynamic_cast<const UnaryCriteria&>(*container.children()[1]).tag(),
            activity_tag(ActivityDataTarget::Description));
  // A dropped child leaves two lines: its own reason first, then the container's note that it
  // carries on.
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Could not create unary operator",
                                      "Could not create sub-criteria. Will skip and attempt to keep container "
                                      "criteria."}));
}

TEST(CriteriaOperandText, ExpressionsKeepTheirSourceText) {
  // The sources cover a plain colon, an escaped colon and no colon at all.
  for (const std::string source : {"[Id] + \"a:b\"", "[Id] + \"\\x3A\"", "[Early Start] + 1d"}) {
    const CriteriaValue operand(expression(source));
    const std::string text = serialize_criteria_operand(operand);
    EXPECT_TRUE(text.starts_with("ActivityExpression:"));
    // The prefix ActivityExpression: is 19 characters long, so the search starts just behind it.
    // No further colon may follow, even for a source that contains one.
    EXPECT_EQ(text.find(':', 19), std::string::npos) << text;
    const auto read = deserialize_criteria_operand(text);
    ASSERT_TRUE(read);
    // Compares the source text and not its meaning; an escape that came back as a plain colon
    // would fail here.
    EXPECT_EQ(std::get<ActivityExpression>(*read).source(), source);
  }
  LogCapture log;
  // The current prefix gives no value and logs no error of its own, whereas the older prefix below
  // does log one. Callers of the first form have to report the failure themselves.
  EXPECT_FALSE(deserialize_criteria_operand("ActivityExpression:1 +"));
  EXPECT_TRUE(log.texts(LogLevel::error).empty());
  EXPECT_FALSE(deserialize_criteria_operand("Expression:1 +"));
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"invalid string deserializing Expression: Expression:1 +"});
}

// Nested negations over one unary criterion: `elements` elements deep.
std::unique_ptr<Criteria> nested(std::size_t elements) {
  // The innermost node counts as the first element: nested(1) is the unary criterion alone, and
  // nested(4) wraps it in three negations.
  std::unique_ptr<Criteria> node =
      std::make_unique<UnaryCriteria>(activity_tag(ActivityDataTarget::Id), UnaryCriteriaOperator::IsNull);
  for (std::size_t depth = 1; depth < elements; ++depth) {
    // The old tree is moved into the new negation before node takes over that negation, so
    // ownership passes outwards at each step.
    node = std::make_unique<NotCriteria>(std::move(node));
  }
  return node;
}

TEST(CriteriaFile, NestingTheReaderRefusesIsNotSaved) {
  // The limit comes from the printer, so the test keeps fitting if the number changes. A tree of
  // limit - 1 elements is written and read back, while one more element is refused.
  const std::size_t limit = ProjectXmlPrinter::readable_depth_limit;
  const auto deepest = nested(limit - 1);
  const std::string text = criteria_text(deepest.get());
  const std::unique_ptr<Criteria> read = read_criteria(text);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->equals(*deepest));

  const auto too_deep = nested(limit);
  std::string bytes;
  LogCapture log;
  // The refusal comes back as an error code from printing, so the saver learns of the depth before
  // such a file exists.
  EXPECT_EQ(testing::print_xml([&](ProjectXmlPrinter& printer) { write_criteria(printer, too_deep.get()); }, bytes),
            std::make_error_code(std::errc::value_too_large));
  // No part of the document may reach the output once the printer has refused it.
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

std::string filters_xml(const std::string& filters) { return "<filters>" + filters + "</filters>"; }

TEST(FiltersFile, FiltersRoundTripInOrder) {
  // The three filters differ on purpose: one has a container, one an empty name with a bare
  // criterion, and one no criteria at all.
  Filter first("Critical", filter_uuid);
  auto criteria = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  criteria->addChild(std::make_unique<UnaryCriteria>(activity_tag(ActivityDataTarget::Description),
                                                     UnaryCriteriaOperator::IsNull));
  first.setCriteria(std::move(criteria));
  // An empty name is allowed and kept; a filter is dropped when the name attribute is missing
  // altogether.
  Filter second("", code_uuid);
  second.setCriteria(std::make_unique<UnaryCriteria>(activity_tag(ActivityDataTarget::Id), UnaryCriteriaOperator::IsTrue));
  Filter third("No criteria", boost::uuids::string_generator()("00000000-0000-0000-0000-0000000000f3"));
  const std::string text = printed_xml([&](ProjectXmlPrinter& printer) {
    XmlElementScope filters(printer, "filters");
    for (const Filter* filter : {&first, &second, &third}) {
      write_filter(printer, *filter);
    }
  });
  EXPECT_TRUE(text.starts_with("<filters><filter name=\"Critical\" uuid=\"00112233-4455-6677-8899-aabbccddeeff\">"
                               "<container_criteria reduce_operator=\"All\">"))
      << text;
  const auto element = parsed(text);
  LogCapture log;
  // The counter for dropped filters is optional and left out here, unlike in the test of damaged
  // filters.
  const std::vector<Filter> read = load_filters(*element->root);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].getName(), "Critical");
  EXPECT_EQ(read[0].getUuid(), filter_uuid);
  ASSERT_TRUE(read[0].criteria());
  EXPECT_TRUE(read[0].criteria()->equals(*first.criteria()));
  EXPECT_EQ(read[1].getName(), "");
  ASSERT_TRUE(read[1].criteria());
  EXPECT_TRUE(read[1].criteria()->equals(*second.criteria()));
  EXPECT_FALSE(read[2].criteria());
  // One warning is logged during this load although all three filters are kept, so a warning does
  // not by itself mean a loss.
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
  const std::string again = printed_xml([&](ProjectXmlPrinter& printer) {
    XmlElementScope filters(printer, "filters");
    for (const Filter& filter : read) {
      write_filter(printer, filter);
    }
  });
  // The second writing must match the first byte for byte, which also covers names, uuids and
  // order.
  EXPECT_EQ(again, text);
}

// Each filter left out is named with why, and counted.
TEST(FiltersFile, DamagedFiltersAreLeftOut) {
  // An empty warning marks the case whose reason comes from the expression parser and has to be
  // worked out from the logged error.
  struct Case {
    std::string xml;
    std::vector<std::string> errors;
    std::string warning;
  };
  // An empty container is enough to make a filter valid, so each case fails only for the fault it
  // is meant to show.
  const std::string criteria = "<container_criteria reduce_operator=\"All\"/>";
  // A nil uuid and the text none share one message, while a missing uuid has its own. When the
  // criteria fail, several errors are logged from the inside out, and the first becomes the reason
  // in the warning.
  const std::vector<Case> cases = {
      {"<filter uuid=\"00112233-4455-6677-8899-aabbccddeeff\">" + criteria + "</filter>",
       {"Could not retrieve filter name"},
       "The filter \"\" is left out: it has no name"},
      {"<filter name=\"F\">" + criteria + "</filter>", {"Could not retrieve filter uuid"},
       "The filter \"F\" is left out: it has no uuid"},
      {"<filter name=\"F\" uuid=\"00000000-0000-0000-0000-000000000000\">" + criteria + "</filter>",
       {"Could not retrieve non-nil filter uuid"},
       "The filter \"F\" is left out: its uuid is no uuid other than the nil one"},
      {"<filter name=\"F\" uuid=\"none\">" + criteria + "</filter>", {"Could not retrieve non-nil filter uuid"},
       "The filter \"F\" is left out: its uuid is no uuid other than the nil one"},
      {"<filter name=\"F\" uuid=\"00112233-4455-6677-8899-aabbccddeeff\"><container_criteria reduce_operator=\"Some\"/>"
       "</filter>",
       {"Could not create container reduce operator", "Could not create criteria while loading filter"},
       "The filter \"F\" is left out: Could not create container reduce operator"},
      {"<filter name=\"F\" uuid=\"00112233-4455-6677-8899-aabbccddeeff\"><not_criteria>"
       "<expression_criteria expression=\"[Total Float] &gt;\"/></not_criteria></filter>",
       {"", "Could not create sub-criteria for not criteria", "Could not create criteria while loading filter"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // A good filter follows the damaged one, which shows that loading goes on and fixes the
    // summary at 1 of 2.
    const auto element = parsed(filters_xml(c.xml + "<filter name=\"Kept\" uuid=\"0000000a-0000-0000-0000-00000000000b\">" +
                                            criteria + "</filter>"));
    LogCapture log;
    std::size_t dropped = 0;
    const std::vector<Filter> read = load_filters(*element->root, &dropped);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].getName(), "Kept");
    EXPECT_EQ(dropped, 1u);
    // Taken as a copy that can be changed, because the parser case blanks its first entry before
    // the final comparison.
    std::vector<std::string> errors = log.texts(LogLevel::error);
    std::vector<std::string> warnings = log.texts(LogLevel::warning);
    // The expression parser's own warning.
    std::erase_if(warnings, [](const std::string& text) { return text.starts_with("Global parse error"); });
    ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
    if (c.warning.empty()) {
      // The expression's own error comes first and is the reason.
      ASSERT_EQ(errors.size(), 3u);
      // The message shows a plain greater-than sign, since the XML parser has already resolved the
      // escape.
      EXPECT_TRUE(errors[0].starts_with("Criteria expression string '[Total Float] >' could not be parsed: "))
          << errors[0];
      // The text parsed: with its space is 8 characters long, so the substring starts at the
      // parser's own message, which the warning must repeat in full.
      EXPECT_EQ(warnings[0], "The filter \"F\" is left out: its expression could not be parsed: " +
                                 errors[0].substr(errors[0].find("parsed: ") + 8));
      // Blanked to match the empty first entry in the expected list, so the two errors after it
      // are still compared exactly.
      errors[0].clear();
    } else {
      EXPECT_EQ(warnings[0], c.warning);
    }
    EXPECT_EQ(errors, c.errors);
    // The summary comes after the line about the single filter and counts both filters in the
    // element.
    EXPECT_EQ(warnings[1], "1 of 2 filters were left out");
  }
}

// A project's filters, saved and opened again, then saved again: the same
// filters and the same bytes.
TEST(FiltersFile, ProjectFiltersReopenUnchanged) {
  Project project;
  project.createStorepoint("Planned", false);
  auto first = std::make_unique<Filter>("Every kind", filter_uuid);
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  // The activity id holds a comma and a colon, and the end of the range has a colon inside a
  // string, so both operands contain characters that the text form could confuse with its own.
  root->addChild(std::make_unique<BinaryRangedCriteria>(
      activity_tag(ActivityDataTarget::EarlyStart), BinaryCriteriaOperator::IsNotWithin,
      literal_value(IndirectData(std::vector<ActivityRef>{{code_uuid, "A,1:2"}})), CriteriaValue(expression("[Id] = \"a:b\""))));
  root->addChild(std::make_unique<NotCriteria>(std::make_unique<ExpressionCriteria>(expression("[Total Float] > [Free Float]"))));
  first->setCriteria(std::move(root));
  ASSERT_TRUE(project.addFilter(std::move(first)));
  ASSERT_TRUE(project.addFilter(std::make_unique<Filter>("Without criteria", code_uuid)));
  // The writer delivers the file in chunks, which are joined here; returning an empty error code
  // tells it that the chunk was accepted. The call itself succeeds when its own error code is
  // empty.
  const auto save = [](const Project& source) {
    std::string bytes;
    EXPECT_FALSE(write_project_file(source, false, [&bytes](std::string_view chunk) {
      bytes.append(chunk);
      return std::error_code();
    }));
    return bytes;
  };
  const std::string bytes = save(project);
  const std::unique_ptr<Project> copy = load_tarvena_project_from_data(bytes, {});
  ASSERT_TRUE(copy);
  // Stops the test on a different count, because the loop below uses one index for both lists.
  ASSERT_EQ(copy->filters().size(), project.filters().size());
  for (std::size_t i = 0; i < project.filters().size(); ++i) {
    const Filter& a = *project.filters()[i];
    const Filter& b = *copy->filters()[i];
    EXPECT_EQ(a.getName(), b.getName());
    EXPECT_EQ(a.getUuid(), b.getUuid());
    // Both filters must have criteria or both must lack them. Stopping here keeps the comparison
    // below from dereferencing a null pointer in the copy.
    ASSERT_EQ(a.criteria() == nullptr, b.criteria() == nullptr);
    if (a.criteria()) {
      EXPECT_TRUE(a.criteria()->equals(*b.criteria()));
    }
  }
  // Compares the complete project file and not just its filters, so anything the reader loses or
  // adds elsewhere in this project would show here as well.
  EXPECT_EQ(save(*copy), bytes);
}

} // namespace
} // namespace tvx
