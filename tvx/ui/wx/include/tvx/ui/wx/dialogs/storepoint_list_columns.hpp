#pragma once

// The column widths of the storepoint lists of the storepoint dialogs.

class wxListView;

namespace tvx::ui::wx {

// After the columns were sized to their contents: the name column (0)
// gives up width, down to that of its heading, so that the date columns
// beside it stay in view. Storepoints made from one project share long
// names, and their creation times tell them apart.
void keep_storepoint_dates_in_view(wxListView& list);

} // namespace tvx::ui::wx
