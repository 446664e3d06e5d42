#pragma once

// "Sort Schedule": the sort keys of a Gantt layout, picked from a
// searchable list of the sortable fields. It edits a copy; the opener
// writes keys() into the layout after OK.

#include "tvx/ui/wx/dialogs/sort_keys.hpp"

#include <wx/dialog.h>

#include <array>
#include <optional>

class wxButton;
class wxListView;
class wxSearchCtrl;

namespace tvx::ui::wx {

class SortDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int addDescendingId = 10001;
  static constexpr int sortListId = 10002;
  static constexpr int addAscendingId = 10003;
  static constexpr int removeId = 10004;
  static constexpr int moveUpId = 10005;
  static constexpr int moveDownId = 10006;
  static constexpr int fieldListId = 10010;
  static constexpr int searchId = 10018;

  SortDialog(GanttLayout* layout, wxWindow* parent, const wxString& caption = "Sort Schedule",
             const wxSize& size = wxSize(267, 185));

  // The working keys, least significant first.
  const std::vector<SortColumn>& keys() const { return keys_.keys(); }

  wxSearchCtrl* search = nullptr;
  // The fields shown for the search; its rows are the fields' labels.
  wxListView* fieldList = nullptr;
  wxButton* addAscending = nullptr;
  wxButton* addDescending = nullptr;
  wxListView* sortList = nullptr;
  wxButton* removeButton = nullptr;
  wxButton* moveUp = nullptr;
  wxButton* moveDown = nullptr;

private:
  class FieldList;

  void buildControls();
  int widestFieldLabel() const;
  void fillFieldList();
  void fillSortList();
  // Makes the list as wide as its columns are with the widest rank, the
  // longest field label (up to a limit) and either direction, so that no
  // key shows cut; the columns then widen for longer keys shown, never
  // narrower than these widths.
  void sizeSortList();
  void updateButtons();
  std::optional<std::size_t> selectedRow() const;
  void selectRow(std::size_t row);
  void add(std::int32_t direction);

  GanttLayout* layout_;
  SortKeyList keys_;
  // The same window as fieldList.
  FieldList* fieldPicker_ = nullptr;
  // Each column's width from sizeSortList().
  std::array<int, 3> openWidths_{};
  // The widest field label, measured once for both lists.
  int widestLabel_ = 0;
};

} // namespace tvx::ui::wx
