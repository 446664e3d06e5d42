/*
 * Expands an item and the containers below it, parents before their children.
 */
#include "tvx/ui/wx/dataview/expand_all.hpp"

#include <vector>

namespace tvx::ui::wx {

void expand_all(wxDataViewCtrl& control, const wxDataViewItem& item) {
  const wxDataViewModel* model = control.GetModel();
  if (model == nullptr) {
    return;
  }
  // A work list in pre-order rather than recursion: deep trees stay safe.
  std::vector<wxDataViewItem> pending{item};
  while (!pending.empty()) {
    const wxDataViewItem current = pending.back();
    pending.pop_back();
    if (!model->IsContainer(current)) {
      continue;
    }
    // The invisible root cannot be expanded itself, but its children are still walked.
    if (current.IsOk()) {
      control.Expand(current);
    }
    wxDataViewItemArray children;
    model->GetChildren(current, children);
    // Pushed in reverse because the list is popped from the back: A, B, C are visited in that
    // order.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.push_back(*child);
    }
  }
}

} // namespace tvx::ui::wx
