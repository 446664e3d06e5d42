/*
 * Submits a span of relationships as a single create command, working from its own copy of the
 * records; an empty span or a null context submits nothing and returns false.
 */
#include "tvx/app/chart/chart_relationship_creation.hpp"

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/core/relationship/relationship.hpp"

#include <vector>

namespace tvx::app {

bool create_chart_relationships(CommandContext* context, std::span<const Relationship> relationships) {
  if (relationships.empty()) {
    return false;
  }
  const std::vector<Relationship> records(relationships.begin(), relationships.end());
  return context != nullptr && context->submit(std::make_unique<RelationshipCreateCommand>(records, context, true));
}

} // namespace tvx::app
