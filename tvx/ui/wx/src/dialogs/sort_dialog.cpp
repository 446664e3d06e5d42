#include "tvx/ui/wx/dialogs/sort_dialog.hpp"

#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/list_fitting.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/statbox.h>

#include <algorithm>
#include <string_view>

namespace tvx::ui::wx {

// The fields to pick from as a virtual list: only the rows on screen are
// asked for their text, so opening the dialog and each search keystroke
// cost no more for a project that offers thousands of fields.
class SortDialog::FieldList final : public wxListView {
public:
  FieldList(wxWindow* parent, wxWindowID id, const wxSize& size, const SortKeyList& keys)
      : wxListView(parent, id, wxDefaultPosition, size,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_THEME),
        keys_(keys) {
    AppendColumn(wxString());
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      fitColumn();
      event.Skip();
    });
  }

  // Shows these fields (indices into the key list's fields), in this order.
  void show(std::vector<std::size_t> fields) {
    // Rows keep their selection across a new item count: a row now showing
    // another field must not stay picked.
    if (const long selected = GetFirstSelected(); selected >= 0) {
      Select(selected, false);
    }
    shown_ = std::move(fields);
    SetItemCount(static_cast<long>(shown_.size()));
    Refresh();
  }

  // The one column is as wide as the widest label, so that a long name
  // scrolls sideways instead of being cut, and never narrower than the list.
  void setLabelWidth(int width) {
    labelWidth_ = width;
    fitColumn();
  }

  std::optional<std::size_t> selectedField() const {
    const long row = GetFirstSelected();
    return row >= 0 && static_cast<std::size_t>(row) < shown_.size() ? std::optional<std::size_t>(shown_[row])
                                                                      : std::nullopt;
  }

  wxString OnGetItemText(long item, long) const override {
    return item >= 0 && static_cast<std::size_t>(item) < shown_.size()
               ? wxString::FromUTF8(keys_.fields()[shown_[item]].label)
               : wxString();
  }

private:
  void fitColumn() { SetColumnWidth(0, std::max({GetClientSize().GetWidth(), labelWidth_, 1})); }

  const SortKeyList& keys_;
  std::vector<std::size_t> shown_;
  int labelWidth_ = 0;
};

SortDialog::SortDialog(GanttLayout* layout, wxWindow* parent, const wxString& caption, const wxSize& size)
    : wxDialog(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      layout_(layout), keys_(sortable_fields(*layout), layout->sortColumns()) {
  buildControls();
  sortList->AppendColumn(wxEmptyString);
  sortList->AppendColumn("Data");
  sortList->AppendColumn("Direction");
  sizeSortList();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  fillFieldList();
  fillSortList();
  updateButtons();

  search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    fillFieldList();
    if (fieldList->GetItemCount() > 0) {
      fieldList->Select(0);
      fieldList->Focus(0);
      updateButtons();
    }
  });
  search->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { add(0); });
  fieldList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateButtons(); });
  fieldList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateButtons(); });
  // A double click or Enter on a field adds it, as the search box's Enter does.
  fieldList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { add(0); });
  addAscending->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { add(0); });
  addDescending->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { add(1); });
  sortList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateButtons(); });
  sortList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateButtons(); });
  removeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const auto row = selectedRow();
    if (!row) {
      return;
    }
    const auto next = keys_.remove(*row);
    fillSortList();
    if (next) {
      selectRow(*next);
    }
    updateButtons();
  });
  moveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (const auto row = selectedRow()) {
      const std::size_t next = keys_.moveUp(*row);
      fillSortList();
      selectRow(next);
    }
  });
  moveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (const auto row = selectedRow()) {
      const std::size_t next = keys_.moveDown(*row);
      fillSortList();
      selectRow(next);
    }
  });
}

