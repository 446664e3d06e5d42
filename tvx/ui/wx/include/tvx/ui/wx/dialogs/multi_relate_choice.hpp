#pragma once

// What the multiple relating dialog answers: the relationship type of its
// "Relate" choice and the checked activities, by UUID in list order. The
// opener builds the relationships (multi_relate_relationships) and submits
// them as one command.

#include "tvx/core/relationship/relationship_type.hpp"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <vector>

namespace tvx::ui::wx {

struct MultiRelateChoice {
  RelationshipType type = RelationshipType::FinishToStart;
  std::vector<boost::uuids::uuid> activities;
};

// The "Relate" items in item order: "Finish to Start", "Finish to Finish",
// "Start to Start", "Start to Finish".
inline constexpr std::array<RelationshipType, 4> multi_relate_item_types = {
    RelationshipType::FinishToStart, RelationshipType::FinishToFinish, RelationshipType::StartToStart,
    RelationshipType::StartToFinish};

// The type of an item; any other item counts as "Finish to Start".
RelationshipType multi_relate_item_type(int item);
// The item of a type (0 for a type outside the four).
int multi_relate_item_of(RelationshipType type);

} // namespace tvx::ui::wx
