/*
 * Adds symbol completion to a text control: while a name is typed, a popup lists the symbols that
 * fit. ExpressionEntryBase binds its handlers on the host. onText finds the token before the
 * caret, filters the popup with it and shows or hides it; Enter or activating a row then replaces
 * the token with the bracketed symbol. The popup sends its keys and activations to the host, so
 * one set of handlers serves both windows. The token is worked out afresh at each step rather than
 * stored.
 */
#include "tvx/ui/wx/widgets/expression_entry_base.hpp"

#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tvx::ui::wx {

wxIMPLEMENT_ABSTRACT_CLASS(ExpressionSymbolPopup, wxPopupWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(ExpressionSymbolPopup, wxPopupWindow)
wxEND_EVENT_TABLE()
// clang-format on

ExpressionSymbolPopup::ExpressionSymbolPopup(wxWindow* parent, ExpressionEntryScope scope)
    : wxPopupWindow(parent, wxWANTS_CHARS), symbols(completion_symbols(scope)) {
  auto* box = new wxBoxSizer(wxVERTICAL);
  list = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(150, 150)),
                                wxWANTS_CHARS | wxDV_NO_HEADER);
  list->AppendTextColumn("Symbol", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                         wxDATAVIEW_COL_RESIZABLE);
  box->Add(list, 1, wxALL, 0);
  SetSizer(box);
  Fit();
  Bind(wxEVT_KEY_DOWN, &ExpressionSymbolPopup::forwardToParent, this);
  Bind(wxEVT_CHAR, &ExpressionSymbolPopup::forwardToParent, this);
  list->Bind(wxEVT_KEY_DOWN, &ExpressionSymbolPopup::forwardToParent, this);
  list->Bind(wxEVT_CHAR, &ExpressionSymbolPopup::forwardToParent, this);
  list->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &ExpressionSymbolPopup::forwardToParent, this);
}

// Refills the list from the full set of names each time, so deleting a letter brings names back.
// The first row is selected so that Enter has a symbol to insert and the arrows a row to start
// from.
void ExpressionSymbolPopup::setFilter(std::string_view typed) {
  list->Freeze();
  list->DeleteAllItems();
  for (const std::string_view name : fitting_symbols(symbols, typed)) {
    wxVector<wxVariant> row;
    row.push_back(wxVariant(wxString::FromUTF8(name.data(), name.size())));
    list->AppendItem(row);
  }
  if (list->GetItemCount() > 0) {
    list->SelectRow(0);
  }
  list->Thaw();
}

// Runs once, and measures all symbols rather than the filtered ones, so the width stays the same
// while typing.
void ExpressionSymbolPopup::fitToSymbols() {
  if (fitted_) {
    return;
  }
  fitted_ = true;
  int widest = 0;
  for (const std::string_view name : symbols) {
    widest = std::max(widest, list->GetTextExtent(wxString::FromUTF8(name.data(), name.size())).x);
  }
  // The row's own padding and the vertical scroll bar beside the names; a
  // name wider than the cap is cut rather than the popup crossing the screen.
  const int width = std::clamp(widest + FromDIP(40), FromDIP(150), FromDIP(480));
  const int height = list->GetSize().y;
  // The sizer goes by the minimum size, so the Fit below would not keep the new width without it.
  list->SetMinSize(wxSize(width, height));
  list->SetSize(wxSize(width, height));
  Fit();
}

std::string ExpressionSymbolPopup::selectedSymbol() const {
  const int row = list->GetSelectedRow();
  if (row == wxNOT_FOUND) {
    return {};
  }
  return list->GetTextValue(static_cast<unsigned>(row), 0).utf8_string();
}

void ExpressionSymbolPopup::forwardToParent(wxEvent& event) {
  if (GetParent() != nullptr) {
    GetParent()->GetEventHandler()->ProcessEvent(event);
  }
}

ExpressionEntryBase::ExpressionEntryBase(wxControl* host, ExpressionEntryScope scope) : host_(host), scope_(scope) {
  connectHandlers(true);
}

// The host must not keep handlers that point to a destroyed object.
ExpressionEntryBase::~ExpressionEntryBase() { connectHandlers(false); }

ExpressionSymbolPopup* ExpressionEntryBase::popup() {
  // Made when first needed: a dialog of several entries opens without a
  // window and a list of the scope's names for each.
  if (popup_ == nullptr) {
    // The popup is a child window of the host, which destroys it: nothing here deletes it.
    popup_ = new ExpressionSymbolPopup(host_, scope_);
  }
  return popup_;
}

bool ExpressionEntryBase::popupShown() const { return popup_ != nullptr && popup_->IsShown(); }

void ExpressionEntryBase::connectHandlers(bool connect) {
  auto each = [&](const auto& type, auto handler) {
    if (connect) {
      host_->Bind(type, handler, this);
    } else {
      host_->Unbind(type, handler, this);
    }
  };
  each(wxEVT_KILL_FOCUS, &ExpressionEntryBase::onKillFocus);
  each(wxEVT_TEXT, &ExpressionEntryBase::onText);
  each(wxEVT_TEXT_ENTER, &ExpressionEntryBase::onTextEnter);
  each(wxEVT_KEY_DOWN, &ExpressionEntryBase::onKeyDown);
  each(wxEVT_DATAVIEW_ITEM_ACTIVATED, &ExpressionEntryBase::onItemActivated);
  each(wxEVT_LEFT_DOWN, &ExpressionEntryBase::onMouseDown);
  each(wxEVT_RIGHT_DOWN, &ExpressionEntryBase::onMouseDown);
}

