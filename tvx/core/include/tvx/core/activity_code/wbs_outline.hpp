#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace tvx {

// The work breakdown structure a schedule was imported with, as a tree of
// the values of its "WBS Level" codes. The codes alone know which value an
// activity holds at each level, not which value a node sits under, so a
// node that holds no activity would be lost when the tree is rebuilt from
// the activities' values; the outline keeps every node with its parent.
//
// Nodes are held in the order of the tree walked depth first, each before
// its children, so that siblings keep their order. A node names a value by
// its UUID; values the codes no longer hold are skipped by readers.
class WbsOutline {
public:
  static constexpr std::uint32_t no_parent = std::numeric_limits<std::uint32_t>::max();

  struct Node {
    boost::uuids::uuid value;
    // The place of the parent node, no_parent for a root.
    std::uint32_t parent;
  };

  // Appends a node and returns its place; a parent must be added first.
  std::uint32_t add(const boost::uuids::uuid& value, std::uint32_t parent) {
    nodes_.push_back(Node{value, parent < nodes_.size() ? parent : no_parent});
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  const std::vector<Node>& nodes() const { return nodes_; }
  bool empty() const { return nodes_.empty(); }
  void clear() { nodes_.clear(); }
  void reserve(std::size_t count) { nodes_.reserve(count); }

private:
  std::vector<Node> nodes_;
};

} // namespace tvx
