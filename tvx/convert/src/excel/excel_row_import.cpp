#include "tvx/convert/excel/excel_row_import.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_converter.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_parser.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/activity_data_target_symbol.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/same_bytes.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/convert/excel/excel_cell_reading.hpp"
#include "tvx/convert/excel/import_messages.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <span>

namespace tvx {

namespace {

// The most of a relationship cell that is parsed; a longer text is reported
// as one that cannot be converted.
constexpr std::size_t excel_max_relationship_text = 64 * 1024;

// The code values of this many cells are stored together.
constexpr std::size_t excel_code_block = 16 * 1024;

// Logged and kept as the caller's own warning, so that each kind has its own
// repeat limit. The texts are made only where they are written or kept: a
// sheet of many like faults counts most of them only.
template <typename Logged, typename Recorded>
void excel_warn(ExcelRowImport& import, std::int32_t row, std::int32_t column, const Logged& logged,
                const Recorded& recorded, const SourceLocation& site = SourceLocation::current()) {
  log_for_caller(LogLevel::warning, site,
                 log_for_caller_needs_text(LogLevel::warning, site) ? logged() : std::string());
  if (import.held) {
    import.held->add(site, import.held->holdsOnlyCount(site) ? std::string() : recorded(), row, column);
    return;
  }
  const LogRepeatLimit* limit = LogRepeatLimit::active();
  add_import_message(import.messages, ImportMessageKind::Warning,
                     limit && limit->keepsOnlyCount(site) ? std::string() : recorded(), row, column, site);
}

// One cell of a row, read in the kinds a column asks for: from the
// workbook's sheet, found once (or as read with its row, `read`), when the
// import reads one (its texts viewed, not copied), else through the reader,
// as each kind is asked.
class ExcelRowCell {
public:
  ExcelRowCell(const ExcelRowImport& import, std::int32_t row, std::int32_t column, const xl::Sheet::Cell* read) :
      import_(import), row_(row), column_(column), cell_(read) {
    if (import.sheet && !read) {
      cell_ = &own_.emplace(import.sheet->readCell(row, column));
    }
  }

  // It may point into itself.
  ExcelRowCell(const ExcelRowCell&) = delete;
  ExcelRowCell& operator=(const ExcelRowCell&) = delete;

  std::optional<ActivityData> value(SpreadsheetCellType kind) const {
    return import_.sheet ? read_excel_cell(*import_.book, *cell_, kind, import_.dates)
                         : import_.reader(row_, column_, kind);
  }

  // As excel_read_string gives it; a view of the book's text or of
  // `scratch`. Inline, as text(): every code and text cell comes here.
  [[gnu::always_inline]] std::optional<std::string_view> string(std::string& scratch) const {
    if (!import_.sheet) {
      return held(excel_read_string(import_.reader, row_, column_), scratch);
    }
    if (cell_->text) {
      return cell_->text;
    }
    if (cell_->type == xl::CellType::Empty || cell_->type == xl::CellType::Blank) {
      return std::string_view();
    }
    return std::nullopt;
  }

  // As excel_read_cell_text gives it, viewed the same way.
  [[gnu::always_inline]] std::optional<std::string_view> text(std::string& scratch) const {
    if (!import_.sheet) {
      return held(excel_read_cell_text(import_.reader, row_, column_), scratch);
    }
    if (const auto text = string(scratch)) {
      return text;
    }
    if (cell_->numberFormatted) {
      scratch = excel_number_text(cell_->number);
      return std::string_view(scratch);
    }
    if (cell_->flagFormatted) {
      return std::string_view(cell_->flag ? "TRUE" : "FALSE");
    }
    return std::nullopt;
  }

private:
  static std::optional<std::string_view> held(std::optional<std::string> text, std::string& scratch) {
    if (!text) {
      return std::nullopt;
    }
    scratch = std::move(*text);
    return std::string_view(scratch);
  }

  const ExcelRowImport& import_;
  std::int32_t row_;
  std::int32_t column_;
  // Made only when the cell is found here: most are read with their row,
  // and a cell cleared at each of them is a share of the import.
  std::optional<xl::Sheet::Cell> own_;
  // `own_` or the cell read with its row; null where the import reads no
  // sheet.
  const xl::Sheet::Cell* cell_;
};

// The cells of one row at a fixed list of columns, read from the import's
// sheet together, the row found once for all of them; none where the import
// reads no sheet. They are read in column order, in which the sheet finds
// each from the one before.
class ExcelRowCells {
public:
  ExcelRowCells(const ExcelRowImport& import, const std::vector<std::int32_t>& columns) :
      sheet_(import.sheet), columns_(columns.size()), places_(columns.size()), cells_(sheet_ ? columns.size() : 0) {
    std::vector<std::size_t> order(columns.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&columns](std::size_t a, std::size_t b) { return columns[a] < columns[b]; });
    for (std::size_t k = 0; k < order.size(); ++k) {
      columns_[k] = columns[order[k]];
      places_[order[k]] = k;
    }
  }

