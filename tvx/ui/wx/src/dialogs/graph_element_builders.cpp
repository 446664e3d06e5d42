/*
 * Turns the choices of the graph element pages into graph elements, and an existing element back
 * into choices. build_graph_elements picks a builder by page, and those builders look up the label
 * and tags and meet in build_graph_element, which takes a colour from the pool. Choices on the
 * custom page are positions in the lists made by custom_graph_tags, so building and reading back
 * must use lists of the same content and order. Choices that are incomplete or out of range give
 * no element instead of an error.
 */
#include "tvx/ui/wx/dialogs/graph_element_builders.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/ui/wx/dialogs/graph_element_ui_states.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace tvx::ui::wx {

namespace {

// Kinds of ActivityData that the custom page offers.
constexpr int graph_kind_real = 2;
// These numbers are compared with the results of tag_type_data_variant_index, so they have to
// follow the order of the alternatives in that variant.
constexpr int graph_kind_date = 5;
constexpr int graph_kind_span = 7;
constexpr int graph_kind_currency = 11;

// Sorts a tag into the quantities or the dates and ignores other kinds. Tag and label are added
// together, so position i in one list always belongs to position i in the other.
void offer_custom_tag(CustomGraphTags& tags, const ActivityDataTag& tag, int kind, const Storepoint& storepoint) {
  const bool quantity = kind == graph_kind_span || kind == graph_kind_currency || kind == graph_kind_real;
  if (!quantity && kind != graph_kind_date) {
    return;
  }
  // Looked up before either list is touched: a tag without a label is left out of both, and the
  // lists stay equally long.
  auto label = activity_data_tag_label(tag, storepoint);
  if (!label) {
    return;
  }
  if (quantity) {
    tags.quantities.push_back(tag);
    tags.quantityLabels.push_back(std::move(*label));
  } else {
    tags.dates.push_back(tag);
    tags.dateLabels.push_back(std::move(*label));
  }
}

// The states of one page-1 group: 0 combined units, 1 combined costs,
// 2 individual units, 3 individual costs.
const GraphElementUIState* resource_group_state(int group, int index) {
  int seen = 0;
  for (const auto& state : graph_element_ui_states()) {
    // seen counts only the states whose page and index match, because the && stops before the
    // increment otherwise. For group 2 the first two matches are passed over and the third is
    // returned, so the order of the state table decides the meaning of a group.
    if (state.page == graph_resources_page && state.index == index && seen++ == group) {
      return &state;
    }
  }
  return nullptr;
}

// Compiles the text of a maximum. A parse or semantic error is logged under the name in what and
// gives nullopt, and the callers then build the element without a maximum.
std::optional<ActivityExpression> compile_graph_maximum(const std::string& text, const char* what) {
  auto result = compile_activity_expression(text);
  if (const auto* parse = std::get_if<ExpressionParseError>(&result)) {
    TVX_LOG_ERROR("Could not create expression for {}. Parse error: {}", what, parse->text);
    return std::nullopt;
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&result)) {
    TVX_LOG_ERROR("Could not create expression for {}. Semantic error: {}", what, semantic->text);
    return std::nullopt;
  }
  return std::get<ActivityExpression>(std::move(result));
}

// One element of the "Draw" item, with the next colour of the pool.
std::unique_ptr<GraphElement> build_graph_element(const std::string& label, const GraphElementTags& tags, int draw,
                                                  std::optional<ActivityExpression> maximum,
                                                  std::vector<MaterialSwatch>& pool) {
  // Checked before the colour is picked, so a draw mode that builds nothing takes no colour from
  // the pool.
  if (draw != graph_draw_curve && draw != graph_draw_histogram) {
    return nullptr;
  }
  const Color color = pick_color_pair(pool).fill;
  std::vector<InheritedGraphElement> inherited;
  if (tags.inherited) {
    // The three inherited tags are passed on in their stored order. Without them the list stays
    // empty.
    inherited.push_back(InheritedGraphElement{(*tags.inherited)[0], (*tags.inherited)[1], (*tags.inherited)[2]});
  }
  // Only the histogram receives the maximum. The curve below drops whatever was passed.
  if (draw == graph_draw_histogram) {
    return std::make_unique<TimescaledHistogramGraphElement>(label, tags.start, tags.finish, tags.quantity,
                                                             std::move(maximum), color, std::move(inherited));
  }
  return std::make_unique<TimescaledLineGraphElement>(label, tags.start, tags.finish, tags.quantity, color, true,
                                                      std::move(inherited));
}

