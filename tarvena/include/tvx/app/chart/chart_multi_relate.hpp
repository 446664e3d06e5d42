#pragma once

// Relating one dragged activity to several successors chosen in the
// multiple relating dialog: the type it preselects, the relationship
// records, and those left out because they would close a loop.

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/ui/wx/dialogs/multi_relate_choice.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class Activity;
class Storepoint;
} // namespace tvx

namespace tvx::app {

// The type a drag's relating mode preselects: start-to-start for mode 1,
// finish-to-start otherwise.
RelationshipType multi_relate_preselection(std::int32_t mode);

struct MultiRelateRecords {
  // From the dragged activity to each checked one, lag 0, not driving.
  std::vector<Relationship> created;
  // Those that would close a loop, not created.
  std::vector<Relationship> loops;
};

// The records of the choice in its order; checked activities the storepoint
// no longer holds are logged and left out.
MultiRelateRecords multi_relate_records(Activity& from, Storepoint& storepoint, const ui::wx::MultiRelateChoice& choice);

// The box that names the relationships left out: its caption and text.
std::string multi_relate_loop_caption();
std::string multi_relate_loop_message(std::span<const Relationship> loops);

} // namespace tvx::app
