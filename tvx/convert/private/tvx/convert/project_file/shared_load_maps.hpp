#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tvx {

// What the storepoints of one file share while they are read: the UUIDs
// given to the numbered cost accounts of old files, and the UUID of each
// resource name (for resource elements without a "uuid").
struct SharedLoadMaps {
  std::unordered_map<std::int32_t, boost::uuids::uuid> legacyCostAccounts;
  std::unordered_map<std::string, boost::uuids::uuid> resourceNames;
};

} // namespace tvx
