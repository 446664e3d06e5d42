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
#include <vector>

namespace tvx {
class Activity;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// Activity uuid to new ID text.
using NewIdMap = std::unordered_map<boost::uuids::uuid, std::string, boost::hash<boost::uuids::uuid>>;
// ID texts, compared byte for byte; they view texts held elsewhere.
using IdTextSet = std::vector<std::string_view>;

// The IDs of the storepoint's activities that are not listed, in storepoint
// order, viewing the activities' own texts (the list lives no longer than
// their IDs stay). A listed uuid the storepoint does not know is logged and
// passed over.
IdTextSet ids_in_use(const Storepoint& storepoint, const std::vector<boost::uuids::uuid>& listed);
// The same for listed activities already found (nulls are passed over).
IdTextSet ids_in_use(const Storepoint& storepoint, const std::vector<const Activity*>& listed);

// The new IDs of a number of listed activities, in list order: the base ID
// (the increment appended when it holds no number), then each next multiple
// of the increment in its last number, skipping the IDs in use. Only the
// numbers are kept; an ID's text is written when asked for, so that a list
// of any length is recomputed without forming a text per activity.
class RenumberSequence {
public:
  // False, and empty, when a number would pass the largest 64-bit number
  // (the IDs would wrap and repeat) or the base ID cannot be read.
  bool compute(std::size_t count, const IdTextSet& inUse, std::string_view baseId, std::uint32_t increment);

  std::size_t size() const { return numbers_.size(); }
  // The new ID of the activity at that place in the list.
  void write(std::size_t index, std::string& id) const;
  std::string id(std::size_t index) const;

  // Fills map with the new ID of every listed uuid (of the count computed),
  // rewriting the texts of a map of the same uuids in place.
  void fillMap(const std::vector<boost::uuids::uuid>& listed, NewIdMap& map) const;

private:
  // Each ID is before_, the number padded with zeros to width_, after_.
  std::string before_;
  std::string after_;
  std::size_t width_ = 0;
  std::vector<std::uint64_t> numbers_;
};

// Fills map with the new ID of every listed uuid as RenumberSequence gives
// them; false, with the map empty, where the sequence refuses.
bool compute_new_ids(const std::vector<boost::uuids::uuid>& listed, const IdTextSet& inUse, std::string_view baseId,
                     std::uint32_t increment, NewIdMap& map);

} // namespace tvx::ui::wx