void ExpressionEntryBase::onItemActivated(wxDataViewEvent&) { insertSelectedSymbol(); }

void ExpressionEntryBase::onMouseDown(wxMouseEvent& event) {
  if (popupShown()) {
    popup_->Hide();
  }
  event.Skip();
}

std::optional<CompletionToken> ExpressionEntryBase::findCompletionToken() const {
  // This class is mixed into a control, so the cast goes across to the text side of the whole
  // object and gives null when there is none.
  const auto* entry = dynamic_cast<const wxTextEntry*>(this);
  if (entry == nullptr) {
    return std::nullopt;
  }
  const long caret = entry->GetInsertionPoint();
  const std::string before = entry->GetRange(0, caret).utf8_string();
  return find_completion_token(before, static_cast<std::int32_t>(caret));
}

void ExpressionEntryBase::onKillFocus(wxFocusEvent& event) {
  // Showing the popup can take the focus for a moment; updating_ keeps that from hiding it again.
  if (!updating_ && popupShown()) {
    popup_->Hide();
  }
  event.Skip();
}

void ExpressionEntryBase::onText(wxCommandEvent& event) {
  event.Skip();
  auto* entry = dynamic_cast<wxTextEntry*>(this);
  if (entry == nullptr || dynamic_cast<wxWindow*>(this) == nullptr) {
    return;
  }
  updating_ = true;
  const std::optional<CompletionToken> token = findCompletionToken();
  if (!token) {
    if (popup_ != nullptr) {
      popup_->Hide();
    }
    updating_ = false;
    return;
  }
  // For "[Da" the filter is "Da": the word leaves the bracket out.
  popup()->setFilter(entry->GetRange(token->wordStart, token->wordEnd).utf8_string());
  if (popup_->list->GetItemCount() == 0) {
    popup_->Hide();
  } else {
    showPopup();
  }
  updating_ = false;
}

void ExpressionEntryBase::showPopup() {
  popup_->fitToSymbols();
  auto* window = dynamic_cast<wxWindow*>(this);
  auto* entry = dynamic_cast<wxTextEntry*>(this);
  const std::optional<CompletionToken> token = findCompletionToken();
  wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(window);
  // A combo control keeps its text in an inner entry, which is the one that knows the positions.
  if (text == nullptr) {
    if (auto* combo = dynamic_cast<wxComboCtrl*>(window)) {
      text = combo->GetTextCtrl();
    }
  }
  if (text != nullptr && token) {
    const wxPoint at = text->PositionToCoords(token->replaceStart);
    // A single-line GTK entry may know no position: placed as a combo box then.
    if (at != wxDefaultPosition) {
      const wxFont font = text->GetDefaultStyle().GetFont();
      const int points = font.IsOk() ? font.GetPointSize() : 12;
      // A point is 4/3 pixels at 96 DPI, so 10 points give 13.3, rounded up to 14, and the popup
      // goes that far below the token's top.
      const int height = window->FromDIP(static_cast<int>(std::ceil(points * 4.0 / 3.0)));
      popup_->Position(text->ClientToScreen(at), wxSize(0, height));
      popup_->Show();
      window->SetFocus();
      return;
    }
  }
  popup_->Position(window->GetScreenPosition(), wxSize(0, window->GetSize().y));
  popup_->Show();
  // Taking the focus may move the caret or select the text, so the caret is put back afterwards.
  const long caret = entry->GetInsertionPoint();
  window->SetFocus();
  entry->SetInsertionPoint(caret);
}

void ExpressionEntryBase::onTextEnter(wxCommandEvent& event) {
  // Enter is not skipped while the popup is open, so it accepts the symbol and goes no further.
  if (popupShown()) {
    insertSelectedSymbol();
  } else {
    event.Skip();
  }
}

void ExpressionEntryBase::onKeyDown(wxKeyEvent& event) {
  if (!popupShown()) {
    event.Skip();
    return;
  }
  wxDataViewListCtrl* list = popup_->list;
  const int row = list->GetSelectedRow();
  const int last = list->GetItemCount() - 1;
  auto select = [list](int target) {
    list->UnselectAll();
    list->SelectRow(static_cast<unsigned>(target));
    list->EnsureVisible(list->RowToItem(target));
  };
  // The popup's own keys aren't skipped, so the arrows move the row and not the caret. The ends
  // hold: row 0 stays at max(-1, 0) = 0 and, of 5 rows, row 4 at min(5, 4) = 4.
  switch (event.GetKeyCode()) {
  case WXK_ESCAPE:
    popup_->Hide();
    return;
  case WXK_UP:
    if (row != wxNOT_FOUND) {
      select(std::max(row - 1, 0));
    }
    return;
  case WXK_DOWN:
    if (row != wxNOT_FOUND) {
      select(std::min(row + 1, last));
    }
    return;
  default:
    event.Skip();
  }
}

void ExpressionEntryBase::insertSelectedSymbol() {
  auto* entry = dynamic_cast<wxTextEntry*>(this);
  if (entry == nullptr || !popupShown()) {
    return;
  }
  const std::optional<CompletionToken> token = findCompletionToken();
  if (!token) {
    return;
  }
  // Copied before Replace, since the changed text runs onText, which can refill or hide the list.
  const std::string symbol = popup_->selectedSymbol();
  if (!symbol.empty()) {
    // The replaced part includes an open bracket, so "[Da" turns into "[Data Date]" with a single
    // one in front.
    entry->Replace(token->replaceStart, token->replaceEnd, wxString::FromUTF8(fmt::format("[{}]", symbol)));
  }
  popup_->Hide();
}

} // namespace tvx::ui::wx
