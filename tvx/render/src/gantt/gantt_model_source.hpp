#pragma once

// What a Gantt model was built from, kept with it so that an update can
// tell what changed since: the build's plan and the change marks of the
// build (ModelChangeMarks). Internal to the model.

#include "gantt_row_content.hpp"

#include "../diagram/model_change_marks.hpp"

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace tvx::render {

// What the contexts of a model's activity rows share: read from the rows at
// the first update (a row keeps its activity and context until the next
// whole build, which makes a new source). `shared` holds the project,
// storepoint, layout and resource of every row's context when each is its
// row's activity with those; none when they differ.
struct GanttRowContexts {
  bool read = false;
  std::optional<DataContext> shared;
};

struct GanttModel::Source {
  Source(std::shared_ptr<GanttBuildPlan> buildPlan, PlatformSpecifics& platform, const Project& project,
         const GanttLayout& layout)
      : plan(std::move(buildPlan)), marks(&platform, project, layout), rolledUpChanges(layout.rolledUpChanges()),
        sortChanges(layout.sortChanges()) {}

  std::shared_ptr<GanttBuildPlan> plan;
  ModelChangeMarks marks;
  // The layout's rolled-up changes at the build (GanttLayout::rolledUpChanges).
  std::uint32_t rolledUpChanges = 0;
  // The layout's sort changes at the build (GanttLayout::sortChanges).
  std::uint32_t sortChanges = 0;
  GanttRowContexts rowContexts;
};

} // namespace tvx::render
