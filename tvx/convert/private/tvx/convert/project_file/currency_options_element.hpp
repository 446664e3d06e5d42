#pragma once

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Layout;

// Appends the "currency" child with the attributes "symbol", "position",
// "digits", "thousands" and "decimal" to the element; true.
bool serialize_currency_options(const Layout& layout, tinyxml2::XMLElement& element);

} // namespace tvx
