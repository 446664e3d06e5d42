/*
 * Supplies the rules behind graph names, period choices and element edits, working on the graph
 * and project objects with no window code. A suggested name starts from the typed text, or else
 * from the words shared by the labels of the graph's timescaled elements, and is numbered until
 * the project has no graph of that name. An edit swaps one element for the first of the newly
 * built ones, carries the old colour over and adds the rest to the graph.
 */
#include "tvx/ui/wx/dialogs/timescaled_graph_builder_rules.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/time/base_unit_words.hpp"

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// The locale never decides: only ASCII blanks separate and get trimmed.
bool is_ascii_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The views point into text, so the text must outlive them. Adjacent blanks give empty words: "a
// b" splits into "a", "" and "b", and an empty text gives one empty word.
std::vector<std::string_view> split_at_blanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // Running i up to text.size() closes the last word, which has no blank after it.
    if (i == text.size() || is_ascii_blank(text[i])) {
      words.push_back(text.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  return words;
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_ascii_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_ascii_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The pointer leads into the element itself, so writing through it recolours the element. Kinds
// other than the two timescaled ones give null.
Color* element_color(GraphElement& element) {
  if (auto* histogram = dynamic_cast<TimescaledHistogramGraphElement*>(&element)) {
    return &histogram->color;
  }
  if (auto* line = dynamic_cast<TimescaledLineGraphElement*>(&element)) {
    return &line->color;
  }
  return nullptr;
}

} // namespace

std::optional<BaseUnit> graph_period_unit(std::string_view item) {
  if (item == "Auto") {
    return std::nullopt;
  }
  return base_unit_from_string(item);
}

// No unit maps to the first item of the list. A unit whose label is not in the list gives nullopt,
// so callers must tell "no item" from that first item.
std::optional<std::string_view> graph_period_item(std::optional<BaseUnit> unit) {
  if (!unit) {
    return graph_period_items.front();
  }
  const std::string_view label = base_unit_label(*unit);
  const auto found = std::find(graph_period_items.begin(), graph_period_items.end(), label);
  if (label.empty() || found == graph_period_items.end()) {
    return std::nullopt;
  }
  return *found;
}

// Without a storepoint no element has a label, common is never set and the result is nullopt.
std::optional<std::string> common_quantity_words(const Graph& graph, const Storepoint* storepoint) {
  std::optional<std::string> common;
  for (const auto& element : graph.elements()) {
    const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(element.get());
    if (timescaled == nullptr) {
      continue;
    }
    const std::optional<std::string> label =
        storepoint != nullptr ? activity_data_tag_label(timescaled->quantity_data_tag, *storepoint) : std::nullopt;
    if (!common) {
      common = label;
      continue;
    }
    const std::string own = label.value_or("Unknown");
    const std::vector<std::string_view> ownWords = split_at_blanks(own);
    std::string next;
    // Keeps the words of common, in their order, that the next label also has. "Budgeted Labor
    // Units" met by "Actual Labor Units" leaves "Labor Units ", and the blank at the end later
    // separates an added number.
    for (const std::string_view word : split_at_blanks(*common)) {
      if (std::find(ownWords.begin(), ownWords.end(), word) != ownWords.end()) {
        next.append(word);
        next.push_back(' ');
      }
    }
    common = std::move(next);
  }
  if (!common || trim_blanks(*common).empty()) {
    return std::nullopt;
  }
  return common;
}

std::optional<std::string> suggest_graph_name(const Graph& graph, const Project& project,
                                              const Storepoint* storepoint, std::optional<std::string> typed) {
  if (project.findGraph(graph.getUuid()) != nullptr) {
    return std::nullopt;
  }
  std::string base;
  if (typed && !typed->empty()) {
    base = std::move(*typed);
  } else {
    base = common_quantity_words(graph, storepoint).value_or("Graph ");
  }
  // The bare base is tried first, then numbers from 1: "Graph " yields "Graph", "Graph 1", "Graph
  // 2". Trimming comes after the number is added, so the inner blank survives.
  for (std::size_t n = 0;; ++n) {
    const std::string candidate(trim_blanks(n == 0 ? base : base + std::to_string(n)));
    if (project.graphByName(candidate) == nullptr) {
      return candidate;
    }
  }
}

GraphNameCheck check_graph_name(const Graph& graph, const Project& project, std::string_view text) {
  if (text.empty()) {
    return GraphNameCheck::Empty;
  }
  // The graph's own stored name has to be let through first, because the lookup by name below
  // would find that very graph and report it as taken.
  if (const Graph* same = project.findGraph(graph.getUuid()); same != nullptr && same->getName() == text) {
    return GraphNameCheck::Accepted;
  }
  return project.graphByName(text) != nullptr ? GraphNameCheck::Taken : GraphNameCheck::Accepted;
}

EditedElements put_edited_elements(Graph& graph, const GraphElement* edited,
                                   std::vector<std::unique_ptr<GraphElement>> built) {
  EditedElements result;
  if (built.empty()) {
    return result;
  }
  // Compares addresses without reading through edited, so a null or stale pointer ends here,
  // before the dereference below.
  const auto inGraph = std::find_if(graph.elements().begin(), graph.elements().end(),
                                    [edited](const auto& element) { return element.get() == edited; });
  if (inGraph == graph.elements().end()) {
    return result;
  }
  Color* newColor = element_color(*built.front());
  // The colour is copied while edited is still in the graph and built.front() has not been moved
  // away. The const_cast serves element_color's signature; the old element is merely read.
  if (const Color* oldColor = element_color(const_cast<GraphElement&>(*edited)); newColor != nullptr && oldColor != nullptr) {
    *newColor = *oldColor;
  }
  const std::optional<GraphElement*> replacement = graph.replaceElement(edited, std::move(built.front()));
  if (!replacement) {
    return result;
  }
  result.replaced = true;
  result.replacement = *replacement;
  for (std::size_t i = 1; i < built.size(); ++i) {
    // The raw pointer has to be taken before the move, which leaves built[i] null. The pointers in
    // the result do not own their elements.
    result.appended.push_back(built[i].get());
    graph.addElement(std::move(built[i]));
  }
  return result;
}

} // namespace tvx::ui::wx
