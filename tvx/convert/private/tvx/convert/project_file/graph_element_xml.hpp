#pragma once

#include "tvx/core/layout/graph_element.hpp"

#include <memory>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

// The stored form of timescaled graph elements: a "histogram_element" or a
// "line_element" with "label", the three data tags as their stored keys, a
// histogram's "maximum_expression" (when it has one), "color", a line's
// "accumulate", and one "inherited_element" child per inherited element.

// Appends the element's XML element to the parent and returns it; null for
// an element kind that has no stored form.
tinyxml2::XMLElement* serialize_graph_element(const GraphElement& element, tinyxml2::XMLElement& parent);

// The readers of the current form; nothing when a required attribute is
// missing (silently) or a tag or the colour does not parse (logged). An
// unparsable maximum expression is logged and leaves the histogram without
// a maximum; an inherited element that does not read is logged and skipped.
// Without a label the name is the quantity tag's label in the storepoint
// (when there is one), else its stored key.
std::unique_ptr<TimescaledHistogramGraphElement> deserialize_histogram_element(const tinyxml2::XMLElement& element,
                                                                               const Storepoint* storepoint);
std::unique_ptr<TimescaledLineGraphElement> deserialize_line_element(const tinyxml2::XMLElement& element,
                                                                     const Storepoint* storepoint);
// The reader of the element's name; nothing for any other name.
std::unique_ptr<GraphElement> deserialize_graph_element(const tinyxml2::XMLElement& element,
                                                        const Storepoint* storepoint);

// The readers of the form older project files stored: "start_column",
// "finish_column" and "quantity_column" hold column names as those files
// wrote them, each of which must name a field of the activity; "color" as
// above, a histogram's optional "maximum_expression" and a line's
// "accumulate" read as in the current form. No label and no inherited
// elements: the name comes from the quantity as above, falling back to the
// "quantity_column" text. Nothing, silently, when an attribute is missing
// or does not parse.
std::unique_ptr<TimescaledHistogramGraphElement>
legacy_deserialize_histogram_element(const tinyxml2::XMLElement& element, const Storepoint* storepoint);
std::unique_ptr<TimescaledLineGraphElement> legacy_deserialize_line_element(const tinyxml2::XMLElement& element,
                                                                            const Storepoint* storepoint);
// The older-form reader of the element's name; nothing for any other name.
std::unique_ptr<GraphElement> legacy_deserialize_graph_element(const tinyxml2::XMLElement& element,
                                                               const Storepoint* storepoint);

} // namespace tvx
