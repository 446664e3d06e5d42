#pragma once

// The filters dialog's working copies, free of windows: the project's
// filters (each its own object, so sorting and editing never move one) and
// every layout's active filters. Entries copied from the layouts point at
// the project's filters, entries added here at the working copies; filters
// and entries are matched by UUID. Nothing reaches the project before
// commit_filter_working_set.

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/filter_action.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

// "2 active filters and 1 bar", "1 bar", "3 active filters"; empty for
// none.
std::string filter_usage_description(std::size_t activeFilters, std::size_t bars);

// Column captions as a Gantt layout names its columns for its storepoint;
// empty texts for another layout or one without a storepoint.
ColumnCaption filter_column_caption(const Layout* layout);

// The embedded icon of an action: one per display mode (empty for an
// unknown one), one for highlighted rows, one for highlighted cells.
std::string_view filter_action_icon_name(const FilterAction& action);

class FilterWorkingSet {
public:
  explicit FilterWorkingSet(const Project& project);

  const Project& project() const { return project_; }
  const std::vector<std::unique_ptr<Filter>>& filters() const { return filters_; }
  // The layout's working list (an empty one for a layout without any).
  const std::vector<ActiveFilter>& activeFilters(const Layout* layout) const;
  const std::unordered_map<const Layout*, std::vector<ActiveFilter>>& allActiveFilters() const {
    return activeFilters_;
  }

  // "Used By": the working active filters of every layout and the bars of
  // the project's layouts that use the filter.
  std::string usageText(const Filter& filter) const;
  // The texts of every working filter, in list order, counted in one pass.
  std::vector<std::string> usageTexts() const;
  // Edit, Copy and Delete are offered for every filter except "All".
  bool isEditable(std::size_t index) const;
  // The first "{name} {k}", k = 1, 2, ..., that no working filter bears.
  std::string freeName(std::string_view name) const;

  // Appends the filter; its index.
  std::size_t appendFilter(const Filter& filter);
  // Takes over name, UUID and criteria of the edited filter.
  void replaceFilter(std::size_t index, const Filter& filter);
  // A copy under a free name and a new UUID, appended; its index.
  std::optional<std::size_t> copyFilter(std::size_t index);
  // Removes the filter and every active-filter entry of it.
  void deleteFilter(std::size_t index);
  // The default filters the list lacks (same name and equal criteria);
  // a default whose name a different filter bears takes a free name. The
  // number appended.
  std::size_t addDefaultFilters();
  // By name, in byte order.
  void sortFilters();

  // The layout's list operations; false when the row is out of range.
  void applyFilter(const Layout* layout, std::size_t filterIndex);
  bool setAction(const Layout* layout, std::size_t row, const FilterAction& action);
  bool moveUp(const Layout* layout, std::size_t row);
  bool moveDown(const Layout* layout, std::size_t row);
  bool remove(const Layout* layout, std::size_t row);
  void clear(const Layout* layout);

private:
  std::vector<ActiveFilter>& listOf(const Layout* layout);
  bool nameTaken(std::string_view name) const;

  const Project& project_;
  std::vector<std::unique_ptr<Filter>> filters_;
  std::unordered_map<const Layout*, std::vector<ActiveFilter>> activeFilters_;
};

// Writes the working copies into the project: the filters replace the
// project's (bars of removed filters get "All"), then every layout of the
// project gets its working list, each entry pointing at the project's filter
// of the same UUID (entries of filters no longer there are dropped). Every
// list is built before the project changes, and nothing after the filters
// are replaced can fail.
void commit_filter_working_set(Project& project, const FilterWorkingSet& workingSet);

} // namespace tvx::ui::wx
