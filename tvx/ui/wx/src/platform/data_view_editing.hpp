#pragma once

// Opening a data view cell's in-place editor from the program.

class wxDataViewColumn;
class wxDataViewCtrl;
class wxDataViewItem;

namespace tvx::ui::wx::platform {

// Opens the column's editor on the item, as a click on the selected cell
// does. GTK starts editing a column of an icon and a text (two cells) only
// on the cell holding the focus, which none holds until the user clicked
// one, so there the editor is opened on the text cell by name.
void edit_data_view_item(wxDataViewCtrl& ctrl, const wxDataViewItem& item, wxDataViewColumn* column);

} // namespace tvx::ui::wx::platform
