/*
 * Finds a storepoint's project and parent and binds them, with the layout and its baseline, as
 * null references where absent.
 */
#include "context_bindings.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

void bind_storepoint_context(ValueScope& scope, const Storepoint* storepoint, const Layout* layout) {
  const Project* project = storepoint ? storepoint->getProject() : nullptr;
  const Storepoint* previous = nullptr;
  // A nil parent UUID skips the lookup. A non-null project implies a non-null storepoint, so the
  // dereference after && is valid.
  if (project && !storepoint->getParentUuid().is_nil()) {
    previous = project->getStorepoint(storepoint->getParentUuid());
  }
  scope.bind("This Project", TvxObject<Project>{project});
  scope.bind("This Layout", TvxObject<Layout>{layout});
  scope.bind("This Storepoint", TvxObject<Storepoint>{storepoint});
  scope.bind("Baseline Storepoint", TvxObject<Storepoint>{layout ? layout->getBaseline() : nullptr});
  scope.bind("Previous Storepoint", TvxObject<Storepoint>{previous});
}

} // namespace tvx
