#pragma once

// The list of sightlines on the sightlines page: a working copy of a
// layout's sightlines in row order. An item is the address of its
// sightline in the list; moves exchange contents, so an item keeps its
// row. Columns: 0 shown, 1 the preview, 2 the description, 3 the start
// (date expression or interval), 4 a net's finish.

#include "tvx/core/layout/sightline.hpp"

#include <wx/dataview.h>

#include <list>
#include <optional>
#include <vector>

namespace tvx {
class Layout;
}

namespace tvx::ui::wx {

// A sightline, or none, carried through a wxVariant to the preview.
class MaybeSightlineWx : public wxVariantData {
public:
  explicit MaybeSightlineWx(std::optional<Sightline> sightline);
  ~MaybeSightlineWx() override;

  bool Eq(wxVariantData& other) const override;
  wxString GetType() const override;

  const std::optional<Sightline>& sightline() const { return sightline_; }

private:
  std::optional<Sightline> sightline_;
};

class SightlinesModel : public wxDataViewModel {
public:
  static constexpr unsigned shownColumn = 0;
  static constexpr unsigned previewColumn = 1;
  static constexpr unsigned descriptionColumn = 2;
  static constexpr unsigned startColumn = 3;
  static constexpr unsigned finishColumn = 4;

  // A copy of the sightlines of the layout's timescale (none for a layout
  // without one); the layout's date format writes the dates.
  explicit SightlinesModel(const tvx::Layout& layout);
  ~SightlinesModel() override;

  bool IsListModel() const override { return true; }
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;
  unsigned int GetColumnCount() const override;
  wxString GetColumnType(unsigned int column) const override;
  void GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const override;
  bool SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) override;

  wxDataViewItem addSightline(Sightline sightline);
  void updateSightline(const wxDataViewItem& item, Sightline sightline);
  // The row to select next: the following one, else the new last one;
  // nothing when the list is empty or the item unknown.
  std::optional<wxDataViewItem> removeSightline(const wxDataViewItem& item);
  wxDataViewItem moveSightlineUp(const wxDataViewItem& item);
  wxDataViewItem moveSightlineDown(const wxDataViewItem& item);
  bool isFirst(const wxDataViewItem& item) const;
  bool isLast(const wxDataViewItem& item) const;
  void setSightlines(std::vector<Sightline> sightlines);

  // In row order: what the page applies.
  const std::list<Sightline>& sightlines() const { return sightlines_; }
  std::vector<Sightline> sightlineVector() const { return {sightlines_.begin(), sightlines_.end()}; }
  const Sightline* sightlineOf(const wxDataViewItem& item) const;

private:
  std::list<Sightline>::iterator find(const wxDataViewItem& item);

  std::list<Sightline> sightlines_;
  const tvx::Layout* layout_;
};

} // namespace tvx::ui::wx
