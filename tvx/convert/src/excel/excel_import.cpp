/*
 * Turns one sheet of an Excel workbook into a new project with a single storepoint, gathering
 * messages for the user on the way. The entry points differ in where cells come from: a path, a
 * book, or any cell reader the caller supplies. They meet in one routine that sets up the project,
 * maps the header's columns, runs the row passes, then derives the storepoint's dates from the
 * imported activities. Cells are read on request by row, column and wanted kind, and an empty
 * optional means the cell has no value of that kind. Date serials go through a memo that lives for
 * one import.
 */
#include "tvx/convert/excel/excel_import.hpp"

#include "tvx/convert/excel/excel_cell_reading.hpp"
#include "tvx/convert/excel/excel_row_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "tvx/convert/excel/import_messages.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace tvx {

namespace {

namespace pt = boost::posix_time;

// Special values are not-a-date-time and the infinities; letting them into the earliest and latest
// searches would spoil the comparisons.
bool excel_is_date(const pt::ptime& time) { return !time.is_special(); }

// What came of the sheet's rows, with every item left out or changed
// counted (each is named in a message of its own).
void excel_import_summary(ExcelRowImport& import, std::int32_t rows) {
  // Links are counted from one end only, so an activity with two successors adds 2 and its
  // successors add nothing for those same links.
  std::size_t relationships = 0;
  for (const auto& activity : import.storepoint.activities()) {
    relationships += activity->successorLinks().size();
  }
  const ExcelImportTally& tally = import.tally;
  const std::string text =
      fmt::format("Excel import: {} activities and {} relationships from {} rows; {} IDs or UUIDs taken by earlier "
                  "rows replaced, {} rows not imported, {} links dropped, {} negative durations refused.",
                  import.storepoint.activityCount(), relationships, rows, tally.renamed, tally.droppedRows,
                  tally.droppedLinks, tally.refusedDurations);
  TVX_LOG_INFO("{}", text);
  add_import_message(import.messages, ImportMessageKind::Info, text, 0, 0);
}

} // namespace

namespace {

// The date and time of a serial; none when it holds no date of the years
// 1400 to 9999.
std::optional<pt::ptime> excel_serial_date(const xl::Book& book, double serial) {
  xl::DateParts parts;
  if (!book.dateUnpack(serial, parts)) {
    return std::nullopt;
  }
  std::int64_t h = parts.hour, mi = parts.minute, s = parts.second, us = parts.microsecond;
  // One negative part makes the whole time negative: the sizes are summed first and the sign
  // applied once. Hour -1 with minute -30 gives 5,400,000,000 microseconds, inverted to -1:30, so
  // a date of 10 March becomes 9 March 22:30. That count is already too big for 32 bits, hence the
  // 64-bit parts.
  const bool negative = h < 0 || mi < 0 || s < 0 || us < 0;
  pt::time_duration time =
      pt::microseconds(((std::llabs(h) * 60 + std::llabs(mi)) * 60 + std::llabs(s)) * 1'000'000 + std::llabs(us));
  if (negative) {
    time = time.invert_sign();
  }
  // The ranges are checked before the casts below, since a year such as 67536 would wrap to 2000
  // in an unsigned short and pass for a real date.
  if (parts.day < 1 || parts.day > 31 || parts.month < 1 || parts.month > 12 || parts.year < 1400 ||
      parts.year > 9999) {
    return std::nullopt;
  }
  // A day can be within 1 to 31 and still not exist, such as 30 February; the date constructor
  // throws for it, and that too becomes no date.
  try {
    const boost::gregorian::date date(static_cast<unsigned short>(parts.year),
                                      static_cast<unsigned short>(parts.month),
                                      static_cast<unsigned short>(parts.day));
    return pt::ptime(date, time);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

} // namespace

// Looks the serial up in a fixed table with one entry per slot, converting only on a miss. The
// book is not part of the key, so a memo must serve a single book.
std::optional<pt::ptime> ExcelDateMemo::date(const xl::Book& book, double serial) {
  // Serials of no day of the years the format knows (negative, too large,
  // not a number) are not kept.
  if (!(serial >= 0 && serial < 4'000'000)) {
    return excel_serial_date(book, serial);
  }
  // The slot comes from the whole day, so 45000.25 and 45000.75 share one. The full serial is
  // therefore compared before a hit, and a newcomer simply replaces the old entry. Serials without
  // a date are held as well, so they are not converted again.
  Entry& entry = entries_[static_cast<std::size_t>(serial) % entries_.size()];
  if (entry.held && entry.serial == serial) {
    return entry.date;
  }
  entry.serial = serial;
  entry.held = true;
  entry.date = excel_serial_date(book, serial);
  return entry.date;
}

// Gives the cell's value as the wanted kind, or none when it does not hold one; no kind is
// converted to another here. Without a memo in `dates`, each date is converted afresh.
std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet::Cell& cell,
                                            SpreadsheetCellType kind, ExcelDateMemo* dates) {
  switch (kind) {
  case SpreadsheetCellType::Number:
    return cell.numberFormatted ? std::optional<ActivityData>(ActivityData(cell.number)) : std::nullopt;
  case SpreadsheetCellType::Percent:
    // The number is passed on unscaled: a cell of 0.25 gives percent_t{0.25}.
    return cell.numberFormatted ? std::optional<ActivityData>(ActivityData(percent_t{cell.number})) : std::nullopt;
  case SpreadsheetCellType::String:
    if (cell.text) {
      return ActivityData(std::string(*cell.text));
    }
    // An empty or blank cell counts as an empty string, while a cell of another type without text
    // gives none, so callers can tell the two apart.
    if (cell.type == xl::CellType::Empty || cell.type == xl::CellType::Blank) {
      return ActivityData(std::string());
    }
    return std::nullopt;
  case SpreadsheetCellType::Boolean:
    return cell.flagFormatted ? std::optional<ActivityData>(ActivityData(cell.flag)) : std::nullopt;
  case SpreadsheetCellType::Date:
    if (!cell.numberFormatted) {
      return std::nullopt;
    }
    if (const auto date = dates ? dates->date(book, cell.number) : excel_serial_date(book, cell.number)) {
      return ActivityData(*date);
    }
    return std::nullopt;
  default:
    return std::nullopt;
  }
}

std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet& sheet, std::int32_t row,
                                            std::int32_t column, SpreadsheetCellType kind) {
  return read_excel_cell(book, sheet.readCell(row, column), kind);
}

