/*
 * Owns an ordered list of graph elements together with the graph's display settings. Elements are
 * addressed by pointer: each edit looks the pointer up in the list and leaves the list alone when
 * it is not held. The change counter rises at the start of an edit, so it also rises when nothing
 * is altered. Copies are deep, made by cloning each element.
 */
#include "tvx/core/layout/graph.hpp"

#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tvx {

namespace {

Color grey_500() { return material_color(MaterialHue::Grey, MaterialShade::S500).fill; }

} // namespace

Graph::Graph(std::string name) : name_(std::move(name)), uuid_(generate_uuid()), combinedCurveColor_(grey_500()) {}

Graph::Graph(std::string name, const boost::uuids::uuid& uuid)
    : name_(std::move(name)), uuid_(uuid), combinedCurveColor_(grey_500()),
      histogramsStyle_(HistogramsStyle::Stacked) {}

// The copy keeps the uuid, so it stands for the same graph, but its change counter starts afresh.
Graph::Graph(const Graph& other)
    : name_(other.name_), uuid_(other.uuid_), curvesShown_(other.curvesShown_),
      combinedCurveColor_(other.combinedCurveColor_), histogramsStyle_(other.histogramsStyle_),
      curvesBaseUnit_(other.curvesBaseUnit_), histogramsBaseUnit_(other.histogramsBaseUnit_),
      showSightlines_(other.showSightlines_), showNonWorkingDays_(other.showNonWorkingDays_) {
  elements_.reserve(other.elements_.size());
  for (const auto& element : other.elements_) {
    elements_.push_back(element->clone());
  }
}

Graph& Graph::operator=(const Graph& other) {
  if (this != &other) {
    // Cloning happens before anything is overwritten, so an exception there leaves this graph
    // intact.
    Graph copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Graph& Graph::operator=(Graph&& other) noexcept {
  name_ = std::move(other.name_);
  uuid_ = other.uuid_;
  curvesShown_ = other.curvesShown_;
  combinedCurveColor_ = other.combinedCurveColor_;
  histogramsStyle_ = other.histogramsStyle_;
  curvesBaseUnit_ = other.curvesBaseUnit_;
  histogramsBaseUnit_ = other.histogramsBaseUnit_;
  showSightlines_ = other.showSightlines_;
  showNonWorkingDays_ = other.showNonWorkingDays_;
  elements_ = std::move(other.elements_);
  // The counter is advanced rather than taken from the other graph, so the assignment shows up as
  // a change of this one.
  changes_.count();
  return *this;
}

Graph::~Graph() = default;

Graph::ElementList::iterator Graph::find(const GraphElement* element) {
  return std::find_if(elements_.begin(), elements_.end(),
                      [element](const auto& held) { return held.get() == element; });
}

void Graph::addElement(std::unique_ptr<GraphElement> element) {
  changes_.count();
  if (element) {
    elements_.push_back(std::move(element));
  }
}

// Success destroys the old element, so the pointer passed in must not be used afterwards. An
// unknown element or a null replacement gives no result.
std::optional<GraphElement*> Graph::replaceElement(const GraphElement* element,
                                                   std::unique_ptr<GraphElement> replacement) {
  changes_.count();
  const auto it = find(element);
  if (it == elements_.end() || !replacement) {
    return std::nullopt;
  }
  *it = std::move(replacement);
  return it->get();
}

void Graph::insertElements(const GraphElement* element, std::vector<std::unique_ptr<GraphElement>> elements) {
  changes_.count();
  const auto it = find(element);
  if (it == elements_.end()) {
    return;
  }
  // List entries must not be null, because copying a graph calls clone on each of them.
  std::erase(elements, nullptr);
  elements_.insert(it, std::make_move_iterator(elements.begin()), std::make_move_iterator(elements.end()));
}

// Returns the neighbour that takes over: in A, B, C, removing B gives C and removing C gives B. No
// result means either that the element was not held or that the list is now empty.
std::optional<GraphElement*> Graph::removeElement(const GraphElement* element) {
  changes_.count();
  auto it = find(element);
  if (it == elements_.end()) {
    return std::nullopt;
  }
  it = elements_.erase(it);
  if (elements_.empty()) {
    return std::nullopt;
  }
  if (it == elements_.end()) {
    return elements_.back().get();
  }
  return it->get();
}

void Graph::moveElementUp(const GraphElement* element) {
  changes_.count();
  const auto it = find(element);
  if (it != elements_.end() && it != elements_.begin()) {
    std::iter_swap(it, std::prev(it));
  }
}

void Graph::moveElementDown(const GraphElement* element) {
  changes_.count();
  const auto it = find(element);
  if (it != elements_.end() && std::next(it) != elements_.end()) {
    std::iter_swap(it, std::next(it));
  }
}

} // namespace tvx
