/*
 * Checks a round trip through the clipboard's byte form: one data object serialises a criteria
 * group and its identity, and an empty second object rebuilds both from the copied bytes.
 */
#include "tvx/ui/wx/clipboard/criteria_data_object.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

TEST(CriteriaDataObject, CarriesThePayloadBytesExactly) {
  ContainerCriteria group(ContainerReduceOperator::AllOf);
  group.addChild(std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(ActivityDataTarget::Completed)),
                                                 UnaryCriteriaOperator::IsTrue));
  // Both 32-bit halves of the identity are non-zero and differ, so losing or swapping one would
  // show in the comparison below.
  const CriteriaDataObject sent(group, 0x0000'0007'0000'0003);
  EXPECT_EQ(sent.GetFormat(), criteria_data_format());
  EXPECT_EQ(criteria_data_format().GetId(), "org.tarvena.filter.criteria");
  ASSERT_EQ(sent.GetDataSize(), sent.payload().size());
  std::vector<char> buffer(sent.GetDataSize());
  ASSERT_TRUE(sent.GetDataHere(buffer.data()));
  // The terminating zero is part of GetDataSize, so a buffer of exactly that size carries it
  // along.
  EXPECT_EQ(buffer.back(), '\0');

  CriteriaDataObject received;
  EXPECT_EQ(received.GetDataSize(), 0u);
  EXPECT_FALSE(received.criteria().criteria);
  ASSERT_TRUE(received.SetData(buffer.size(), buffer.data()));
  const CriteriaPayload payload = received.criteria();
  EXPECT_EQ(payload.identity, 0x0000'0007'0000'0003u);
  ASSERT_TRUE(payload.criteria);
  EXPECT_TRUE(payload.criteria->equals(group));
}

} // namespace
} // namespace tvx::ui::wx
