/*
 * Keeps an ordered list of table columns, starting with five defaults, and edits it by position or
 * by equality with a given column. Edits by position check the index first, while moves and
 * removal act on the first equal column; a refused edit returns false and leaves the list as it
 * was. The width queries add up column widths from the left.
 */
#include "tvx/core/layout/gantt_columns.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tvx {

namespace {

Column field_column(ActivityDataTarget target, std::string label, std::uint16_t width) {
  return Column{ColumnDataTag{ActivityDataTag{target}}, std::move(label), width};
}

bool valid_position(std::int32_t position, std::size_t count) {
  return position >= 0 && static_cast<std::size_t>(position) < count;
}

constexpr std::uint16_t refused_width = 75;

} // namespace

std::vector<Column>::const_iterator find_column(std::vector<Column>::const_iterator first,
                                                std::vector<Column>::const_iterator last, const Column& column) {
  return std::find(first, last, column);
}

// The whole text must be a number, otherwise the width is 75: "80.6" gives 81, while "12px" and
// "abc" give 75. Large and negative numbers wrap into 16 bits, so "70000" gives 4464.
std::uint16_t column_width_from_text(std::string_view text) {
  // strtod would skip leading white space by itself, so it has to be refused here.
  if (text.empty() || text.front() == ' ' || (text.front() >= 9 && text.front() <= 13)) {
    return refused_width;
  }
  // The C conversion reads at most the first 127 characters.
  const std::string copy(text.substr(0, 127));
  char* end = nullptr;
  // strtod sets errno only on failure; without the reset an older ERANGE would reject a good
  // number.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || std::isinf(value) || std::isnan(value)) {
    return refused_width;
  }
  // Low 16 bits of the rounded integer; fmod is exact, so this holds for
  // every magnitude.
  double low = std::fmod(std::round(value), 65536.0);
  // fmod keeps the sign of its first argument, and converting a negative double to an unsigned
  // type is undefined. A text of "-1" becomes 65535.
  if (low < 0) {
    low += 65536.0;
  }
  return static_cast<std::uint16_t>(low);
}

GanttColumns::GanttColumns()
    : columns_{field_column(ActivityDataTarget::Id, "ID", 50),
               field_column(ActivityDataTarget::Description, "Description", 200),
               field_column(ActivityDataTarget::OriginalDuration, "Original\nDuration", 65),
               field_column(ActivityDataTarget::CurrentStart, "Start", 65),
               field_column(ActivityDataTarget::CurrentFinish, "Finish", 65)} {}

std::int32_t GanttColumns::totalWidth(std::int32_t levels) const {
  std::int64_t width = 1 + static_cast<std::int64_t>(levels) * nest_padding;
  for (const Column& column : columns_) {
    width += column.width;
  }
  return static_cast<std::int32_t>(width);
}

bool GanttColumns::addColumn(const Column& column) {
  columns_.push_back(column);
  return true;
}

// The position must name an existing column, so an empty list refuses this and only addColumn can
// start it.
bool GanttColumns::insertColumnBefore(const Column& column, std::int32_t position) {
  if (!valid_position(position, columns_.size())) {
    return false;
  }
  columns_.insert(columns_.begin() + position, column);
  return true;
}

// With the last valid position the new column lands at the end of the list.
bool GanttColumns::insertColumnAfter(const Column& column, std::int32_t position) {
  if (!valid_position(position, columns_.size())) {
    return false;
  }
  columns_.insert(columns_.begin() + position + 1, column);
  return true;
}

bool GanttColumns::setColumn(const Column& column, std::int32_t position) {
  if (!valid_position(position, columns_.size())) {
    return false;
  }
  columns_[static_cast<std::size_t>(position)] = column;
  return true;
}

bool GanttColumns::moveColumnLeft(const Column& column) {
  const auto found = find_column(columns_.cbegin(), columns_.cend(), column);
  if (found == columns_.cend() || found == columns_.cbegin()) {
    return false;
  }
  const auto index = found - columns_.cbegin();
  std::swap(columns_[static_cast<std::size_t>(index)], columns_[static_cast<std::size_t>(index - 1)]);
  return true;
}

bool GanttColumns::moveColumnRight(const Column& column) {
  const auto found = find_column(columns_.cbegin(), columns_.cend(), column);
  if (found == columns_.cend() || found + 1 == columns_.cend()) {
    return false;
  }
  const auto index = found - columns_.cbegin();
  std::swap(columns_[static_cast<std::size_t>(index)], columns_[static_cast<std::size_t>(index + 1)]);
  return true;
}

bool GanttColumns::removeColumn(const Column& column) {
  const auto found = find_column(columns_.cbegin(), columns_.cend(), column);
  if (found == columns_.cend()) {
    return false;
  }
  columns_.erase(found);
  return true;
}

// Adds columns until their right edge reaches x. With the default widths, x = 250 stops at end 250
// with two columns, and x = 251 at 315 with three. An x of zero or less still counts the first
// column; an x beyond the table yields the full width and count.
GanttColumns::Reach GanttColumns::reach(std::int32_t x) const {
  Reach result;
  for (const Column& column : columns_) {
    result.end += column.width;
    ++result.count;
    if (static_cast<std::int64_t>(result.end) >= x) {
      break;
    }
  }
  return result;
}

std::uint32_t GanttColumns::columnEndAt(std::int32_t x) const { return reach(x).end; }

std::uint32_t GanttColumns::columnCountAt(std::int32_t x) const { return reach(x).count; }

} // namespace tvx
