/*
 * Writes a graph's timescaled series to an .xlsx workbook in one of two layouts. export_graph_data
 * checks its input, creates the book, runs one layout and saves only when that layout succeeded.
 * The combined layout puts histograms on one sheet and curves on another, with a row per element;
 * the per-activity layout gives each timescaled element a sheet with a row per Gantt row. Both
 * build the rows' TimescaledGraphElementData first, walk them together with GraphPeriodCursor to
 * fix the period columns, and only then write. Rows stream out, so a sheet has to be filled from
 * top to bottom.
 */
#include "tvx/app/graph/graph_data_export.hpp"

#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/layout/graph_element_data.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/graph/graph_period_cursor.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tvx::app {

namespace {

using render::GraphPeriodCursor;

// The standard palette's colours that the sheets use.
constexpr std::uint32_t export_black = 0x000000;
constexpr std::uint32_t export_white = 0xFFFFFF;
constexpr std::uint32_t export_grey_25 = 0xC0C0C0;
constexpr std::uint32_t export_grey_80 = 0x333333;

// Built-in number formats.
constexpr std::int32_t export_number_format = 2;
constexpr std::int32_t export_currency_format = 7;
constexpr std::int32_t export_percent_format = 9;
constexpr std::int32_t export_short_date_format = 14;
constexpr std::int32_t export_text_format = 49;

// Compared with the variant index that tag_type_data_variant_index gives for a quantity tag, so it
// has to follow any reordering of that variant's alternatives.
constexpr int export_currency_kind = 11;
// Per-activity values whose magnitude is not above this are written as blanks, which keeps
// rounding residue such as 1e-12 from showing as a zero.
constexpr double export_smallest_value = 1e-9;
// Rows 0 to 4 hold the title block and row 5 the column headers, so a change to either block in
// fill_profile_sheet has to move this too.
constexpr std::int32_t export_first_data_row = 6;

// The format shows no more of the date than the unit makes meaningful: a period starting on 1
// March 2024 reads Mar-24 by month and 2024 by year. Every finer unit shows the full day. The
// cell's number is a day serial in each case, so only the display differs.
void set_export_date_format(xl::Format& format, BaseUnit unit) {
  switch (unit) {
  case BaseUnit::Months:
    format.setNumFormatText("mmm-yy");
    break;
  case BaseUnit::Years:
    format.setNumFormatText("yyyy");
    break;
  default:
    format.setNumFormat(export_short_date_format);
    break;
  }
}

// The date serial of the calendar day (time dropped); none before 1900.
std::optional<double> export_date_serial(const xl::Book& book, const DateTime& t) {
  // Not-a-date-time and the infinities have no year, month or day to pack, so callers get no
  // serial and leave the cell out or fall back to text.
  if (t.is_special()) {
    return std::nullopt;
  }
  const auto day = t.date();
  return book.datePack(static_cast<std::int32_t>(day.year()), static_cast<std::int32_t>(day.month()),
                       static_cast<std::int32_t>(day.day()), 0, 0, 0, 0);
}

// Always yields printable text, so the title and row label formatting needs no case for a tag
// without a label.
std::string export_tag_label(const ActivityDataTag& tag, const Storepoint& storepoint) {
  return activity_data_tag_label(tag, storepoint).value_or("Unknown");
}

// Decides by the quantity tag alone, so one answer holds for a whole element: its row on a
// combined sheet, or its entire per-activity sheet.
bool is_export_currency(const TimescaledGraphElement& element, const Storepoint& storepoint) {
  return tag_type_data_variant_index(element.quantity_data_tag, &storepoint) == export_currency_kind;
}

// The schedule span of the storepoint: from its start to the last instant
// before the day of its finish.
std::pair<DateTime, DateTime> export_range(const Storepoint& storepoint) {
  // A finish of 10 March 17:00 gives a range ending at 9 March 23:59:59.999999, so the day of the
  // finish adds no period by itself. A special finish is passed on untouched, because day
  // arithmetic on it would have no meaning.
  const DateTime finish = storepoint.projectFinish();
  return {storepoint.projectStart(),
          finish.is_special() ? finish : floor_to_day(finish) - boost::posix_time::microseconds(1)};
}

std::vector<const Activity*> export_layout_activities(const Project& project, GanttLayout& layout) {
  std::vector<const Activity*> activities;
  layout.getStorepoint()->getActivities(activities);
  collect_layout_activities(activities, layout, project);
  return activities;
}

// Depth first: each group's subgroups, then its own activities.
void collect_group_activities(const GroupNode& node, std::vector<const Activity*>& activities) {
  // Recursing before the node's own activities are added fixes the order: a root holding A with
  // subgroups holding B and C gives B, C, A. Nothing here removes duplicates, so an activity
  // listed in two groups is appended twice.
  for (const GroupNode& group : node.subgroups) {
    collect_group_activities(group, activities);
  }
  for (const GroupedActivity& grouped : node.activities) {
    activities.push_back(grouped.activity);
  }
}

// The periods of the walk over the series, one for each column from
// `first`, stopping at the sheet's last column with one warning.
std::vector<GraphPeriodCursor> export_periods(std::pair<DateTime, DateTime> range,
                                              std::span<const TimescaledGraphElementData* const> series,
                                              std::int32_t first, std::string_view sheet) {
  // Each entry is a copy of the cursor at one step. A column index therefore leads straight to its
  // period, and rows can ask hasValueAt and valueOf in any order without walking again.
  std::vector<GraphPeriodCursor> periods;
  for (GraphPeriodCursor cursor = GraphPeriodCursor::overAll(range, series); cursor.valid(); cursor.step()) {
    // The next period would land in column first + size, and columns count from 0, so max_columns
    // - 1 is the last usable one. Testing before the push means the warning appears only when a
    // period is really dropped, not when the walk ends exactly at the limit. The sum is taken in
    // 64 bits so that it cannot overflow.
    if (first + static_cast<std::int64_t>(periods.size()) >= xl::max_columns) {
      TVX_LOG_WARN("Graph data export: sheet '{}' ends at column {}; later periods are left out", sheet,
                   xl::max_columns);
      break;
    }
    periods.push_back(cursor);
  }
  return periods;
}

// The periods of the walk that a series holds: [first, last) by index.
std::pair<std::size_t, std::size_t> series_periods(const std::vector<GraphPeriodCursor>& periods,
                                                   const TimescaledGraphElementData& data) {
  const DateTime start = data.firstPeriodStart();
  // An empty range makes the caller's loop run zero times, which is what a series without any
  // period needs.
  if (start.is_special() || periods.empty()) {
    return {0, 0};
  }
  const DateTime end =
      render::plus_units(start, static_cast<std::int32_t>(data.periods().size()), data.unit());
  // Index of the first period that does not start before t, or periods.size() when all do. The
  // binary search relies on the periods being in ascending order of their start.
  const auto at = [&](const DateTime& t) {
    return static_cast<std::size_t>(
        std::lower_bound(periods.begin(), periods.end(), t,
                         [](const GraphPeriodCursor& period, const DateTime& time) { return period.current < time; }) -
        periods.begin());
  };
  // With monthly periods from January to December and a series of three months from March, start
  // gives index 2 and the end, 1 June, gives 5, so the series holds [2, 5).
  const std::size_t first = at(start);
  // An end that cannot be expressed as a date means the series runs to the last column. The max
  // keeps last from falling below first, so the half-open range can be empty but never reversed.
  return {first, end.is_special() ? periods.size() : std::max(first, at(end))};
}

// The element is borrowed from the graph, while the series computed for it is owned here. Raw
// pointers taken from data are good only as long as this object lives.
struct CombinedSeries {
  const TimescaledGraphElement* element = nullptr;
  std::unique_ptr<TimescaledGraphElementData> data;
};

void write_combined_sheet(xl::Book& book, xl::Sheet& sheet, const std::vector<CombinedSeries>& series,
                          BaseUnit unit, const xl::Format* dateFormat, const xl::Format* currency,
                          const xl::Format* blank, bool accumulate, const Storepoint& storepoint,
                          std::pair<DateTime, DateTime> range, std::string_view name) {
  // Kept parallel to series: list[i] is the data of series[i], and the row loop below depends on
  // that.
  std::vector<const TimescaledGraphElementData*> list;
  for (const CombinedSeries& one : series) {
    list.push_back(one.data.get());
  }
  // Column 0 holds the row labels, so period k sits in column k + 1 throughout this sheet.
  const std::vector<GraphPeriodCursor> periods = export_periods(range, list, 1, name);
  // Row by row: the sheet's rows stream out in order.
  sheet.writeStr(0, 0, fmt::format("{} Of", base_unit_noun(unit, false, 1)), nullptr);
  for (std::size_t k = 0; k < periods.size(); ++k) {
    // A period without a serial leaves its header cell empty but keeps its column, so the values
    // below stay aligned.
    if (const auto serial = export_date_serial(book, periods[k].current)) {
      sheet.writeNum(0, static_cast<std::int32_t>(k + 1), *serial, dateFormat);
    }
  }
  for (std::size_t i = 0; i < series.size(); ++i) {
    const TimescaledGraphElement& element = *series[i].element;
    const auto row = static_cast<std::int32_t>(i + 1);
    sheet.writeStr(row, 0,
                   fmt::format("{} ({}, {})", export_tag_label(element.quantity_data_tag, storepoint),
                               export_tag_label(element.start_data_tag, storepoint),
                               export_tag_label(element.finish_data_tag, storepoint)),
                   nullptr);
    const xl::Format* format = is_export_currency(element, storepoint) ? currency : nullptr;
    // The sum belongs to one row and survives gaps. With accumulate set, the values 5, none, 3 are
    // written as 5, a blank and 8.
    double total = 0.0;
    for (std::size_t k = 0; k < periods.size(); ++k) {
      const auto column = static_cast<std::int32_t>(k + 1);
      const bool holds = GraphPeriodCursor::hasValueAt(periods[k], *list[i]);
      // Without accumulation a missing period is a true zero and is written as 0. With it, a gap
      // becomes a blank, since repeating the total or writing 0 would put a point on the curve
      // where the series has none.
      if (!accumulate) {
        sheet.writeNum(row, column, holds ? GraphPeriodCursor::valueOf(periods[k], *list[i]) : 0.0, format);
      } else if (holds) {
        total += GraphPeriodCursor::valueOf(periods[k], *list[i]);
        sheet.writeNum(row, column, total, format);
      } else {
        sheet.writeBlank(row, column, blank);
      }
    }
  }
}

// The cell formats of the per-activity sheets, made once per workbook.
struct ProfileFormats {
  xl::Format* title = nullptr;
  xl::Format* subtitle = nullptr;
  xl::Format* columnHeader = nullptr;
  xl::Format* histogramPeriodHeader = nullptr;
  xl::Format* curvePeriodHeader = nullptr;
  // Indexed by indent depth and never empty once make_profile_formats has run, which level()
  // depends on.
  std::vector<xl::Format*> levels;
  xl::Format* periodCurrency = nullptr;
  xl::Format* periodNumber = nullptr;
  xl::Format* periodBlank = nullptr;
  xl::Format* totalLabel = nullptr;
  xl::Format* totalCurrency = nullptr;
  xl::Format* totalNumber = nullptr;
  xl::Format* totalBlank = nullptr;
  xl::Format* cellNumber = nullptr;
  xl::Format* cellDate = nullptr;
  xl::Format* cellCurrency = nullptr;
  xl::Format* cellPercent = nullptr;

