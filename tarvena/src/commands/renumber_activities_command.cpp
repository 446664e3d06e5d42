/*
 * Gives a set of activities new IDs in one undoable step, including swaps and chains in which one
 * activity takes an ID another still holds. The constructor notes the current IDs, Do checks the
 * new ones and applies them, and Undo applies the noted ones through the same routine. That
 * routine works in two passes by way of random temporary IDs, then moves the node dates that
 * network layouts keep by ID. The command must be built before the IDs change, or Undo would have
 * the wrong ones to go back to.
 */
#include "tvx/app/commands/renumber_activities_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/random_device.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tvx::app {

namespace {

constexpr std::string_view renumber_letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view renumber_digits = "1234567890";

// Numbers drawn evenly by a generator seeded from the system's random
// source: a read of the source per character would cost a system call each.
class RenumberRandomSource {
public:
  RenumberRandomSource() {
    boost::random_device device;
    std::array<std::uint32_t, 8> seed{};
    device.generate(seed.begin(), seed.end());
    std::seed_seq sequence(seed.begin(), seed.end());
    // The whole seed sequence goes into the generator's state, not just a single 32-bit number.
    generator_.seed(sequence);
  }
  std::uint32_t next() { return static_cast<std::uint32_t>(generator_()); }

private:
  boost::random::mt19937 generator_;
};

// An even draw from the alphabet: numbers of the incomplete last run are
// drawn again.
char draw_renumber_char(RenumberRandomSource& source, std::string_view alphabet) {
  // Splits the 2^32 possible numbers into equal runs, one for each character. For 52 letters a run
  // is 82595524 numbers and the limit 4294967248, so the last 48 numbers are drawn again; a plain
  // remainder would favour the first letters slightly. The alphabet needs at least two characters,
  // since a run of 2^32 does not fit the type.
  const std::uint32_t run = static_cast<std::uint32_t>(4294967296ULL / alphabet.size());
  // Held in 64 bits because an alphabet whose size is a power of two gives exactly 2^32 here.
  const std::uint64_t limit = static_cast<std::uint64_t>(run) * alphabet.size();
  for (;;) {
    const std::uint32_t number = source.next();
    if (number < limit) {
      return alphabet[number / run];
    }
  }
}

// Makes 31 characters, 24 letters and then 7 digits. It does not look at any storepoint, so
// whoever needs an unused ID must check the result.
std::string draw_renumber_id(RenumberRandomSource& source) {
  std::string id;
  id.reserve(31);
  for (int i = 0; i < 24; ++i) {
    id += draw_renumber_char(source, renumber_letters);
  }
  for (int i = 0; i < 7; ++i) {
    id += draw_renumber_char(source, renumber_digits);
  }
  return id;
}

// Moves the node-date entries of the network layouts that show the storepoint
// from old to new IDs (all taken out first, so that swaps keep theirs).
void rekey_node_dates(Project& project, const Storepoint& storepoint,
                      const std::vector<std::pair<std::string, std::string>>& moves) {
  for (const auto& layout : project.layouts()) {
    auto* network = dynamic_cast<NetworkLayout*>(layout.get());
    if (!network || network->getStorepoint() != &storepoint) {
      continue;
    }
    // For the moves A to B and B to A, writing A's options under B at once would overwrite B's own
    // before they were read.
    std::vector<std::pair<std::string, NodeDateOptions>> starts;
    std::vector<std::pair<std::string, NodeDateOptions>> finishes;
    for (const auto& [from, to] : moves) {
      if (const auto it = network->startNodeDates().find(from); it != network->startNodeDates().end()) {
        // The options are copied before the entry is removed, as the iterator is no longer valid
        // after that.
        starts.emplace_back(to, it->second);
        network->removeStartNodeDate(from);
      }
      if (const auto it = network->finishNodeDates().find(from); it != network->finishNodeDates().end()) {
        finishes.emplace_back(to, it->second);
        network->removeFinishNodeDate(from);
      }
    }
    for (const auto& [id, options] : starts) {
      network->setStartNodeDate(id, options);
    }
    for (const auto& [id, options] : finishes) {
      network->setFinishNodeDate(id, options);
    }
  }
}

} // namespace

std::string draw_temporary_activity_id() {
  RenumberRandomSource source;
  return draw_renumber_id(source);
}

