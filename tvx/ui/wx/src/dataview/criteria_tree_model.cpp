/*
 * Presents a filter expression as a one-column tree, in which groups and negations are the
 * containers. The model owns the criteria through root_, and items carry raw node addresses. The
 * parents_ map serves both as the way up the tree and as the register of live nodes, so it is
 * rebuilt after each insertion or removal and before the control is notified. Serials give nodes a
 * number that can be turned back into an item later, as long as the node remains in the tree.
 */
#include "tvx/ui/wx/dataview/criteria_tree_model.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <vector>

namespace tvx::ui::wx {

namespace {

constexpr std::string_view criteria_model_column_error = "Invalid column requested in criteria wxDataViewModel";

// Returns children().size() if the child is not in the group; callers must test for that before
// using the position.
std::size_t criteria_child_position(const ContainerCriteria& group, const Criteria* child) {
  const auto& children = group.children();
  const auto it = std::find_if(children.begin(), children.end(),
                               [child](const std::unique_ptr<Criteria>& entry) { return entry.get() == child; });
  return static_cast<std::size_t>(it - children.begin());
}

} // namespace

CriteriaTreeModel::CriteriaTreeModel(std::unique_ptr<Criteria> criteria, const Layout* layout,
                                     const Storepoint* storepoint, const Project* project)
    : layout_(layout), storepoint_(storepoint), project_(project) {
  // The model works on its own clone, so pointers into the tree passed in do not name nodes here.
  // Without criteria it starts with an empty AllOf group, so root_ is never null after
  // construction.
  root_ = criteria ? criteria->clone() : std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  criteria.reset();
  rebuildParents();
}

CriteriaTreeModel::~CriteriaTreeModel() = default;

// Walks the tree with an explicit stack and records the parent of each node, with null for the
// root. Any change to the structure makes the map stale until this has run.
void CriteriaTreeModel::rebuildParents() {
  parents_.clear();
  std::vector<Criteria*> pending{root_.get()};
  parents_.emplace(root_.get(), nullptr);
  while (!pending.empty()) {
    Criteria* node = pending.back();
    pending.pop_back();
    if (auto* group = dynamic_cast<ContainerCriteria*>(node)) {
      for (const auto& child : group->children()) {
        parents_.emplace(child.get(), node);
        pending.push_back(child.get());
      }
    } else if (auto* negation = dynamic_cast<NotCriteria*>(node)) {
      if (negation->negated() != nullptr) {
        parents_.emplace(negation->negated(), node);
        // negated() gives a const pointer, but the stack and the items need mutable nodes.
        pending.push_back(const_cast<Criteria*>(negation->negated()));
      }
    }
  }
  // Drops serials of nodes that left the tree. Otherwise a new node allocated at an old address
  // would inherit the old number.
  std::erase_if(serials_, [this](const auto& entry) { return !parents_.contains(entry.first); });
}

wxString CriteriaTreeModel::GetColumnType(unsigned int column) const {
  if (column != 0) {
    TVX_LOG_ERROR("{} (CriteriaTreeModel::GetColumnType)", criteria_model_column_error);
  }
  return "string";
}

// A group shows its operator text, the same text that SetValue compares against. Other nodes need
// layout, storepoint and project to describe themselves; if one is missing, a negation shows "Not"
// and the rest stay empty.
std::string CriteriaTreeModel::nodeText(const wxDataViewItem& item) const {
  const Criteria* node = nodeOf(item);
  if (node == nullptr) {
    return {};
  }
  if (const auto* group = dynamic_cast<const ContainerCriteria*>(node)) {
    return std::string(container_reduce_operator_text(group->op()));
  }
  if (layout_ == nullptr || storepoint_ == nullptr || project_ == nullptr) {
    return dynamic_cast<const NotCriteria*>(node) ? "Not" : "";
  }
  return node->humanReadableString(*layout_, *storepoint_, *project_);
}

void CriteriaTreeModel::GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const {
  if (!item.IsOk()) {
    return;
  }
  if (column != 0) {
    TVX_LOG_ERROR("{} (CriteriaTreeModel::GetValue)", criteria_model_column_error);
    variant = wxString();
    return;
  }
  variant = wxString::FromUTF8(nodeText(item));
}

// Only the operator of a group can be edited, and only to one of the two known texts. The result
// is false even on success, as ItemChanged has already been sent from here.
bool CriteriaTreeModel::SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) {
  auto* group = column == 0 ? dynamic_cast<ContainerCriteria*>(nodeOf(item)) : nullptr;
  if (group == nullptr) {
    return false;
  }
  const std::string text = variant.GetString().utf8_string();
  if (text == container_reduce_operator_text(ContainerReduceOperator::AnyOf)) {
    group->setOp(ContainerReduceOperator::AnyOf);
  } else if (text == container_reduce_operator_text(ContainerReduceOperator::AllOf)) {
    group->setOp(ContainerReduceOperator::AllOf);
  } else {
    TVX_LOG_ERROR("Attempting to change container criteria to unknown type: {} (CriteriaTreeModel::SetValue)", text);
    return false;
  }
  ItemChanged(item);
  return false;
}

