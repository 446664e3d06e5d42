#pragma once

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/format/align.hpp"
#include "tvx/core/format/font.hpp"
#include "tvx/core/values/color.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// One column of the table beside a Gantt chart: what it shows, its caption
// (a "\n" starts a second caption line) and its width.
struct Column {
  ColumnDataTag data;
  std::string label;
  std::uint16_t width = 0;

  // Whether Clear Cells can empty the column: a plain field among
  // Constraint Type, Constraint Date, Description, Actual Start, Actual
  // Finish, Calendar, Predecessors and Successors (defined with the other
  // data tag predicates).
  static bool isClearableCell(const ColumnDataTag& tag);

  friend bool operator==(const Column&, const Column&) = default;
};

// The first column equal to the given one (data, label and width), or last.
std::vector<Column>::const_iterator find_column(std::vector<Column>::const_iterator first,
                                                std::vector<Column>::const_iterator last, const Column& column);

// The width a stored width text gives: the text read as a decimal number
// (nothing before or after it, not infinite or out of range), rounded half
// away from zero, its low 16 bits; 75 for a text that is refused.
std::uint16_t column_width_from_text(std::string_view text);

// The table beside a Gantt chart: its columns, left to right, and the look
// shared by the whole column area. Editing refuses positions outside the
// list and absent columns (false, nothing changed); it never throws.
class GanttColumns {
public:
  // ID, Description, Original Duration, Start and Finish on light grey,
  // "Segoe UI" 8 points, centred.
  GanttColumns();

  friend bool operator==(const GanttColumns&, const GanttColumns&) = default;

  const std::vector<Column>& columns() const { return columns_; }

  // The column widths, the nest padding per grouping level, plus 1.
  std::int32_t totalWidth(std::int32_t levels) const;

  // Appends; always true.
  bool addColumn(const Column& column);
  // Before the column at the position (0 to count - 1).
  bool insertColumnBefore(const Column& column, std::int32_t position);
  // After the column at the position (0 to count - 1).
  bool insertColumnAfter(const Column& column, std::int32_t position);
  bool setColumn(const Column& column, std::int32_t position);
  // Swap the first column equal to the given one with its neighbour.
  bool moveColumnLeft(const Column& column);
  bool moveColumnRight(const Column& column);
  // Removes the first column equal to the given one.
  bool removeColumn(const Column& column);
  void setColumns(std::vector<Column> columns) { columns_ = std::move(columns); }

  // Adding the widths from the left: the running sum at the first column
  // where it reaches x, and how many columns that took; the whole sum and
  // count when it never does; 0 for no columns. The nest padding takes no
  // part.
  std::uint32_t columnEndAt(std::int32_t x) const;
  std::uint32_t columnCountAt(std::int32_t x) const;

  Color background_color{0.925f, 0.925f, 0.925f, 1.0f};
  Font font{"Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Color font_color{0.451f, 0.451f, 0.451f, 1.0f};
  // The width added to the column area per grouping level.
  std::int32_t nest_padding = 5;
  VAlign vertical_align = VAlign::Center;
  HAlign horizontal_align = HAlign::Center;

private:
  struct Reach {
    std::uint32_t end = 0;
    std::uint32_t count = 0;
  };
  Reach reach(std::int32_t x) const;

  std::vector<Column> columns_;
};

} // namespace tvx
