/*
 * Turns a filter action into display text and points active filter entries at a new set of
 * filters. The text depends on which alternative the action variant holds, and cell highlighting
 * asks the caption callback for each column name. Relinking matches by uuid, falls back to the
 * filter named "All", and drops an entry when neither exists.
 */
#include "tvx/core/layout/filter_action.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/container_hash/hash.hpp>
#include <fmt/format.h>

#include <array>
#include <unordered_map>

namespace tvx {

namespace {

// Looked up with the visibility operator, so the order of these texts has to follow the operator's
// values.
constexpr std::array<std::string_view, 3> set_operator_descriptions{
    "Show only matching activities", "Show all matching activities from project", "Hide matching activities"};

} // namespace

std::string filter_display_mode_description(const FilterAction& action, const ColumnCaption& caption) {
  if (const auto* visibility = std::get_if<FilterVisibility>(&action)) {
    const std::string_view* text = enum_table_row(set_operator_descriptions, visibility->op);
    return text ? std::string(*text) : std::string();
  }
  if (std::holds_alternative<HighlightRow>(action)) {
    return "Highlight matching activities";
  }
  return highlight_cells_description(std::get<HighlightCells>(action), caption);
}

std::string highlight_cells_description(const HighlightCells& cells, const ColumnCaption& caption) {
  std::string captions;
  for (std::size_t i = 0; i < cells.cells.size(); ++i) {
    if (i > 0) {
      captions += ", ";
    }
    captions += caption(cells.cells[i].column);
  }
  return fmt::format("Highlight {} cell{} for matching activities", captions, cells.cells.size() == 1 ? "" : "s");
}

// Each old filter pointer is still read for its uuid, so the previous filters must be alive during
// this call. Entries are not merged: several may end up on "All".
void relink_active_filters(std::vector<ActiveFilter>& active, std::span<const Filter* const> filters) {
  std::unordered_map<boost::uuids::uuid, const Filter*, boost::hash<boost::uuids::uuid>> byUuid;
  byUuid.reserve(filters.size());
  const Filter* all = nullptr;
  for (const Filter* filter : filters) {
    if (filter == nullptr) {
      continue;
    }
    // emplace keeps the first filter when a uuid occurs twice.
    byUuid.emplace(filter->getUuid(), filter);
    if (all == nullptr && filter->getName() == "All") {
      all = filter;
    }
  }
  std::erase_if(active, [&byUuid, all](ActiveFilter& entry) {
    if (entry.filter != nullptr) {
      if (const auto found = byUuid.find(entry.filter->getUuid()); found != byUuid.end()) {
        entry.filter = found->second;
        return false;
      }
    }
    if (all != nullptr) {
      entry.filter = all;
      return false;
    }
    TVX_LOG_WARN("Active filter without a counterpart and no All filter; dropped");
    return true;
  });
}

} // namespace tvx
