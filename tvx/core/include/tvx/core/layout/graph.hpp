#pragma once

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/utilities/change_count.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

// A named chart over the time axis, shown in a layout's graph pane: its
// elements (histograms and curves) and how they are displayed. The project
// owns its graphs; layouts show them without owning them.
class Graph {
public:
  enum class CurvesShown : std::int32_t {
    Individual = 0,
    Combined = 1,
    IndividualAndCombined = 2,
  };
  enum class HistogramsStyle : std::int32_t {
    Stacked = 0,
    SideBySide = 1,
  };
  using ElementList = std::vector<std::unique_ptr<GraphElement>>;

  // A fresh UUID, curves shown individually, the combined curve grey 500,
  // histograms side by side, no base units, both switches off, no elements.
  explicit Graph(std::string name);
  // The same with the given UUID and stacked histograms (file reader).
  Graph(std::string name, const boost::uuids::uuid& uuid);
  // Copies every field; the elements are cloned.
  Graph(const Graph& other);
  Graph& operator=(const Graph& other);
  Graph(Graph&&) noexcept = default;
  Graph& operator=(Graph&& other) noexcept;
  ~Graph();

  const std::string& getName() const { return name_; }
  void setName(std::string name) {
    name_ = std::move(name);
    changes_.count();
  }
  const boost::uuids::uuid& getUuid() const { return uuid_; }

  CurvesShown curvesShown() const { return curvesShown_; }
  void setCurvesShown(CurvesShown shown) {
    curvesShown_ = shown;
    changes_.count();
  }
  const Color& combinedCurveColor() const { return combinedCurveColor_; }
  void setCombinedCurveColor(const Color& color) {
    combinedCurveColor_ = color;
    changes_.count();
  }
  HistogramsStyle histogramsStyle() const { return histogramsStyle_; }
  void setHistogramsStyle(HistogramsStyle style) {
    histogramsStyle_ = style;
    changes_.count();
  }
  // The period units; empty leaves the choice to the caller.
  std::optional<BaseUnit> curvesBaseUnit() const { return curvesBaseUnit_; }
  void setCurvesBaseUnit(std::optional<BaseUnit> unit) {
    curvesBaseUnit_ = unit;
    changes_.count();
  }
  std::optional<BaseUnit> histogramsBaseUnit() const { return histogramsBaseUnit_; }
  void setHistogramsBaseUnit(std::optional<BaseUnit> unit) {
    histogramsBaseUnit_ = unit;
    changes_.count();
  }
  bool showSightlines() const { return showSightlines_; }
  void setShowSightlines(bool show) {
    showSightlines_ = show;
    changes_.count();
  }
  bool showNonWorkingDays() const { return showNonWorkingDays_; }
  void setShowNonWorkingDays(bool show) {
    showNonWorkingDays_ = show;
    changes_.count();
  }

  // ---- Elements, in order ----
  const ElementList& elements() const { return elements_; }
  void addElement(std::unique_ptr<GraphElement> element);
  // The new element takes the old one's place (the old one is destroyed);
  // empty, and the new element destroyed, when the old one is not here.
  std::optional<GraphElement*> replaceElement(const GraphElement* element, std::unique_ptr<GraphElement> replacement);
  // Moves the elements, in order, in front of the given one; nothing when
  // it is not here.
  void insertElements(const GraphElement* element, std::vector<std::unique_ptr<GraphElement>> elements);
  // Destroys the element; the result is the element now at its place, the
  // new last element when it was last, or empty when none remains or it was
  // not here.
  std::optional<GraphElement*> removeElement(const GraphElement* element);
  // Swap with the neighbour; nothing at the end of the list or when absent.
  void moveElementUp(const GraphElement* element);
  void moveElementDown(const GraphElement* element);

  // The project links the graphs it holds to its change count, which every
  // change of the graph then counts.
  void linkChangeCount(ChangeCount* owner) { changes_.link(owner); }

private:
  ElementList::iterator find(const GraphElement* element);

  std::string name_;
  boost::uuids::uuid uuid_;
  CurvesShown curvesShown_ = CurvesShown::Individual;
  Color combinedCurveColor_;
  HistogramsStyle histogramsStyle_ = HistogramsStyle::SideBySide;
  std::optional<BaseUnit> curvesBaseUnit_;
  std::optional<BaseUnit> histogramsBaseUnit_;
  bool showSightlines_ = false;
  bool showNonWorkingDays_ = false;
  ElementList elements_;
  ChangeCountLink changes_;
};

} // namespace tvx