namespace {

// The sheet's import over the reader; `book` and `sheet`, when set, are the
// workbook's sheet behind the reader (see ExcelRowImport).
void import_excel_cells(ImportResult& result, const std::filesystem::path& path, std::int32_t headerRow,
                        std::int32_t firstColumn, std::int32_t endRow, std::int32_t endColumn,
                        const ExcelCellReader& reader, const xl::Book* book, const xl::Sheet* sheet) {
  // A sheet of many bad rows logs and keeps a bounded number of messages.
  const LogRepeatLimit repeat_limit;
  auto project = std::make_unique<Project>();
  Storepoint* storepoint = project->createStorepoint("Excel Import", false);
  project->addDefaultLayoutIfNecessary();
  project->setTitle("Excel import");
  project->setDescription(path.filename().string());

  const pt::ptime today(local_today());
  ProjectProperties properties = project->properties();
  properties.creationDate = today;
  project->setProperties(std::move(properties));
  // Provisional dates, so that the row passes work on a storepoint with dates set; both are
  // replaced once the activities are in.
  storepoint->setStartDate(today);
  storepoint->setDataDate(today);
  for (auto& calendar : default_calendars()) {
    storepoint->addCalendar(std::move(calendar));
  }
  if (!storepoint->calendars().empty()) {
    // The pointer is taken from the storepoint's own list, as the loop above has moved the
    // calendars out of their source.
    project->currentStorepoint()->setDefaultCalendar(storepoint->calendars().front().get());
  }
  storepoint->setCostAccounts(CostAccount("Total Project", generate_uuid()));

  std::vector<ImportMessage> messages;
  // Mapping comes before the row passes, which need its result, and it reports into the same
  // messages.
  const std::vector<ExcelColumnMapping> mappings =
      map_excel_columns(reader, headerRow, firstColumn, endColumn, *storepoint, messages);
  ExcelRowImport import{reader, *project, *storepoint, messages, book, sheet};
  // The import holds only a pointer to this memo, so the memo must outlive the row passes.
  ExcelDateMemo dates;
  import.dates = &dates;
  run_excel_row_passes(import, mappings, headerRow, endRow);
  // The end row is exclusive and the header is not counted: header row 0 and end row 11 make 10
  // rows. A sheet with nothing below its header gives 0, not a negative count.
  excel_import_summary(import, std::max(endRow - headerRow - 1, 0));

  // The storepoint's dates follow the imported activities.
  const pt::ptime start = storepoint->projectStart();
  storepoint->setStartDate(start);
  std::optional<pt::ptime> earliest;
  std::optional<pt::ptime> latest;
  for (const auto& activity : storepoint->activities()) {
    for (const pt::ptime early : {activity->earlyStart(), activity->earlyFinish()}) {
      if (excel_is_date(early) && (!earliest || early < *earliest)) {
        earliest = early;
      }
    }
    for (const pt::ptime actual : {activity->actualStart(), activity->actualFinish()}) {
      if (excel_is_date(actual) && (!latest || actual > *latest)) {
        latest = actual;
      }
    }
  }
  if (!earliest && !latest) {
    storepoint->setDataDate(start);
  } else {
    // The data date is the later of the last actual date and the first early date, with the
    // project start standing in for a missing one. With a start of 1 March, a first early date of
    // 5 March and a last actual of 10 March, it is 10 March; with no actuals, 5 March.
    storepoint->setDataDate(std::max(latest.value_or(start), earliest.value_or(start)));
  }

  // Every code is shown in the layout.
  if (!project->layouts().empty()) {
    if (CodeOptions* codeOptions = get_code_options(project->layouts().front().get())) {
      codeOptions->synchronize();
      // The options are edited as a copy, so they take effect only when set back; the copy is
      // taken after synchronizing.
      std::vector<CodeOption> options = codeOptions->options();
      for (auto& option : options) {
        option.shown = true;
      }
      codeOptions->setOptions(std::move(options));
    }
  }

  // The result is filled only here, so an exception earlier leaves the caller's result without a
  // project or any of these messages.
  result.project = std::move(project);
  for (auto& message : messages) {
    result.messages.push_back(std::move(message));
  }
  add_messages_not_kept(result.messages, repeat_limit);
}

} // namespace