  // Clamps rather than fails: with formats for depths 0 to 2, index 5 gives depth 2 and index -1
  // gives depth 0. At least one format has to exist, otherwise the upper bound would be -1 and the
  // clamp invalid.
  const xl::Format* level(std::int32_t index) const {
    return levels[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(levels.size()) - 1))];
  }
};

// A format the book made, or a stand-in that writes plain cells when the
// book made none.
xl::Format* profile_format(xl::Book& book) {
  // One object per thread, shared by every failed request, so it must not carry settings that
  // matter to a particular caller. It is never freed by callers, who handle it like a pointer from
  // the book.
  static thread_local struct : xl::Format {
    void setNumFormat(std::int32_t) override {}
    std::int32_t numFormat() const override { return 0; }
  } plain;
  // Callers set properties on the result at once without a null test, so this function must never
  // return null.
  xl::Format* format = book.addFormat();
  return format != nullptr ? format : &plain;
}

// Called once per workbook, because all the per-activity sheets share these formats. The two
// period headers differ only in date format, as histograms and curves can use different units.
ProfileFormats make_profile_formats(xl::Book& book, BaseUnit histogramUnit, BaseUnit curveUnit, std::size_t levels) {
  ProfileFormats f;
  auto banner = [&](double size) {
    xl::Format* format = profile_format(book);
    format->setFontBold();
    format->setFontSize(size);
    format->setFontColor(export_white);
    format->setFillColor(export_grey_80);
    format->setIndent(1);
    return format;
  };
  f.title = banner(16);
  f.subtitle = banner(12);
  f.columnHeader = profile_format(book);
  f.columnHeader->setFontBold();
  f.columnHeader->setTextWrap();
  f.histogramPeriodHeader = profile_format(book);
  f.histogramPeriodHeader->setFontBold();
  set_export_date_format(*f.histogramPeriodHeader, histogramUnit);
  f.curvePeriodHeader = profile_format(book);
  f.curvePeriodHeader->setFontBold();
  set_export_date_format(*f.curvePeriodHeader, curveUnit);
  // A number format of 0 means that none is set and the cell keeps the book's default; the border
  // is what makes even a blank cell show as part of the grid.
  auto gridCell = [&](std::int32_t numberFormat) {
    xl::Format* format = profile_format(book);
    if (numberFormat != 0) {
      format->setNumFormat(numberFormat);
    }
    format->setBorder(xl::BorderStyle::Thin);
    format->setBorderColor(export_grey_25);
    return format;
  };
  // The bound is inclusive: two grouping levels give three formats with indents 0, 1 and 2, the
  // deepest for activities below both groups. It also leaves one format when the layout has no
  // grouping.
  for (std::size_t level = 0; level <= levels; ++level) {
    xl::Format* format = gridCell(export_text_format);
    format->setIndent(static_cast<std::int32_t>(level));
    f.levels.push_back(format);
  }
  f.periodCurrency = gridCell(export_currency_format);
  f.periodNumber = gridCell(export_number_format);
  f.periodBlank = gridCell(0);
  // Label, numbers and blanks of the total row all come from here, so that the rule above it and
  // its fill run unbroken across the sheet.
  auto totalCell = [&](std::int32_t numberFormat) {
    xl::Format* format = profile_format(book);
    if (numberFormat != 0) {
      format->setNumFormat(numberFormat);
    }
    format->setTopBorder(xl::BorderStyle::Medium);
    format->setTopBorderColor(export_black);
    format->setFillColor(export_grey_25);
    return format;
  };
  f.totalLabel = totalCell(0);
  f.totalCurrency = totalCell(export_currency_format);
  f.totalNumber = totalCell(export_number_format);
  f.totalBlank = totalCell(0);
  f.cellNumber = gridCell(0);
  f.cellDate = gridCell(export_short_date_format);
  f.cellCurrency = gridCell(export_currency_format);
  f.cellPercent = gridCell(export_percent_format);
  return f;
}

