#pragma once

// The neighbours of an item among the children of its parent, in the order
// the model lists them; the null item where there is none. Nothing is
// cached: each call asks the model afresh.

#include <wx/dataview.h>

namespace tvx::ui::wx {

wxDataViewItem previous_sibling_item(const wxDataViewCtrl& control, const wxDataViewItem& item);
wxDataViewItem next_sibling_item(const wxDataViewCtrl& control, const wxDataViewItem& item);

// The same over a model; a null model gives the null item.
wxDataViewItem previous_sibling_item(const wxDataViewModel* model, const wxDataViewItem& item);
wxDataViewItem next_sibling_item(const wxDataViewModel* model, const wxDataViewItem& item);

} // namespace tvx::ui::wx