// Gives null for a negative index or one past the end, so callers can pass on a list without a
// selection. With four labels, 0 to 3 are accepted.
const std::string* page_label(int page, int index) {
  const auto& labels = graph_element_page_labels(page);
  return index >= 0 && index < static_cast<int>(labels.size()) ? &labels[static_cast<std::size_t>(index)] : nullptr;
}

void build_fixed_page_element(GraphElementList& elements, int page, int index, int draw,
                              std::vector<MaterialSwatch>& pool) {
  const std::string* label = page_label(page, index);
  if (label == nullptr) {
    return;
  }
  // lookup_state takes the index first and the page second, the reverse of page_label. Both are
  // integers, so the compiler would not notice a swap.
  if (auto element = build_graph_element(*label, lookup_state(index, page).tags, draw, std::nullopt, pool)) {
    elements.push_back(std::move(element));
  }
}

// Changes the resource of an assignment tag and leaves a tag of another kind as it is.
void set_assignment_resource(ActivityDataTag& tag, const boost::uuids::uuid& resource) {
  if (auto* assignment = std::get_if<ResourceAssignmentTag>(&tag)) {
    assignment->resource = resource;
  }
}

// Builds one element for combined resources, or one for each chosen resource when they are shown
// individually. Each of these elements takes its own colour from the pool.
void build_resource_elements(GraphElementList& elements, const GraphElementChoices& choices,
                             std::vector<MaterialSwatch>& pool) {
  const std::string* label = page_label(graph_resources_page, choices.resourceValue);
  if (label == nullptr || (choices.resourceType != graph_type_costs && choices.resourceType != graph_type_units) ||
      choices.resourceDraw < 0) {
    return;
  }
  // Individual adds 2 and costs adds 1: combined units give 0, and individual costs give 3. The
  // numbers match the groups of resource_group_state.
  const int group = (choices.individualResources ? 2 : 0) + (choices.resourceType == graph_type_costs ? 1 : 0);
  const GraphElementUIState* state = resource_group_state(group, choices.resourceValue);
  if (state == nullptr) {
    return;
  }
  if (!choices.individualResources) {
    if (auto element = build_graph_element(*label, state->tags, choices.resourceDraw, std::nullopt, pool)) {
      elements.push_back(std::move(element));
    }
    return;
  }
  for (const auto& resource : choices.resources) {
    if (!resource) {
      continue;
    }
    // A copy for each resource, because the state belongs to the shared table and serves as the
    // template for the next resource too.
    GraphElementTags tags = state->tags;
    set_assignment_resource(tags.quantity, resource->uuid());
    if (tags.inherited) {
      // Of the three inherited tags, just the first is pointed at this resource. The other two
      // stay as the state has them.
      set_assignment_resource((*tags.inherited)[0], resource->uuid());
    }
    std::optional<ActivityExpression> maximum;
    // The maximum is compiled only for a histogram, since a curve would not use it.
    if (choices.resourceMaximum == graph_show_maximum && choices.resourceDraw == graph_draw_histogram) {
      const std::string text = resource_maximum_expression_text(*resource);
      // An empty text means that no expression could be formed for this resource. The element is
      // then built without a maximum.
      if (!text.empty()) {
        maximum = compile_graph_maximum(text, "resource maximum");
      }
    }
    if (auto element = build_graph_element(*label, tags, choices.resourceDraw, std::move(maximum), pool)) {
      elements.push_back(std::move(element));
    }
  }
}

bool custom_position(int position, std::size_t size) {
  return position >= 0 && static_cast<std::size_t>(position) < size;
}

