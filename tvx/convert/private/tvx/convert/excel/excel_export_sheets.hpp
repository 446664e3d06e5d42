#pragma once

// The parts of the Excel export, for its tests.

#include "tvx/convert/xlsx/cell_text_limit.hpp"
#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class GanttLayout;
class Storepoint;

// The three cell formats, made in this order.
struct ExportFormats {
  xl::Format* date = nullptr;     // built-in 14, short date
  xl::Format* money = nullptr;    // built-in 7, currency with two decimals
  xl::Format* percent = nullptr;  // built-in 9, whole percent
};

struct ExportBook {
  xl::BookPtr book;
  ExportFormats formats;
};

// An .xlsx book when `xml`, else a binary one (which cannot be saved).
ExportBook create_export_book(bool xml);

bool write_activities_sheet(xl::Book& book, const ExportFormats& formats, const std::vector<const Activity*>& activities,
                            const std::string& sheetName, const Storepoint& storepoint,
                            const std::vector<ColumnDataTag>& columns, const GanttLayout& layout);
bool write_relationships_sheet(xl::Book& book, const std::vector<const Activity*>& activities,
                               const Storepoint& storepoint);

// Writes one cell's value by its kind.
class ExcelCellWriter {
public:
  ExcelCellWriter(xl::Book& book, xl::Sheet& sheet, const ExportFormats& formats) :
      book_(book), sheet_(sheet), formats_(formats), days_(day_slots) {}
  // The activity's ID and the column's caption name the cell in warnings.
  void write(const Cell& cell, std::int32_t row, std::int32_t column, std::string_view activityId,
             std::string_view columnCaption);
  // The same from the cell's value: texts are those the cell shows.
  void write(const ActivityData& value, std::int32_t row, std::int32_t column, std::string_view activityId,
             std::string_view columnCaption);
  // A text cell, cut to what a cell holds. Inline for a text a cell holds
  // whole, as nearly every one is: most cells of a sheet are texts.
  void text(std::int32_t row, std::int32_t column, std::string_view text, std::string_view activityId,
            std::string_view columnCaption) {
    if (text.size() <= xl::max_cell_characters) {
      sheet_.writeStr(row, column, text, nullptr);
    } else {
      longText(row, column, text, activityId, columnCaption);
    }
  }

private:
  // The book's serial of a day, by its day number, once the day was met (a
  // sheet's dates fall on few days): eleven years of days before two share
  // a slot. A power of two of slots: a day's is its number's low bits, not
  // a division.
  static constexpr std::uint32_t day_slots = 4096;
  struct DaySerial {
    std::uint32_t day = 0; // none: no date has day number 0
    std::optional<double> serial;
    // The serial's cell kept in the sheet, made ready once for the day's
    // cells.
    std::uint32_t kept = 0;
  };

  // The cell write() is at: its visit of the value's kinds reads it from
  // here, not from a closure of references built for every cell.
  struct Place {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::string_view activityId;
    std::string_view columnCaption;
  };
  void put(std::string_view value) { text(place_.row, place_.column, value, place_.activityId, place_.columnCaption); }
  // A whole number's cell (a duration, an ordinal: a column's values
  // repeat), by a number the sheet keeps of it once met while the number
  // is small.
  void putWhole(std::int32_t value);
  // A text that stays where it is for the whole export (a type's text, a
  // calendar's name), written by the text the sheet keeps of it: a column's
  // few such texts each made ready once for all their cells.
  void putStaying(std::string_view value);
  // A text longer in bytes than a cell's characters, cut (with a warning)
  // when it holds more characters.
  void longText(std::int32_t row, std::int32_t column, std::string_view text, std::string_view activityId,
                std::string_view columnCaption);

  xl::Book& book_;
  xl::Sheet& sheet_;
  const ExportFormats& formats_;
  std::vector<DaySerial> days_;
  Place place_;
  // The kept numbers of putWhole, by the value's place from the least
  // kept; `unkept_whole` until met.
  static constexpr std::int32_t kept_whole_reach = 4096;
  static constexpr std::uint32_t unkept_whole = 0xFFFFFFFFu;
  std::vector<std::uint32_t> wholes_;
  // The kept texts of putStaying, by where the texts are.
  struct KeptStaying {
    std::size_t size = 0;
    std::uint32_t kept = 0;
  };
  FlatHashMap<const char*, KeptStaying> staying_;
  // Of each column, the text of putStaying its last cell wrote and where
  // it is: a column's next cell most often shows the same, found without
  // the look-up.
  struct LastStaying {
    const char* text = nullptr;
    KeptStaying kept;
  };
  std::vector<LastStaying> lastStaying_;
};

} // namespace tvx
