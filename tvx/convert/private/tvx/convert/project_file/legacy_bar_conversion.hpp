#pragma once

// An older Gantt bar as files below version 5.1 describe it, and its
// conversion into a bar. What the bar means (task, milestone, flag,
// hammock, comparison) is told only by words in its name.

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/pen.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tvx {

// A text around an older bar.
struct LegacyBarText {
  std::optional<ActivityExpression> expression;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  Font font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
};

// The eight places of texts, in this order.
enum class LegacyBarTextSlot : std::int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleRight = 4,
  BottomLeft = 5,
  BottomCenter = 6,
  BottomRight = 7,
};
inline constexpr std::size_t legacy_bar_text_slot_count = 8;

// One end of an older bar. Kind: 0 none, 1 vector, 2 bitmap, 3 text; shape:
// 0 plain, 1 circle, 2 triangle, 3 inverted triangle.
struct LegacyBarEndpoint {
  std::int32_t kind = 0;
  double width = 12.0;
  double height = 12.0;
  std::int32_t shape = 0;
  Pen outline{Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0, 5, 0};
  Brush fill = SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}};
};

// The body of an older bar. Kind: 1 rectangle, 0 anything else;
// non-working: 0 ignored, 1 neck, 2 lighten, 3 darken.
struct LegacyCenterBar {
  std::int32_t kind = 0;
  Pen outline{Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0, 5, 0};
  Brush fill = SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}};
  std::int32_t height = 0;
  std::int32_t non_work = 0;
};

struct LegacyBarGroup {
  std::string name;
  std::string description;
  bool comparison = false;
  std::array<LegacyBarText, legacy_bar_text_slot_count> texts;
  LegacyBarEndpoint left;
  LegacyCenterBar center;
  LegacyBarEndpoint right;
};

// The bar of the group and the candidate filter it is drawn for (the
// candidate whose name the group's words choose; null when the list lacks
// it). The bar's filter is that candidate until the caller adopts it. A
// name "<list name> (comparison) <rest>" draws the comparison of that list
// name (the nil UUID when the layout has none). A point whose expression
// does not compile is left out (logged).
std::pair<const Filter*, Bar> legacy_bar_to_bar(const LegacyBarGroup& group, std::span<const Comparison> comparisons,
                                                const std::vector<Filter>& candidates);

} // namespace tvx
