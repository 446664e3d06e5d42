#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include "../platform/combo_texts.hpp"

#include "tvx/core/utilities/log.hpp"

#include <atomic>

namespace tvx::ui::wx {

#ifdef __WXGTK__
void WholeItemComboBox::GTKInsertComboBoxTextItem(unsigned int index, const wxString& text) {
  if (platform::insert_combo_text(*this, index, text)) {
    return;
  }
  // Still right, only slower. What stops it stops it for every combo of
  // the process: said once.
  ++toolkitInsertions_;
  static std::atomic_bool said{false};
  if (!said.exchange(true)) {
    TVX_LOG_WARN("A combo box's items are inserted in two steps: the one-step insertion is not available");
  }
  wxComboBox::GTKInsertComboBoxTextItem(index, text);
}
#endif

} // namespace tvx::ui::wx
