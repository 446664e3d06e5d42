#pragma once

// The list of bar styles on the bars page: a working copy of a layout's
// bars, shown last stored bar first (the top row). An item is the address
// of its bar in the list, so it stays valid while others come and go; the
// moves exchange contents, so an item keeps its place, not its bar.

#include "tvx/core/layout/bar.hpp"

#include <wx/dataview.h>

#include <list>
#include <optional>
#include <vector>

namespace tvx::ui::wx {

// A bar style, or none, carried through a wxVariant to the preview.
class MaybeBarWx : public wxVariantData {
public:
  explicit MaybeBarWx(std::optional<Bar> bar);
  ~MaybeBarWx() override;

  // Both empty, or both holding equal bar styles.
  bool Eq(wxVariantData& other) const override;
  wxString GetType() const override;

  const std::optional<Bar>& bar() const { return bar_; }

private:
  std::optional<Bar> bar_;
};

class BarsModel : public wxDataViewModel {
public:
  static constexpr unsigned previewColumn = 0;
  static constexpr unsigned shownColumn = 1;
  static constexpr unsigned nameColumn = 2;
  static constexpr unsigned filterColumn = 3;
  static constexpr unsigned startColumn = 10;
  static constexpr unsigned finishColumn = 14;

  explicit BarsModel(std::vector<Bar> bars);
  ~BarsModel() override;

  void GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const override;
  bool SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;
  bool IsListModel() const override { return true; }
  unsigned int GetColumnCount() const override;
  wxString GetColumnType(unsigned int column) const override;

  // The new bar goes first in stored order (the bottom row).
  wxDataViewItem addBar(Bar bar);
  // Just before the item's bar in stored order (directly below its row); a
  // null item for an item not in the list, and nothing is inserted.
  wxDataViewItem insertBarBefore(const wxDataViewItem& item, Bar bar);
  void updateBar(const wxDataViewItem& item, Bar bar);
  // The row to select next: the one above, else the new top row; nothing
  // when the list is empty or the item unknown.
  std::optional<wxDataViewItem> removeBar(const wxDataViewItem& item);
  // One row up (later in stored order) or down; the item where the bar now
  // is, or the given one unchanged at the edge.
  wxDataViewItem moveBarUp(const wxDataViewItem& item);
  wxDataViewItem moveBarDown(const wxDataViewItem& item);
  void setBars(std::vector<Bar> bars);
  bool isFirst(const wxDataViewItem& item) const;
  bool isLast(const wxDataViewItem& item) const;

  // In stored order, first stored bar first: what the page applies.
  const std::list<Bar>& bars() const { return bars_; }
  std::vector<Bar> barVector() const { return {bars_.begin(), bars_.end()}; }
  // The bar of an item, or null.
  const Bar* barOf(const wxDataViewItem& item) const;

private:
  std::list<Bar>::iterator find(const wxDataViewItem& item);
  std::list<Bar>::const_iterator find(const wxDataViewItem& item) const;

  std::list<Bar> bars_;
};

} // namespace tvx::ui::wx
