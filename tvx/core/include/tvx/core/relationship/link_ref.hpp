#pragma once

#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <type_traits>

namespace tvx {

class Storepoint;

// The storable form of a reference to an activity: its UUID and its ID text
// (lists of references are searched by ID text, byte for byte).
struct ActivityRef {
  boost::uuids::uuid uuid{};
  std::string id;

  friend bool operator==(const ActivityRef&, const ActivityRef&) = default;
};

// The storable form of a link (kept by undo records and filter values): the
// activity at the other end by UUID and ID text, with the link's type, lag
// and driving flag. LinkRef<Predecessor> and LinkRef<Successor> are distinct
// types of one layout; each resolves back to its own kind of link.
template <class Link>
struct LinkRef {
  static_assert(std::is_same_v<Link, Predecessor> || std::is_same_v<Link, Successor>);

  boost::uuids::uuid uuid{};
  std::string id;
  RelationshipType type = default_relationship_type;
  BaseSpan lag{0, BaseUnit::Days};
  bool driving = false;

  // The storable form of a link of an activity of a storepoint.
  static LinkRef from(const Link& link);

  // The link again, its activity looked up by UUID; empty (with the warning
  // "Invalid Activity requested") when the storepoint has no such activity.
  std::optional<Link> toDirect(const Storepoint& storepoint) const;

  friend bool operator==(const LinkRef&, const LinkRef&) = default;
};

using PredecessorRef = LinkRef<Predecessor>;
using SuccessorRef = LinkRef<Successor>;

} // namespace tvx
