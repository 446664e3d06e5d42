#pragma once

// Expands the item and, child by child, everything below it, as the model
// reports containers; the null item expands the whole tree.

#include <wx/dataview.h>

namespace tvx::ui::wx {

void expand_all(wxDataViewCtrl& control, const wxDataViewItem& item = wxDataViewItem());

} // namespace tvx::ui::wx
