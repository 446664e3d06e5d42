#include "tvx/core/time/base_unit_label.hpp"

#include "tvx/core/time/base_unit_words.hpp"

namespace tvx {

std::string_view base_unit_label(BaseUnit unit) {
  // The plural noun of any count other than one.
  return base_unit_noun(unit, false, 2);
}

} // namespace tvx
