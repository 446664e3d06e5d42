/*
 * Shows the elements of one graph as a flat list in a wxDataViewCtrl. The invisible root, an item
 * that is not OK, is the sole container, and the elements sit below it as leaves. Cell reads and
 * writes go through elementOf to the element itself, so the model keeps no copy of its own. The
 * graph and the storepoint are held as plain pointers and must outlive the model.
 */
#include "tvx/ui/wx/dataview/graph_model.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dataview/graph_element_cells.hpp"

namespace tvx::ui::wx {

GraphModel::GraphModel(Graph& graph, const Storepoint* storepoint) : graph_(&graph), storepoint_(storepoint) {}

GraphModel::~GraphModel() = default;

void GraphModel::GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const {
  if (!item.IsOk()) {
    return;
  }
  const std::optional<std::string> text = graph_element_cell_text(*elementOf(item), storepoint_, column);
  // An empty result means the column is unknown; the cell then gets an empty string, so the
  // variant still has the type that GetColumnType names.
  if (!text) {
    TVX_LOG_ERROR("Invalid column requested in graph wxDataViewModel");
    variant = wxString();
    return;
  }
  variant = wxString::FromUTF8(*text);
}

bool GraphModel::SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) {
  if (!item.IsOk()) {
    return false;
  }
  const std::string text = variant.GetString().utf8_string();
  switch (static_cast<GraphElementColumn>(column)) {
  case GraphElementColumn::Label:
    return set_graph_element_label(*elementOf(item), text);
  case GraphElementColumn::Color:
    return set_graph_element_color(*elementOf(item), text);
  // Columns other than label and colour cannot be edited here, and false tells the control that
  // nothing was stored.
  default:
    return false;
  }
}

wxDataViewItem GraphModel::GetParent(const wxDataViewItem& /*item*/) const { return wxDataViewItem(); }

bool GraphModel::IsContainer(const wxDataViewItem& item) const { return !item.IsOk(); }

unsigned int GraphModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  if (item.IsOk()) {
    return 0;
  }
  for (const auto& element : graph_->elements()) {
    children.Add(itemOf(element.get()));
  }
  return static_cast<unsigned int>(graph_->elements().size());
}

unsigned int GraphModel::GetColumnCount() const { return graph_element_column_count; }

wxString GraphModel::GetColumnType(unsigned int column) const {
  if (column >= graph_element_column_count) {
    TVX_LOG_ERROR("Invalid column requested in graph wxDataViewModel");
  }
  return "string";
}

} // namespace tvx::ui::wx
