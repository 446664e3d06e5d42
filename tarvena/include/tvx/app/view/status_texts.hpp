#pragma once

// The six fields of the project frame's status line, as UTF-8 texts built
// from the active chart window's layout and storepoint.

#include "tvx/app/menu/menu_state.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Layout;
}

namespace tvx::app {

// Digits in groups of three with a comma between groups, whatever the locale.
std::string group_digits(std::uint64_t value);

// "{visible} of {total} activit{y|ies} visible" with " (filtered by ...)"
// when the layout filters: its active filters, Hide Completed, Only
// Critical and its showing or hiding quick filters. The noun follows the
// total.
struct VisibleActivitiesInputs {
  std::size_t visible = 0;
  std::size_t total = 0;
  std::vector<std::string> active_filters;
  bool hide_completed = false;
  bool only_critical = false;
  std::vector<std::string> quick_filters;
};
std::string visible_activities_status(const VisibleActivitiesInputs& inputs);

// "Sorted by {captions}" (primary key first), "Sorted by ID" without sort
// keys.
std::string sort_status(const std::vector<std::string>& sort_captions);

enum StatusField : std::size_t {
  VisibleActivitiesField = 0,
  SortField = 1,
  LayoutNameField = 2,
  StorepointNameField = 3,
  DataDateField = 4,
  ProjectFinishField = 5,
};
inline constexpr std::size_t status_field_count = 6;
using StatusTexts = std::array<std::string, status_field_count>;

// The six texts for a chart window of the kind showing `shown` activities
// of the layout; a window of no chart kind leaves fields 0 and 1 empty.
StatusTexts status_texts_for(const Layout& layout, ChartKind chart, std::size_t shown);

// One field of the same.
std::string status_text_for(StatusField field, const Layout& layout, ChartKind chart, std::size_t shown);

} // namespace tvx::app
