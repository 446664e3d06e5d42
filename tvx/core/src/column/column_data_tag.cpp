/*
 * Strips a column tag down to the field it shows: a plain tag comes back unchanged, a wrapping tag
 * gives its inner one, and Blank gives none.
 */
#include "tvx/core/column/column_data_tag.hpp"

#include <type_traits>

namespace tvx {

std::optional<ActivityDataTag> activity_data_tag_of(const ColumnDataTag& tag) {
  return std::visit(
      [](const auto& kind) -> std::optional<ActivityDataTag> {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
          return kind;
        } else if constexpr (std::is_same_v<Kind, Blank>) {
          return std::nullopt;
        } else {
          // A new kind of column tag lands here and must have a tag member to compile.
          return kind.tag;
        }
      },
      tag);
}

} // namespace tvx
