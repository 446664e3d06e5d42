#pragma once

// The one place the chart windows create relationships: through the
// undoable relationship command where the program has one, else directly
// in the storepoint (logged which).

#include <span>

namespace tvx {
class Relationship;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class ProjectView;

// Creates the relationships in order as one step; the count created.
int create_chart_relationships(ProjectView* view, Storepoint& storepoint,
                               std::span<const Relationship> relationships);

} // namespace tvx::app
