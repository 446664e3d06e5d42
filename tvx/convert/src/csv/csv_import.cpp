#include "tvx/convert/csv/csv_import.hpp"

#include "tvx/convert/csv/csv_value_parsing.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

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
// their IDs first came; a later row of an ID replaces the text.
class CsvRelationshipTable {
public:
  void store(std::string id, std::string text) {
    const auto [entry, added] = positions_.try_emplace(id, entries_.size());
    if (added) {
      entries_.emplace_back(std::move(id), std::move(text));
    } else {
      entries_[entry->second].second = std::move(text);
    }
  }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
  std::unordered_map<std::string, std::size_t> positions_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

template <class Link>
void collect_csv_relationships(Storepoint& storepoint, Activity& activity, std::string_view text,
                               std::vector<Relationship>& relationships) {
  const auto links = links_from_str<Link>(text, storepoint);
  if (!links) {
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
                             const CsvImportOptions& options) {
  const bool predecessors = options.hasColumn(CsvTarget::Predecessors);
  const bool successors = options.hasColumn(CsvTarget::Successors);
  if (!predecessors && !successors) {
    return;
  }
  std::vector<Relationship> relationships;
  for (const auto& [id, text] : table.entries()) {
    if (text.empty() || text.size() > longest_relationship_cell) {
      continue;
    }
    Activity* activity = storepoint.getActivityById(id);
    if (!activity) {
      continue;
    }
    if (predecessors) {
      collect_csv_relationships<Predecessor>(storepoint, *activity, text, relationships);
    } else {
      collect_csv_relationships<Successor>(storepoint, *activity, text, relationships);
    }
  }
  for (const Relationship* relationship : csv_relationship_creation_order(relationships)) {
    storepoint.createRelationship(*relationship, true);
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
    return std::string(cell);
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
  return text;
}

Activity csv_row_to_activity(const std::vector<std::string_view>& cells, const CsvImportOptions& options,
                             Storepoint& storepoint, const CsvDateReader& dates) {
  const auto cell = [&](CsvTarget target) { return csv_cell(cells, target, options); };
  const ptime today = csv_import_today();

  // An ID is generated only for rows without one: generating looks at every
  // ID of the storepoint.
  const auto id_cell = cell(CsvTarget::ActivityId);
  const bool has_id = id_cell && !id_cell->empty();
  Activity activity(has_id ? std::string() : generate_activity_id("", storepoint,
                                                                  static_cast<std::uint32_t>(
                                                                      std::max(storepoint.getIdIncrement(), 0))),
                    &storepoint);
  CalendarActivity dated(activity);
  dated.setCurrentStart(today, LockMode::LockDuration);
  if (has_id && !activity.setId(*id_cell)) {
    activity.setId(generate_activity_id("", storepoint,
                                        static_cast<std::uint32_t>(std::max(storepoint.getIdIncrement(), 0))));
  }
  if (const auto text = cell(CsvTarget::Milestone)) {
    activity.setType(csv_parse_milestone_type(*text));
  }
  if (auto text = cell(CsvTarget::Description)) {
    activity.setDescription(remove_cntrl(std::move(*text)));
  }
  const auto start_text = cell(CsvTarget::StartDate);
  if (start_text) {
    dated.setCurrentStart(dates.read(*start_text), LockMode::LockDuration);
  }
  if (const auto text = cell(CsvTarget::FinishDate)) {
    const ptime next = dates.read(*text) + boost::gregorian::days(1);
    dated.setCurrentNext(next, start_text ? LockMode::LockStartElseDuration : LockMode::LockDuration);
  }
  if (options.hasColumn(CsvTarget::StartDate)) {
    const auto text = cell(CsvTarget::StartType);
    if (text && csv_is_actual(*text)) {
      activity.setActualStart(activity.currentStart());
    } else {
      activity.clearActualStart();
    }
  }
  if (options.hasColumn(CsvTarget::FinishDate)) {
    const auto text = cell(CsvTarget::FinishType);
    if (text && csv_is_actual(*text)) {
      activity.setActualFinish(activity.currentNext());
    } else {
      activity.clearActualFinish();
    }
  }
  if (const auto text = cell(CsvTarget::OriginalDuration)) {
    dated.setOriginalDuration(csv_parse_duration(*text, options), LockMode::LockStart);
  }
  if (const auto text = cell(CsvTarget::RemainingDuration)) {
    dated.setRemainingDuration(csv_parse_duration(*text, options));
  }
  if (const auto text = cell(CsvTarget::PercentComplete)) {
    dated.setAtCompletionPercentComplete(percent_t{csv_parse_percent(*text)});
  }
  const auto constraint_type = cell(CsvTarget::ConstraintType);
  const auto constraint_date = cell(CsvTarget::ConstraintDate);
  if (constraint_type && constraint_date) {
    activity.setConstraint(csv_parse_constraint(*constraint_type, *constraint_date, dates));
  }
  if (options.hasColumn(CsvTarget::CostAccounts)) {
    TVX_LOG_INFO("Importing cost accounts from CSV files is not supported");
  }
  if (const auto text = cell(CsvTarget::BudgetedCost)) {
    activity.setBudgetedCost(csv_parse_currency(*text));
  }
  if (options.hasColumn(CsvTarget::CostToDate)) {
    TVX_LOG_INFO("Cost to date is a calculated value and is not imported");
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
  return csv_row_to_activity(cells, options, storepoint, CsvDateReader(format));
}

std::unique_ptr<Project> import_csv(std::istream& input, std::string storepoint_name,
                                    const CsvImportOptions& options) {
  // A file of many bad rows logs a bounded amount.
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
  const CsvDateReader dates(format);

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
    try {
      split_csv_line(text, options.delimiter, cells);
      Activity activity = csv_row_to_activity(cells, options, *storepoint, dates);
      std::string id = activity.getId();
      storepoint->createActivity(std::move(activity));
      std::optional<std::string> links;
      if (options.hasColumn(CsvTarget::Predecessors)) {
        links = csv_cell(cells, CsvTarget::Predecessors, options);
      } else if (options.hasColumn(CsvTarget::Successors)) {
        links = csv_cell(cells, CsvTarget::Successors, options);
      }
      relationships.store(std::move(id), links.value_or(std::string()));
    } catch (const std::runtime_error& error) {
      TVX_LOG_INFO("CSV import Error: {} on line {}", error.what(), number + 1);
      TVX_LOG_ERROR("CSV import error: {}", error.what());
    }
  }
  build_csv_relationships(*storepoint, relationships, options);

  const ptime start = storepoint->projectStart();
  if (!start.is_special()) {
    storepoint->setStartDate(ptime(start.date()));
    storepoint->setDataDate(start);
  }
  return project;
}

} // namespace tvx
