/*
 * Turns a tree of filter criteria and a 64-bit identity into a one-line XML payload ending in a
 * zero byte, and reads both back. Small helpers build the trees and nested texts that the tests
 * share. The last test runs a table of damaged payloads, where the criteria and the identity are
 * judged separately because one can be lost while the other is kept.
 */
#include "tvx/convert/clipboard/criteria_payload.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tvx {
namespace {

std::unique_ptr<Criteria> payload_leaf(ActivityDataTarget target) {
  return std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(target)), UnaryCriteriaOperator::IsTrue);
}

// The compared text holds the characters XML must escape and a newline. The payload has to stay on
// one line, so the newline must be written in escaped form and still come back unchanged.
std::unique_ptr<ContainerCriteria> payload_group_of_two() {
  auto group = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  group->addChild(payload_leaf(ActivityDataTarget::Completed));
  group->addChild(std::make_unique<BinaryCriteria>(
      CriteriaDataTag(ActivityDataTag(ActivityDataTarget::Id)), BinaryCriteriaOperator::Contains,
      CriteriaValue(std::in_place_index<0>, IndirectData(std::string("A<\"&'>\n")))));
  return group;
}

TEST(CriteriaPayload, RoundTripsOneLineWithItsIdentity) {
  const auto group = payload_group_of_two();
  // The values are the smallest, one that needs more than 32 bits, and the largest. Zero is also
  // what a payload without an identity gives, so a reader of the result cannot tell the two apart.
  for (const std::uint64_t identity : {std::uint64_t{0}, std::uint64_t{0x1234'5678'0000'0002},
                                       std::numeric_limits<std::uint64_t>::max()}) {
    const std::string payload = make_criteria_payload(*group, identity);
    ASSERT_FALSE(payload.empty());
    EXPECT_EQ(payload.back(), '\0');
    EXPECT_EQ(payload.find('\0'), payload.size() - 1) << "size is the text's length plus one";
    EXPECT_EQ(payload.find('\n'), std::string::npos);
    EXPECT_EQ(payload.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    const CriteriaPayload read = read_criteria_payload(payload);
    EXPECT_EQ(read.identity, identity);
    ASSERT_TRUE(read.criteria);
    EXPECT_TRUE(read.criteria->equals(*group));
  }
}

TEST(CriteriaPayload, ReadsEveryNodeKind) {
  auto expression = compile_activity_expression("[Total Float] > 0");
  // The compile result is a variant, and std::get below would throw if it held anything but an
  // expression.
  ASSERT_TRUE(std::holds_alternative<ActivityExpression>(expression));
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  root->addChild(std::make_unique<NotCriteria>(payload_group_of_two()));
  root->addChild(std::make_unique<ExpressionCriteria>(std::get<ActivityExpression>(expression)));
  const CriteriaPayload read = read_criteria_payload(make_criteria_payload(*root, 7));
  ASSERT_TRUE(read.criteria);
  EXPECT_TRUE(read.criteria->equals(*root));
  // A longer buffer is read up to its zero byte.
  std::string longer = make_criteria_payload(*root, 7) + "garbage<";
  EXPECT_TRUE(read_criteria_payload(longer).criteria);
}

// The leaf counts as a level too, so depth wrappers make depth + 1 levels. Only the outermost
// wrapper carries the identity 5.
std::string payload_nested(std::size_t depth) {
  std::string text = "<?xml version=\"1.0\"?>";
  for (std::size_t i = 0; i < depth; ++i) {
    text += i == 0 ? "<not_criteria source_ptr=\"5\">" : "<not_criteria>";
  }
  text += "<unary_criteria data_tag=\"Activity:Completed\" operator=\"Is True\"/>";
  for (std::size_t i = 0; i < depth; ++i) {
    text += "</not_criteria>";
  }
  return text;
}

struct BadPayloadCase {
  const char* name;
  std::string bytes;
  bool criteria;
  std::uint64_t identity;
};

TEST(CriteriaPayload, BadPayloadsGiveNoCriteriaOrNoIdentity) {
  const std::string good = make_criteria_payload(*payload_group_of_two(), 42);
  std::string oversized = good;
  // The padding goes in as one more attribute, which keeps the XML well formed. Size is then the
  // only reason left to refuse it.
  oversized.insert(oversized.find(" source_ptr"), " x=\"" + std::string(criteria_payload_size_limit, 'a') + "\"");
  // An unknown element loses its criteria but keeps identity 3, while a bad identity becomes 0 and
  // leaves the criteria intact. The too large identity is 2^64, one above the maximum, and -1 must
  // not wrap round to that maximum. Text that is cut in half, too deep or too big loses both: at
  // 65 levels even the outermost identity 5 is given up.
  const BadPayloadCase cases[] = {
      {"empty", "", false, 0},
      {"declaration only", "<?xml version=\"1.0\"?>", false, 0},
      {"text without element", "hello", false, 0},
      {"truncated", good.substr(0, good.size() / 2), false, 0},
      {"unterminated, no zero byte", good.substr(0, good.size() - 1), true, 42},
      {"unknown element", "<bogus source_ptr=\"3\"/>", false, 3},
      {"identity not a number",
       "<unary_criteria data_tag=\"Activity:Completed\" operator=\"Is True\" source_ptr=\"0x10\"/>", true, 0},
      {"identity negative",
       "<unary_criteria data_tag=\"Activity:Completed\" operator=\"Is True\" source_ptr=\"-1\"/>", true, 0},
      {"identity too large",
       "<unary_criteria data_tag=\"Activity:Completed\" operator=\"Is True\" source_ptr=\"18446744073709551616\"/>",
       true, 0},
      {"no identity", "<unary_criteria data_tag=\"Activity:Completed\" operator=\"Is True\"/>", true, 0},
      {"64 levels", payload_nested(criteria_payload_depth_limit - 1), true, 5},
      {"65 levels", payload_nested(criteria_payload_depth_limit), false, 0},
      {"10,000 levels", payload_nested(10'000), false, 0},
      {"over 1 MiB", oversized, false, 0},
  };
  testing::LogCapture log;
  for (const BadPayloadCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    const CriteriaPayload read = read_criteria_payload(entry.bytes);
    EXPECT_EQ(static_cast<bool>(read.criteria), entry.criteria);
    EXPECT_EQ(read.identity, entry.identity);
  }
}

} // namespace
} // namespace tvx
