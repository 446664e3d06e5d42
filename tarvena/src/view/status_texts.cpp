/*
 * Builds the texts of the status bar from a layout, its storepoint, the kind of chart and the
 * number of rows shown. status_texts_for() asks status_text_for() for each field in turn; the
 * fields for visible activities and sorting first gather their inputs from the layout and then
 * pass them to formatting functions that know no layout. Nothing is stored between calls, and a
 * missing storepoint gives an empty or default text instead of an error.
 */
#include "tvx/app/view/status_texts.hpp"

#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <fmt/core.h>

#include <variant>
#include <vector>

namespace tvx::app {
namespace {

// Puts the comma before a part, not after it, so the list never ends in one; an empty text marks
// the first part.
void append_status_part(std::string& text, std::string_view part) {
  if (!text.empty()) {
    text += ", ";
  }
  text += part;
}

// Gathers what the visible activities text needs. The visible count comes from the caller and the
// total from the storepoint, or 0 without one.
VisibleActivitiesInputs visible_inputs_of(const Layout& layout, std::size_t shown) {
  VisibleActivitiesInputs inputs;
  inputs.visible = shown;
  const Storepoint* storepoint = layout.getStorepoint();
  inputs.total = storepoint != nullptr ? storepoint->activityCount() : 0;
  for (const ActiveFilter& active : layout.activeFilters()) {
    if (active.filter != nullptr) {
      inputs.active_filters.push_back(active.filter->getName());
    }
  }
  inputs.hide_completed = layout.workRemaining();
  inputs.only_critical = layout.showOnlyCritical();
  // A quick filter is named only if its mode is visibility; one with another mode does not count
  // as hiding activities.
  for (const Layout::QuickFilterEntry& quick : layout.getQuickFilters()) {
    if (quick.filter != nullptr && std::holds_alternative<FilterVisibility>(quick.mode)) {
      inputs.quick_filters.push_back(quick.filter->getName());
    }
  }
  return inputs;
}

// A layout that is no Gantt layout, or has no storepoint, leaves the captions empty, and
// sort_status() then names the ID.
std::string layout_sort_status(const Layout& layout) {
  const auto* gantt = dynamic_cast<const GanttLayout*>(&layout);
  const Storepoint* storepoint = layout.getStorepoint();
  std::vector<std::string> captions;
  if (gantt != nullptr && storepoint != nullptr) {
    // The keys are stored least significant first; the text names the
    // primary key first, as the Sort dialog does. (Reverse iterators, not
    // a reversed view: clang 14 cannot build views over libstdc++ 12.)
    const std::vector<SortColumn>& columns = gantt->sortColumns();
    for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
      captions.push_back(column_default_label(column->tag, *storepoint, *gantt));
    }
  }
  return sort_status(captions);
}

// A finish date set on the storepoint wins. Otherwise the finish comes from the activities, and a
// storepoint without activities gives not_a_date_time, so projectFinish() is not asked about an
// empty one.
boost::posix_time::ptime shown_project_finish(const Storepoint& storepoint) {
  if (!storepoint.getFinishDate().is_special()) {
    return storepoint.getFinishDate();
  }
  if (storepoint.activityCount() > 0) {
    return storepoint.projectFinish();
  }
  return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
}

} // namespace

// Works from the right, so an insertion does not shift the places still to come: 1234567 becomes
// 1234,567 and then 1,234,567. Up to three digits stay as they are.
std::string group_digits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t at = digits.size(); at > 3; at -= 3) {
    digits.insert(at - 3, 1, ',');
  }
  return digits;
}

// With 12 of 1500 visible and completed work hidden, the text is "12 of 1,500 activities visible
// (filtered by Hide Completed)".
std::string visible_activities_status(const VisibleActivitiesInputs& inputs) {
  std::string description;
  for (const std::string& name : inputs.active_filters) {
    append_status_part(description, name);
  }
  if (inputs.hide_completed) {
    append_status_part(description, "Hide Completed");
  }
  if (inputs.only_critical) {
    append_status_part(description, "Only Critical");
  }
  for (const std::string& name : inputs.quick_filters) {
    append_status_part(description, fmt::format("{} (Quick Filter)", name));
  }
  const std::string suffix = description.empty() ? std::string() : fmt::format(" (filtered by {})", description);
  // The noun follows the total, not the visible count: "0 of 1 activity", but "1 of 2 activities".
  return fmt::format("{} of {} {} visible{}", group_digits(inputs.visible), group_digits(inputs.total),
                     inputs.total == 1 ? "activity" : "activities", suffix);
}

// Expects the primary key first and keeps the order given.
std::string sort_status(const std::vector<std::string>& sort_captions) {
  std::string keys;
  for (const std::string& caption : sort_captions) {
    append_status_part(keys, caption);
  }
  return fmt::format("Sorted by {}", keys.empty() ? std::string("ID") : keys);
}

std::string status_text_for(StatusField field, const Layout& layout, ChartKind chart, std::size_t shown) {
  const Storepoint* storepoint = layout.getStorepoint();
  switch (field) {
  case VisibleActivitiesField:
    // The count needs a chart that shows activities; the sort text below is narrower and needs a
    // Gantt chart.
    return chart == ChartKind::None ? std::string() : visible_activities_status(visible_inputs_of(layout, shown));
  case SortField:
    return chart == ChartKind::Gantt ? layout_sort_status(layout) : std::string();
  case LayoutNameField:
    return layout.getName();
  case StorepointNameField:
    return storepoint != nullptr ? storepoint->getName() : std::string();
  case DataDateField:
    return storepoint != nullptr
               ? fmt::format("Data Date: {}", layout.dateFormat().formatDate(storepoint->getDataDate().date()))
               : std::string();
  case ProjectFinishField:
    return storepoint != nullptr
               ? fmt::format("Project Finish: {}",
                             layout.dateFormat().formatDate(shown_project_finish(*storepoint).date()))
               : std::string();
  }
  return std::string();
}

StatusTexts status_texts_for(const Layout& layout, ChartKind chart, std::size_t shown) {
  StatusTexts texts;
  // The cast relies on the fields being numbered from 0 without gaps, since the number is also the
  // place in the result.
  for (std::size_t field = 0; field < status_field_count; ++field) {
    texts[field] = status_text_for(static_cast<StatusField>(field), layout, chart, shown);
  }
  return texts;
}

} // namespace tvx::app
