#include "tvx/convert/csv/csv_import.hpp"

#include "tvx/convert/csv/csv_value_parsing.hpp"
#include "tvx/convert/text/spreadsheet_formula_guard.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/activity_id_sequence.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace tvx {
namespace {

using boost::posix_time::ptime;

// A relationship cell longer than this is not read (its links are dropped
// as those of an unreadable text are).
constexpr std::size_t longest_relationship_cell = 64 * 1024;

constexpr std::string_view utf8_signature = "\xEF\xBB\xBF";

char csv_delimiter_of(std::int32_t option) {
  switch (option) {
  case 0:
    return ',';
  case 1:
    return '\t';
  default:
    return ' ';
  }
}

ptime csv_import_today() { return ptime(local_today()); }

// The relationship texts of the imported rows by activity ID, in the order
// their IDs first came, with the line each text came from; a later row of an
// ID replaces the text.
class CsvRelationshipTable {
public:
  struct Entry {
    std::string id;
    std::string text;
    std::size_t line;
  };

  void store(std::string id, std::string text, std::size_t line) {
    const auto [entry, added] = positions_.try_emplace(id, entries_.size());
    if (added) {
      entries_.push_back(Entry{std::move(id), std::move(text), line});
    } else {
      entries_[entry->second].text = std::move(text);
      entries_[entry->second].line = line;
    }
  }
  const std::vector<Entry>& entries() const { return entries_; }

private:
  std::unordered_map<std::string, std::size_t> positions_;
  std::vector<Entry> entries_;
};

template <class Link>
void collect_csv_relationships(Storepoint& storepoint, Activity& activity, const CsvRelationshipTable::Entry& entry,
                               std::vector<Relationship>& relationships, CsvImportSummary& summary) {
  std::vector<std::string_view> unknown;
  const auto links = links_from_str<Link>(entry.text, storepoint, &unknown);
  for (const std::string_view id : unknown) {
    TVX_LOG_WARN("CSV Import: the relationship of {} with {} on line {} is dropped: no row made an activity {}",
                 entry.id, id, entry.line, id);
  }
  summary.droppedLinks += unknown.size();
  if (!links) {
    if (unknown.empty()) {
      TVX_LOG_WARN("CSV Import: the relationships of {} on line {} are not in a form that can be read", entry.id,
                   entry.line);
      ++summary.droppedLinks;
    }
    return;
  }
  for (const Link& link : *links) {
    if constexpr (std::is_same_v<Link, Predecessor>) {
      relationships.emplace_back(link.activity, &activity, link.type, link.lag, false);
    } else {
      relationships.emplace_back(&activity, link.activity, link.type, link.lag, false);
    }
  }
}

// The relationships in an order in which each one's successor has no links
// of its own yet, so that checking it for a loop costs little whatever the
// order of the rows: every predecessor's links before those of its
// successors (a topological order), then, in their own order, the links of
// loops, which the storepoint refuses as they close.
std::vector<const Relationship*> csv_relationship_creation_order(const std::vector<Relationship>& relationships) {
  std::unordered_map<const Activity*, std::size_t> nodes;
  std::vector<std::vector<std::size_t>> outgoing;
  std::vector<std::size_t> incoming;
  const auto node = [&](const Activity* activity) {
    const auto [entry, added] = nodes.try_emplace(activity, outgoing.size());
    if (added) {
      outgoing.emplace_back();
      incoming.push_back(0);
    }
    return entry->second;
  };
  std::vector<std::size_t> successors(relationships.size());
  for (std::size_t index = 0; index < relationships.size(); ++index) {
    const std::size_t from = node(relationships[index].predecessor());
    successors[index] = node(relationships[index].successor());
    outgoing[from].push_back(index);
    ++incoming[successors[index]];
  }
  std::vector<std::size_t> ready;
  for (std::size_t n = 0; n < outgoing.size(); ++n) {
    if (incoming[n] == 0) {
      ready.push_back(n);
    }
  }
  std::vector<const Relationship*> order;
  order.reserve(relationships.size());
  std::vector<bool> placed(relationships.size(), false);
  for (std::size_t next = 0; next < ready.size(); ++next) {
    for (const std::size_t index : outgoing[ready[next]]) {
      order.push_back(&relationships[index]);
      placed[index] = true;
      if (--incoming[successors[index]] == 0) {
        ready.push_back(successors[index]);
      }
    }
  }
  for (std::size_t index = 0; index < relationships.size(); ++index) {
    if (!placed[index]) {
      order.push_back(&relationships[index]);
    }
  }
  return order;
}

void build_csv_relationships(Storepoint& storepoint, const CsvRelationshipTable& table,
                             const CsvImportOptions& options, CsvImportSummary& summary) {
  const bool predecessors = options.hasColumn(CsvTarget::Predecessors);
  const bool successors = options.hasColumn(CsvTarget::Successors);
  if (!predecessors && !successors) {
    return;
  }
  std::vector<Relationship> relationships;
  for (const CsvRelationshipTable::Entry& entry : table.entries()) {
    if (entry.text.empty()) {
      continue;
    }
    if (entry.text.size() > longest_relationship_cell) {
      TVX_LOG_WARN("CSV Import: the relationships of {} on line {} are longer than {} bytes and are not read",
                   entry.id, entry.line, longest_relationship_cell);
      ++summary.droppedLinks;
      continue;
    }
    Activity* activity = storepoint.findActivityById(entry.id);
    if (!activity) {
      continue;
    }
    if (predecessors) {
      collect_csv_relationships<Predecessor>(storepoint, *activity, entry, relationships, summary);
    } else {
      collect_csv_relationships<Successor>(storepoint, *activity, entry, relationships, summary);
    }
  }
  for (const Relationship* relationship : csv_relationship_creation_order(relationships)) {
    // The storepoint logs why it refuses one.
    if (storepoint.createRelationship(*relationship, true) != 4) {
      ++summary.droppedLinks;
    }
  }
}

// The calendars take a date as missing when the working time of an activity
// would leave the years 1400 to 9999 (a start moved before 1400, a finish
// past 9999): a row whose dates come to that is dropped rather than placed on
// another day.
[[noreturn]] void refuse_unschedulable_dates() {
  throw std::runtime_error("The dates are too near the edge of the years 1400 to 9999 to schedule");
}

void log_csv_import_summary(const CsvImportSummary& summary) {
  const bool losses = summary.droppedRows > 0 || summary.repeatedIds > 0 || summary.refusedCells > 0 ||
                      summary.droppedLinks > 0;
  if (losses) {
    TVX_LOG_WARN("CSV Import: {} of {} rows imported; {} rows dropped, {} rows with an ID already used, {} cells "
                 "refused, {} relationships not made",
                 summary.activities, summary.rows, summary.droppedRows, summary.repeatedIds, summary.refusedCells,
                 summary.droppedLinks);
  } else {
    TVX_LOG_INFO("CSV Import: {} of {} rows imported; {} rows dropped, {} rows with an ID already used, {} cells "
                 "refused, {} relationships not made",
                 summary.activities, summary.rows, summary.droppedRows, summary.repeatedIds, summary.refusedCells,
                 summary.droppedLinks);
  }
}

} // namespace

