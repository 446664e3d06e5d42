#pragma once

// The rules of the "Renumber Activities" dialog, window-free: the IDs that
// stay in use and the new ID of each listed activity from a base ID and an
// increment.

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
class Storepoint;
}

namespace tvx::ui::wx {

// Activity uuid to new ID text.
using NewIdMap = std::unordered_map<boost::uuids::uuid, std::string, boost::hash<boost::uuids::uuid>>;
// ID texts, compared byte for byte; they view texts held elsewhere.
using IdTextSet = std::unordered_set<std::string_view>;

// The IDs of the storepoint's activities that are not listed, viewing the
// activities' own texts (the set lives no longer than their IDs stay). A
// listed uuid the storepoint does not know is logged and passed over.
IdTextSet ids_in_use(const Storepoint& storepoint, const std::vector<boost::uuids::uuid>& listed);

// Fills map with the new ID of every listed uuid, in list order: the base ID
// (the increment appended when it holds no number), then each next multiple
// of the increment in its last number, skipping the IDs in use. False, with
// the map empty, when a candidate would pass the largest 64-bit number (the
// IDs would wrap and repeat) or the base ID cannot be read.
bool compute_new_ids(const std::vector<boost::uuids::uuid>& listed, const IdTextSet& inUse, std::string_view baseId,
                     std::uint32_t increment, NewIdMap& map);

} // namespace tvx::ui::wx
