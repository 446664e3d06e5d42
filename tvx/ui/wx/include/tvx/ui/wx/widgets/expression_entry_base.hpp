#pragma once

// Symbol completion for controls in which the user types an expression: a
// popup list under the text offers the symbols whose names fit the name
// being typed before the caret; Up and Down move through it, Enter or an
// activated row replaces the typed name with "[name]". A control derives
// from its toolkit class and from ExpressionEntryBase, which binds its
// handlers on the control. GUI thread only.

#include "tvx/ui/wx/widgets/expression_completion.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/popupwin.h>

class wxControl;
class wxDataViewEvent;
class wxDataViewListCtrl;

namespace tvx::ui::wx {

class ExpressionSymbolPopup : public wxPopupWindow {
public:
  ExpressionSymbolPopup(wxWindow* parent, ExpressionEntryScope scope);

  // Refills the list with the names that fit; selects the first row.
  void setFilter(std::string_view typed);
  // The selected row's name; empty when no row is selected.
  std::string selectedSymbol() const;
  void forwardToParent(wxEvent& event);
  // Widens the list, once, so that the scope's longest name shows whole
  // (150 pixels cut names such as "Original Percent Complete").
  void fitToSymbols();

  wxDataViewListCtrl* list = nullptr;
  std::vector<std::string_view> symbols;

private:
  bool fitted_ = false;

  wxDECLARE_CLASS(ExpressionSymbolPopup);
  wxDECLARE_EVENT_TABLE();
};

class ExpressionEntryBase {
public:
  ExpressionEntryBase(wxControl* host, ExpressionEntryScope scope);
  virtual ~ExpressionEntryBase();
  ExpressionEntryBase(const ExpressionEntryBase&) = delete;
  ExpressionEntryBase& operator=(const ExpressionEntryBase&) = delete;

  std::optional<CompletionToken> findCompletionToken() const;
  void insertSelectedSymbol();

  // The completion popup, made on first use.
  ExpressionSymbolPopup* popup();
  bool popupShown() const;
  ExpressionEntryScope scope() const { return scope_; }

  void onKillFocus(wxFocusEvent& event);
  void onText(wxCommandEvent& event);
  void onTextEnter(wxCommandEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onItemActivated(wxDataViewEvent& event);
  void onMouseDown(wxMouseEvent& event);

private:
  void showPopup();
  // Binds (or unbinds) the handlers on the host, in their order.
  void connectHandlers(bool connect);

  // Only to unbind the handlers when the base goes, before the control does
  // (its last events must not reach a destroyed base).
  wxControl* host_;
  ExpressionEntryScope scope_;
  bool updating_ = false;
  ExpressionSymbolPopup* popup_ = nullptr;
};

} // namespace tvx::ui::wx
