#pragma once

#include "tvx/core/activity_data/activity_data_kind.hpp"
#include "tvx/core/column/cell.hpp"

#include "tvx/core/time/span.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tvx {

class ActivityCode;
class DateFormat;
struct ActivityField;

// Writes the texts of one column's cells for many activities, exactly as
// the cells of cell_value with text would show them, for exports that read
// whole columns. The column is resolved once (its field and cell rule, its
// activity code) and the cell's text goes straight into the caller's
// buffer: no cell is built and no text is kept in the caches of
// cell_text.hpp for numbers, UUIDs, dates and the user's own texts.
class ColumnTextWriter {
public:
  // The context, and the layout and storepoints it names, must outlive
  // the writer.
  ColumnTextWriter(const ColumnDataTag& column, const CellContext& context);

  // Appends the cell's text to out and gives the kind of the cell's value;
  // none, with nothing appended, for a cell without value. The data
  // context is the cell's (cell_data_context).
  std::optional<ActivityDataKind> append(const Activity& activity, const DataContext& data, std::string& out);

private:
  enum class Route : std::uint8_t { Field, Code, Fetched, General };

  std::optional<ActivityDataKind> appendField(const Activity& activity, const DataContext& data, std::string& out);
  std::optional<ActivityDataKind> appendCode(const Activity& activity, std::string& out);
  void appendValue(const ActivityData& value, std::string& out);
  // The text of the instant's day in the layout's format, through a small
  // cache of the column's recent days keyed by the instant's tick count
  // (the day of a date-time and the format's own look-up, which is locked,
  // cost more than the export's other work on a date cell).
  std::string_view dayText(const DateTime& time);

  struct CachedDay {
    std::int64_t day = std::numeric_limits<std::int64_t>::min();
    std::string_view text;
  };

  ColumnDataTag column_;
  const CellContext& context_;
  const DateFormat& format_;
  Route route_ = Route::General;
  const ActivityField* field_ = nullptr;
  // The code column's code, found again when an activity of another
  // storepoint comes.
  const Storepoint* codeStorepoint_ = nullptr;
  const ActivityCode* code_ = nullptr;
  std::array<CachedDay, 64> days_{};
};

// Appends the text cell_text gives for the value.
void append_cell_text(std::string& out, const ActivityData& value, const DateFormat& format);

} // namespace tvx