  void read(std::int32_t row) {
    if (sheet_) {
      sheet_->readCells(row, columns_, cells_);
    }
  }
  // The cell of the column at that place in the list given, as read last.
  const xl::Sheet::Cell* at(std::size_t slot) const { return sheet_ ? &cells_[places_[slot]] : nullptr; }

private:
  const xl::Sheet* sheet_;
  // In column order, and where each of the list given lies among them.
  std::vector<std::int32_t> columns_;
  std::vector<std::size_t> places_;
  std::vector<xl::Sheet::Cell> cells_;
};

DataContext excel_parse_context(ExcelRowImport& import, const Activity* stored) {
  DataContext context;
  context.activity = stored;
  context.project = &import.project;
  context.storepoint = &import.storepoint;
  context.layout = import.project.layouts().empty() ? nullptr : import.project.layouts().front().get();
  return context;
}

bool excel_is_text_target(ActivityDataTarget target) {
  return target == ActivityDataTarget::Id || target == ActivityDataTarget::Description ||
         target == ActivityDataTarget::Notes;
}

// The durations an activity holds, which no activity can hold negative (a
// finish before its start); floats may be negative.
bool excel_is_duration_target(ActivityDataTarget target) {
  return target == ActivityDataTarget::OriginalDuration || target == ActivityDataTarget::DurationAtCompletion ||
         target == ActivityDataTarget::ActualDuration || target == ActivityDataTarget::RemainingDuration;
}

// A negative duration read for a duration field: reported and refused, so
// that the field keeps its value.
bool excel_refuse_negative_duration(ExcelRowImport& import, ActivityDataTarget target, std::int32_t row,
                                    std::int32_t column, const ActivityData& value) {
  const auto* span = std::get_if<BaseSpan>(&value);
  if (!excel_is_duration_target(target) || !span || span->count >= 0) {
    return false;
  }
  const std::string_view name = activity_data_target_symbol_name(target);
  const std::string shown = span_to_string(*span);
  excel_warn(import, row, column,
             [&] { return fmt::format("Could not set target {} from cell ({}, {}): a duration cannot be negative ({}). Skipping.",
                         name, row, column, shown); },
             [&] { return fmt::format("Could not set target {}: a duration cannot be negative ({}). Skipping.", name, shown); });
  ++import.tally.refusedDurations;
  return true;
}

// Whether a cell's value is one the row's activity already shows, so that
// writing it would change nothing a user asked for: a percent complete
// (written, it starts an unstarted activity, resets the remaining duration
// or finishes one at 100 %) equal to the percent the activity shows, or a
// remaining duration of 0 on an activity that has none left (the field
// refuses a 0). An exported workbook read back unchanged thus keeps its
// schedule; a changed cell is written as before. The export writes the
// activity's own percent as the shortest text that reads back the same
// double, so the comparison is exact.
[[gnu::always_inline]] inline bool excel_cell_shows_field(const ExcelRowImport& import, ActivityDataTarget target,
                                                          const Activity& working, const ActivityData& value) {
  switch (target) {
  case ActivityDataTarget::AtCompletionPercentComplete:
  case ActivityDataTarget::OriginalPercentComplete:
  case ActivityDataTarget::PhysicalPercentComplete: {
    const DataContext context{&working, &import.project, &import.storepoint};
    const std::optional<ActivityData> shown = activity_data_get_target(target, context);
    return shown && *shown == value;
  }
  case ActivityDataTarget::RemainingDuration: {
    const auto* span = std::get_if<BaseSpan>(&value);
    return span && span->count == 0 && working.getRemainingDuration().count == 0;
  }
  default:
    return false;
  }
}

// A remaining duration of 0 for a started, unfinished activity: its work is
// done and its finish not yet reported, as a workbook exported from such an
// activity shows it. The field refuses a 0 (typed into a grid, it would
// finish the activity at once), so the remaining duration is stored as it
// stands and the activity stays in progress.
[[gnu::always_inline]] inline bool excel_keep_no_remaining(ActivityDataTarget target, Activity& working,
                                                           const ActivityData& value) {
  const auto* span = std::get_if<BaseSpan>(&value);
  if (target != ActivityDataTarget::RemainingDuration || !span || span->count != 0 || !working.isStarted() ||
      working.isFinished()) {
    return false;
  }
  (void)working.setRemainingDuration(*span, 0);
  return true;
}

// Why the storepoint refused to make a link (createRelationship's result).
std::string_view excel_link_refusal(int result) {
  switch (result) {
  case 1:
    return "its successor is missing";
  case 2:
    return "the same link exists already";
  case 3:
    return "it would close a loop";
  case 5:
    return "the activity types do not allow it";
  default:
    return "the storepoint refused it";
  }
}

// Whether two cell texts are equal: a code column compares each of its
// cells with the one before, millions, mostly short: inline.
[[gnu::always_inline]] inline bool excel_same_text(std::string_view a, std::string_view b) {
  return a.size() == b.size() && same_bytes(a.data(), b.data(), a.size());
}

// An ID free in the storepoint, made from one that is taken: "12-2", "12-3"...
std::string excel_free_id(const Storepoint& storepoint, const std::string& taken) {
  for (std::size_t k = 2;; ++k) {
    std::string candidate = fmt::format("{}-{}", taken, k);
    if (!storepoint.findActivityById(candidate)) {
      return candidate;
    }
  }
}

} // namespace

ExcelHeldMessages::Place* ExcelHeldMessages::find(const SourceLocation& site) {
  const auto same = [&](const Place& place) {
    return place.site.line() == site.line() && place.site.file_name() == site.file_name();
  };
  const auto place = std::find_if(places_.begin(), places_.end(), same);
  return place == places_.end() ? nullptr : &*place;
}

bool ExcelHeldMessages::holdsOnlyCount(const SourceLocation& site) {
  const Place* place = find(site);
  return place && LogRepeatLimit::active() && place->held >= LogRepeatLimit::written;
}

void ExcelHeldMessages::add(const SourceLocation& site, std::string text, std::int32_t row, std::int32_t column) {
  Place* place = find(site);
  if (!place) {
    place = &places_.emplace_back(Place{site});
  }
  if (LogRepeatLimit::active() && place->held >= LogRepeatLimit::written) {
    ++place->notHeld;
    return;
  }
  ++place->held;
  held_.push_back(Message{site, std::move(text), row, column});
}

void ExcelHeldMessages::moveInto(std::vector<ImportMessage>& messages) {
  for (Message& message : held_) {
    add_import_message(messages, ImportMessageKind::Warning, std::move(message.text), message.row, message.column,
                       message.site);
  }
  // Those past the limit come after the held ones of their place: they are
  // counted, not kept.
  if (LogRepeatLimit* limit = LogRepeatLimit::active()) {
    for (const Place& place : places_) {
      for (std::size_t k = 0; k < place.notHeld; ++k) {
        (void)limit->keep(place.site, {});
      }
    }
  }
  held_.clear();
  places_.clear();
}

