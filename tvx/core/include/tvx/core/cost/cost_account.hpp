#pragma once

#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

namespace tvx {

// A node of a storepoint's cost-account tree: a UUID, a name and the child
// accounts, held by value in order. Copies copy the whole subtree, UUIDs
// included.
class CostAccount {
public:
  // An account of that name with a new random UUID and no children.
  explicit CostAccount(std::string name);
  CostAccount(std::string name, const boost::uuids::uuid& uuid);

  const boost::uuids::uuid& uuid() const { return uuid_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<CostAccount>& children() const { return children_; }
  std::vector<CostAccount>& children() { return children_; }

  // Appends the child and returns the stored child (valid until the next
  // change of this account's children).
  CostAccount& addChild(CostAccount child);

  // This account or the first descendant (depth first, in order) with the
  // UUID; null when none.
  const CostAccount* find(const boost::uuids::uuid& uuid) const;

private:
  boost::uuids::uuid uuid_;
  std::string name_;
  std::vector<CostAccount> children_;
};

} // namespace tvx
