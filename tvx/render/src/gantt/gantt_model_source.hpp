#pragma once

// What a Gantt model was built from, kept with it so that an update can
// tell what changed since: the build's plan and the change marks of the
// build (ModelChangeMarks). Internal to the model.

#include "gantt_row_content.hpp"

#include "../diagram/model_change_marks.hpp"

#include <memory>
#include <utility>

namespace tvx::render {

struct GanttModel::Source {
  Source(std::shared_ptr<GanttBuildPlan> buildPlan, PlatformSpecifics& platform, const Project& project,
         const GanttLayout& layout)
      : plan(std::move(buildPlan)), marks(&platform, project, layout) {}

  std::shared_ptr<GanttBuildPlan> plan;
  ModelChangeMarks marks;
};

} // namespace tvx::render
