#pragma once

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/filter_action.hpp"

#include <boost/uuid/uuid_hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <unordered_map>
#include <variant>
#include <vector>

namespace tvx {

class Layout;
class Project;

// One use of a filter by a layout: one of its active-filter entries (0) or
// one of the bars of its timescaling (1).
struct FilterUsage {
  const Layout* layout = nullptr;
  std::variant<const ActiveFilter*, const Bar*> use;
};

using FilterReferences = std::unordered_map<boost::uuids::uuid, std::vector<FilterUsage>, boost::hash<boost::uuids::uuid>>;

// The uses of every filter that some layout uses, by the filter's UUID: in
// layout order and, within a layout, the active filters before the bars. The
// map refers into the layouts and is valid until the project's layouts
// change.
FilterReferences filter_references(const Project& project);

} // namespace tvx
