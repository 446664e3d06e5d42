/*
 * Turns a user-defined value into the text stored in the project file, choosing the format by the
 * type the variant holds at the time. The branches are settled at compile time, one for each held
 * type.
 */
#include "tvx/convert/project_file/user_defined_value_text.hpp"

#include "tvx/convert/project_file/number_text.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <type_traits>

namespace tvx {

std::string user_defined_value_file_text(const UserDefinedValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::string>) {
          return held;
        } else if constexpr (std::is_same_v<Held, DateTime>) {
          return cached_ptime_to_string(held);
        } else if constexpr (std::is_same_v<Held, BaseSpan>) {
          return span_to_string(held);
        } else if constexpr (std::is_same_v<Held, percent_t>) {
          return fraction_as_percent_number_text(held.value) + "%";
        } else if constexpr (std::is_same_v<Held, currency_t>) {
          return thousandths_currency_text(held.value);
        } else if constexpr (std::is_same_v<Held, bool>) {
          // The same two texts that whole_number_boolean reads back.
          return held ? "1" : "0";
        } else {
          // Takes whatever the branches above leave, which is the plain number. A type newly added
          // to UserDefinedValue would land here too unless it gets its own branch.
          return g17_double_text(held);
        }
      },
      value);
}

} // namespace tvx