void SortDialog::buildControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* finder = new wxBoxSizer(wxVERTICAL);
  search = new wxSearchCtrl(this, searchId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  finder->Add(search, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  // Tall enough to pick from without scrolling row by row: a fixed pixel
  // height showed fewer than three rows at the desktop's font.
  constexpr int fieldRows = 8;
  const int fieldListWidth = FromDIP(200);
  widestLabel_ = widestFieldLabel();
  const int labelWidth = widestLabel_ + FromDIP(8);
  // Room for the sideways scroll bar when a label is wider than the list,
  // so that it covers no row.
  const int scrollBar = labelWidth > fieldListWidth ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) : 0;
  const int fieldListHeight =
      std::max(FromDIP(62), fieldRows * (GetCharHeight() + FromDIP(6)) + FromDIP(4)) + std::max(scrollBar, 0);
  // A width of its own: a very long user-defined name would otherwise widen
  // the dialog past the screen. The key list below sets the dialog's width.
  fieldPicker_ = new FieldList(this, fieldListId, wxSize(fieldListWidth, fieldListHeight), keys_);
  fieldPicker_->setLabelWidth(labelWidth);
  fieldList = fieldPicker_;
  finder->Add(fieldList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  body->Add(finder, 0, wxEXPAND | wxALL, border);

  auto* adders = new wxBoxSizer(wxHORIZONTAL);
  const wxSize icon(16, 16);
  addAscending = new wxButton(this, addAscendingId, "Add &Ascending");
  addAscending->SetBitmap(BitmapManager::getSvgBitmapBundle("icon-alphabetical-sorting.svg", icon), wxLEFT);
  adders->Add(addAscending, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  addDescending = new wxButton(this, addDescendingId, "Add &Descending");
  addDescending->SetBitmap(BitmapManager::getSvgBitmapBundle("icon-alphabetical-sorting-2.svg", icon), wxLEFT);
  adders->Add(addDescending, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  body->Add(adders, 0, wxALIGN_CENTER_HORIZONTAL);

  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Sorting by");
  sortList = new wxListView(box->GetStaticBox(), sortListId, wxDefaultPosition, FromDIP(wxSize(200, 92)),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
  box->Add(sortList, 1, wxEXPAND | wxALL, border);
  auto* column = new wxBoxSizer(wxVERTICAL);
  removeButton = new wxButton(box->GetStaticBox(), removeId, "&Remove");
  column->Add(removeButton, 0, wxEXPAND | wxALL, FromDIP(1));
  column->Add(FromDIP(3), FromDIP(9), 1, wxALL, FromDIP(2));
  moveUp = new wxButton(box->GetStaticBox(), moveUpId, "Move &Up");
  column->Add(moveUp, 0, wxEXPAND | wxALL, FromDIP(1));
  moveDown = new wxButton(box->GetStaticBox(), moveDownId, "Move Do&wn");
  column->Add(moveDown, 0, wxEXPAND | wxALL, FromDIP(1));
  box->Add(column, 0, wxEXPAND);
  body->Add(box, 1, wxEXPAND | wxALL, border);
  top->Add(body, 1, wxEXPAND | wxALL, FromDIP(2));
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

void SortDialog::sizeSortList() {
  const auto extent = [this](std::string_view text) {
    return sortList->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
  };
  // A very long user-defined name must not widen the dialog past the screen.
  const int label = std::min(std::max(extent("Data"), widestLabel_), FromDIP(300));
  const int widths[] = {std::max(extent(sort_rank_first), extent(sort_rank_next)), label,
                        std::max({extent("Direction"), extent(sort_ascending), extent(sort_descending)})};
  // The list's own margins around a cell's text.
  const int margin = FromDIP(16);
  for (int column = 0; column < sortList->GetColumnCount(); ++column) {
    openWidths_[column] = widths[column] + margin;
    sortList->SetColumnWidth(column, openWidths_[column]);
  }
  fit_list_to_columns(*sortList, 5);
}

int SortDialog::widestFieldLabel() const {
  wxClientDC dc(const_cast<SortDialog*>(this));
  dc.SetFont(GetFont());
  const auto extent = [&dc](std::string_view text) {
    return dc.GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
  };
  int glyph = 0;
  for (char c = ' '; c <= '~'; ++c) {
    glyph = std::max(glyph, extent(std::string_view(&c, 1)));
  }
  return widest_field_label(keys_.fields(), glyph, extent);
}

void SortDialog::fillFieldList() {
  fieldPicker_->show(filter_sort_fields(keys_.fields(), search->GetValue().utf8_string()));
  if (fieldList->GetItemCount() > 0) {
    fieldList->EnsureVisible(0);
  }
}

void SortDialog::fillSortList() {
  sortList->Freeze();
  sortList->DeleteAllItems();
  long row = 0;
  for (const SortKeyRow& shown : keys_.rows()) {
    sortList->InsertItem(row, wxString::FromUTF8(shown.rank));
    sortList->SetItem(row, 1, wxString::FromUTF8(shown.label));
    sortList->SetItem(row, 2, wxString::FromUTF8(shown.direction));
    ++row;
  }
  if (row > 0) {
    // Fitting to the keys alone would narrow the columns to a short key
    // such as "Id", and a longer key added next would open the list cut.
    const int fits[] = {wxLIST_AUTOSIZE, wxLIST_AUTOSIZE_USEHEADER, wxLIST_AUTOSIZE_USEHEADER};
    for (int column = 0; column < sortList->GetColumnCount(); ++column) {
      sortList->SetColumnWidth(column, fits[column]);
      if (sortList->GetColumnWidth(column) < openWidths_[column]) {
        sortList->SetColumnWidth(column, openWidths_[column]);
      }
    }
  }
  sortList->Thaw();
  updateButtons();
}

void SortDialog::updateButtons() {
  const bool field = fieldPicker_->selectedField().has_value();
  addAscending->Enable(field);
  addDescending->Enable(field);
  const auto row = selectedRow();
  removeButton->Enable(keys_.canRemove(row));
  moveUp->Enable(keys_.canMoveUp(row));
  moveDown->Enable(keys_.canMoveDown(row));
}

std::optional<std::size_t> SortDialog::selectedRow() const {
  const long selected = sortList->GetFirstSelected();
  return selected >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(selected)) : std::nullopt;
}

void SortDialog::selectRow(std::size_t row) {
  sortList->Select(static_cast<long>(row));
  sortList->Focus(static_cast<long>(row));
  updateButtons();
}

void SortDialog::add(std::int32_t direction) {
  const std::optional<std::size_t> field = fieldPicker_->selectedField();
  if (!field) {
    return;
  }
  keys_.add(*field, direction);
  fillSortList();
}

} // namespace tvx::ui::wx