// An activity that cannot be found gets a placeholder made from the first eight characters of its
// UUID, so that both maps have the same keys.
RenumberActivitiesCommand::RenumberActivitiesCommand(CommandHost* host, const Storepoint* storepoint,
                                                     ActivityIdRemap remap)
    : TarvenaCommand(host, storepoint, nullptr, "Renumber Activities"), remap_(std::move(remap)) {
  for (const auto& [uuid, id] : remap_) {
    const Activity* activity = storepoint ? storepoint->getActivity(uuid) : nullptr;
    oldIds_[uuid] = activity ? activity->getId() : "MissingID" + cached_uuid_to_string(uuid).substr(0, 8);
  }
}

// Refuses a new ID given twice, or one held by an activity that is not being renumbered. A1 to A2
// together with A2 to A3 passes, because A2's holder moves away; A1 to A2 alone is refused while
// another activity has A2. Entries whose activity is missing are passed over, as they change
// nothing.
bool RenumberActivitiesCommand::validate(const Storepoint& storepoint) const {
  // Holds views into the strings of remap_, which stays unchanged during the check.
  std::unordered_set<std::string_view> given;
  for (const auto& [uuid, id] : remap_) {
    if (!storepoint.findActivity(uuid)) {
      continue;
    }
    if (!given.insert(id).second) {
      TVX_LOG_INFO("The new ID {} is given to more than one activity", id);
      return false;
    }
    const Activity* holder = storepoint.findActivityById(id);
    if (holder && !remap_.contains(holder->getUuid())) {
      TVX_LOG_INFO("The new ID {} is held by activity {} outside the renumbering", id,
                   cached_uuid_to_string(holder->getUuid()));
      return false;
    }
  }
  return true;
}

// First moves the activities to temporary IDs, then to the final ones, so that no final ID is
// still held by another member of the map when it is set. Swapping A and B directly would put two
// activities on one ID for a moment.
void RenumberActivitiesCommand::renumber(const ActivityIdRemap& map) {
  Storepoint* storepoint = findStorepoint();
  if (!storepoint) {
    log_command_error("Could not thaw necessary storepoint in RenumberActivitiesCommand");
    return;
  }
  RenumberRandomSource source;
  std::vector<std::pair<std::string, std::string>> moves;
  moves.reserve(map.size());
  for (const auto& [uuid, id] : map) {
    std::string temporary = draw_renumber_id(source);
    // Draws again while the ID is taken or id_last_number finds no number in it.
    while (storepoint->findActivityById(temporary) || !id_last_number(temporary)) {
      temporary = draw_renumber_id(source);
    }
    const Activity* activity = storepoint->getActivity(uuid);
    if (!activity) {
      continue;
    }
    // The old ID has to be noted in this pass; in the next one the activity already carries its
    // temporary one.
    moves.emplace_back(activity->getId(), id);
    Activity copy = *activity;
    copy.setId(temporary);
    // The second argument is the ID the activity is stored under at present, while the copy
    // carries the one it is to get.
    storepoint->setActivity(copy, activity->getId());
  }
  for (const auto& [uuid, id] : map) {
    const Activity* activity = storepoint->findActivity(uuid);
    if (!activity) {
      continue;
    }
    Activity copy = *activity;
    copy.setId(id);
    storepoint->setActivity(copy, activity->getId());
  }
  // Comes after both passes, and goes straight from old to new IDs; the temporary ones never reach
  // the layouts.
  if (Project* open = project()) {
    rekey_node_dates(*open, *storepoint, moves);
  }
}

bool RenumberActivitiesCommand::Do() {
  const CommandBanner banner("Renumber Activities Command");
  std::string entries;
  for (const auto& [uuid, id] : remap_) {
    entries += entries.empty() ? "" : ", ";
    entries += cached_uuid_to_string(uuid) + " => " + id;
  }
  TVX_LOG_INFO("- Remap: {}", entries);
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in RenumberActivitiesCommand");
  if (!storepoint) {
    return false;
  }
  // Checked before anything is written, so a refused remap leaves the storepoint as it was.
  if (!validate(*storepoint)) {
    log_command_error("Invalid data in RenumberActivitiesCommand");
    banner.dashes();
    return false;
  }
  renumber(remap_);
  documentChanged(view_update::reorganize_all, "renumber activities command do");
  banner.dashes();
  return true;
}

bool RenumberActivitiesCommand::Undo() {
  const CommandBanner banner("Renumber Activities Command undo");
  if (!requireStorepoint("Could not thaw necessary storepoint in RenumberActivitiesCommand")) {
    return false;
  }
  // The noted IDs are not validated, so this relies on the storepoint being as Do left it.
  renumber(oldIds_);
  documentChanged(view_update::reorganize_all, "renumber activities command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
