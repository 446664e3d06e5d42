#pragma once

// The words under which layouts keep the settings of their bars, bar ends
// and critical-path display. One table per setting serves the writer and the
// readers; words compare exactly. A value outside a table has no word.

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/timescaling.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// "none", "bar", "necked_bar".
std::string_view bar_style_keyword(BarStyle style);
std::optional<BarStyle> bar_style_from_keyword(std::string_view text);

// "none", "critical", "code", "critical,code".
std::string_view color_overrides_keyword(ColorOverrides overrides);
std::optional<ColorOverrides> color_overrides_from_keyword(std::string_view text);

// "top_left" (0) ... "bottom_right" (14).
std::string_view bar_label_position_keyword(BarLabelPosition position);
std::optional<BarLabelPosition> bar_label_position_from_keyword(std::string_view text);

// "no", "yes", "to_only".
std::string_view relatable_keyword(Relatable relatable);
std::optional<Relatable> relatable_from_keyword(std::string_view text);

// "none" (0) ... "right_half_flat_bottom_diamond" (13).
std::string_view endpoint_style_keyword(EndpointStyle style);
std::optional<EndpointStyle> endpoint_style_from_keyword(std::string_view text);

// "no", "yes", "yes_if_bar_color_overridden".
std::string_view critical_bar_outlines_keyword(Timescaling::CriticalBarOutlines outlines);
std::optional<Timescaling::CriticalBarOutlines> critical_bar_outlines_from_keyword(std::string_view text);

// "date", "working_duration", "calendar_duration": the alternative index of
// tvx::BarTarget.
std::string_view bar_target_kind_keyword(std::size_t kind);
std::optional<std::size_t> bar_target_kind_from_keyword(std::string_view text);

// Label draw condition 0 "always", any other "identical_not_already_drawn";
// clipping 1 "yes", any other "no".
std::string_view draw_condition_keyword(std::int32_t condition);
std::string_view clipping_keyword(std::int32_t clipping);

} // namespace tvx