// Indexed by the unit's enumerator value, so the order has to match BaseUnit. A unit added without
// a name here would get an empty subtitle, because the array's remaining entries are
// default-initialised.
constexpr std::array<std::string_view, base_unit_count> profile_unit_names{
    "By Seconds", "By Minutes", "Hourly", "Daily", "Weekly", "Monthly", "Yearly"};

// One shown row of the Gantt chart with its own series (empty for group rows
// and missing activities), found by the row's position.
struct ProfileRow {
  // Points into the caller's vector of rows, which has to stay unchanged while the sheet is being
  // filled.
  const GanttRow* row = nullptr;
  // Null for a group row as well as for an activity that could not be found; the content of row
  // tells the two apart.
  const Activity* activity = nullptr;
  std::unique_ptr<TimescaledGraphElementData> data;
};

// A layout cell's value written as a number when its kind is one: integer
// and real numbers, dates (their calendar day), durations (their count),
// percents and money; false for every other kind.
bool write_layout_number(xl::Book& book, xl::Sheet& sheet, std::int32_t row, std::int32_t column,
                         const ActivityData& value, const ProfileFormats& formats) {
  if (const auto* whole = std::get_if<std::int32_t>(&value)) {
    sheet.writeNum(row, column, *whole, formats.cellNumber);
    return true;
  }
  if (const auto* real = std::get_if<double>(&value)) {
    sheet.writeNum(row, column, *real, formats.cellNumber);
    return true;
  }
  if (const auto* date = std::get_if<boost::posix_time::ptime>(&value)) {
    // A special date has no serial, so the function reports false and the caller writes the cell's
    // text instead.
    if (const auto serial = export_date_serial(book, *date)) {
      sheet.writeNum(row, column, *serial, formats.cellDate);
      return true;
    }
    return false;
  }
  if (const auto* span = std::get_if<BaseSpan>(&value)) {
    sheet.writeNum(row, column, span->count, formats.cellNumber);
    return true;
  }
  if (const auto* percent = std::get_if<percent_t>(&value)) {
    sheet.writeNum(row, column, percent->value, formats.cellPercent);
    return true;
  }
  if (const auto* money = std::get_if<currency_t>(&value)) {
    // Money is held in thousandths: a stored 12500 is written as 12.5.
    sheet.writeNum(row, column, static_cast<double>(money->value) / 1000.0, formats.cellCurrency);
    return true;
  }
  return false;
}

