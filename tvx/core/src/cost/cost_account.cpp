#include "tvx/core/cost/cost_account.hpp"

#include "tvx/core/utilities/uuid.hpp"

namespace tvx {

CostAccount::CostAccount(std::string name) : uuid_(generate_uuid()), name_(std::move(name)) {}

CostAccount::CostAccount(std::string name, const boost::uuids::uuid& uuid)
    : uuid_(uuid), name_(std::move(name)) {}

CostAccount& CostAccount::addChild(CostAccount child) {
  children_.push_back(std::move(child));
  return children_.back();
}

const CostAccount* CostAccount::find(const boost::uuids::uuid& uuid) const {
  // Iterative, so that a deep tree read from a file cannot exhaust the stack.
  std::vector<const CostAccount*> pending{this};
  while (!pending.empty()) {
    const CostAccount* account = pending.back();
    pending.pop_back();
    if (account->uuid_ == uuid) {
      return account;
    }
    for (auto it = account->children_.rbegin(); it != account->children_.rend(); ++it) {
      pending.push_back(&*it);
    }
  }
  return nullptr;
}

} // namespace tvx
