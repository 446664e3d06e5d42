#pragma once

// Gives activities new ID texts in place, through a unique temporary ID for
// each first, so that new IDs may be the old IDs of others of the set.

#include "tvx/app/commands/tarvena_command.hpp"

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>
#include <unordered_map>

namespace tvx::app {

using ActivityIdRemap = std::unordered_map<boost::uuids::uuid, std::string, boost::hash<boost::uuids::uuid>>;

class RenumberActivitiesCommand : public TarvenaCommand {
public:
  RenumberActivitiesCommand(CommandHost* host, const Storepoint* storepoint, ActivityIdRemap remap);

  bool Do() override;
  bool Undo() override;

  const ActivityIdRemap& oldIds() const { return oldIds_; }

private:
  // Whether the new IDs are distinct and free of the activities outside the
  // map; logs the first clash.
  bool validate(const Storepoint& storepoint) const;
  void renumber(const ActivityIdRemap& map);

  ActivityIdRemap remap_;
  ActivityIdRemap oldIds_;
};

// A temporary ID: 24 letters and 7 digits, each drawn evenly from the
// system's random source.
std::string draw_temporary_activity_id();

} // namespace tvx::app
