/*
 * Checks that a column element without a "data" attribute gives no column tag, and that the text
 * "Total Float" in that attribute gives the plain tag of that activity field, using a storepoint
 * that holds no activity codes.
 */
#include "tvx/convert/project_file/legacy_column_element.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace tvx {
namespace {

TEST(LegacyColumnElement, DataAttributeNamesTheColumn) {
  const Storepoint storepoint_value("S", BaseUnit::Days, nullptr);
  const Storepoint* storepoint = &storepoint_value;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* element = document.NewElement("sort_column");
  EXPECT_FALSE(legacy_column_tag_from_element(*element, storepoint));
  element->SetAttribute("data", "Total Float");
  EXPECT_EQ(legacy_column_tag_from_element(*element, storepoint), testing::plain(ActivityDataTarget::TotalFloat));
}

} // namespace
} // namespace tvx
