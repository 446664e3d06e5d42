#pragma once

// A filter's criteria tree in a wxDataViewCtrl, over the model's own deep
// copy of the tree. An item is the address of a node of that copy; the null
// item's only child is the root. Structural edits announce themselves to the
// control.

#include <wx/dataview.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tvx {
class ContainerCriteria;
class Criteria;
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

class CriteriaTreeModel : public wxDataViewModel {
public:
  // Keeps a clone of the criteria (the given tree is released). Layout,
  // storepoint (may be null) and project describe the nodes.
  CriteriaTreeModel(std::unique_ptr<Criteria> criteria, const Layout* layout, const Storepoint* storepoint,
                    const Project* project);
  ~CriteriaTreeModel() override;

  unsigned int GetColumnCount() const override { return 1; }
  wxString GetColumnType(unsigned int column) const override;
  void GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const override;
  // Sets a group's operator from "All of" or "Any of"; always false (the
  // change is announced with ItemChanged).
  bool SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

  const Criteria& root() const { return *root_; }
  wxDataViewItem rootItem() const { return itemOf(root_.get()); }
  static wxDataViewItem itemOf(const Criteria* node) { return wxDataViewItem(const_cast<Criteria*>(node)); }
  static Criteria* nodeOf(const wxDataViewItem& item) { return static_cast<Criteria*>(item.GetID()); }
  // The node's one-line text (empty for the null item).
  std::string nodeText(const wxDataViewItem& item) const;

  // Appends the criterion as the group's last child; the new node, or the
  // null item when the group is not a group of this tree.
  wxDataViewItem addCriteria(const wxDataViewItem& group, std::unique_ptr<Criteria> criterion);
  // Inserts the criterion right after the sibling; a sibling that is not a
  // child of the group inserts nothing (logged) and gives the null item.
  wxDataViewItem insertCriteriaAfter(const wxDataViewItem& group, const wxDataViewItem& sibling,
                                     std::unique_ptr<Criteria> criterion);
  // Inserts the criterion before the child at the index (past the end:
  // last).
  wxDataViewItem insertCriteriaAt(const wxDataViewItem& group, std::size_t index,
                                  std::unique_ptr<Criteria> criterion);
  // Removes the node; the node to select next, or null (logged refusals).
  wxDataViewItem deleteCriteria(const wxDataViewItem& item);

  bool contains(const wxDataViewItem& item) const;
  // True when the item is the ancestor itself or lies below it.
  bool isWithin(const wxDataViewItem& item, const wxDataViewItem& ancestor) const;
  static bool isGroup(const wxDataViewItem& item);
  static bool isNegation(const wxDataViewItem& item);

  // A number for the node, unique in this model and stable while the node
  // lives; drag data names nodes by it, never by address.
  std::uint32_t serialOf(const wxDataViewItem& item);
  wxDataViewItem itemOfSerial(std::uint32_t serial) const;

private:
  void rebuildParents();
  void announceChildren(const wxDataViewItem& item);
  ContainerCriteria* groupOf(const wxDataViewItem& item) const;

  std::unique_ptr<Criteria> root_;
  const Layout* layout_;
  const Storepoint* storepoint_;
  const Project* project_;
  std::unordered_map<const Criteria*, Criteria*> parents_;
  std::unordered_map<const Criteria*, std::uint32_t> serials_;
  std::uint32_t nextSerial_ = 1;
};

} // namespace tvx::ui::wx
