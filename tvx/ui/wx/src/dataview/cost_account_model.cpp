/*
 * Presents a tree of cost accounts, with budget and cost columns, to a wxDataViewCtrl. Items carry
 * the address of a CostAccount inside root_, while callers name accounts by uuid. The constructor
 * reads the direct sums once from the storepoint; rebuildIndexes then derives totals, parents and
 * the uuid look-up from the tree. Changes to the tree's structure must be followed by
 * rebuildIndexes, and adding or removing an account does this before it notifies the control,
 * which may query the model in return.
 */
#include "tvx/ui/wx/dataview/cost_account_model.hpp"

#include "tvx/core/cost/cost_account_totals.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <algorithm>

namespace tvx::ui::wx {

CostAccountModel::CostAccountModel(CostAccount root, const Storepoint* storepoint, CostToDateCalculation calculation)
    : root_(std::move(root)), storepoint_(storepoint), calculation_(calculation),
      icon_(BitmapManager::getSvgBitmapBundle("icon-ledger-30.svg", wxSize(20, 20))) {
  if (storepoint_ != nullptr) {
    for (const auto& row : cost_account_table(root_, *storepoint_, calculation_)) {
      // Keyed by uuid rather than address, so the sums outlive changes to the tree. An account
      // added later has no entry here and counts as zero.
      direct_[row.account->uuid()] = Sums{row.totals.directBudget, row.totals.directCostToDate};
    }
  }
  rebuildIndexes();
}

void CostAccountModel::rebuildIndexes() {
  totals_.clear();
  parents_.clear();
  byUuid_.clear();
  // Pre-order with parents; the sums are then rolled up in reverse order, so
  // that every child is done before its parent.
  std::vector<CostAccount*> order{&root_};
  parents_[&root_] = nullptr;
  // Indexed rather than iterated, because push_back can reallocate the vector during the walk.
  for (std::size_t next = 0; next < order.size(); ++next) {
    CostAccount* account = order[next];
    // With a duplicate uuid the first account met keeps the entry.
    byUuid_.try_emplace(account->uuid(), account);
    for (auto& child : account->children()) {
      parents_[&child] = account;
      order.push_back(&child);
    }
  }
  for (auto account = order.rbegin(); account != order.rend(); ++account) {
    const auto own = direct_.find((*account)->uuid());
    const Sums direct = own != direct_.end() ? own->second : Sums{};
    Sums sums = direct;
    for (const auto& child : (*account)->children()) {
      // The at() relies on the reverse order: a child missing from totals_ would throw. A parent
      // with 10 of its own and children totalling 5 and 7 gets 22.
      const Sums& below = totals_.at(&child).all;
      sums.budget += below.budget;
      sums.costToDate += below.costToDate;
    }
    // The fresh Totals has textsMade false, which discards the cached cell texts along with the
    // old sums.
    totals_[*account] = Totals{direct, sums, {}, false};
  }
}

// wxDataViewItem stores a plain void pointer, so constness is dropped here and accountOf restores
// a mutable pointer.
wxDataViewItem CostAccountModel::itemOf(const CostAccount* account) {
  return wxDataViewItem(const_cast<CostAccount*>(account));
}

CostAccount* CostAccountModel::accountOf(const wxDataViewItem& item) { return static_cast<CostAccount*>(item.GetID()); }

const CostAccount* CostAccountModel::find(const boost::uuids::uuid& uuid) const {
  const auto found = byUuid_.find(uuid);
  return found != byUuid_.end() ? found->second : nullptr;
}

unsigned CostAccountModel::GetColumnCount() const { return columnCount; }

wxString CostAccountModel::GetColumnType(unsigned column) const {
  if (column >= columnCount) {
    TVX_LOG_ERROR("Invalid column requested in cost account wxDataViewModel");
    return "string";
  }
  return column == nameColumn ? "wxDataViewIconText" : "string";
}

// Accounts without an entry in totals_ yield zero sums. The direct columns cover the account
// alone, the others its whole subtree.
currency_t CostAccountModel::amount(const CostAccount& account, unsigned column) const {
  // One look-up per cell: GTK asks for every visible cell on each repaint.
  const auto found = totals_.find(&account);
  const Sums direct = found != totals_.end() ? found->second.direct : Sums{};
  const Sums all = found != totals_.end() ? found->second.all : Sums{};
  switch (column) {
  case directBudgetColumn:
    return direct.budget;
  case budgetColumn:
    return all.budget;
  case directCostToDateColumn:
    return direct.costToDate;
  case costToDateColumn:
    return all.costToDate;
  case directCostToCompleteColumn:
  case directRemainingColumn:
    // Cost to complete and remaining share one formula: a budget of 100 with 30 spent gives 70 in
    // both.
    return direct.budget - direct.costToDate;
  case costToCompleteColumn:
  case remainingColumn:
    return all.budget - all.costToDate;
  default:
    return {};
  }
}

void CostAccountModel::GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const {
  const CostAccount* account = accountOf(item);
  if (account == nullptr) {
    return;
  }
  if (column == nameColumn) {
    value << wxDataViewIconText(wxString::FromUTF8(account->name()), icon_);
  } else if (column < columnCount) {
    // Texts are made once per account: GTK asks for every visible cell on
    // each repaint, and the sums change only with the tree.
    const auto found = totals_.find(account);
    // An account outside the index has no place to cache texts, so its cell is formatted on the
    // spot.
    if (found == totals_.end()) {
      value = wxString::FromUTF8(currency_to_str(amount(*account, column)));
      return;
    }
    const Totals& totals = found->second;
    if (!totals.textsMade) {
      // Column 0 is the name and has no cached text, so texts is shifted by one: column 3 is
      // stored in texts[2].
      for (unsigned each = 1; each < columnCount; ++each) {
        totals.texts[each - 1] = wxString::FromUTF8(currency_to_str(amount(*account, each)));
      }
      totals.textsMade = true;
    }
    value = totals.texts[column - 1];
  } else {
    TVX_LOG_ERROR("Invalid column requested in cost account wxDataViewModel");
    value = wxString();
  }
}

// Accepts edits of the name only. It returns false even after storing a name, since it sends the
// change notification itself through ItemChanged.
bool CostAccountModel::SetValue(const wxVariant& value, const wxDataViewItem& item, unsigned column) {
  CostAccount* account = accountOf(item);
  if (account == nullptr || column != nameColumn) {
    return false;
  }
  wxDataViewIconText text;
  text << value;
  const wxString name = text.GetText();
  // Trimming works on a copy and serves only to refuse blank names; an accepted name keeps its
  // outer spaces.
  if (!wxString(name).Trim(true).Trim(false).empty()) {
    account->setName(name.utf8_string());
  }
  // Also after a refusal, so that the editor's text gives way to the name.
  ItemChanged(item);
  return false;
}

wxDataViewItem CostAccountModel::GetParent(const wxDataViewItem& item) const {
  const auto found = parents_.find(accountOf(item));
  return found != parents_.end() ? itemOf(found->second) : wxDataViewItem();
}

// The null item is the control's invisible root, which must count as a container for the root
// account to be shown beneath it.
bool CostAccountModel::IsContainer(const wxDataViewItem& item) const {
  const CostAccount* account = accountOf(item);
  return account == nullptr || !account->children().empty();
}

// Without this, wx would show only the first column for accounts that have children.
bool CostAccountModel::HasContainerColumns(const wxDataViewItem&) const { return true; }

unsigned CostAccountModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  const CostAccount* account = accountOf(item);
  if (account == nullptr) {
    children.push_back(itemOf(&root_));
    return 1;
  }
  for (const auto& child : account->children()) {
    children.push_back(itemOf(&child));
  }
  return static_cast<unsigned>(account->children().size());
}