// A layout cell of an activity: a number when its value is one, else the
// text the cell shows (also for a cell without a value: its placeholder).
// Texts are always strings: a description starting with "=" stays text.
void write_layout_cell(xl::Book& book, xl::Sheet& sheet, std::int32_t row, std::int32_t column,
                       const ColumnDataTag& tag, const Activity& activity, const CellContext& context,
                       const ProfileFormats& formats, std::int32_t level) {
  // The value alone first: most cells are numbers, which need no text.
  if (const auto value = column_value(tag, activity, context);
      value && write_layout_number(book, sheet, row, column, *value, formats)) {
    return;
  }
  // Reached when there is no value, when its kind is not numeric, or when a date has no serial.
  // Only this path uses level, so a numeric cell in the first column carries no indent.
  sheet.writeStr(row, column, cell_value(tag, activity, context, with_cell_text).text, formats.level(level));
}

// A group row's label across the layout's columns: its code value's name,
// "No value assigned" without one; none (logged) when the code is missing.
void write_group_label(xl::Sheet& sheet, std::int32_t row, std::int32_t layoutColumns, const GanttGroupHeading& heading,
                       const Storepoint& storepoint, const xl::Format* format) {
  const ActivityCode* code = storepoint.getActivityCode(heading.code);
  // The row keeps its place in the sheet: only the label is left out, and the caller still writes
  // the blanks under the periods.
  if (code == nullptr) {
    TVX_LOG_ERROR("Could not look up activity code from a gantt ordered element array");
    return;
  }
  const ActivityCodeValue* value = code->getValue(heading.value);
  // The max covers a layout with no columns, where the last column would otherwise be -1.
  sheet.mergeRange(row, row, 0, std::max(layoutColumns - 1, 0),
                   value != nullptr ? std::string_view(value->name()) : std::string_view("No value assigned"), format);
}