void build_custom_element(GraphElementList& elements, const GraphElementChoices& choices,
                          const CustomGraphTags& custom, const Storepoint& storepoint,
                          std::vector<MaterialSwatch>& pool) {
  // All three positions must be valid, since they index the lists directly below. A -1 from
  // custom_tag_position therefore builds nothing.
  if (!custom_position(choices.customQuantity, custom.quantities.size()) ||
      !custom_position(choices.customStart, custom.dates.size()) ||
      !custom_position(choices.customFinish, custom.dates.size())) {
    return;
  }
  // Start and finish both index the one list of dates. The last member is empty because custom
  // elements inherit nothing.
  GraphElementTags tags{custom.quantities[static_cast<std::size_t>(choices.customQuantity)],
                        custom.dates[static_cast<std::size_t>(choices.customStart)],
                        custom.dates[static_cast<std::size_t>(choices.customFinish)], std::nullopt};
  std::optional<ActivityExpression> maximum;
  if (!choices.customMaximum.empty()) {
    maximum = compile_graph_maximum(choices.customMaximum, "maximum");
  }
  // A quantity that has no label any more still gives an element, under the name "Unknown".
  const std::string label = activity_data_tag_label(tags.quantity, storepoint).value_or("Unknown");
  // The text has been compiled by now, so an error in it is logged for a curve too, although the
  // maximum is dropped here.
  if (choices.customDraw != graph_draw_histogram) {
    maximum.reset();
  }
  if (auto element = build_graph_element(label, tags, choices.customDraw, std::move(maximum), pool)) {
    elements.push_back(std::move(element));
  }
}

// Returns the first position of an equal tag, or -1 if the list does not hold it.
int custom_tag_position(const std::vector<ActivityDataTag>& tags, const ActivityDataTag& tag) {
  const auto found = std::find(tags.begin(), tags.end(), tag);
  return found == tags.end() ? -1 : static_cast<int>(found - tags.begin());
}

int assignment_field_type(ResourceAssignmentDataTarget field) {
  const auto number = static_cast<int>(field);
  // Fields 6 to 9 count as costs and the rest as units, so 5 and 10 both give units. The test
  // relies on the enum's numbering, and a field inserted before this range would shift the result
  // without a compiler error.
  return number >= 6 && number <= 9 ? graph_type_costs : graph_type_units;
}

int labor_target_type(ActivityDataTarget target) {
  const auto number = static_cast<int>(target);
  // The same kind of range test on another enum: 69 to 72 give costs, everything else units. It
  // depends on the numbering in the same way.
  return number >= 69 && number <= 72 ? graph_type_costs : graph_type_units;
}

} // namespace

// Collects the tags the custom page can offer: first the activity targets, then the assignment
// fields of each resource, then the user defined fields. The order matters, because choices refer
// to the tags by position.
CustomGraphTags custom_graph_tags(const Storepoint& storepoint) {
  CustomGraphTags tags;
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<ActivityDataTarget>(number);
    offer_custom_tag(tags, target, tag_type_data_variant_index(target), storepoint);
  }
  for (const auto& resource : storepoint.resources().resources()) {
    // The number of tags tried grows with the resources, as each one is combined with each
    // assignment field.
    for (int field = 0; field < resource_assignment_data_target_count; ++field) {
      const ActivityDataTag tag = ResourceAssignmentTag{resource->uuid(), static_cast<ResourceAssignmentDataTarget>(field)};
      offer_custom_tag(tags, tag, tag_type_data_variant_index(tag, &storepoint), storepoint);
    }
  }
  // Codes yield code values, never a quantity or a date: none is offered.
  std::vector<const UserDefinedField*> fields;
  for (const auto& entry : storepoint.userDefinedFields()) {
    fields.push_back(&entry.second);
  }
  std::sort(fields.begin(), fields.end(), [](const UserDefinedField* a, const UserDefinedField* b) {
    // Fields of the same name are ordered by uuid, so their positions do not depend on the order
    // in which the storepoint lists them.
    return a->name() != b->name() ? a->name() < b->name() : a->uuid() < b->uuid();
  });
  for (const UserDefinedField* field : fields) {
    const ActivityDataTag tag = UserDefinedFieldTag{field->uuid()};
    offer_custom_tag(tags, tag, tag_type_data_variant_index(tag, &storepoint), storepoint);
  }
  return tags;
}

// Builds the elements for the chosen page. The result is empty for an unknown page or unusable
// choices, and can hold several elements only for individual resources.
GraphElementList build_graph_elements(const GraphElementChoices& choices, const CustomGraphTags& custom,
                                      const Storepoint& storepoint, std::vector<MaterialSwatch>& pool) {
  GraphElementList elements;
  switch (choices.page) {
  case graph_durations_page:
    build_fixed_page_element(elements, graph_durations_page, choices.durationValue, choices.durationDraw, pool);
    break;
  case graph_resources_page:
    build_resource_elements(elements, choices, pool);
    break;
  case graph_cost_accounts_page:
    build_fixed_page_element(elements, graph_cost_accounts_page, choices.costValue, choices.costDraw, pool);
    break;
  case graph_custom_page:
    build_custom_element(elements, choices, custom, storepoint, pool);
    break;
  default:
    break;
  }
  return elements;
}

