#pragma once

#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

namespace tvx {

// A named, ordered selection of a project's layouts, opened together (one
// chart tab each, in this order). Layouts are named by UUID; the list may
// repeat one. The identifier is the set's identity.
struct LayoutSet {
  std::string name;
  boost::uuids::uuid identifier{};
  std::vector<boost::uuids::uuid> layouts;

  friend bool operator==(const LayoutSet&, const LayoutSet&) = default;
};

} // namespace tvx
