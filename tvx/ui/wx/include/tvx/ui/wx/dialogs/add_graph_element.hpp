#pragma once

// Runs the graph-element dialog: for a new element (none given) or for one
// the graph has. No window in this header.

#include "tvx/ui/wx/dialogs/graph_element_builders.hpp"

#include <optional>

class wxWindow;

namespace tvx {
class GraphElement;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The elements the user's choices describe after OK (possibly none), each
// with a colour taken out of the pool; nothing after Cancel.
std::optional<GraphElementList> run_add_graph_element_dialog(wxWindow* parent, const Storepoint& storepoint,
                                                             std::vector<MaterialSwatch>& pool,
                                                             const GraphElement* element);

} // namespace tvx::ui::wx