std::int32_t excel_import_pass(const ExcelColumnMapping& mapping) {
  if (std::holds_alternative<std::string>(mapping.target)) {
    return 4;
  }
  switch (std::get<ActivityDataTarget>(mapping.target)) {
  case ActivityDataTarget::Uuid:
  case ActivityDataTarget::Id:
    return 0;
  case ActivityDataTarget::OriginalDuration:
  case ActivityDataTarget::DurationAtCompletion:
  case ActivityDataTarget::ActualDuration:
  case ActivityDataTarget::CurrentStart:
  case ActivityDataTarget::CurrentFinish:
  case ActivityDataTarget::ActualStart:
  case ActivityDataTarget::ActualFinish:
  case ActivityDataTarget::EarlyStart:
  case ActivityDataTarget::EarlyFinish:
    return 1;
  case ActivityDataTarget::Predecessors:
    return 3;
  default:
    return 2;
  }
}

ExcelTargetCell excel_cell_type_for_target(ActivityDataTarget target) {
  const auto n = static_cast<std::int32_t>(target);
  if (n == 1 || n == 4 || n == 84) {
    return {SpreadsheetCellType::String, true};
  }
  if (n == 3 || (n >= 8 && n <= 10) || (n >= 12 && n <= 15) || n == 17 || n == 18 || (n >= 22 && n <= 24) ||
      (n >= 26 && n <= 29) || (n >= 31 && n <= 34) || (n >= 36 && n <= 38)) {
    return {SpreadsheetCellType::Date, false};
  }
  if ((n >= 5 && n <= 7) || (n >= 41 && n <= 56) || n == 58 || n == 59 || n == 61 || (n >= 65 && n <= 76) ||
      n == 87) {
    return {SpreadsheetCellType::Number, false};
  }
  if (n == 40 || n == 60 || n == 85 || n == 86) {
    return {SpreadsheetCellType::Boolean, false};
  }
  if (n >= 77 && n <= 79) {
    return {SpreadsheetCellType::Percent, false};
  }
  if (n == 80 || n == 82 || n == 83) {
    return {SpreadsheetCellType::None, true};
  }
  return {SpreadsheetCellType::None, false};
}

ExcelTargetColumn excel_target_column(const ExcelColumnMapping& mapping) {
  ExcelTargetColumn plan;
  plan.target = std::get<ActivityDataTarget>(mapping.target);
  plan.column = mapping.column;
  plan.cell = excel_cell_type_for_target(plan.target);
  plan.text = excel_is_text_target(plan.target);
  plan.duration = excel_is_duration_target(plan.target);
  plan.valueIndex = tag_type_data_variant_index(plan.target);
  plan.name = activity_data_target_symbol_name(plan.target);
  plan.parser = activity_data_from_user_string_fn(ActivityDataTag(plan.target));
  plan.parserReadsActivity = activity_data_parser_reads_activity(plan.target);
  plan.emptyParsesToNone = activity_data_parser_empty_gives_none(plan.target);
  // A string column takes an empty cell as an empty string value.
  plan.emptyCellSetsNothing = !plan.text && plan.emptyParsesToNone && plan.cell.kind != SpreadsheetCellType::String;
  return plan;
}

