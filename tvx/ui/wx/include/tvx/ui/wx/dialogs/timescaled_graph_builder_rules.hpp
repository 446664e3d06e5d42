#pragma once

// The graph builder's rules without the toolkit: the name it suggests for a
// new graph, the check of the name at OK, the period choices, and how an
// edited element's replacements go into the working graph.

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/time/base_unit.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Graph;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The items of both period choices, in order; "Auto" is no unit.
inline constexpr std::array<std::string_view, 5> graph_period_items{"Auto", "Days", "Weeks", "Months", "Years"};
std::optional<BaseUnit> graph_period_unit(std::string_view item);
// The item that shows the unit; nothing for units the choice lacks
// (seconds, minutes, hours).
std::optional<std::string_view> graph_period_item(std::optional<BaseUnit> unit);

// The words the timescaled elements' quantity labels have in common, in the
// first label's order; nothing when no element has a label or no word is
// left. Words are split at each ASCII blank, so a doubled blank gives an
// empty word; a common text of blanks counts as none.
std::optional<std::string> common_quantity_words(const Graph& graph, const Storepoint* storepoint);

// The name of a new graph: the typed text when there is one, else the
// elements' common words, else "Graph "; trimmed of ASCII blanks and
// followed by the first number (none, 1, 2, ...) that no graph of the
// project has. Nothing for a graph the project already holds (its name
// changes only by typing).
std::optional<std::string> suggest_graph_name(const Graph& graph, const Project& project,
                                              const Storepoint* storepoint, std::optional<std::string> typed);

// The OK check of the name text.
enum class GraphNameCheck { Accepted, Empty, Taken };
GraphNameCheck check_graph_name(const Graph& graph, const Project& project, std::string_view text);
inline constexpr std::string_view graph_name_empty_message = "Name cannot be empty";
inline constexpr std::string_view graph_name_taken_message = "A graph with that name already exists.";
inline constexpr std::string_view graph_name_caption = "Invalid Graph Name";

// Puts what the element dialog built for an edited element into the graph:
// the first takes the edited one's place (and its colour when both are
// histograms or curves), the others go to the end. Not replaced, and
// everything dropped, when the edited element is no longer in the graph;
// nothing built changes nothing either.
struct EditedElements {
  bool replaced = false;
  const GraphElement* replacement = nullptr;
  std::vector<const GraphElement*> appended;
};
EditedElements put_edited_elements(Graph& graph, const GraphElement* edited,
                                   std::vector<std::unique_ptr<GraphElement>> built);

} // namespace tvx::ui::wx
