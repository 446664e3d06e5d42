#pragma once

// What a Gantt model was built from, kept with it so that an update can
// tell what changed since: the build's plan, the project, layout and
// platform, and the change points of the project, the layout and every
// storepoint (the layout's own by its change mark). Internal to the model.

#include "gantt_row_content.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tvx::render {

struct GanttModel::Source {
  Source(std::shared_ptr<GanttBuildPlan> buildPlan, PlatformSpecifics& platform, const Project& project,
         const GanttLayout& layout);

  // The marks taken again, once the model shows the project as it is now.
  void retake();
  // Whether the project and layout are those of the build and nothing but
  // the activities of the layout's storepoint changed since.
  bool onlyActivitiesChanged(PlatformSpecifics& platform, const Project& project, const GanttLayout& layout) const;

  std::shared_ptr<GanttBuildPlan> plan;
  PlatformSpecifics* platform;
  const Project* project;
  const GanttLayout* layout;
  boost::uuids::uuid layoutUuid;
  const Storepoint* storepoint;
  std::uint32_t projectChanges = 0;
  std::uint32_t layoutChanges = 0;
  Storepoint::ChangeMark mark;
  std::vector<std::pair<const Storepoint*, std::uint32_t>> others;
};

} // namespace tvx::render
