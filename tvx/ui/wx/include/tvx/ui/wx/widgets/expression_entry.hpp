#pragma once

// The controls in which the user types an expression: a text field and an
// editable combo box whose list holds bracketed symbol names, both with
// symbol completion, and the small toggle that switches a field between a
// plain value and an expression.

#include "tvx/ui/wx/widgets/expression_entry_base.hpp"
#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include <string_view>
#include <vector>

#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace tvx::ui::wx {

class ExpressionEntry : public wxTextCtrl, public ExpressionEntryBase {
public:
  // Always at the default position with the default validator; Enter
  // raises the text-enter event.
  ExpressionEntry(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxASCII_STR(wxTextCtrlNameStr));
};

class ExpressionComboEntry : public WholeItemComboBox, public ExpressionEntryBase {
public:
  // Activity scope.
  ExpressionComboEntry(wxWindow* parent, wxWindowID id, const wxString& value, const wxSize& size,
                       const wxString& name);
  // Storepoint scope, named "text".
  ExpressionComboEntry(wxWindow* parent, wxWindowID id);

  // Fills the list with the scope's value symbols as "[name]", of one of
  // the type names when any are given. Empties the text.
  void populateSymbols(const std::vector<std::string_view>& typeNames);
};

class ExpressionToggle : public wxToggleButton {
public:
  ExpressionToggle(wxWindow* parent, wxWindowID id);
};

} // namespace tvx::ui::wx
