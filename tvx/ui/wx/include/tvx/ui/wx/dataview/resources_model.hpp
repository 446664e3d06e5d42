#pragma once

// The read-only list of resources that the graph-element dialog offers for
// individual resource elements: the type's icon with the name, the type's
// name and the units label. The model keeps every listed resource alive.

#include <wx/dataview.h>

#include <memory>
#include <vector>

namespace tvx {
class Resource;
}

namespace tvx::ui::wx {

class ResourcesModel final : public wxDataViewModel {
public:
  // The resources in display order.
  explicit ResourcesModel(std::vector<std::shared_ptr<Resource>> resources);
  ~ResourcesModel() override;

  void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const override;
  bool SetValue(const wxVariant& value, const wxDataViewItem& item, unsigned column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;
  bool IsListModel() const override { return true; }
  unsigned GetColumnCount() const override;
  wxString GetColumnType(unsigned column) const override;

  const std::vector<std::shared_ptr<Resource>>& resources() const { return resources_; }
  static wxDataViewItem itemOf(const Resource& resource);
  // The shared handle of the resource an item names; null for the root.
  static std::shared_ptr<Resource> resourceOf(const wxDataViewItem& item);

private:
  std::vector<std::shared_ptr<Resource>> resources_;
};

} // namespace tvx::ui::wx
