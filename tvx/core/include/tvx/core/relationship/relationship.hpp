#pragma once

#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/out_of_sequence_logic.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tvx {

class Activity;
class Storepoint;

// One successor link seen from outside: the predecessor that owns the link
// together with the link's successor, type, lag and driving flag. Neither
// activity is owned. Equality compares type, both activities and the lag
// (count and unit); the driving flag takes no part.
class Relationship {
public:
  // Finish to start, lag 0 days, not driving.
  Relationship(const Activity* predecessor, const Activity* successor);
  Relationship(const Activity* predecessor, const Activity* successor, RelationshipType type, BaseSpan lag,
               bool driving);

  RelationshipType type() const { return type_; }
  const Activity* predecessor() const { return predecessor_; }
  const Activity* successor() const { return successor_; }
  BaseSpan lag() const { return lag_; }
  // The stored driving flag (see isDriving).
  bool drivingFlag() const { return driving_; }

  void setType(RelationshipType type) { type_ = type; }
  // Stores the activity; a null one is logged as an error and stored.
  void setPredecessor(const Activity* activity);
  void setSuccessor(const Activity* activity);
  void setLag(BaseSpan lag) { lag_ = lag; }
  void setDriving(bool driving) { driving_ = driving; }

  // The relationship type's name ("Finish to Start").
  std::string_view typeName() const;
  // "A1000 to A1010 (Finish to Start)".
  std::string description() const;

  // Whether the relationship still constrains on its predecessor's side
  // under the option: with retained logic while the predecessor is not
  // finished; with progress override while it has not started (SS, SF) or is
  // not finished (FS, FF). An invalid option or type is logged; false.
  bool isPredecessorActive(OutOfSequenceLogic logic) const;
  // The same on the successor's side: with retained logic while the
  // successor is not finished; with progress override while it has not
  // started (SS, FS) or is not finished (SF, FF).
  bool isSuccessorActive(OutOfSequenceLogic logic) const;

  // The stored driving flag when both activities have early dates, else
  // false.
  bool isDriving() const;
  // Whether the relationship drives its successor, decided from the early
  // dates of both activities under the predecessor's and the successor's
  // calendars.
  bool computeDriving() const;

  friend bool operator==(const Relationship& a, const Relationship& b) {
    return a.type_ == b.type_ && a.predecessor_ == b.predecessor_ && a.successor_ == b.successor_ &&
           a.lag_ == b.lag_;
  }

private:
  RelationshipType type_ = default_relationship_type;
  const Activity* predecessor_ = nullptr;
  const Activity* successor_ = nullptr;
  BaseSpan lag_{0, BaseUnit::Days};
  bool driving_ = false;
};

// A hash over the predecessor's and the successor's addresses and the type
// (lag and driving flag take no part), so equal relationships hash equally.
std::uint64_t hash_relationship(const Relationship& relationship);

// Hash function object for unordered containers of relationships.
struct RelationshipHash {
  std::size_t operator()(const Relationship& relationship) const {
    return static_cast<std::size_t>(hash_relationship(relationship));
  }
};

// Relationships unique under their equality (the driving flag aside).
using RelationshipSet = std::unordered_set<Relationship, RelationshipHash>;

// The predecessors of an activity as links: for every activity of the
// storepoint in storepoint order, every link of it to the activity in link
// order. A predecessor linked twice is listed twice. Served from the
// storepoint's reverse-link index, so a call costs the size of its answer
// once the index is built.
std::vector<Predecessor> predecessor_links(const Activity& activity, const Storepoint& storepoint);

// Whether target is start itself or can be reached from start by following
// successor links. Relating p to s would close a loop exactly when
// reaches_through_successors(p, s). Iterative, with work areas kept per
// thread; ends on every graph, cyclic or not.
bool reaches_through_successors(const Activity& target, const Activity& start);

// Every relationship whose two ends are both listed: for each listed
// activity in list order (each once), its links to listed activities.
std::vector<Relationship> relationships_between(std::span<const Activity* const> activities);

// The natural ID order of two activities.
bool activity_id_less(const Activity& a, const Activity& b);

} // namespace tvx
