#pragma once

// The new IDs of pasted activities, by the paste's ID mode, against the
// storepoint pasted into: no two pasted activities get the same ID, and the
// searching modes never give an ID the storepoint holds.

#include "tvx/app/commands/paste_settings.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
class IdFragments;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class PastedIdRemapping {
public:
  // Throws UnpastableContentError for a mode outside the five. A step below
  // 1 (the storepoint's ID increment, the Auto-increment number) counts as 1.
  PastedIdRemapping(const Storepoint& storepoint, const PasteSettings& settings);

  // The new ID of the next pasted activity, remembered under its clipboard
  // ID. Throws UnpastableContentError when an ID's numbers cannot be read.
  const std::string& remap(const std::string& clipboardId);

  // Clipboard ID to new ID, one entry per remapped activity.
  const std::unordered_map<std::string, std::string>& newIds() const { return newIds_; }

private:
  std::string addToId(const std::string& clipboardId);
  std::string autoNumber(const std::string& clipboardId);
  std::string autoIncrement();
  std::string prefixSuffix(const std::string& clipboardId);

  // The key's used numbers, read from the storepoint on its first use.
  std::vector<std::uint64_t>& usedFor(const IdFragments& fragments);
  // The first free ID of the pattern from the start in steps; with
  // `checked`, also not held by the storepoint or given to an earlier
  // pasted activity. Its number enters the used list.
  std::string nextFree(const IdFragments& fragments, std::uint64_t start, std::uint64_t step, bool checked);

  const Storepoint& storepoint_;
  PasteSettings settings_;
  PasteMode mode_;
  std::uint64_t idStep_ = 10;
  std::unordered_map<std::string, std::string> newIds_;
  std::unordered_set<std::string> given_;
  std::unordered_map<std::string, std::vector<std::uint64_t>> usedNumbers_;
};

} // namespace tvx::app