// One sheet, row by row as the rows stream out: the title block across the
// sheet's width, the header row, one row per Gantt row and the total row.
// An activity row has cells in the periods of its own series only; its
// periods without a value, the periods of group rows and the empty totals
// are thin-bordered blanks.
void fill_profile_sheet(xl::Book& book, xl::Sheet& sheet, std::string_view name, const TimescaledGraphElement& element,
                        bool curve, BaseUnit unit, const ProfileFormats& formats, const std::vector<GanttRow>& rows,
                        Project& project, GanttLayout& layout) {
  // Dereferenced without a test, because export_graph_data refuses a layout that has no storepoint
  // before any sheet is made.
  const Storepoint& storepoint = *layout.getStorepoint();
  const std::vector<Column>& layoutColumns = layout.columns().columns();
  const auto layoutColumnCount = static_cast<std::int32_t>(layoutColumns.size());
  const CellContext context = layout_cell_context(layout);

  // Each row's series, first: together they decide the periods.
  std::vector<ProfileRow> profile(rows.size());
  // profile[i], list[i] and sheet row export_first_data_row + i all refer to rows[i]. Entries are
  // never skipped here, even for missing activities, since that would shift every later row.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    profile[i].row = &rows[i];
    std::vector<const Activity*> own;
    if (const auto* uuid = std::get_if<boost::uuids::uuid>(&rows[i].content)) {
      profile[i].activity = storepoint.getActivity(*uuid);
      if (profile[i].activity == nullptr) {
        TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(*uuid));
      } else {
        own.push_back(profile[i].activity);
      }
    }
    // A group row or missing activity gets a series over no activities rather than a null pointer,
    // so the list built from these holds a valid pointer for every row.
    profile[i].data = std::make_unique<TimescaledGraphElementData>(&element, own, unit, &project, &layout);
  }
  std::vector<const TimescaledGraphElementData*> list;
  list.reserve(profile.size());
  for (const ProfileRow& row : profile) {
    list.push_back(row.data.get());
  }
  // All rows share this one set of periods. The layout's own columns come first, so period k is in
  // column layoutColumnCount + k.
  const std::vector<GraphPeriodCursor> periods = export_periods(export_range(storepoint), list, layoutColumnCount, name);
  const auto periodCount = static_cast<std::int32_t>(periods.size());
  // At least one column, so that the merged title ranges never end before column 0. Four layout
  // columns and ten periods give a width of 14 and a last column of 13.
  const std::int32_t width = std::max(layoutColumnCount + periodCount, 1);
  // The total row follows the shown rows, written or not.
  const auto totalRow = export_first_data_row + static_cast<std::int32_t>(profile.size());

  // The title block spans the sheet's width.
  const std::int32_t lastColumn = width - 1;
  sheet.mergeRange(0, 0, 0, lastColumn, {}, formats.subtitle);
  sheet.mergeRange(1, 1, 0, lastColumn, export_tag_label(element.quantity_data_tag, storepoint), formats.title);
  sheet.mergeRange(2, 2, 0, lastColumn,
                   fmt::format("{}, {}", export_tag_label(element.start_data_tag, storepoint),
                               export_tag_label(element.finish_data_tag, storepoint)),
                   formats.subtitle);
  sheet.mergeRange(3, 3, 0, lastColumn, profile_unit_names[static_cast<std::size_t>(unit)], formats.subtitle);
  sheet.mergeRange(4, 4, 0, lastColumn, {}, formats.subtitle);

  // The header row: the layout's column labels, each line break a space,
  // and the periods' dates.
  sheet.setRowHeight(5, 40);
  for (std::int32_t c = 0; c < layoutColumnCount; ++c) {
    std::string label = layoutColumns[static_cast<std::size_t>(c)].label;
    std::replace(label.begin(), label.end(), '\n', ' ');
    sheet.writeStr(5, c, label, formats.columnHeader);
  }
  const xl::Format* periodHeader = curve ? formats.curvePeriodHeader : formats.histogramPeriodHeader;
  for (std::int32_t k = 0; k < periodCount; ++k) {
    // Periods are skipped by cell, not by column: one without a serial loses only its heading.
    if (const auto serial = export_date_serial(book, periods[static_cast<std::size_t>(k)].current)) {
      sheet.writeNum(5, layoutColumnCount + k, *serial, periodHeader);
    }
  }

  // The format is chosen once for the sheet, since every value on it comes from the same element.
  const bool currency = is_export_currency(element, storepoint);
  std::vector<double> totals(periods.size(), 0.0);
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const auto row = export_first_data_row + static_cast<std::int32_t>(i);
    const GanttRow& ganttRow = *profile[i].row;
    // Row levels start at 1 for the outermost rows while indents start at 0; a level of 0 would
    // end up at indent 0 through the clamp in level().
    const std::int32_t level = ganttRow.level - 1;
    if (const auto* heading = std::get_if<GanttGroupHeading>(&ganttRow.content)) {
      // Without layout columns the label would land in column 0, which then belongs to the first
      // period.
      if (layoutColumnCount > 0) {
        write_group_label(sheet, row, layoutColumnCount, *heading, storepoint, formats.level(level));
      }
      for (std::int32_t k = 0; k < periodCount; ++k) {
        sheet.writeBlank(row, layoutColumnCount + k, formats.periodBlank);
      }
      continue;
    }
    // The row was reserved when the series were built, so leaving it empty keeps the rows below,
    // and the total row, at their computed positions.
    if (profile[i].activity == nullptr) {
      continue;
    }
    for (std::int32_t c = 0; c < layoutColumnCount; ++c) {
      // Only the first column takes the indent, so the grouping reads as a tree on the left while
      // the other columns stay flush.
      write_layout_cell(book, sheet, row, c, layoutColumns[static_cast<std::size_t>(c)].data, *profile[i].activity,
                        context, formats, c == 0 ? level : 0);
    }
    const TimescaledGraphElementData& data = *list[i];
    // Cells outside this range are not written at all, not even as blanks, which saves much output
    // when short activities sit in a long schedule.
    const auto [first, last] = series_periods(periods, data);
    double running = 0.0;
    for (std::size_t k = first; k < last; ++k) {
      const auto column = layoutColumnCount + static_cast<std::int32_t>(k);
      if (!GraphPeriodCursor::hasValueAt(periods[k], data)) {
        sheet.writeBlank(row, column, formats.periodBlank);
        continue;
      }
      const double value = GraphPeriodCursor::valueOf(periods[k], data);
      // Added before the threshold test, so small values that are not shown still count towards
      // later points of a curve.
      running += value;
      // For a curve, the values 4, none, -4 give a running sum of 4, a blank for the gap, and then
      // 0, which is also written as a blank. A histogram shows 4, a blank and -4.
      const double shown = curve ? running : value;
      if (std::abs(shown) > export_smallest_value) {
        sheet.writeNum(row, column, shown, currency ? formats.periodCurrency : formats.periodNumber);
        // Adds what the cell shows, not the raw value, so a curve's total in a period is the sum
        // of the activities' running sums there.
        totals[k] += shown;
      } else {
        sheet.writeBlank(row, column, formats.periodBlank);
      }
    }
  }

  // Written after all data rows because rows can only be streamed downwards, and by then the
  // totals are complete.
  sheet.mergeRange(totalRow, totalRow, 0, std::max(layoutColumnCount - 1, 0), "Total", formats.totalLabel);
  for (std::int32_t k = 0; k < periodCount; ++k) {
    const double total = totals[static_cast<std::size_t>(k)];
    if (total > export_smallest_value) {
      // A total above zero comes of values written in its column, so it
      // has the sheet's currency format when the values have.
      sheet.writeNum(totalRow, layoutColumnCount + k, total, currency ? formats.totalCurrency : formats.totalNumber);
    } else {
      sheet.writeBlank(totalRow, layoutColumnCount + k, formats.totalBlank);
    }
  }
  // Column fitting is kept for sheets under the limit. The product is taken in 64 bits, since rows
  // times columns can exceed 32 bits.
  if (static_cast<std::int64_t>(totalRow + 1) * width < graph_export_fit_limit) {
    sheet.fitColumns(0, width);
  }
}