// Returns the item of the new account, or an invalid item if the parent uuid is unknown, in which
// case nothing changes.
wxDataViewItem CostAccountModel::addCostAccount(const boost::uuids::uuid& parent, CostAccount account) {
  const auto found = byUuid_.find(parent);
  if (found == byUuid_.end()) {
    return {};
  }
  CostAccount* parentAccount = found->second;
  // Must be read before addChild, after which the parent is no longer a leaf.
  const bool wasLeaf = parentAccount->children().empty();
  CostAccount& added = parentAccount->addChild(std::move(account));
  rebuildIndexes();
  if (wasLeaf) {
    // GTK's adapter keeps no node for a leaf, so it cannot take a child
    // under one: the former leaf goes and comes back as a container.
    const wxDataViewItem grandparent = GetParent(itemOf(parentAccount));
    ItemDeleted(grandparent, itemOf(parentAccount));
    ItemAdded(grandparent, itemOf(parentAccount));
  }
  ItemAdded(itemOf(parentAccount), itemOf(&added));
  return itemOf(&added);
}

// The account itself comes first in the result, followed by its descendants; an unknown uuid gives
// an empty list.
std::vector<boost::uuids::uuid> CostAccountModel::descendantUuids(const boost::uuids::uuid& uuid) const {
  const CostAccount* account = find(uuid);
  if (account == nullptr) {
    return {};
  }
  std::vector<boost::uuids::uuid> uuids{account->uuid()};
  for (const CostAccount* descendant : account->descendants()) {
    uuids.push_back(descendant->uuid());
  }
  return uuids;
}

std::vector<boost::uuids::uuid> CostAccountModel::removeCostAccount(const boost::uuids::uuid& uuid) {
  CostAccount* account = byUuid_.count(uuid) != 0 ? byUuid_.at(uuid) : nullptr;
  CostAccount* parent = account != nullptr ? parents_.at(account) : nullptr;
  // The root is indexed with a null parent, so it is refused here just like an unknown uuid.
  if (parent == nullptr) {
    return {};
  }
  // Collected before the removal, because afterwards the uuid can no longer be looked up.
  auto uuids = descendantUuids(uuid);
  // From the removal on, this item serves only as an identity for ItemDeleted; its pointer must
  // not be followed.
  const wxDataViewItem item = itemOf(account);
  parent->removeChild(*account, false);
  rebuildIndexes();
  ItemDeleted(itemOf(parent), item);
  return uuids;
}

CostAccount CostAccountModel::takeRoot() {
  CostAccount taken = std::move(root_);
  // Gives the moved-from root a defined state again. Keeping the uuid means the root's own direct
  // sums are still found in direct_, while the children are gone. The address of root_ does not
  // change, so its item still names the root.
  root_ = CostAccount(taken.name(), taken.uuid());
  rebuildIndexes();
  return taken;
}

} // namespace tvx::ui::wx
