#pragma once

// Relating one dragged activity to several successors chosen in the
// multiple relating dialog: the dialog's type position, the relationship
// records, and those left out because they would close a loop.

#include "tvx/app/view/multi_relate_choice.hpp"
#include "tvx/core/relationship/relationship.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class Activity;
class Storepoint;
} // namespace tvx

namespace tvx::app {

// The type position a drag's relating mode preselects: "Start to Start" (2)
// for mode 1, "Finish to Start" (0) otherwise.
int multi_relate_preselection(std::int32_t mode);

// The type at a position of the dialog's "Relate" list; finish-to-start
// for a position outside it.
RelationshipType multi_relate_type(int position);

struct MultiRelateRecords {
  // From the dragged activity to each checked one, lag 0, not driving.
  std::vector<Relationship> created;
  // Those that would close a loop, not created.
  std::vector<Relationship> loops;
};

// The records of the choice in its order; checked activities the storepoint
// no longer holds are logged and left out.
MultiRelateRecords multi_relate_records(Activity& from, Storepoint& storepoint, const MultiRelateChoice& choice);

// The box that names the relationships left out: its caption and text.
std::string multi_relate_loop_caption();
std::string multi_relate_loop_message(std::span<const Relationship> loops);

} // namespace tvx::app