namespace {

// The write of a value read from a field's cell in its column's kind,
// converted to the field's kind first; none where the cell's text is to be
// parsed instead (the value was not written and the field is not
// text-only), else whether the field was written. `cellText`: the text a
// text column's value was made of.
[[gnu::always_inline]] inline std::optional<bool> excel_write_cell_value(ExcelRowImport& import,
                                                                         const ExcelTargetColumn& plan,
                                                                         std::int32_t row, Activity& working,
                                                                         std::optional<ActivityData>& value,
                                                                         const std::optional<std::string_view>& cellText) {
  const ActivityDataTarget target = plan.target;
  if (static_cast<int>(value->index()) != plan.valueIndex) {
    // The field's kind is the column's, known once: convert_activity_data
    // would look it up again at every cell.
    value = ActivityDataConverter(plan.valueIndex, &import.storepoint)(*value);
    if (!value) {
      return std::nullopt;
    }
  }
  if (plan.duration && excel_refuse_negative_duration(import, target, row, plan.column, *value)) {
    return false;
  }
  if (excel_cell_shows_field(import, target, working, *value) || excel_keep_no_remaining(target, working, *value)) {
    return true;
  }
  // Handed over; a refused ID is named by the cell's text, which the value
  // was made of.
  const bool written =
      activity_data_set(working, &import.storepoint, ActivityDataTag(target), std::move(value), ActivityDataSetMode::Raw);
  if (!written && target == ActivityDataTarget::Id) {
    const std::optional<std::string_view>& id = cellText;
    if (id && import.storepoint.findActivityById(*id)) {
      // A duplicate: the row keeps the ID it takes from its number.
      const std::int32_t column = plan.column;
      excel_warn(import, row, column,
                 [&] { return fmt::format("The ID '{}' in cell ({}, {}) is taken by an earlier row: the row's activity keeps "
                             "the ID '{}'.",
                             *id, row, column, working.getId()); },
                 [&] { return fmt::format("The ID '{}' is taken by an earlier row: the row's activity keeps the ID '{}'.", *id,
                             working.getId()); });
      ++import.tally.renamed;
    }
  }
  if (written || plan.cell.textOnly) {
    return written;
  }
  return std::nullopt;
}

// The cell's text, parsed as if the user had typed it: where the cell gave
// no value of its column's kind, or one the field did not take.
[[gnu::always_inline]] inline bool excel_write_cell_text(ExcelRowImport& import, const ExcelTargetColumn& plan,
                                                         std::int32_t row, Activity& working, const Activity* stored,
                                                         const ExcelRowCell& sheetCell, std::string& scratch) {
  const ActivityDataTarget target = plan.target;
  const ActivityDataTag tag = target;
  const std::int32_t column = plan.column;
  const std::string_view name = plan.name;
  const auto text = plan.text ? sheetCell.text(scratch) : sheetCell.string(scratch);
  if (!text) {
    excel_warn(import, row, column,
               [&] { return fmt::format("Could not set target {} using fallback data from string. Cell ({}, {}) does not "
                           "contain string data. Skipping.",
                           name, row, column); },
               [&] { return fmt::format("Could not set target {} using fallback data from string. Cell does not contain "
                           "string data. Skipping.",
                           name); });
    return false;
  }
  // Most empty cells of a sheet are of such columns: none is parsed, none
  // written and an empty text is not reported.
  if (text->empty() && plan.emptyParsesToNone) {
    return false;
  }
  std::optional<ActivityData> parsed =
      plan.parser ? plan.parser(*text, excel_parse_context(import, stored)) : std::optional<ActivityData>();
  if (parsed && plan.duration && excel_refuse_negative_duration(import, target, row, column, *parsed)) {
    return false;
  }
  if (parsed) {
    // Handed over, except the UUID, which a refusal names.
    const bool written =
        target == ActivityDataTarget::Uuid
            ? activity_data_set(working, &import.storepoint, tag, parsed, ActivityDataSetMode::Raw)
            : activity_data_set(working, &import.storepoint, tag, std::move(parsed), ActivityDataSetMode::Raw);
    if (!written) {
      const auto* uuid = target == ActivityDataTarget::Uuid ? std::get_if<boost::uuids::uuid>(&*parsed) : nullptr;
      if (uuid && import.storepoint.getActivity(*uuid)) {
        // A duplicate: the row's activity keeps the new UUID it was made with.
        const std::string shown = boost::uuids::to_string(*uuid);
        excel_warn(import, row, column,
                   [&] { return fmt::format("The activity UUID {} in cell ({}, {}) is taken by an earlier row: the row's activity "
                               "gets a new one.",
                               shown, row, column); },
                   [&] { return fmt::format("The activity UUID {} is taken by an earlier row: the row's activity gets a new one.",
                               shown); });
        ++import.tally.renamed;
        return false;
      }
      excel_warn(import, row, column,
                 [&] { return fmt::format("Could not set target {} using fallback data from string '{}' from cell ({}, {}). "
                             "Skipping.",
                             name, *text, row, column); },
                 [&] { return fmt::format("Could not set target {} using fallback data from string '{}'. Skipping.", name,
                             *text); });
    }
    return written;
  }
  if (!text->empty()) {
    excel_warn(import, row, column,
               [&] { return fmt::format("Could not set target {} using fallback data from string. Could not convert string '{}' "
                           "from cell ({}, {}) into usable data. Skipping.",
                           name, *text, row, column); },
               [&] { return fmt::format("Could not set target {} using fallback data from string. Could not convert string '{}' "
                           "into usable data. Skipping.",
                           name, *text); });
  }
  return false;
}

// excel_write_cell_text of a cell read with its row, out of line: the
// value path before it holds no text and no scratch of its own.
[[gnu::noinline]] bool excel_write_read_cell_text(ExcelRowImport& import, const ExcelTargetColumn& plan,
                                                  std::int32_t row, Activity& working, const Activity* stored,
                                                  const xl::Sheet::Cell* read) {
  const ExcelRowCell sheetCell(import, row, plan.column, read);
  std::string scratch;
  return excel_write_cell_text(import, plan, row, working, stored, sheetCell, scratch);
}

} // namespace

bool apply_target_column(ExcelRowImport& import, const ExcelTargetColumn& plan, std::int32_t row,
                         Activity& working, const Activity* stored, const xl::Sheet::Cell* read) {
  if (read && import.sheet && !plan.text) {
    // A cell read with its row for a field that takes its value, most of
    // an import's cells: its value is read straight from it, without the
    // text and scratch of the text's way, whose setting up and clearing
    // was a share of the import at each of millions of cells.
    std::optional<ActivityData> value = read_excel_cell(*import.book, *read, plan.cell.kind, import.dates);
    if (value) {
      if (const std::optional<bool> done = excel_write_cell_value(import, plan, row, working, value, std::nullopt)) {
        return *done;
      }
    }
    return excel_write_read_cell_text(import, plan, row, working, stored, read);
  }
  const ExcelRowCell sheetCell(import, row, plan.column, read);
  std::string scratch;
  // The text a text column's value was made of (a view of the book or of
  // `scratch`).
  std::optional<std::string_view> cellText;
  // Made as read: an empty optional made first is cleared whole (GCC), at
  // every cell of an import.
  std::optional<ActivityData> value = [&]() -> std::optional<ActivityData> {
    if (!plan.text) {
      return sheetCell.value(plan.cell.kind);
    }
    // Identity and text columns take number and boolean cells as their text.
    if ((cellText = sheetCell.text(scratch))) {
      return ActivityData(std::string(*cellText));
    }
    return std::nullopt;
  }();
  if (value) {
    if (const std::optional<bool> done = excel_write_cell_value(import, plan, row, working, value, cellText)) {
      return *done;
    }
  }
  return excel_write_cell_text(import, plan, row, working, stored, sheetCell, scratch);
}

