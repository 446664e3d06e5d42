#include "tvx/app/chart/chart_relationship_creation.hpp"

#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_update_hints.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <vector>

namespace tvx::app {

int create_chart_relationships(ProjectView* view, Storepoint& storepoint,
                               std::span<const Relationship> relationships) {
  // No undoable relationship command yet: the links go into the storepoint
  // and the document is marked changed.
  TVX_LOG_INFO("Creating {} relationships from the chart through the storepoint", relationships.size());
  const std::vector<int> results = storepoint.createRelationships(relationships);
  const auto created = static_cast<int>(std::count(results.begin(), results.end(), 4));
  if (created > 0 && view != nullptr && view->GetDocument() != nullptr) {
    view->GetDocument()->Modify(true);
    ProjectViewUpdateHints hints(ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows,
                                 "chart relationships created");
    view->GetDocument()->UpdateAllViews(nullptr, &hints);
  }
  return created;
}

} // namespace tvx::app
