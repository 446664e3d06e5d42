/*
 * Serializes a layout given only an id and a name, and checks the default currency attributes as
 * the text written.
 */
#include "tvx/convert/project_file/currency_options_element.hpp"

#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace tvx {
namespace {

TEST(CurrencyOptionsElement, DefaultCurrency) {
  const NetworkLayout layout(generate_uuid(), "Network");
  tinyxml2::XMLDocument document;
  // The document owns this element though it is never linked into the tree, so nothing here
  // deletes it.
  tinyxml2::XMLElement* element = document.NewElement("layout");
  EXPECT_TRUE(serialize_currency_options(layout, *element));
  const tinyxml2::XMLElement* currency = element->FirstChildElement("currency");
  // Fatal, since the checks below dereference the pointer.
  ASSERT_NE(currency, nullptr);
  EXPECT_STREQ(currency->Attribute("symbol"), "$");
  EXPECT_STREQ(currency->Attribute("position"), "1");
  EXPECT_STREQ(currency->Attribute("digits"), "2");
  EXPECT_STREQ(currency->Attribute("thousands"), ",");
  EXPECT_STREQ(currency->Attribute("decimal"), ".");
}

} // namespace
} // namespace tvx