// The way back from an element to the choices that describe it. An element that is not timescaled
// gives the default choices.
GraphElementChoices choices_for_element(const GraphElement& element, const CustomGraphTags& custom,
                                        const Storepoint& storepoint) {
  GraphElementChoices choices;
  const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(&element);
  if (timescaled == nullptr) {
    return choices;
  }
  const auto state = state_from_element(*timescaled);
  // An element that matches no state of the fixed pages is shown on the custom page. Tags that are
  // not on offer there become -1, and building from such choices yields no element.
  if (!state) {
    choices.page = graph_custom_page;
    choices.customQuantity = custom_tag_position(custom.quantities, timescaled->quantity_data_tag);
    choices.customStart = custom_tag_position(custom.dates, timescaled->start_data_tag);
    choices.customFinish = custom_tag_position(custom.dates, timescaled->finish_data_tag);
    if (timescaled->maximum_expression) {
      // The maximum is restored as its source text, which build_custom_element can compile again.
      choices.customMaximum = timescaled->maximum_expression->source();
    }
    // A timescaled element that is not a line is taken for a histogram.
    choices.customDraw = dynamic_cast<const TimescaledLineGraphElement*>(timescaled) != nullptr
                             ? graph_draw_curve
                             : graph_draw_histogram;
    return choices;
  }
  choices.page = state->page;
  switch (state->page) {
  case graph_durations_page:
    choices.durationValue = state->index;
    choices.durationDraw = state->drawMode;
    break;
  case graph_resources_page:
    choices.resourceValue = state->index;
    choices.resourceDraw = state->drawMode;
    // The kind of the quantity tag tells the two cases apart: an assignment tag names a single
    // resource, while a plain activity target stands for the combined figures.
    if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&state->tags.quantity)) {
      choices.individualResources = true;
      // If the resource is no longer in the library the list stays empty while the individual
      // setting remains, so building from these choices gives nothing.
      if (auto resource = storepoint.resources().getResource(assignment->resource)) {
        choices.resources.push_back(std::move(resource));
      }
      choices.resourceType = assignment_field_type(assignment->target);
      // Only the presence of a maximum is kept. Its text is made afresh from the resource when the
      // element is built.
      choices.resourceMaximum = timescaled->maximum_expression ? graph_show_maximum : graph_no_maximum;
    } else if (const auto* target = std::get_if<ActivityDataTarget>(&state->tags.quantity)) {
      choices.individualResources = false;
      choices.resourceType = labor_target_type(*target);
    }
    break;
  case graph_cost_accounts_page:
    choices.costValue = state->index;
    choices.costDraw = state->drawMode;
    break;
  default:
    break;
  }
  return choices;
}

std::string resource_maximum_expression_text(const Resource& resource) {
  const std::string& uuid = cached_uuid_to_string(resource.uuid());
  // The uuid goes between quotes in the expression below. Allowing only 36 characters of lowercase
  // hex digits and hyphens keeps out a quote that would end the string early. Other text,
  // including uppercase digits, gives an empty result.
  const bool canonical = uuid.size() == 36 && std::all_of(uuid.begin(), uuid.end(), [](char c) {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
                         });
  if (!canonical) {
    return {};
  }
  // The storepoint's method and the resource's member as the expression
  // language names them.
  return "Resource(make_uuid(\"" + uuid + "\")).Maximum";
}

// Sorts a copy of the list, so the library's own order stays as it is. The entries must not be
// null, since the comparison reads their names, and resources of equal name come in no particular
// order.
std::vector<std::shared_ptr<Resource>> resources_by_name(const ResourceLibrary& library) {
  std::vector<std::shared_ptr<Resource>> sorted = library.resources();
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned: no case folding, no locale.
  std::sort(sorted.begin(), sorted.end(),
            [](const std::shared_ptr<Resource>& a, const std::shared_ptr<Resource>& b) { return a->name() < b->name(); });
  return sorted;
}

} // namespace tvx::ui::wx