// About how many cells the per-activity layout writes.
std::int64_t profile_cell_estimate(const Graph& graph, std::size_t rows, std::size_t layoutColumns,
                                   std::pair<DateTime, DateTime> range, BaseUnit histogramUnit, BaseUnit curveUnit) {
  // The result only feeds a warning: nothing is sized from it, so it may be rough, and it ignores
  // the column limit applied in export_periods.
  std::int64_t cells = 0;
  for (const auto& element : graph.elements()) {
    // With a special start or finish no span can be counted, so such a range makes the whole
    // estimate 0.
    if (dynamic_cast<const TimescaledGraphElement*>(element.get()) == nullptr || range.first.is_special() ||
        range.second.is_special()) {
      continue;
    }
    const BaseUnit unit =
        dynamic_cast<const TimescaledLineGraphElement*>(element.get()) != nullptr ? curveUnit : histogramUnit;
    // The 3 is slack for partly covered periods at the ends, and the 7 below adds the six rows
    // above the data and the total row. For 100 rows, 8 layout columns and a span of 49 units,
    // that is 107 * (8 + 52) = 6420 cells.
    const std::int64_t periods = std::max(0, span_between(range.first, range.second, unit).count) + 3;
    cells += static_cast<std::int64_t>(rows + 7) * (static_cast<std::int64_t>(layoutColumns) + periods);
  }
  return cells;
}

} // namespace

