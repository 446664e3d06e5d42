#pragma once

// What the graph-element dialog's choices build: the custom page's tag lists,
// the elements of each page with their labels, tags, colours and maximum
// expressions, and the choices an existing element reopens on. No window:
// the dialog reads its controls into a GraphElementChoices record.

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/layout/color_gen.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tvx {
class GraphElement;
class Resource;
class ResourceLibrary;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// Pages of the dialog's notebook.
inline constexpr int graph_durations_page = 0;
inline constexpr int graph_resources_page = 1;
inline constexpr int graph_cost_accounts_page = 2;
inline constexpr int graph_custom_page = 3;

// Items of every "Draw" box, of the "Type" box and of the "Maximum" box.
inline constexpr int graph_draw_curve = 0;
inline constexpr int graph_draw_histogram = 1;
inline constexpr int graph_type_costs = 0;
inline constexpr int graph_type_units = 1;
inline constexpr int graph_show_maximum = 0;
inline constexpr int graph_no_maximum = 1;

// The custom page's offer: quantity tags (durations, money, numbers) and date
// tags, each with its label; entry i of a tag list belongs to label i.
struct CustomGraphTags {
  std::vector<ActivityDataTag> quantities;
  std::vector<std::string> quantityLabels;
  std::vector<ActivityDataTag> dates;
  std::vector<std::string> dateLabels;
};

// Activity targets in their order, then each resource's assignment fields
// (resources in library order), codes and user-defined fields (by name),
// keeping the tags of those kinds that have a label.
CustomGraphTags custom_graph_tags(const Storepoint& storepoint);

// The state of the dialog's controls; -1 stands for a box or choice without a
// selection.
struct GraphElementChoices {
  int page = graph_durations_page;
  int durationValue = 0;
  int durationDraw = graph_draw_curve;
  bool individualResources = false;
  // The picked resources, in the order the list reports them.
  std::vector<std::shared_ptr<Resource>> resources;
  int resourceValue = 0;
  int resourceType = graph_type_costs;
  int resourceDraw = graph_draw_curve;
  int resourceMaximum = graph_show_maximum;
  int costValue = 0;
  int costDraw = graph_draw_curve;
  int customQuantity = -1;
  int customStart = -1;
  int customFinish = -1;
  std::string customMaximum;
  int customDraw = graph_draw_curve;
};

using GraphElementList = std::vector<std::unique_ptr<GraphElement>>;

// The elements the choices describe, each with a colour of its own taken out
// of the pool (an empty pool logs and gives white); empty when a choice the
// page needs is missing.
GraphElementList build_graph_elements(const GraphElementChoices& choices, const CustomGraphTags& custom,
                                      const Storepoint& storepoint, std::vector<MaterialSwatch>& pool);

// The choices an existing element reopens on, starting from the defaults: the
// page and items of its ready-made state, or the custom page with its tags
// selected where they are offered.
GraphElementChoices choices_for_element(const GraphElement& element, const CustomGraphTags& custom,
                                        const Storepoint& storepoint);

// The expression text of a resource's maximum, from its UUID's canonical text
// only; empty when that text is not 36 characters of [0-9a-f-].
std::string resource_maximum_expression_text(const Resource& resource);

// The library's resources sorted by name, byte for byte (upper-case ASCII
// before lower-case, UTF-8 bytes after ASCII); the library keeps its order.
std::vector<std::shared_ptr<Resource>> resources_by_name(const ResourceLibrary& library);

} // namespace tvx::ui::wx