void split_csv_line(std::string_view line, std::int32_t delimiter, std::vector<std::string_view>& cells) {
  cells.clear();
  const char separator = csv_delimiter_of(delimiter);
  std::size_t start = 0;
  while (start < line.size()) {
    bool quoted = false;
    std::size_t position = start;
    while (position < line.size() && (quoted || line[position] != separator)) {
      if (line[position] == '"') {
        quoted = !quoted;
      }
      ++position;
    }
    cells.push_back(line.substr(start, position - start));
    start = position + 1;
  }
}

std::optional<std::string> csv_cell(const std::vector<std::string_view>& cells, CsvTarget target,
                                    const CsvImportOptions& options) {
  const std::int32_t column = options.column(target);
  if (column <= 0) {
    return std::nullopt;
  }
  if (static_cast<std::size_t>(column) > cells.size()) {
    TVX_LOG_WARN("csv column {} out of bounds for exceeds row size {}", column - 1, cells.size());
    return std::nullopt;
  }
  const std::string_view cell = cells[static_cast<std::size_t>(column - 1)];
  if (cell.empty()) {
    return std::nullopt;
  }
  if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') {
    return std::string(without_spreadsheet_guard(cell));
  }
  const std::string_view inner = cell.substr(1, cell.size() - 2);
  std::string text;
  text.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    text.push_back(inner[i]);
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') {
      ++i;
    }
  }
  if (without_spreadsheet_guard(text).size() != text.size()) {
    text.erase(0, 1);
  }
  return text;
}

CsvRowReader::CsvRowReader(const CsvImportOptions& options, Storepoint& storepoint, const DateFormat& format)
    : options_(options), storepoint_(storepoint), dates_(std::make_unique<CsvDateReader>(format)) {}

CsvRowReader::~CsvRowReader() = default;

