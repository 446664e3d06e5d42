/*
 * Builds callbacks that find a filter by uuid with a linear scan, one over a project's filters and
 * one over a vector. Each callback holds only a reference, so the project or vector must outlive
 * it and any pointer it returns.
 */
#include "tvx/convert/project_file/filter_resolvers.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx {

FilterResolver project_filter_resolver(const Project& project) {
  return [&project](const boost::uuids::uuid& uuid) -> const Filter* {
    for (const auto& filter : project.filters()) {
      if (filter->getUuid() == uuid) {
        return filter.get();
      }
    }
    TVX_LOG_WARN("Could not look up filter '{}'", cached_uuid_to_string(uuid));
    TVX_LOG_ERROR("Could not look up filter");
    return nullptr;
  };
}

FilterResolver filter_list_resolver(const std::vector<Filter>& filters) {
  return [&filters](const boost::uuids::uuid& uuid) -> const Filter* {
    for (const Filter& filter : filters) {
      if (filter.getUuid() == uuid) {
        return &filter;
      }
    }
    // A miss is silent here, while the project lookup logs one.
    return nullptr;
  };
}

} // namespace tvx
