#include "tvx/core/cost/cost_account.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <utility>

namespace tvx {

namespace {

// Visits the accounts of the subtree below `root` (root excluded) in
// pre-order, with the parent of each, until the visitor returns true; the
// account so found, or null. Iterative, so that a deep tree read from a file
// cannot exhaust the stack.
template <class Visitor>
const CostAccount* visit_descendants(const CostAccount& root, Visitor&& visit) {
  std::vector<std::pair<const CostAccount*, const CostAccount*>> pending; // account, parent
  for (auto it = root.children().rbegin(); it != root.children().rend(); ++it) {
    pending.emplace_back(&*it, &root);
  }
  while (!pending.empty()) {
    const auto [account, parent] = pending.back();
    pending.pop_back();
    if (visit(*account, *parent)) {
      return account;
    }
    for (auto it = account->children().rbegin(); it != account->children().rend(); ++it) {
      pending.emplace_back(&*it, account);
    }
  }
  return nullptr;
}

} // namespace

CostAccount::CostAccount(std::string name) : uuid_(generate_uuid()), name_(std::move(name)) {}

CostAccount::CostAccount(std::string name, const boost::uuids::uuid& uuid)
    : uuid_(uuid), name_(std::move(name)) {}

CostAccount& CostAccount::addChild(CostAccount child) {
  children_.push_back(std::move(child));
  return children_.back();
}

// ---- Searches ----

const CostAccount* CostAccount::find(const boost::uuids::uuid& uuid) const {
  return uuid_ == uuid ? this : findDescendant(uuid);
}

CostAccount* CostAccount::find(const boost::uuids::uuid& uuid) {
  return const_cast<CostAccount*>(std::as_const(*this).find(uuid));
}

const CostAccount* CostAccount::findDescendant(const boost::uuids::uuid& uuid) const {
  return visit_descendants(*this, [&uuid](const CostAccount& account, const CostAccount&) {
    return account.uuid_ == uuid;
  });
}

CostAccount* CostAccount::findDescendant(const boost::uuids::uuid& uuid) {
  return const_cast<CostAccount*>(std::as_const(*this).findDescendant(uuid));
}

const CostAccount* CostAccount::findParent(const boost::uuids::uuid& uuid) const {
  // Accounts in pre-order, this one first; the first whose direct children
  // hold the UUID.
  auto has_child = [&uuid](const CostAccount& account) {
    for (const CostAccount& child : account.children_) {
      if (child.uuid_ == uuid) {
        return true;
      }
    }
    return false;
  };
  if (has_child(*this)) {
    return this;
  }
  return visit_descendants(*this, [&has_child](const CostAccount& account, const CostAccount&) {
    return has_child(account);
  });
}

CostAccount* CostAccount::findParent(const boost::uuids::uuid& uuid) {
  return const_cast<CostAccount*>(std::as_const(*this).findParent(uuid));
}

std::vector<const CostAccount*> CostAccount::descendants() const {
  std::vector<const CostAccount*> list;
  appendDescendants(list);
  return list;
}

void CostAccount::appendDescendants(std::vector<const CostAccount*>& list) const {
  visit_descendants(*this, [&list](const CostAccount& account, const CostAccount&) {
    list.push_back(&account);
    return false;
  });
}

// ---- Removal ----

bool CostAccount::removeChild(const CostAccount& account, bool recursive) {
  // The account may lie in the subtree that goes: keep its UUID.
  const boost::uuids::uuid target = account.uuid_;
  CostAccount* parent = this;
  if (recursive) {
    // The parent of the first descendant with the UUID, in pre-order.
    const CostAccount* owner_found = nullptr;
    visit_descendants(*this, [&target, &owner_found](const CostAccount& candidate, const CostAccount& owner) {
      if (candidate.uuid_ == target) {
        owner_found = &owner;
        return true;
      }
      return false;
    });
    parent = const_cast<CostAccount*>(owner_found);
  }
  if (parent) {
    for (auto it = parent->children_.begin(); it != parent->children_.end(); ++it) {
      if (it->uuid_ == target) {
        parent->children_.erase(it);
        return true;
      }
    }
  }
  if (recursive) {
    TVX_LOG_ERROR("Attempt to remove cost account '{}' ({}) child which is not a descendent of cost account '{}' ({})",
                  account.name_, cached_uuid_to_string(target), name_, cached_uuid_to_string(uuid_));
  } else {
    TVX_LOG_ERROR("Attempt to remove cost account '{}' ({}) child which is not a child of cost account '{}' ({})",
                  account.name_, cached_uuid_to_string(target), name_, cached_uuid_to_string(uuid_));
  }
  return false;
}

} // namespace tvx