void import_excel_sheet(ImportResult& result, const std::filesystem::path& path, std::int32_t headerRow,
                        std::int32_t firstColumn, std::int32_t endRow, std::int32_t endColumn,
                        const ExcelCellReader& reader, const SpreadsheetOptionsCallback&,
                        const FileProgress&) {
  // With no workbook behind the reader, the row import gets null for both book and sheet and has
  // to work through the reader alone.
  import_excel_cells(result, path, headerRow, firstColumn, endRow, endColumn, reader, nullptr, nullptr);
}

// Loads the book and imports its first sheet only. When loading fails or there is no sheet, the
// result carries an error message and no project; exceptions are left to the caller.
ImportResult import_excel_book(xl::Book& book, const std::filesystem::path& path, const SpreadsheetOptionsCallback&,
                               const FileProgress&) {
  ImportResult result;
  // The workbook reader is our own, so its failures are called Excel
  // errors, not errors of any spreadsheet library.
  if (!book.load(path)) {
    TVX_LOG_INFO("Could not load excel file '{}' for import. Excel Error: {}", path.string(), book.errorMessage());
    TVX_LOG_ERROR("Could not load excel file for import. Excel Error: {}", book.errorMessage());
    add_import_message(result.messages, ImportMessageKind::Error, fmt::format("Could not read file as excel. Excel Error: {}", book.errorMessage()), 0, 0);
    return result;
  }
  const xl::Sheet* sheet = book.getSheet(0);
  if (!sheet) {
    TVX_LOG_WARN("Could not load excel file '{}' for import. No sheet found.", path.string());
    add_import_message(result.messages, ImportMessageKind::Error, "No sheet found in excel file.", 0, 0);
    return result;
  }
  // A cell is often asked for in more than one kind (a date column's text
  // cell, a text column's number): the last one found is kept.
  struct {
    // Starting at -1 matches no real cell, so the first request always reads the sheet.
    std::int32_t row = -1;
    std::int32_t column = -1;
    xl::Sheet::Cell cell;
  } last;
  // The reader refers to the book and to `last` by reference, so it must not be kept beyond this
  // call.
  const ExcelCellReader reader = [&book, sheet, &last](std::int32_t row, std::int32_t column,
                                                       SpreadsheetCellType kind) {
    if (row != last.row || column != last.column) {
      last.cell = sheet->readCell(row, column);
      // The position is updated after the read, so a read that throws does not leave the old cell
      // filed under the new position.
      last.row = row;
      last.column = column;
    }
    return read_excel_cell(book, last.cell, kind);
  };
  import_excel_cells(result, path, sheet->firstRow(), sheet->firstCol(), sheet->lastRow(), sheet->lastCol(), reader,
                     &book, sheet);
  return result;
}

ImportResult import_excel(const std::filesystem::path& path, const FileProgress& progress) {
  try {
    const xl::BookPtr book = xl::is_xlsx_path(path) ? xl::create_xml_book() : xl::create_binary_book();
    return import_excel_book(*book, path, {}, progress);
  } catch (const std::exception& exception) {
    // Not a workbook fault (those come back from load): memory, most likely.
    TVX_LOG_ERROR("Excel import of '{}' failed: {}", path.string(), exception.what());
    // Whatever was built before the exception is gone, so a new result is returned holding just
    // the error.
    ImportResult result;
    add_import_message(result.messages, ImportMessageKind::Error, fmt::format("Could not read file as excel. Excel Error: {}", exception.what()), 0, 0);
    return result;
  }
}

} // namespace tvx
