#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include "../platform/combo_texts.hpp"

namespace tvx::ui::wx {

#ifdef __WXGTK__
void WholeItemComboBox::GTKInsertComboBoxTextItem(unsigned int index, const wxString& text) {
  if (!platform::insert_combo_text(*this, index, text)) {
    wxComboBox::GTKInsertComboBoxTextItem(index, text);
  }
}
#endif

} // namespace tvx::ui::wx
