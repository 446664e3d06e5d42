/*
 * Builds the controls for typing expressions: a text entry, a combo box that can also list the
 * value symbols of its scope, and a small toggle for expression mode. Both entries get their
 * completion from ExpressionEntryBase, which is handed the control itself and the scope whose
 * names it offers.
 */
#include "tvx/ui/wx/widgets/expression_entry.hpp"

#include <fmt/core.h>

#include <utility>

namespace tvx::ui::wx {

// The control has to exist before ExpressionEntryBase, whose constructor binds handlers on it.
// wxTE_PROCESS_ENTER makes the control send the wxEVT_TEXT_ENTER that accepts a symbol.
ExpressionEntry::ExpressionEntry(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint&,
                                 const wxSize& size, long style, const wxValidator&, const wxString& name)
    : wxTextCtrl(parent, id, value, wxDefaultPosition, size, style | wxTE_PROCESS_ENTER, wxDefaultValidator, name),
      ExpressionEntryBase(this, ExpressionEntryScope::Activity) {}

ExpressionComboEntry::ExpressionComboEntry(wxWindow* parent, wxWindowID id, const wxString& value,
                                           const wxSize& size, const wxString& name)
    : WholeItemComboBox(parent, id, value, wxDefaultPosition, size, 0, nullptr, wxTE_PROCESS_ENTER,
                        wxDefaultValidator, name),
      ExpressionEntryBase(this, ExpressionEntryScope::Activity) {}

// This one completes storepoint names only, the constructor above activity names as well.
ExpressionComboEntry::ExpressionComboEntry(wxWindow* parent, wxWindowID id)
    : WholeItemComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                        wxTE_PROCESS_ENTER, wxDefaultValidator, "text"),
      ExpressionEntryBase(this, ExpressionEntryScope::Storepoint) {}

// An empty typeNames lists values of every type; a symbol named Data Date becomes the item "[Data
// Date]".
void ExpressionComboEntry::populateSymbols(const std::vector<std::string_view>& typeNames) {
  wxArrayString items;
  for (const std::string_view name : value_symbols(scope(), typeNames)) {
    items.push_back(wxString::FromUTF8(fmt::format("[{}]", name)));
  }
  Clear();
  // Given to the toolkit as the list first opens.
  holdItems(std::move(items));
}

ExpressionToggle::ExpressionToggle(wxWindow* parent, wxWindowID id)
    : wxToggleButton(parent, id, "x+y", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
                     "check") {
  // GetFont returns a copy, so nothing changes until SetFont.
  wxFont font = GetFont();
  font.SetPointSize(7);
  font.SetStyle(wxFONTSTYLE_ITALIC);
  SetFont(font);
  SetToolTip("Toggles expression mode\n\nExpressions can be used to build more complex interactions with project "
             "data (e.g., '[Data Date] + 7d')");
}

} // namespace tvx::ui::wx
