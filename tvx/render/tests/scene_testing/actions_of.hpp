#pragma once

#include "tvx/render/actions/ui_action.hpp"

#include <variant>
#include <vector>

namespace tvx::render::testing {

// The actions of one alternative, in the order the scene reported them.
template <class T>
std::vector<T> actions_of(const UIActions& actions) {
  std::vector<T> found;
  for (const UIAction& action : actions) {
    if (const auto* a = std::get_if<T>(&action)) {
      found.push_back(*a);
    }
  }
  return found;
}

} // namespace tvx::render::testing
