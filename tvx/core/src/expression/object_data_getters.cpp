#include "tvx/core/expression/object_data_getters.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx {

ProjectDataGetter data_get_fn(const ProjectDataTag& tag) {
  switch (tag) {
  case ProjectDataTag::Name:
    return [](const Project* project) -> std::optional<ActivityData> {
      if (!project) {
        return std::nullopt;
      }
      return make_activity_data<ActivityDataKind::Text>(project->title());
    };
  }
  return {};
}

LayoutDataGetter data_get_fn(const LayoutDataTag& tag) {
  switch (tag) {
  case LayoutDataTag::Name:
    return [](const Layout* layout) -> std::optional<ActivityData> {
      if (!layout) {
        return std::nullopt;
      }
      return make_activity_data<ActivityDataKind::Text>(layout->getName());
    };
  }
  return {};
}

} // namespace tvx
