#include "tvx/core/layout/network_layout.hpp"

#include "tvx/core/utilities/uuid.hpp"

namespace tvx {

NetworkLayout::NetworkLayout(const boost::uuids::uuid& uuid, std::string name) : Layout(uuid, std::move(name)) {}

std::unique_ptr<Layout> NetworkLayout::clone(std::string name) const {
  std::unique_ptr<NetworkLayout> copy(new NetworkLayout(*this));
  copy->rename(generate_uuid(), std::move(name));
  return copy;
}

std::int32_t NetworkLayout::revision() const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Layout::revision()) +
                                   static_cast<std::uint32_t>(timescaling_.revision()));
}

bool NetworkLayout::setStorepoint(Storepoint* storepoint) {
  if (!Layout::setStorepoint(storepoint)) {
    return false;
  }
  countRevision();
  return true;
}

} // namespace tvx
