#pragma once

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/uuid/uuid.hpp>

#include <string>

namespace tvx {

class Storepoint;

// The storable form of a relationship, kept by edit commands for undo and
// redo: both activities by UUID and ID text, the type and the lag (not the
// driving flag).
struct RelationshipRef {
  boost::uuids::uuid predecessorUuid{};
  std::string predecessorId;
  boost::uuids::uuid successorUuid{};
  std::string successorId;
  RelationshipType type = default_relationship_type;
  BaseSpan lag{0, BaseUnit::Days};

  RelationshipRef() = default;
  explicit RelationshipRef(const Relationship& relationship);

  // The relationship again with a false driving flag. A missing activity is
  // logged and left null.
  Relationship toDirect(Storepoint& storepoint) const;

  friend bool operator==(const RelationshipRef&, const RelationshipRef&) = default;
};

} // namespace tvx