// The root and unknown nodes both yield an invalid item, which to the control means the top level.
wxDataViewItem CriteriaTreeModel::GetParent(const wxDataViewItem& item) const {
  const auto it = parents_.find(nodeOf(item));
  return it == parents_.end() ? wxDataViewItem() : itemOf(it->second);
}

bool CriteriaTreeModel::IsContainer(const wxDataViewItem& item) const {
  // A negation counts as a container even while it negates nothing; GetChildren then reports zero.
  return !item.IsOk() || isGroup(item) || isNegation(item);
}

unsigned int CriteriaTreeModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  // The invisible root has exactly one child, the root criterion.
  if (!item.IsOk()) {
    children.Add(rootItem());
    return 1;
  }
  if (const auto* group = dynamic_cast<const ContainerCriteria*>(nodeOf(item))) {
    for (const auto& child : group->children()) {
      children.Add(itemOf(child.get()));
    }
    return static_cast<unsigned int>(group->children().size());
  }
  if (const auto* negation = dynamic_cast<const NotCriteria*>(nodeOf(item)); negation && negation->negated()) {
    children.Add(itemOf(negation->negated()));
    return 1;
  }
  return 0;
}

bool CriteriaTreeModel::contains(const wxDataViewItem& item) const { return parents_.contains(nodeOf(item)); }

// Walks up from the item through parents_. An item counts as within itself, and an invalid item is
// within nothing.
bool CriteriaTreeModel::isWithin(const wxDataViewItem& item, const wxDataViewItem& ancestor) const {
  for (const Criteria* node = nodeOf(item); node != nullptr;) {
    if (node == nodeOf(ancestor)) {
      return true;
    }
    const auto it = parents_.find(node);
    node = it == parents_.end() ? nullptr : it->second;
  }
  return false;
}

// The cast reads the node, so the item must be invalid or name a live one.
bool CriteriaTreeModel::isGroup(const wxDataViewItem& item) {
  return dynamic_cast<const ContainerCriteria*>(nodeOf(item)) != nullptr;
}

bool CriteriaTreeModel::isNegation(const wxDataViewItem& item) {
  return dynamic_cast<const NotCriteria*>(nodeOf(item)) != nullptr;
}

ContainerCriteria* CriteriaTreeModel::groupOf(const wxDataViewItem& item) const {
  // The address is looked up before the cast, so an item whose node has left the tree gives null
  // without being dereferenced.
  return contains(item) ? dynamic_cast<ContainerCriteria*>(nodeOf(item)) : nullptr;
}

wxDataViewItem CriteriaTreeModel::addCriteria(const wxDataViewItem& group, std::unique_ptr<Criteria> criterion) {
  ContainerCriteria* container = groupOf(group);
  if (container == nullptr || !criterion) {
    return {};
  }
  return insertCriteriaAt(group, container->children().size(), std::move(criterion));
}

wxDataViewItem CriteriaTreeModel::insertCriteriaAfter(const wxDataViewItem& group, const wxDataViewItem& sibling,
                                                      std::unique_ptr<Criteria> criterion) {
  ContainerCriteria* container = groupOf(group);
  if (container == nullptr || !criterion) {
    return {};
  }
  const std::size_t position = criteria_child_position(*container, nodeOf(sibling));
  if (position == container->children().size()) {
    TVX_LOG_ERROR("sibling criteria not found in container (CriteriaTreeModel::insertCriteriaAfter)");
    return {};
  }
  // One past the sibling: after position 2 the new node goes in at index 3.
  return insertCriteriaAt(group, position + 1, std::move(criterion));
}

