#pragma once

#include "tvx/core/activity_data/activity_data_kind.hpp"
#include "tvx/core/activity_data/activity_values.hpp"
#include "tvx/core/column/cell.hpp"

#include "tvx/core/time/span.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// What the writers of one export's columns share: the texts of the days
// already written, a slot per day number (the day of a date-time and the
// format's own look-up, which is locked, cost more than the export's other
// work on a date cell), and the calendar arithmetic already done (the
// ordinal and remaining-start columns ask the same questions). For one date
// format and one thread.
class ColumnTextMemo {
public:
  explicit ColumnTextMemo(const DateFormat& format);

  // The text of the instant's day in the format; the instant is real.
  std::string_view dayText(const DateTime& time);
  CalendarMemo& calendar() { return calendar_; }
  // Whether the activity's storepoint holds any resource assignment of it:
  // the cells of a row's assignment columns ask in turn, and most
  // activities have none. Kept for the last activity while its
  // storepoint's change count stays.
  bool hasAssignments(const Activity& activity);

private:
  struct CachedDay {
    std::int64_t day = std::numeric_limits<std::int64_t>::min();
    std::string_view text;
  };

  const DateFormat& format_;
  std::vector<CachedDay> days_;
  CalendarMemo calendar_;
  const Activity* assigned_ = nullptr;
  std::uint32_t assignedChanges_ = 0;
  bool hasAssignments_ = false;
};

// Writes the texts of one column's cells for many activities, exactly as
// the cells of cell_value with text would show them, for exports that read
// whole columns. The column is resolved once (its field and cell rule, its
// activity code, its resource) and the cell's text goes straight into the
// caller's buffer: no cell is built and no text is kept in the caches of
// cell_text.hpp for numbers, UUIDs, dates, money and the user's own texts.
class ColumnTextWriter {
public:
  // The context, and the layout and storepoints it names, must outlive
  // the writer; so must the memo, which the writers of one export share
  // (the first form keeps its own).
  ColumnTextWriter(const ColumnDataTag& column, const CellContext& context);
  ColumnTextWriter(const ColumnDataTag& column, const CellContext& context, ColumnTextMemo& memo);

  // Appends the cell's text to out and gives the kind of the cell's value;
  // none, with nothing appended, for a cell without value. The data
  // context is the cell's (cell_data_context).
  std::optional<ActivityDataKind> append(const Activity& activity, const DataContext& data, std::string& out);

private:
  enum class Route : std::uint8_t { Field, Predecessors, Successors, Code, Fetched, General };

  std::optional<ActivityDataKind> appendOther(const Activity& activity, const DataContext& data, std::string& out);
  std::optional<ActivityDataKind> appendField(const Activity& activity, const DataContext& data, std::string& out);
  std::optional<ActivityDataKind> appendCode(const Activity& activity, std::string& out);
  std::optional<ActivityDataKind> appendGeneral(const Activity& activity, std::string& out);
  void appendValue(const ActivityData& value, std::string& out);
  void resolve();
  // Money and percent texts through a small cache of the column's recent
  // values, keyed by their bits (their formatting costs several passes of
  // fmt).
  void appendNumber(std::int64_t key, const ActivityData& value, std::string& out);

  struct CachedNumber {
    std::optional<ActivityDataKind> kind;
    std::int64_t key = 0;
    std::string text;
  };

  ColumnDataTag column_;
  const CellContext& context_;
  const DateFormat& format_;
  std::unique_ptr<ColumnTextMemo> ownMemo_;
  ColumnTextMemo* memo_;
  Route route_ = Route::General;
  const ActivityField* field_ = nullptr;
  // Whether the field's calendar arithmetic goes through the memo's.
  bool memoized_ = false;
  // The code column's code, found again when an activity of another
  // storepoint comes.
  const Storepoint* codeStorepoint_ = nullptr;
  const ActivityCode* code_ = nullptr;
  std::vector<Predecessor> links_;
  std::array<CachedNumber, 16> numbers_{};
};

// Appends the text cell_text gives for the value.
void append_cell_text(std::string& out, const ActivityData& value, const DateFormat& format);

} // namespace tvx