bool export_combined_graph_data(xl::Book& book, const Graph& graph, Project& project, GanttLayout& layout,
                                BaseUnit histogramUnit, BaseUnit curveUnit) {
  Storepoint& storepoint = *layout.getStorepoint();
  xl::Format* histogramDates = profile_format(book);
  set_export_date_format(*histogramDates, histogramUnit);
  xl::Format* curveDates = profile_format(book);
  set_export_date_format(*curveDates, curveUnit);
  xl::Format* currency = profile_format(book);
  currency->setNumFormat(export_currency_format);
  xl::Format* blank = profile_format(book);
  blank->setBorder(xl::BorderStyle::Thin);
  blank->setBorderColor(export_grey_25);

  std::vector<const Activity*> activities;
  // Flattening the group tree gives one list of activities in grouped order, and every element's
  // series below is computed over that same list.
  collect_group_activities(gantt_group_tree(export_layout_activities(project, layout), layout, storepoint, &project),
                           activities);
  std::vector<CombinedSeries> histograms;
  std::vector<CombinedSeries> curves;
  for (const auto& element : graph.elements()) {
    // Elements that are neither lines nor histograms are passed over. Within each list the graph's
    // order is kept, and it becomes the row order of the sheet.
    if (const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(element.get())) {
      curves.push_back({line, std::make_unique<TimescaledGraphElementData>(line, activities, curveUnit, &project,
                                                                           &layout)});
    } else if (const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(element.get())) {
      histograms.push_back({histogram, std::make_unique<TimescaledGraphElementData>(histogram, activities,
                                                                                    histogramUnit, &project, &layout)});
    }
  }
  const auto range = export_range(storepoint);
  bool sheetMade = false;
  if (!histograms.empty()) {
    xl::Sheet* sheet = book.addSheet("Histograms");
    // A failed sheet ends the whole export here, and export_graph_data then saves nothing, even if
    // another sheet was already filled.
    if (sheet == nullptr) {
      TVX_LOG_ERROR("Could not create libxl sheet: {}", book.errorMessage());
      return false;
    }
    // The flag before storepoint is accumulate: histograms show each period's own value, whereas
    // the curves further down pass true and show running sums.
    write_combined_sheet(book, *sheet, histograms, histogramUnit, histogramDates, currency, blank, false, storepoint,
                         range, "Histograms");
    sheetMade = true;
  }
  if (!curves.empty()) {
    xl::Sheet* sheet = book.addSheet("Curves");
    if (sheet == nullptr) {
      TVX_LOG_ERROR("Could not create libxl sheet: {}", book.errorMessage());
      return false;
    }
    write_combined_sheet(book, *sheet, curves, curveUnit, curveDates, currency, blank, true, storepoint, range,
                         "Curves");
    sheetMade = true;
  }
  // A workbook needs a sheet.
  if (!sheetMade) {
    xl::Sheet* sheet = book.addSheet("No graphs");
    if (sheet == nullptr) {
      TVX_LOG_ERROR("Could not create libxl blank sheet: {}", book.errorMessage());
      return false;
    }
    sheet->writeStr(0, 0, "No graphs were defined in this graph layout", nullptr);
  }
  return true;
}

