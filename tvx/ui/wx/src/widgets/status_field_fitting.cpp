#include "tvx/ui/wx/widgets/status_field_fitting.hpp"

#include <wx/statusbr.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

// The room the toolkit's size grip takes from the last field, with some to
// spare (it is about as wide as the bar is high).
constexpr int size_grip_room = 28;

} // namespace

void fit_status_fields(wxStatusBar& bar) {
  const int count = bar.GetFieldsCount();
  // The text's inset and the field's separator on both sides.
  const int frame = bar.FromDIP(16);
  std::vector<int> widths(static_cast<std::size_t>(count));
  bool changed = false;
  for (int field = 0; field < count; ++field) {
    const int width = bar.GetStatusWidth(field);
    int fitted = width;
    if (width >= 0) {
      const wxString text = bar.GetStatusText(field);
      fitted = text.empty() ? 0 : bar.GetTextExtent(text).GetWidth() + frame;
      // The last field also holds the size grip.
      if (field == count - 1 && bar.HasFlag(wxSTB_SIZEGRIP)) {
        fitted += bar.FromDIP(size_grip_room);
      }
    }
    widths[static_cast<std::size_t>(field)] = fitted;
    changed = changed || fitted != width;
  }
  if (changed) {
    bar.SetStatusWidths(count, widths.data());
  }
}

} // namespace tvx::ui::wx