void apply_predecessors_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, std::int32_t row,
                               Activity& stored, ExcelLinkBatch& batch, const xl::Sheet::Cell* read) {
  const std::int32_t column = mapping.column;
  std::string scratch;
  const auto text = ExcelRowCell(import, row, column, read).text(scratch);
  if (!text) {
    excel_warn(import, row, column,
               [&] { return fmt::format("Could not set target Predecessors using data from string. Cell ({}, {}) does not "
                           "contain string data. Skipping.",
                           row, column); },
               [&] { return std::string("Could not set target Predecessors using data from string. Cell does not contain string data. "
               "Skipping."); });
    return;
  }
  // The Predecessors field's parser of user text, told to name the
  // predecessors that are no activity.
  std::optional<std::vector<Predecessor>> links;
  std::vector<std::string_view> unknown;
  if (text->size() <= excel_max_relationship_text) {
    links = links_from_str<Predecessor>(*text, import.storepoint, &unknown);
  }
  for (const std::string_view id : unknown) {
    excel_warn(import, row, column,
               [&] { return fmt::format("The predecessor '{}' in cell ({}, {}) names no activity: its link is dropped.", id, row,
                           column); },
               [&] { return fmt::format("The predecessor '{}' names no activity: its link is dropped.", id); });
    ++import.tally.droppedLinks;
  }
  if (!links) {
    excel_warn(import, row, column,
               [&] { return fmt::format("Could not set target Predecessors using data from string. Could not convert string '{}' "
                           "from cell ({}, {}) into usable data. Skipping.",
                           *text, row, column); },
               [&] { return fmt::format("Could not set target Predecessors using data from string. Could not convert string '{}' "
                           "into usable data. Skipping.",
                           *text); });
    return;
  }
  for (const Predecessor& entry : *links) {
    batch.links.emplace_back(entry.activity, &stored, entry.type, entry.lag, entry.driving);
    batch.cells.emplace_back(row, column);
  }
}

namespace {

// The code value of a code cell pended for the code pass. The row's
// activity holds only what the row's earlier code cells gave it: holding
// the value already, it is refused as a single assignment would be.
[[gnu::always_inline]] inline void excel_pend_code_value(ExcelRowImport& import, const ExcelCodeColumn& cached,
                                                         const ActivityCode& code, const boost::uuids::uuid& valueUuid,
                                                         std::int32_t row, std::int32_t column, std::string_view text,
                                                         const std::string& codeName, const Activity& stored) {
  auto& pending = import.codeAssignments;
  for (std::size_t k = cached.codeShared ? pending.size() : 0; k-- > import.rowCodeAssignments;) {
    if (const CodeAssignment* earlier = &pending[k]; earlier->code == code.uuid()) {
      if (earlier->value == valueUuid) {
        const auto message = [&] { return fmt::format("Could not assign value {} for Activity Code {}.", text, codeName); };
        excel_warn(import, row, column, message, message);
        return;
      }
      break;
    }
  }
  pending.push_back(CodeAssignment{stored.getUuid(), code.uuid(), valueUuid});
}

} // namespace

void apply_code_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, ExcelCodeColumn& cached,
                       std::int32_t row, const Activity& stored, const xl::Sheet::Cell* read) {
  const std::string& codeName = std::get<std::string>(mapping.target);
  const std::int32_t column = mapping.column;
  if (read && import.sheet && read->text && !read->text->empty() && cached.code && cached.last &&
      read->text->data() == cached.lastText.data() && read->text->size() == cached.lastText.size()) {
    // The book's same text as the column's cell before, as neighbouring
    // rows mostly have it, read with its row: its value is the one found
    // for that cell, without the text and scratch of a cell read here,
    // whose setting up was a share of the import at each of millions.
    excel_pend_code_value(import, cached, *cached.code, cached.last->second, row, column, *read->text, codeName,
                          stored);
    return;
  }
  std::string scratch;
  const auto text = ExcelRowCell(import, row, column, read).text(scratch);
  if (!text) {
    excel_warn(import, row, column,
               [&] { return fmt::format("Could not set Activity Code {} target using data from string. Cell ({}, {}) does not "
                           "contain string data. Skipping.",
                           codeName, row, column); },
               [&] { return fmt::format("Could not set Activity Code {} target using data from string. Cell does not contain "
                           "string data. Skipping.",
                           codeName); });
    return;
  }
  if (text->empty()) {
    return;
  }
  if (!cached.code) {
    cached.code = import.storepoint.getActivityCodeByName(codeName);
  }
  const ActivityCode* code = cached.code;
  if (!code) {
    const auto message = [&] { return fmt::format("Could not find Activity Code {} to create assignment.", codeName); };
    excel_warn(import, row, column, message, message);
    return;
  }
  auto& known = cached.values;
  boost::uuids::uuid valueUuid = code->noneUuid();
  // The text of the column's cell before: the same text of the book where
  // the import reads a sheet (a shared string, held once), else the same
  // bytes.
  const bool sameAsLast = cached.last && ((text->data() == cached.lastText.data() && text->size() == cached.lastText.size()) ||
                                          excel_same_text(*text, cached.last->first));
  if (sameAsLast) {
    // A code only gains values while the sheet is imported, so the value
    // is assignable still; so is every value the column met before.
    valueUuid = cached.last->second;
  } else if (const auto hit = known.find(*text); hit != known.end()) {
    valueUuid = hit->second;
  } else if (const ActivityCodeValue* found = code->findValue(*text)) {
    valueUuid = found->uuid();
    known.insert_or_assign(std::string(*text), valueUuid);
  } else {
    if (*text == "<none>") {
      // The code's own none value: the code is stored as it is.
      (void)import.storepoint.updateActivityCode(ActivityCode(*code));
    } else {
      const ActivityCodeValue added(std::string(*text), generate_uuid());
      if (*text == unassigned_code_value_name) {
        // A name no value may have (the empty one never comes here):
        // nothing to assign.
        const auto message = [&] { return fmt::format("Could not assign value {} for Activity Code {}.", *text, codeName); };
        excel_warn(import, row, column, message, message);
        return;
      }
      // Added in the stored code, counted as a changed code stored back is:
      // a copy changed and stored back would cost as much as all the code's
      // values for each new one.
      (void)import.storepoint.addNewValue(code->uuid(), added);
      valueUuid = added.uuid();
    }
    code = cached.code = import.storepoint.getActivityCodeByName(codeName);
    if (!code) {
      const auto message = [&] { return fmt::format("Could not find Activity Code {} to create assignment.", codeName); };
      excel_warn(import, row, column, message, message);
      return;
    }
    known.insert_or_assign(std::string(*text), valueUuid);
  }
  if (!cached.last) {
    cached.last.emplace(*text, valueUuid);
  } else if (!sameAsLast) {
    cached.last->first.assign(*text);
    cached.last->second = valueUuid;
  }
  // A number cell's text is made in `scratch`, which does not stay.
  cached.lastText = import.sheet && text->data() != scratch.data() ? *text : std::string_view();
  excel_pend_code_value(import, cached, *code, valueUuid, row, column, *text, codeName, stored);
}