bool export_per_activity_graph_data(xl::Book& book, const Graph& graph, Project& project, GanttLayout& layout,
                                    BaseUnit histogramUnit, BaseUnit curveUnit) {
  Storepoint& storepoint = *layout.getStorepoint();
  // One format per grouping level is needed, plus one that make_profile_formats adds for the
  // activities beneath.
  const std::size_t levels = group_levels(layout.codeOptions()).size();
  const ProfileFormats formats = make_profile_formats(book, histogramUnit, curveUnit, levels);
  // Computed once and reused for every sheet, so row i is the same Gantt row on each of them; only
  // the series differ.
  const std::vector<GanttRow> rows =
      group_gantt_activities(export_layout_activities(project, layout), layout, storepoint, &project);

  const std::int64_t cells = profile_cell_estimate(graph, rows.size(), layout.columns().columns().size(),
                                                   export_range(storepoint), histogramUnit, curveUnit);
  if (cells > graph_export_warning_cells) {
    TVX_LOG_WARN("Graph data export: about {} cells to write; this takes much memory and time", cells);
  }

  std::int32_t n = 1;
  for (const auto& element : graph.elements()) {
    const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(element.get());
    if (timescaled == nullptr) {
      continue;
    }
    // Any timescaled element that is not a line is treated as a histogram: it gets the histogram
    // unit and its values are not accumulated.
    const bool curve = dynamic_cast<const TimescaledLineGraphElement*>(timescaled) != nullptr;
    const std::string name = fmt::format("Profile {}", n);
    xl::Sheet* sheet = book.addSheet(name);
    // Unlike the combined layout, a sheet that cannot be made is logged and passed over, and the
    // remaining elements are still exported.
    if (sheet == nullptr) {
      TVX_LOG_ERROR("Could not create libxl sheet: {}", book.errorMessage());
      continue;
    }
    fill_profile_sheet(book, *sheet, name, *timescaled, curve, curve ? curveUnit : histogramUnit, formats, rows,
                       project, layout);
    // Raised only after a sheet was filled, so the names stay consecutive when one fails, and n >
    // 1 below means that at least one sheet exists.
    ++n;
  }
  if (n > 1) {
    return true;
  }
  xl::Sheet* sheet = book.addSheet("No graphs");
  if (sheet == nullptr) {
    TVX_LOG_ERROR("Could not create libxl blank sheet: {}", book.errorMessage());
    return false;
  }
  sheet->writeStr(0, 0, "No graphs were defined in this graph layout", nullptr);
  return true;
}

bool export_graph_data(const std::filesystem::path& path, const Graph* graph, Project& project, GanttLayout& layout,
                       BaseUnit histogramUnit, BaseUnit curveUnit, GraphExportKind kind) {
  // These checks come before the book is created, and the layout functions rely on them when they
  // dereference the graph and the storepoint.
  if (graph == nullptr) {
    TVX_LOG_ERROR("Null graph data during graph export");
    return false;
  }
  if (layout.getStorepoint() == nullptr) {
    TVX_LOG_ERROR("Graph data export: the layout shows no storepoint");
    return false;
  }
  // Only .xlsx is written: a workbook under another name would not open as
  // what its name says.
  if (!xl::is_xlsx_path(path)) {
    TVX_LOG_ERROR("Graph data export: '{}' is not an .xlsx name; {}", path.string(), xl::binary_book_error);
    return false;
  }
  // The rows stream out as they are written: memory stays flat whatever the
  // sheets' size.
  const xl::BookPtr book = xl::create_xml_book(xl::WriteMode::FormattedRows);
  // The formats and sheets made in these calls belong with this book, so they are not to be used
  // once it is gone.
  const bool written = kind == GraphExportKind::PerActivity
                           ? export_per_activity_graph_data(*book, *graph, project, layout, histogramUnit, curveUnit)
                           : export_combined_graph_data(*book, *graph, project, layout, histogramUnit, curveUnit);
  if (!written) {
    return false;
  }
  // Nothing is saved before this point, so a failure in either layout returns without calling
  // save.
  if (!book->save(path)) {
    TVX_LOG_ERROR("Could not write the graph data to '{}': {}", path.string(), book->errorMessage());
    return false;
  }
  return true;
}

} // namespace tvx::app