wxDataViewItem CriteriaTreeModel::insertCriteriaAt(const wxDataViewItem& group, std::size_t index,
                                                   std::unique_ptr<Criteria> criterion) {
  ContainerCriteria* container = groupOf(group);
  if (container == nullptr || !criterion) {
    return {};
  }
  // Ownership passes to the group; the raw pointer is kept to name the new row.
  Criteria* node = container->insertChild(index, std::move(criterion));
  rebuildParents();
  ItemAdded(group, itemOf(node));
  // GTK's tree takes a new row for a leaf until it hears of children, and
  // then never expands it: the subtree is announced node by node.
  announceChildren(itemOf(node));
  return itemOf(node);
}

// Removes a node and returns the item to select next: the sibling that moved into its place, else
// the new last child, else the parent. Of three children, deleting index 1 returns the former
// third, and deleting index 2 returns the one at index 1.
wxDataViewItem CriteriaTreeModel::deleteCriteria(const wxDataViewItem& item) {
  // The root itself stays. If it is a group, it is emptied from the back through this same method,
  // so the control hears of each removal.
  if (nodeOf(item) == root_.get()) {
    if (auto* group = dynamic_cast<ContainerCriteria*>(root_.get())) {
      while (!group->children().empty()) {
        deleteCriteria(itemOf(group->children().back().get()));
      }
    }
    return rootItem();
  }
  const wxDataViewItem parent = GetParent(item);
  if (!parent.IsOk()) {
    TVX_LOG_ERROR("no parent for criteria (CriteriaTreeModel::deleteCriteria)");
    return {};
  }
  auto* group = dynamic_cast<ContainerCriteria*>(nodeOf(parent));
  // A criterion held by a negation ends here: only children of groups can be taken out.
  if (group == nullptr) {
    TVX_LOG_ERROR("no parent container for criteria (CriteriaTreeModel::deleteCriteria)");
    return {};
  }
  const std::size_t position = criteria_child_position(*group, nodeOf(item));
  if (position == group->children().size()) {
    TVX_LOG_ERROR("criteria to delete not found in parent container (CriteriaTreeModel::deleteCriteria)");
    return {};
  }
  // The control is told before the node is destroyed, while the item still
  // names a live node.
  std::unique_ptr<Criteria> removed = group->takeChild(position);
  // Runs while removed still owns the node, so the serials are purged before its address can be
  // allocated again.
  rebuildParents();
  ItemDeleted(parent, item);
  removed.reset();
  const auto& children = group->children();
  if (position < children.size()) {
    return itemOf(children[position].get());
  }
  if (!children.empty()) {
    return itemOf(children.back().get());
  }
  return parent;
}

void CriteriaTreeModel::announceChildren(const wxDataViewItem& item) {
  wxDataViewItemArray children;
  GetChildren(item, children);
  for (const wxDataViewItem& child : children) {
    ItemAdded(item, child);
    announceChildren(child);
  }
}

// Numbers a node on first request and returns the same number from then on. Zero stands for an
// item that is not in the tree.
std::uint32_t CriteriaTreeModel::serialOf(const wxDataViewItem& item) {
  if (!contains(item)) {
    return 0;
  }
  const auto [it, added] = serials_.try_emplace(nodeOf(item), nextSerial_);
  if (added) {
    ++nextSerial_;
  }
  return it->second;
}

// Finds only numbers that serialOf has handed out and whose node is still in the tree; otherwise
// the item is invalid.
wxDataViewItem CriteriaTreeModel::itemOfSerial(std::uint32_t serial) const {
  if (serial == 0) {
    return {};
  }
  const auto it = std::find_if(serials_.begin(), serials_.end(),
                               [serial](const auto& entry) { return entry.second == serial; });
  return it == serials_.end() ? wxDataViewItem() : itemOf(it->first);
}

} // namespace tvx::ui::wx
