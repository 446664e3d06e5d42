#pragma once

// The rolled-up groups of files before 5.1: a tree of activity-code values
// ("rolledup_states"), one node per code value at one grouping level, each
// with a flag that tells whether its group is rolled up. Current files store
// group paths instead; rolled_up_group_paths converts the tree.

#include "tvx/core/layout/group_path.hpp"

#include <boost/uuid/uuid.hpp>

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class ActivityCode;
class Storepoint;

// (code UUID, value UUID) pairs from the node an operation is called on
// downwards.
using CodeValuePath = std::span<const std::pair<boost::uuids::uuid, boost::uuids::uuid>>;
// An activity code by its name, or null.
using CodeLookup = std::function<const ActivityCode*(std::string_view name)>;

class RolledUpValue {
public:
  // The root of a tree: nil UUIDs, not rolled up.
  RolledUpValue() = default;
  RolledUpValue(const boost::uuids::uuid& code, const boost::uuids::uuid& value, bool rolledUp);

  const boost::uuids::uuid& code() const { return code_; }
  const boost::uuids::uuid& value() const { return value_; }
  bool isRolledUp() const { return rolledUp_; }
  const std::vector<RolledUpValue>& children() const { return children_; }

  // Appends one child per usable "rolledup" child element, depth first.
  // Elements name their code and value by "code_uuid" and "value_uuid", or
  // by the names "code" and "value" (an unknown name drops the element and
  // its subtree, logged); "rolledup" is "true" in any case.
  void deserialize(const tinyxml2::XMLElement& element, const CodeLookup& lookup);
  // Appends to the parent a "rolledup" element of this node and its subtree;
  // returns the parent.
  tinyxml2::XMLElement& serialize(tinyxml2::XMLElement& parent) const;

  // The path's first pair must be this node's (else logged, false). Sets the
  // node at the path rolled up, creating the nodes it lacks; true.
  bool rollUp(CodeValuePath path);
  // Whether the node at the path exists and is rolled up.
  bool rolledUp(CodeValuePath path) const;
  // Clears the flag of the node at the path and removes nodes left empty on
  // the way up; true travels upwards while nodes become empty.
  bool unroll(CodeValuePath path);

private:
  bool matches(CodeValuePath path) const;
  RolledUpValue* child(const std::pair<boost::uuids::uuid, boost::uuids::uuid>& key);

  boost::uuids::uuid code_{};
  boost::uuids::uuid value_{};
  bool rolledUp_ = false;
  std::vector<RolledUpValue> children_;
};

// One path per rolled-up node, in tree order, from the first grouping level
// down to the group: each level groups by the node's code and its key is the
// node's code value in the storepoint. A path through a code or value the
// storepoint lacks is dropped (logged).
std::vector<GroupPath> rolled_up_group_paths(const RolledUpValue& root, const Storepoint* storepoint);

} // namespace tvx
