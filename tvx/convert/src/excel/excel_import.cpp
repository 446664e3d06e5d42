#include "tvx/convert/excel/excel_import.hpp"

#include "tvx/convert/excel/excel_cell_reading.hpp"
#include "tvx/convert/excel/excel_row_import.hpp"
#include "tvx/convert/xlsx/string_table.hpp"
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
#include <exception>
#include <memory>

namespace tvx {

namespace {

namespace pt = boost::posix_time;

bool excel_is_date(const pt::ptime& time) { return !time.is_special(); }

// What came of the sheet's rows, with every item left out or changed
// counted (each is named in a message of its own).
void excel_import_summary(ExcelRowImport& import, std::int32_t rows) {
  std::size_t relationships = 0;
  for (const auto& activity : import.storepoint.activities()) {
    relationships += activity->getSuccessors().size();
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
  const bool negative = h < 0 || mi < 0 || s < 0 || us < 0;
  pt::time_duration time =
      pt::microseconds(((std::llabs(h) * 60 + std::llabs(mi)) * 60 + std::llabs(s)) * 1'000'000 + std::llabs(us));
  if (negative) {
    time = time.invert_sign();
  }
  if (parts.day < 1 || parts.day > 31 || parts.month < 1 || parts.month > 12 || parts.year < 1400 ||
      parts.year > 9999) {
    return std::nullopt;
  }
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

std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet::Cell& cell,
                                            SpreadsheetCellType kind) {
  switch (kind) {
  case SpreadsheetCellType::Number:
    return cell.numberFormatted ? std::optional<ActivityData>(ActivityData(cell.number)) : std::nullopt;
  case SpreadsheetCellType::Percent:
    return cell.numberFormatted ? std::optional<ActivityData>(ActivityData(percent_t{cell.number})) : std::nullopt;
  case SpreadsheetCellType::String:
    if (cell.text) {
      return ActivityData(std::string(*cell.text));
    }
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
    if (const auto date = excel_serial_date(book, cell.number)) {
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

// A new project for the import of the workbook at the path, with its one
// storepoint (the current one) set up as every Excel import starts it.
std::unique_ptr<Project> excel_new_project(const std::filesystem::path& path) {
  auto project = std::make_unique<Project>();
  Storepoint* storepoint = project->createStorepoint("Excel Import", false);
  project->addDefaultLayoutIfNecessary();
  project->setTitle("Excel import");
  project->setDescription(path.filename().string());

  const pt::ptime today(local_today());
  ProjectProperties properties = project->properties();
  properties.creationDate = today;
  project->setProperties(std::move(properties));
  storepoint->setStartDate(today);
  storepoint->setDataDate(today);
  for (auto& calendar : default_calendars()) {
    storepoint->addCalendar(std::move(calendar));
  }
  if (!storepoint->calendars().empty()) {
    project->currentStorepoint()->setDefaultCalendar(storepoint->calendars().front().get());
  }
  storepoint->setCostAccounts(CostAccount("Total Project", generate_uuid()));
  return project;
}

// After the sheet's rows: the summary, the storepoint's dates, the codes
// shown, and the project and messages handed to the result.
void excel_finish_import(ImportResult& result, std::unique_ptr<Project> project, ExcelRowImport& import,
                         std::int32_t rows, const LogRepeatLimit& repeatLimit) {
  Storepoint* storepoint = &import.storepoint;
  excel_import_summary(import, rows);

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
    storepoint->setDataDate(std::max(latest.value_or(start), earliest.value_or(start)));
  }

  // Every code is shown in the layout.
  if (!project->layouts().empty()) {
    if (CodeOptions* codeOptions = get_code_options(project->layouts().front().get())) {
      codeOptions->synchronize();
      codeOptions->synchronize();
      std::vector<CodeOption> options = codeOptions->options();
      for (auto& option : options) {
        option.shown = true;
      }
      codeOptions->setOptions(std::move(options));
    }
  }

  result.project = std::move(project);
  for (auto& message : import.messages) {
    result.messages.push_back(std::move(message));
  }
  add_messages_not_kept(result.messages, repeatLimit);
}

} // namespace

void import_excel_sheet(ImportResult& result, const std::filesystem::path& path, std::int32_t headerRow,
                        std::int32_t firstColumn, std::int32_t endRow, std::int32_t endColumn,
                        const ExcelCellReader& reader, const SpreadsheetOptionsCallback&,
                        const FileProgress&) {
  // A sheet of many bad rows logs and keeps a bounded number of messages.
  const LogRepeatLimit repeat_limit;
  std::unique_ptr<Project> project = excel_new_project(path);
  Storepoint& storepoint = *project->currentStorepoint();
  std::vector<ImportMessage> messages;
  const std::vector<ExcelColumnMapping> mappings =
      map_excel_columns(reader, headerRow, firstColumn, endColumn, storepoint, messages);
  ExcelRowImport import{reader, *project, storepoint, messages};
  run_excel_row_passes(import, mappings, headerRow, endRow);
  excel_finish_import(result, std::move(project), import, std::max(endRow - headerRow - 1, 0), repeat_limit);
}

namespace {

// The import of a sheet read row by row: the first row read (the header)
// maps the columns, each later row is imported as it is read, only the
// cells of the mapped columns converted; relationships and codes, which
// name later rows, are kept for after the last row. It gives what the
// import of the sheet read whole gives; for a sheet whose rows it cannot
// take so (rows or cells out of order or repeated, cells beyond the
// columns of the header row, no cells at all) it stops and says so.
class ExcelRowStream final : public xl::SheetRowStream {
public:
  ExcelRowStream(const xl::Book& book, const std::filesystem::path& path) :
      book_(book), project_(excel_new_project(path)), storepoint_(*project_->currentStorepoint()),
      reader_([this](std::int32_t row, std::int32_t column, SpreadsheetCellType kind) {
        return read_excel_cell(book_, cellAt(row, column), kind);
      }),
      import_{reader_, *project_, storepoint_, messages_} {}

  bool row(std::int32_t row, const std::vector<RowCell>& cells) override {
    try {
      return takeRow(row, cells);
    } catch (...) {
      // Raised again when the read is over, as the import of the whole
      // sheet would raise it.
      failure_ = std::current_exception();
      return false;
    }
  }

  // After the read (a failure rethrown): whether the sheet must be
  // imported whole instead.
  bool stopped() const {
    if (failure_) {
      std::rethrow_exception(failure_);
    }
    return stopped_;
  }

  // Completes the import of the sheet that was read (its used range as the
  // reader found it); false, with nothing done, when the sheet must be
  // imported whole after all.
  bool finish(ImportResult& result, const xl::Sheet& sheet) {
    if (stopped() || !passes_ || sheet.firstRow() != headerRow_ || sheet.lastRow() != lastRow_ + 1 ||
        sheet.firstCol() != headerFirstColumn_ || sheet.lastCol() != headerEndColumn_) {
      return false;
    }
    phase_ = Phase::Later;
    if (lastRow_ > headerRow_) {
      passes_->finish();
    }
    excel_finish_import(result, std::move(project_), import_, lastRow_ - headerRow_, repeatLimit_);
    return true;
  }

private:
  enum class Phase { Header, Rows, Later };

  // The cells of a relationship or code column, kept for after the last
  // row, each text in `laterTexts_`.
  struct LaterCell {
    std::int32_t column = 0;
    xl::CellType type = xl::CellType::Empty;
    bool hasText = false;
    bool numberFormatted = false;
    bool flag = false;
    bool flagFormatted = false;
    std::uint32_t text = 0;
    double number = 0;
  };

  bool stop() {
    stopped_ = true;
    return false;
  }

  bool takeRow(std::int32_t row, const std::vector<RowCell>& cells) {
    if (passes_ && row <= lastRow_) {
      return stop();
    }
    for (std::size_t k = 1; k < cells.size(); ++k) {
      if (cells[k].column <= cells[k - 1].column) {
        return stop();
      }
    }
    if (!passes_) {
      return takeHeader(row, cells);
    }
    // Rows without cells import as rows of empty cells.
    for (std::int32_t blank = lastRow_ + 1; blank < row; ++blank) {
      importRow(blank, {});
    }
    importRow(row, cells);
    lastRow_ = row;
    return true;
  }

  bool takeHeader(std::int32_t row, const std::vector<RowCell>& cells) {
    if (cells.empty()) {
      return stop();
    }
    headerRow_ = row;
    lastRow_ = row;
    headerFirstColumn_ = cells.front().column;
    headerEndColumn_ = cells.back().column + 1;
    for (const RowCell& cell : cells) {
      RowCell& kept = headerCells_.emplace_back(cell);
      if (cell.cell.text) {
        kept.cell.text = headerTexts_[headerTexts_.add(*cell.cell.text)];
      }
    }
    mappings_ = map_excel_columns(reader_, headerRow_, headerFirstColumn_, headerEndColumn_, storepoint_, messages_);

    // Only the mapped columns are wanted: those read as each row comes,
    // and those kept for after the last row.
    const auto columns = static_cast<std::size_t>(headerEndColumn_);
    nowSlot_.assign(columns, -1);
    laterColumn_.assign(columns, 0);
    wantedColumns.assign(columns, 0);
    for (const ExcelColumnMapping& mapping : mappings_) {
      const auto column = static_cast<std::size_t>(mapping.column);
      wantedColumns[column] = 1;
      if (ExcelRowPasses::readsLater(mapping)) {
        laterColumn_[column] = 1;
      } else if (nowSlot_[column] < 0) {
        nowSlot_[column] = static_cast<std::int32_t>(nowCells_.size());
        nowCells_.emplace_back();
      }
    }
    phase_ = Phase::Rows;
    passes_.emplace(import_, mappings_, headerRow_);
    return true;
  }

  void importRow(std::int32_t row, const std::vector<RowCell>& cells) {
    std::fill(nowCells_.begin(), nowCells_.end(), xl::Sheet::Cell{});
    laterStart_.push_back(laterCells_.size());
    for (const RowCell& cell : cells) {
      const auto column = static_cast<std::size_t>(cell.column);
      if (column >= nowSlot_.size()) {
        continue;
      }
      if (nowSlot_[column] >= 0) {
        nowCells_[static_cast<std::size_t>(nowSlot_[column])] = cell.cell;
      } else if (laterColumn_[column] != 0) {
        keepLater(cell);
      }
    }
    currentRow_ = row;
    passes_->row(row);
  }

  void keepLater(const RowCell& cell) {
    LaterCell& kept = laterCells_.emplace_back();
    kept.column = cell.column;
    kept.type = cell.cell.type;
    kept.hasText = cell.cell.text.has_value();
    if (kept.hasText) {
      kept.text = laterTexts_.add(*cell.cell.text);
    }
    kept.number = cell.cell.number;
    kept.numberFormatted = cell.cell.numberFormatted;
    kept.flag = cell.cell.flag;
    kept.flagFormatted = cell.cell.flagFormatted;
  }

  // The cell the passes ask for, as the sheet read whole would give it.
  xl::Sheet::Cell cellAt(std::int32_t row, std::int32_t column) const {
    const auto at = static_cast<std::size_t>(column);
    switch (phase_) {
    case Phase::Header:
      if (row == headerRow_) {
        const auto found = std::lower_bound(headerCells_.begin(), headerCells_.end(), column,
                                            [](const RowCell& cell, std::int32_t wanted) { return cell.column < wanted; });
        if (found != headerCells_.end() && found->column == column) {
          return found->cell;
        }
      }
      return {};
    case Phase::Rows:
      if (row == currentRow_ && column >= 0 && at < nowSlot_.size() && nowSlot_[at] >= 0) {
        return nowCells_[static_cast<std::size_t>(nowSlot_[at])];
      }
      return {};
    case Phase::Later:
      break;
    }
    const auto index = static_cast<std::size_t>(row - headerRow_ - 1);
    if (row <= headerRow_ || index >= laterStart_.size()) {
      return {};
    }
    const std::size_t end = index + 1 < laterStart_.size() ? laterStart_[index + 1] : laterCells_.size();
    for (std::size_t k = laterStart_[index]; k < end; ++k) {
      const LaterCell& kept = laterCells_[k];
      if (kept.column == column) {
        xl::Sheet::Cell cell;
        cell.type = kept.type;
        if (kept.hasText) {
          cell.text = laterTexts_[kept.text];
        }
        cell.number = kept.number;
        cell.numberFormatted = kept.numberFormatted;
        cell.flag = kept.flag;
        cell.flagFormatted = kept.flagFormatted;
        return cell;
      }
    }
    return {};
  }

  // A sheet of many bad rows logs and keeps a bounded number of messages.
  const LogRepeatLimit repeatLimit_;
  const xl::Book& book_;
  std::unique_ptr<Project> project_;
  Storepoint& storepoint_;
  std::vector<ImportMessage> messages_;
  const ExcelCellReader reader_;
  ExcelRowImport import_;
  std::vector<ExcelColumnMapping> mappings_;
  std::optional<ExcelRowPasses> passes_;
  Phase phase_ = Phase::Header;
  bool stopped_ = false;
  std::exception_ptr failure_;

  std::int32_t headerRow_ = 0;
  std::int32_t headerFirstColumn_ = 0;
  std::int32_t headerEndColumn_ = 0;
  std::int32_t lastRow_ = 0;
  std::int32_t currentRow_ = 0;
  std::vector<RowCell> headerCells_;
  xl::StringTable headerTexts_;
  // By column: the slot in `nowCells_` of a column read as its row comes
  // (-1 for others), and 1 for a column kept for later.
  std::vector<std::int32_t> nowSlot_;
  std::vector<std::uint8_t> laterColumn_;
  std::vector<xl::Sheet::Cell> nowCells_;
  // The later cells of each row from the first after the header: row k's
  // from laterStart_[k] on.
  std::vector<std::size_t> laterStart_;
  std::vector<LaterCell> laterCells_;
  xl::StringTable laterTexts_;
};

} // namespace

ImportResult import_excel_book(xl::Book& book, const std::filesystem::path& path,
                               const SpreadsheetOptionsCallback& options, const FileProgress& progress) {
  ImportResult result;
  // Read row by row where the book can, each row imported as it comes; the
  // whole sheet read first otherwise, and for sheets the rows cannot take.
  std::optional<bool> streamed;
  {
    const auto stream = std::make_unique<ExcelRowStream>(book, path);
    streamed = book.loadRows(path, *stream);
    if (streamed && *streamed) {
      if (const xl::Sheet* sheet = book.getSheet(0); sheet && stream->finish(result, *sheet)) {
        return result;
      }
      streamed.reset();
    } else if (streamed && stream->stopped()) {
      streamed.reset();
    }
  }
  // The workbook reader is our own, so its failures are called Excel
  // errors, not errors of any spreadsheet library.
  if (streamed ? !*streamed : !book.load(path)) {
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
    std::int32_t row = -1;
    std::int32_t column = -1;
    xl::Sheet::Cell cell;
  } last;
  const ExcelCellReader reader = [&book, sheet, &last](std::int32_t row, std::int32_t column,
                                                       SpreadsheetCellType kind) {
    if (row != last.row || column != last.column) {
      last.cell = sheet->readCell(row, column);
      last.row = row;
      last.column = column;
    }
    return read_excel_cell(book, last.cell, kind);
  };
  import_excel_sheet(result, path, sheet->firstRow(), sheet->firstCol(), sheet->lastRow(), sheet->lastCol(), reader,
                     options, progress);
  return result;
}

ImportResult import_excel(const std::filesystem::path& path, const FileProgress& progress) {
  try {
    const xl::BookPtr book = xl::is_xlsx_path(path) ? xl::create_xml_book() : xl::create_binary_book();
    return import_excel_book(*book, path, {}, progress);
  } catch (const std::exception& exception) {
    // Not a workbook fault (those come back from load): memory, most likely.
    TVX_LOG_ERROR("Excel import of '{}' failed: {}", path.string(), exception.what());
    ImportResult result;
    add_import_message(result.messages, ImportMessageKind::Error, fmt::format("Could not read file as excel. Excel Error: {}", exception.what()), 0, 0);
    return result;
  }
}

} // namespace tvx
