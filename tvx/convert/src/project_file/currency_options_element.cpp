/*
 * Stores a layout's currency settings as attributes of a new child element and always answers
 * true.
 */
#include "tvx/convert/project_file/currency_options_element.hpp"

#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/layout.hpp"

#include <tinyxml2.h>

namespace tvx {

bool serialize_currency_options(const Layout& layout, tinyxml2::XMLElement& element) {
  const CurrencyOptions& currency = layout.currency();
  // A new child is appended on every call, so serializing twice into the same element leaves two
  // currency elements.
  tinyxml2::XMLElement* child = element.InsertNewChildElement(tqd::currency);
  child->SetAttribute(tqd::symbol, currency.symbol.c_str());
  child->SetAttribute(tqd::position, currency.position);
  child->SetAttribute(tqd::digits, currency.digits);
  child->SetAttribute(tqd::thousands, currency.thousands.c_str());
  child->SetAttribute(tqd::decimal, currency.decimal.c_str());
  return true;
}

} // namespace tvx
