#pragma once

#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"

namespace tvx {

class Activity;

// An incoming link of an activity: the predecessor at the other end, not
// owned. Gathered from the successor lists of the other activities.
struct Predecessor {
  const Activity* activity = nullptr;
  RelationshipType type = default_relationship_type;
  BaseSpan lag{0, BaseUnit::Days};
  // The relationship drives the successor's early dates.
  bool driving = false;

  friend bool operator==(const Predecessor&, const Predecessor&) = default;
};

// An outgoing link of an activity: the successor at the other end, not
// owned. Every activity keeps its outgoing links in order.
struct Successor {
  const Activity* activity = nullptr;
  RelationshipType type = default_relationship_type;
  BaseSpan lag{0, BaseUnit::Days};
  bool driving = false;

  friend bool operator==(const Successor&, const Successor&) = default;
};

} // namespace tvx