Activity CsvRowReader::activity(const std::vector<std::string_view>& cells, std::size_t line,
                                CsvImportSummary& summary) {
  const auto cell = [&](CsvTarget target) { return csv_cell(cells, target, options_); };
  // A date cell that gives no date is named and left out: its field stays
  // as if the column were empty.
  const auto refuse_date = [&](CsvTarget target) {
    TVX_LOG_WARN("CSV Import: invalid date format on line {}, column {}", line, options_.column(target));
    ++summary.refusedCells;
  };
  const auto date = [&](CsvTarget target) -> std::optional<CsvDate> {
    // A cell of two quotes and nothing else holds no date to refuse.
    const auto text = cell(target);
    if (!text || text->empty()) {
      return std::nullopt;
    }
    auto read = dates_->read(*text);
    if (!read) {
      refuse_date(target);
    }
    return read;
  };
  const ptime today = csv_import_today();

  // An ID is generated only for rows without one; the sequence keeps the
  // storepoint's IDs in order between rows.
  const auto generated_id = [&] {
    if (!ids_) {
      ids_ = std::make_unique<ActivityIdSequence>(
          storepoint_, "", static_cast<std::uint32_t>(std::max(storepoint_.getIdIncrement(), 0)));
    }
    return ids_->next();
  };
  const auto id_cell = cell(CsvTarget::ActivityId);
  const bool has_id = id_cell && !id_cell->empty();
  Activity activity(has_id ? std::string() : generated_id(), &storepoint_);
  CalendarActivity dated(activity);
  dated.setCurrentStart(today, LockMode::LockDuration);
  if (has_id && !activity.setId(*id_cell)) {
    activity.setId(generated_id());
  }
  if (const auto text = cell(CsvTarget::Milestone)) {
    activity.setType(csv_parse_milestone_type(*text));
  }
  if (auto text = cell(CsvTarget::Description)) {
    activity.setDescription(remove_cntrl(std::move(*text)));
  }
  const auto start = date(CsvTarget::StartDate);
  const auto finish = date(CsvTarget::FinishDate);
  const bool milestone = is_zero_duration_type(activity.getType());
  if (milestone && (start || finish)) {
    // A milestone is one instant: the start of its start day, or for a
    // finish milestone the midnight that ends its finish day (the export
    // leaves the other cell empty). Taken as it stands, so that a start on
    // a Monday is not moved to the end of the Friday before.
    const ptime instant = finish && (!start || !is_start_only_type(activity.getType()))
                              ? finish->time + boost::gregorian::days(1)
                              : start->time;
    activity.setCurrentDates(make_date_period(instant, instant));
  } else {
    if (start) {
      dated.setCurrentStart(start->time, LockMode::LockDuration);
    }
    if (finish) {
      const ptime next = finish->time + boost::gregorian::days(1);
      dated.setCurrentNext(next, start ? LockMode::LockStartElseDuration : LockMode::LockDuration);
    }
  }
  // A date is actual when its type cell says "actual", or, without a type
  // cell, when the date itself is marked actual (as the export writes it).
  if (options_.hasColumn(CsvTarget::StartDate)) {
    const auto type = cell(CsvTarget::StartType);
    if (start && (type ? csv_is_actual(*type) : start->actual)) {
      activity.setActualStart(activity.currentStart());
    } else {
      activity.clearActualStart();
    }
  }
  // A milestone's actual start and finish are one instant: its finish cell,
  // which the export leaves empty for a start milestone, clears nothing.
  if (options_.hasColumn(CsvTarget::FinishDate) && (finish || has_duration_type(activity.getType()))) {
    const auto type = cell(CsvTarget::FinishType);
    if (finish && (type ? csv_is_actual(*type) : finish->actual)) {
      activity.setActualFinish(activity.currentNext());
    } else {
      activity.clearActualFinish();
    }
  }
  // Milestones have no durations; their cells are still read, so that a
  // bad one refuses the row as for any other activity.
  if (const auto text = cell(CsvTarget::OriginalDuration)) {
    const BaseSpan duration = csv_parse_duration(*text, options_);
    // The duration keeps the finish of a row that gives only its finish and
    // of a started activity (whose finish the remaining work decides);
    // otherwise the start, and the finish follows.
    if (!milestone) {
      dated.setOriginalDuration(duration, finish && (!start || activity.isStarted()) ? LockMode::LockFinish
                                                                                       : LockMode::LockStart);
    }
  }
  if (const auto text = cell(CsvTarget::RemainingDuration)) {
    const BaseSpan duration = csv_parse_duration(*text, options_);
    if (!milestone) {
      dated.setRemainingDuration(duration);
    }
  }
  if (const auto text = cell(CsvTarget::PercentComplete)) {
    dated.setAtCompletionPercentComplete(percent_t{csv_parse_percent(*text)});
  }
  // A kind that carries no date (as late as possible, which the export
  // writes with an empty date cell) needs no date cell.
  const auto constraint_type = cell(CsvTarget::ConstraintType);
  const auto constraint_date = cell(CsvTarget::ConstraintDate);
  if (constraint_type && (constraint_date || csv_undated_constraint(*constraint_type))) {
    if (const auto constraint = csv_parse_constraint(*constraint_type, constraint_date.value_or(""), *dates_)) {
      activity.setConstraint(*constraint);
    } else {
      refuse_date(CsvTarget::ConstraintDate);
    }
  }
  if (options_.hasColumn(CsvTarget::CostAccounts)) {
    TVX_LOG_INFO("Importing cost accounts from CSV files is not supported");
  }
  if (const auto text = cell(CsvTarget::BudgetedCost)) {
    activity.setBudgetedCost(csv_parse_currency(*text));
  }
  if (options_.hasColumn(CsvTarget::CostToDate)) {
    TVX_LOG_INFO("Cost to date is a calculated value and is not imported");
  }
  if ((start || finish) && (activity.currentStart().is_special() || activity.currentNext().is_special())) {
    refuse_unschedulable_dates();
  }
  if (activity.currentStart().is_special()) {
    if (activity.currentNext().is_special()) {
      dated.setCurrentStart(today, LockMode::LockDuration);
    } else {
      dated.setOriginalDuration(activity.getOriginalDuration(), LockMode::LockFinish);
    }
  } else if (activity.currentNext().is_special()) {
    dated.setOriginalDuration(activity.getOriginalDuration(), LockMode::LockStart);
  }
  return activity;
}

