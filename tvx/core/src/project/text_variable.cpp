/*
 * Turns a text variable into its bracketed placeholder by position in a fixed table.
 */
#include "tvx/core/project/text_variable.hpp"

#include <array>

namespace tvx {

std::string_view text_variable_name(TextVariable variable) {
  // The entries must follow the enumerator values, 0 to 4; any other value yields an empty view.
  static constexpr std::array<std::string_view, 5> names{
      "[Storepoint Uuid]", "[Storepoint Name]", "[Project Start]", "[Project Finish]", "[Data Date]"};
  const auto index = static_cast<std::int32_t>(variable);
  if (index < 0 || index >= static_cast<std::int32_t>(names.size())) {
    return {};
  }
  return names[static_cast<std::size_t>(index)];
}

} // namespace tvx
