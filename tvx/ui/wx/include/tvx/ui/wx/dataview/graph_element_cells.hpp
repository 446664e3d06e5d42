#pragma once

// The cells of the graph builder's element list, without the toolkit: the
// texts each column shows for an element, and the two changes the list may
// make (the label, the colour).

#include <optional>
#include <string>
#include <string_view>

namespace tvx {
class GraphElement;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

enum class GraphElementColumn : unsigned { Label = 0, Value = 1, Start = 2, Finish = 3, Draw = 4, Color = 5 };
inline constexpr unsigned graph_element_column_count = 6;

// The text of a column for the element; nothing for a column the list does
// not have. Tags without a label in the storepoint (or without a
// storepoint) read "Unknown"; an
// element that is neither a histogram nor a curve shows opaque black.
std::optional<std::string> graph_element_cell_text(const GraphElement& element, const Storepoint* storepoint,
                                                   unsigned column);

// The new label, kept as typed (leading blanks too); refused (false) when
// nothing is left after trailing white space is cut.
bool set_graph_element_label(GraphElement& element, std::string_view label);

// The colour from colour text; refused (false) for a text that is not one,
// or an element without a colour.
bool set_graph_element_color(GraphElement& element, std::string_view text);

} // namespace tvx::ui::wx
