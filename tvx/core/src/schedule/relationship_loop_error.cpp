/*
 * Builds the message for a loop of relationships: Boost's not_a_dag text, then up to listed_ids
 * activity ids and a count of the rest. An empty loop leaves Boost's text alone.
 */
#include "tvx/core/schedule/relationship_loop_error.hpp"

#include "tvx/core/activity/activity.hpp"

#include <fmt/format.h>

namespace tvx {

RelationshipLoopError::RelationshipLoopError(const std::vector<Activity*>& loop)
    : message_(boost::not_a_dag().what()) {
  if (loop.empty()) {
    return;
  }
  message_ += " Relationship loop:";
  const std::size_t shown = std::min(loop.size(), listed_ids);
  for (std::size_t i = 0; i < shown; ++i) {
    message_ += i == 0 ? " " : ", ";
    message_ += loop[i]->getId();
  }
  if (shown < loop.size()) {
    message_ += fmt::format(" and {} more", loop.size() - shown);
  }
}

} // namespace tvx