namespace {

// The code values of a block of rows, as the storepoint takes them in bulk:
// each row's activity with its list of (code, value) pairs, a row of the
// same pairs as the row before (neighbouring rows mostly share their codes'
// values) sharing its list, so that the storepoint checks and numbers each
// list once.
class ExcelCodeGroups {
public:
  // The row's assignments, all of one activity; a row without any adds
  // nothing.
  void addRow(std::span<const CodeAssignment> row) {
    if (row.empty()) {
      return;
    }
    const std::size_t first = pairs_.size();
    for (const CodeAssignment& assignment : row) {
      pairs_.emplace_back(assignment.code, assignment.value);
    }
    const auto same = [&](const std::pair<std::size_t, std::size_t>& group) {
      return group.second - group.first == row.size() &&
             std::equal(pairs_.begin() + static_cast<std::ptrdiff_t>(group.first),
                        pairs_.begin() + static_cast<std::ptrdiff_t>(group.second),
                        pairs_.begin() + static_cast<std::ptrdiff_t>(first));
    };
    if (!groups_.empty() && same(groups_.back())) {
      pairs_.resize(first);
    } else {
      groups_.emplace_back(first, pairs_.size());
    }
    activities_.push_back(GroupCodeAssignment{row.front().activity, static_cast<std::uint32_t>(groups_.size() - 1)});
    assignments_ += row.size();
  }

  // How many assignments are held.
  std::size_t assignments() const { return assignments_; }

  // Stores those held, as addCodeAssignments of them in their order would,
  // and holds none then.
  void storeInto(Storepoint& storepoint) {
    std::vector<std::span<const CodeValuePair>> lists;
    lists.reserve(groups_.size());
    for (const auto& [first, end] : groups_) {
      lists.emplace_back(pairs_.data() + first, end - first);
    }
    (void)storepoint.addCodeAssignmentGroups(lists, activities_);
    pairs_.clear();
    groups_.clear();
    activities_.clear();
    assignments_ = 0;
  }

private:
  std::vector<CodeValuePair> pairs_;
  // Each list's place in `pairs_`.
  std::vector<std::pair<std::size_t, std::size_t>> groups_;
  std::vector<GroupCodeAssignment> activities_;
  std::size_t assignments_ = 0;
};

// The links of the relationship pass made at once: one by one, each would
// search the network linked so far for a loop. Each refusal is reported
// with its cell.
void excel_create_links(ExcelRowImport& import, const ExcelLinkBatch& batch) {
  const std::vector<int> results = import.storepoint.createRelationships(batch.links);
  for (std::size_t k = 0; k < results.size() && k < batch.links.size(); ++k) {
    if (results[k] == 4) {
      continue;
    }
    const Relationship& link = batch.links[k];
    const std::int32_t row = batch.cells[k].first;
    const std::int32_t column = batch.cells[k].second;
    const std::string_view from = link.predecessor() ? std::string_view(link.predecessor()->getId()) : "";
    const std::string_view to = link.successor() ? std::string_view(link.successor()->getId()) : "";
    excel_warn(import, row, column,
               [&] { return fmt::format("The link from '{}' to '{}' in cell ({}, {}) is not made: {}.", from, to, row, column,
                           excel_link_refusal(results[k])); },
               [&] { return fmt::format("The link from '{}' to '{}' is not made: {}.", from, to, excel_link_refusal(results[k])); });
    ++import.tally.droppedLinks;
  }
}

// An unstarted activity is planned to take its original duration (a
// milestone or flag none).
void excel_plan_at_completion(Activity& activity, const Storepoint& storepoint) {
  if (activity.isStarted() || activity.isFinished()) {
    return;
  }
  const ActivityType type = activity.getType();
  const bool point = type != ActivityType::Task && type != ActivityType::Hammock;
  activity.setAtCompletionDuration(point ? BaseSpan{0, storepoint.getBaseUnit()} : activity.getOriginalDuration());
}

// Whether a column of the pass whose parser reads the activity may parse a
// text that is not empty from the row's cells: such a parse reads the
// activity as the passes before left it (a copy of it made for each pass
// of each row), where an empty text parses to none without reading it. A
// column read as text (identity and text fields) never parses its cell,
// which it writes as it is or has no text of; any other parses the cell's
// string, which is empty for an empty cell and none for a cell of another
// kind. Where the import reads no sheet, any may.
bool excel_pass_may_parse_text(const ExcelRowImport& import, const std::vector<ExcelTargetColumn>& columns,
                               const ExcelRowCells& cells) {
  if (!import.sheet) {
    return true;
  }
  for (const ExcelTargetColumn& column : columns) {
    if (column.text || !column.parserReadsActivity) {
      continue;
    }
    const xl::Sheet::Cell* cell = cells.at(column.slot);
    if (cell->text && !cell->text->empty()) {
      return true;
    }
  }
  return false;
}

// Whether a cell read with its row gives an empty string as ExcelRowCell
// reads it: an empty text, or no cell or a blank one.
[[gnu::always_inline]] inline bool excel_cell_string_empty(const xl::Sheet::Cell& cell) {
  return cell.text ? cell.text->empty() : cell.type == xl::CellType::Empty || cell.type == xl::CellType::Blank;
}

// Whether apply_target_column would set nothing from the cell, read with
// its row, and report nothing: a column of emptyCellSetsNothing whose cell
// holds no number or flag (so no value of the column's kind) and no text or
// an empty one, which its empty text stands for. Most of a sheet's empty
// field cells are such, and are not handed on.
[[gnu::always_inline]] inline bool excel_cell_sets_nothing(const ExcelTargetColumn& column,
                                                           const xl::Sheet::Cell* cell) {
  return column.emptyCellSetsNothing && cell && !cell->numberFormatted && !cell->flagFormatted &&
         excel_cell_string_empty(*cell);
}

// Which of a row's identity the storepoint is known not to hold: an ID or
// UUID written from a cell was found free by the write.
struct ExcelRowIdentity {
  bool idFree = false;
  bool uuidFree = false;
};

// The identity pass of one row's activity, made with the ID of the row's
// number: its UUID and ID cells, and a free ID when the one it has is taken.
ExcelRowIdentity excel_identify_row(ExcelRowImport& import, const std::vector<ExcelTargetColumn>& identity,
                                    std::int32_t row, const ExcelRowCells& cells, Activity& working) {
  Storepoint& storepoint = import.storepoint;
  ExcelRowIdentity known;
  for (const ExcelTargetColumn& column : identity) {
    if (apply_target_column(import, column, row, working, nullptr, cells.at(column.slot))) {
      (column.target == ActivityDataTarget::Id ? known.idFree : known.uuidFree) = true;
    }
  }
  if (known.idFree) {
    return known;
  }
  if (storepoint.findActivityById(working.getId())) {
    // The ID the row takes from its number is an earlier row's own: rather
    // than lose the row, its activity gets a free one.
    const std::string taken = working.getId();
    const std::string free = excel_free_id(storepoint, taken);
    (void)working.setId(free);
    excel_warn(import, row, 0,
               [&] { return fmt::format("The ID '{}' that row {} takes from its number is taken by an earlier row: the row's "
                           "activity gets the ID '{}'.",
                           taken, row, free); },
               [&] { return fmt::format("The ID '{}' that the row takes from its number is taken by an earlier row: the row's "
                           "activity gets the ID '{}'.",
                           taken, free); });
    ++import.tally.renamed;
    known.idFree = working.getId() == free;
    return known;
  }
  known.idFree = true;
  return known;
}

// The current dates of a row's new activity, as
// CalendarActivity::setCurrentStart(start, LockDuration) sets them: for an
// activity neither started nor finished, the start, the next its calendar
// gives after the original duration, and the original duration as the
// at-completion one. The rows' new activities are made alike, so the
// calendar's walk to that next is made once for all that share the
// calendar, duration, type, unit and start, not at each row (the row
// passes change no calendar).
class ExcelNewActivityStart {
public:
  void apply(Activity& activity, boost::posix_time::ptime start) {
    const Key key{activity.getCalendar(), activity.getOriginalDuration(), activity.getType(), activity.baseUnit(),
                  start};
    const bool fresh = activity.isUnstarted() && !activity.isFinished() && !start.is_special();
    if (fresh && known_ && known_->key == key) {
      activity.setCurrentStartDate(start);
      activity.setCurrentNextDate(known_->next);
      activity.setAtCompletionDuration(activity.getOriginalDuration());
      return;
    }
    CalendarActivity(activity).setCurrentStart(start, LockMode::LockDuration);
    if (fresh) {
      known_ = Known{key, activity.currentNext()};
    }
  }

private:
  struct Key {
    const Calendar* calendar;
    BaseSpan duration;
    ActivityType type;
    BaseUnit unit;
    boost::posix_time::ptime start;
    bool operator==(const Key&) const = default;
  };
  struct Known {
    Key key;
    boost::posix_time::ptime next;
  };
  std::optional<Known> known_;
};

} // namespace