Activity csv_row_to_activity(const std::vector<std::string_view>& cells, const CsvImportOptions& options,
                             Storepoint& storepoint, Project& project) {
  const DateFormat format = project.layouts().empty() ? DateFormat() : project.layouts().front()->dateFormat();
  CsvImportSummary summary;
  return CsvRowReader(options, storepoint, format).activity(cells, 0, summary);
}

std::unique_ptr<Project> import_csv(std::istream& input, std::string storepoint_name,
                                    const CsvImportOptions& options, CsvImportSummary* summary_out) {
  // A file of many bad rows logs each kind of message a bounded number of
  // times.
  const LogRepeatLimit repeat_limit;
  auto project = std::make_unique<Project>();
  Storepoint* storepoint = project->createStorepoint(std::move(storepoint_name), false);
  project->addDefaultLayoutIfNecessary();
  for (auto& calendar : default_calendars()) {
    storepoint->addCalendar(std::move(calendar));
  }
  if (!storepoint->calendars().empty()) {
    storepoint->setDefaultCalendar(storepoint->calendars().front().get());
  }
  const DateFormat format = project->layouts().empty() ? DateFormat() : project->layouts().front()->dateFormat();
  CsvRowReader rows(options, *storepoint, format);

  CsvImportSummary summary;
  CsvRelationshipTable relationships;
  std::vector<std::string_view> cells;
  std::string line;
  std::size_t number = 0;
  for (; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::string_view text = line;
    if (number == 0 && text.starts_with(utf8_signature)) {
      text.remove_prefix(utf8_signature.size());
    }
    if (number < static_cast<std::size_t>(std::max(options.skipLines, 0)) || text.empty()) {
      continue;
    }
    ++summary.rows;
    std::optional<std::string> refusal;
    try {
      split_csv_line(text, options.delimiter, cells);
      Activity activity = rows.activity(cells, number + 1, summary);
      std::string id = activity.getId();
      if (!storepoint->createActivity(std::move(activity))) {
        // The storepoint names the ID; the line is ours to tell.
        TVX_LOG_WARN("CSV Import: the row on line {} is not imported: an earlier row has its ID {}", number + 1,
                     id);
        ++summary.repeatedIds;
      } else {
        ++summary.activities;
      }
      std::optional<std::string> links;
      if (options.hasColumn(CsvTarget::Predecessors)) {
        links = csv_cell(cells, CsvTarget::Predecessors, options);
      } else if (options.hasColumn(CsvTarget::Successors)) {
        links = csv_cell(cells, CsvTarget::Successors, options);
      }
      relationships.store(std::move(id), links.value_or(std::string()), number + 1);
    } catch (const std::runtime_error& error) {
      refusal = error.what();
    } catch (const std::out_of_range& error) {
      // Date arithmetic that leaves the years the model keeps.
      refusal = error.what();
    }
    if (refusal) {
      TVX_LOG_INFO("CSV import Error: {} on line {}", *refusal, number + 1);
      TVX_LOG_ERROR("CSV import error: {}", *refusal);
      ++summary.droppedRows;
    }
  }
  build_csv_relationships(*storepoint, relationships, options, summary);

  const ptime start = storepoint->projectStart();
  if (!start.is_special()) {
    storepoint->setStartDate(ptime(start.date()));
    storepoint->setDataDate(start);
  }
  log_csv_import_summary(summary);
  if (summary_out) {
    *summary_out = summary;
  }
  return project;
}

} // namespace tvx
