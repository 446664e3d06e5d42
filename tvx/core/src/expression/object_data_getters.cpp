#include "tvx/core/expression/object_data_getters.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"

#include <string>

namespace tvx {

namespace {

// The object's name as text as it is now; nothing for a null object.
template <class Object, const std::string& (Object::*name)() const>
std::optional<ActivityData> name_of(const Object* object) {
  if (!object) {
    return std::nullopt;
  }
  return make_activity_data<ActivityDataKind::Text>((object->*name)());
}

} // namespace

ProjectDataGetter data_get_fn(const ProjectDataTag& tag) {
  switch (tag) {
  case ProjectDataTag::Name:
    return name_of<Project, &Project::title>;
  }
  return {};
}

LayoutDataGetter data_get_fn(const LayoutDataTag& tag) {
  switch (tag) {
  case LayoutDataTag::Name:
    return name_of<Layout, &Layout::getName>;
  }
  return {};
}

} // namespace tvx
