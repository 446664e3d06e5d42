#pragma once

// The actions of a frame as short texts for the diagram tables: "Clear",
// "Select A2", "Menu diagram", "Relate from end 1"; "?" for the others.

#include "tvx/core/activity/activity.hpp"
#include "tvx/render/actions/ui_action.hpp"

#include <string>
#include <variant>
#include <vector>

namespace tvx::render::testing {

struct DescribeDiagramAction {
  std::string operator()(const ClearSelection&) const { return "Clear"; }
  std::string operator()(const SelectActivity& a) const { return "Select " + a.activity.activity->getId(); }
  std::string operator()(const ContextMenu& menu) const {
    if (std::holds_alternative<EmptyGanttDiagramSubject>(menu.subject)) return "Menu diagram";
    if (std::holds_alternative<EmptyNetworkDiagramSubject>(menu.subject)) return "Menu network";
    return "Menu";
  }
  std::string operator()(const QueryCreateMultipleRelationships& query) const {
    return "Relate from end " + std::to_string(query.end);
  }
  template <class Other>
  std::string operator()(const Other&) const {
    return "?";
  }
};

inline std::vector<std::string> describe_diagram_actions(const UIActions& actions) {
  std::vector<std::string> texts;
  for (const UIAction& action : actions) texts.push_back(std::visit(DescribeDiagramAction{}, action));
  return texts;
}

} // namespace tvx::render::testing
