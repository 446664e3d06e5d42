/*
 * Writes the layout sets of a project, each with the UUIDs of its layouts, and marks the active
 * one. A project without sets is saved as if it had one holding every layout, and an active UUID
 * that matches no set is replaced by that of the first set. Both happen on local copies, so the
 * project stays as it is.
 */
#include "tvx/convert/project_file/layout_sets_writer.hpp"

#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/name_generator_sha1.hpp>

#include <algorithm>
#include <string>

namespace tvx {
namespace {

// Its UUID follows from its layouts, so that saving the same project again
// gives the same file.
LayoutSet set_of_every_layout(const Project& project) {
  LayoutSet set{"Default", {}, {}};
  std::string names = "Default";
  for (const auto& layout : project.layouts()) {
    set.layouts.push_back(layout->getUuid());
    names += cached_uuid_to_string(layout->getUuid());
  }
  // A SHA-1 name UUID depends on nothing but the namespace and the name, here "Default" followed
  // by the layout UUIDs in order. Reordering the layouts therefore gives another UUID.
  set.identifier = boost::uuids::name_generator_sha1(boost::uuids::ns::oid())(names);
  return set;
}

} // namespace

void write_layout_sets(ProjectXmlPrinter& printer, const Project& project) {
  TVX_LOG_INFO("- Saving layout sets");
  std::vector<LayoutSet> sets = project.layoutSets();
  if (sets.empty()) {
    TVX_LOG_ERROR("Project has no layout set; saving one of every layout");
    sets.push_back(set_of_every_layout(project));
  }
  const auto active_set = std::find_if(sets.begin(), sets.end(), [&project](const LayoutSet& set) {
    return set.identifier == project.activeLayoutSetId();
  });
  // front() is valid because the fallback above has filled an empty list.
  const boost::uuids::uuid active = active_set == sets.end() ? sets.front().identifier : active_set->identifier;
  XmlElementScope element(printer, tqd::layout_sets);
  printer.attribute(tqd::active, cached_uuid_to_string(active));
  for (const LayoutSet& set : sets) {
    XmlElementScope set_element(printer, tqd::layout_set);
    printer.attribute(tqd::uuid, cached_uuid_to_string(set.identifier));
    printer.attribute(tqd::name, set.name);
    if (set.identifier == active) {
      printer.attribute(tqd::active, true);
    }
    for (const auto& layout : set.layouts) {
      XmlElementScope layout_element(printer, tqd::layout);
      printer.attribute(tqd::uuid, cached_uuid_to_string(layout));
    }
  }
}

} // namespace tvx