void run_excel_row_passes(ExcelRowImport& import, const std::vector<ExcelColumnMapping>& mappings,
                          std::int32_t headerRow, std::int32_t endRow) {
  if (endRow <= headerRow + 1) {
    return;
  }
  Storepoint& storepoint = import.storepoint;
  const auto rows = static_cast<std::size_t>(endRow - headerRow - 1);
  std::array<std::vector<const ExcelColumnMapping*>, 5> byPass;
  for (const auto& mapping : mappings) {
    byPass[static_cast<std::size_t>(excel_import_pass(mapping))].push_back(&mapping);
  }
  std::array<std::vector<ExcelTargetColumn>, 3> fields;
  std::vector<std::int32_t> fieldColumns;
  for (std::size_t pass = 0; pass < fields.size(); ++pass) {
    for (const ExcelColumnMapping* mapping : byPass[pass]) {
      ExcelTargetColumn& plan = fields[pass].emplace_back(excel_target_column(*mapping));
      plan.slot = fieldColumns.size();
      fieldColumns.push_back(plan.column);
    }
  }
  // Where the rows have a UUID column, each row's activity is made without
  // one and gets a new one only when its cell gives none: a UUID made for
  // every row and replaced by its cell was a share of the import.
  const bool rowsBringUuids = std::any_of(fields[0].begin(), fields[0].end(), [](const ExcelTargetColumn& column) {
    return column.target == ActivityDataTarget::Uuid;
  });
  // A row's cells of each pass group are read together.
  ExcelRowCells fieldCells(import, std::move(fieldColumns));
  const auto columnsOf = [](const std::vector<const ExcelColumnMapping*>& group) {
    std::vector<std::int32_t> columns;
    for (const ExcelColumnMapping* mapping : group) {
      columns.push_back(mapping->column);
    }
    return columns;
  };
  std::vector<Activity*> created(rows, nullptr);
  storepoint.reserveActivities(rows);

  // The first three passes row by row: each row's activity is built from
  // its identity, then its dates and durations, then its other fields, and
  // stored once. What a pass parses from text sees the activity as the
  // passes before left it. Their messages come pass by pass.
  std::array<ExcelHeldMessages, 3> held;
  std::optional<Activity> before;
  // Every row's activity is created at the time the import began, as the
  // other bulk imports keep it: a read of the local clock at each row was a
  // share of the import of its own.
  const boost::posix_time::ptime createdAt = local_now_to_the_second();
  ExcelNewActivityStart newStart;
  for (std::int32_t row = headerRow + 1; row < endRow; ++row) {
    const auto index = static_cast<std::size_t>(row - headerRow - 1);
    // Made in the storepoint's own room and filled there: stored, it is
    // not moved in (a move of each row's activity was a share of the
    // import); dropped, its room goes back.
    ArenaActivityPtr made = storepoint.makeActivity(
        std::to_string(row - headerRow), rowsBringUuids ? boost::uuids::uuid{} : generate_uuid(), createdAt);
    Activity& working = *made;
    newStart.apply(working, storepoint.getStartDate());
    import.held = &held[0];
    fieldCells.read(row);
    const ExcelRowIdentity known = excel_identify_row(import, fields[0], row, fieldCells, working);
    if (rowsBringUuids && (!known.uuidFree || working.getUuid().is_nil())) {
      working.setUuid(generate_uuid());
    }
    if ((!known.idFree && storepoint.findActivityById(working.getId())) ||
        (!known.uuidFree && storepoint.findActivity(working.getUuid()))) {
      // Refused (and logged) by the storepoint as it stands.
      const std::string id = working.getId();
      (void)storepoint.createActivity(std::move(made));
      excel_warn(import, row, 0,
                 [&] { return fmt::format("Row {} is not imported: the storepoint refused its activity '{}'.", row, id); },
                 [&] { return fmt::format("The row is not imported: the storepoint refused its activity '{}'.", id); });
      ++import.tally.droppedRows;
      continue;
    }
    // The row's ID and UUID are final: the index slots its storing checks
    // and fills load while the other passes run.
    storepoint.prefetchActivityKeys(working.getId(), working.getUuid());
    // As the storepoint would take it in.
    if (working.getCostAccount().is_nil()) {
      working.setCostAccount(storepoint.costAccounts().uuid());
    }
    for (std::size_t pass = 1; pass <= 2; ++pass) {
      import.held = &held[pass];
      if (!fields[pass].empty()) {
        const Activity* stored = nullptr;
        if (excel_pass_may_parse_text(import, fields[pass], fieldCells)) {
          if (before) {
            *before = working;
          } else {
            before.emplace(working);
          }
          stored = &*before;
        }
        for (const ExcelTargetColumn& column : fields[pass]) {
          const xl::Sheet::Cell* cell = fieldCells.at(column.slot);
          if (!excel_cell_sets_nothing(column, cell)) {
            apply_target_column(import, column, row, working, stored, cell);
          }
        }
      }
      working.updateDurationsFromDates(storepoint);
    }
    import.held = nullptr;
    excel_plan_at_completion(working, storepoint);
    if (working.currentStart().is_special() || working.currentNext().is_special()) {
      // Stored with the dates it has, not with those a new activity
      // without dates gets.
      if (Activity* stored = storepoint.createActivity(Activity(working))) {
        (void)storepoint.setActivity(working, Storepoint::ByUuid);
        created[index] = stored;
      }
    } else {
      created[index] = storepoint.createActivity(std::move(made));
    }
  }
  import.held = nullptr;
  for (ExcelHeldMessages& messages : held) {
    messages.moveInto(import.messages);
  }

  // Relationships, all made after the pass's last row.
  ExcelLinkBatch batch;
  if (!byPass[3].empty()) {
    ExcelRowCells cells(import, columnsOf(byPass[3]));
    for (std::int32_t row = headerRow + 1; row < endRow; ++row) {
      if (Activity* stored = created[static_cast<std::size_t>(row - headerRow - 1)]) {
        cells.read(row);
        for (std::size_t k = 0; k < byPass[3].size(); ++k) {
          apply_predecessors_column(import, *byPass[3][k], row, *stored, batch, cells.at(k));
        }
      }
    }
  }
  excel_create_links(import, batch);

  // Codes, assigned in the storepoint together.
  if (!byPass[4].empty()) {
    std::vector<ExcelCodeColumn*> codeCaches;
    std::vector<const ActivityCode*> codes;
    for (const ExcelColumnMapping* mapping : byPass[4]) {
      codeCaches.push_back(&import.codeColumns[mapping->column]);
      codes.push_back(storepoint.getActivityCodeByName(std::get<std::string>(mapping->target)));
    }
    // Only a column whose code another column fills too may meet a value
    // of its code that the row's activity holds already: the others skip
    // that search at each of their cells. The pass adds values to codes,
    // never codes.
    for (std::size_t k = 0; k < codes.size(); ++k) {
      bool shared = false;
      for (std::size_t other = 0; other < codes.size() && !shared; ++other) {
        shared = other != k && (!codes[other] || !codes[k] || codes[other]->uuid() == codes[k]->uuid());
      }
      codeCaches[k]->codeShared = shared;
    }
    ExcelRowCells cells(import, columnsOf(byPass[4]));
    ExcelCodeGroups groups;
    for (std::int32_t row = headerRow + 1; row < endRow; ++row) {
      if (const Activity* stored = created[static_cast<std::size_t>(row - headerRow - 1)]) {
        // Each row's activity is its own: the values it holds already are
        // those after this place.
        import.rowCodeAssignments = import.codeAssignments.size();
        cells.read(row);
        for (std::size_t k = 0; k < byPass[4].size(); ++k) {
          // A code cell of an empty string assigns nothing.
          const xl::Sheet::Cell* cell = cells.at(k);
          if (!cell || !excel_cell_string_empty(*cell)) {
            apply_code_column(import, *byPass[4][k], *codeCaches[k], row, *stored, cell);
          }
        }
        groups.addRow(import.codeAssignments);
        import.codeAssignments.clear();
      }
      // Stored a block of rows at a time, so that the values held back
      // stay few; a row's values go together.
      if (groups.assignments() >= excel_code_block) {
        groups.storeInto(storepoint);
      }
    }
    groups.storeInto(storepoint);
    import.codeAssignments = {};
  }
}

} // namespace tvx
