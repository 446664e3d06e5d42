/*
 * Finds the item just before or after a given one among its parent's children, for a model or for
 * a control through its model. An invalid item comes back when there is no model, the item isn't
 * among the children, or it has no neighbour on that side.
 */
#include "tvx/ui/wx/widgets/data_view_siblings.hpp"

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// The parent's children and the position of the item's first occurrence.
wxDataViewItem sibling_at_offset(const wxDataViewModel* model, const wxDataViewItem& item, int offset) {
  if (model == nullptr) {
    return wxDataViewItem();
  }
  wxDataViewItemArray children;
  // For a top-level item GetParent gives the invalid root item, whose children are the top level.
  model->GetChildren(model->GetParent(item), children);
  const auto found = std::find_if(children.begin(), children.end(),
                                  [&](const wxDataViewItem& child) { return child.GetID() == item.GetID(); });
  if (found == children.end()) {
    return wxDataViewItem();
  }
  // Signed, so the first child's previous index is -1 and fails the check; with 3 children the
  // last one's next is 3 and fails too.
  const auto index = (found - children.begin()) + offset;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(children.size())) {
    return wxDataViewItem();
  }
  return children[static_cast<std::size_t>(index)];
}

} // namespace

wxDataViewItem previous_sibling_item(const wxDataViewModel* model, const wxDataViewItem& item) {
  return sibling_at_offset(model, item, -1);
}

wxDataViewItem next_sibling_item(const wxDataViewModel* model, const wxDataViewItem& item) {
  return sibling_at_offset(model, item, 1);
}

wxDataViewItem previous_sibling_item(const wxDataViewCtrl& control, const wxDataViewItem& item) {
  return previous_sibling_item(control.GetModel(), item);
}

wxDataViewItem next_sibling_item(const wxDataViewCtrl& control, const wxDataViewItem& item) {
  return next_sibling_item(control.GetModel(), item);
}

} // namespace tvx::ui::wx
