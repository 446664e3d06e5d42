#include "tvx/convert/excel/excel_export.hpp"

#include "tvx/core/utilities/utf8_prefix.hpp"
#include "tvx/convert/excel/excel_export_sheets.hpp"
#include "tvx/convert/xlsx/cell_text_limit.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment_store.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_values.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/activity_data/relationship_lists.hpp"
#include "tvx/core/activity_data/resource_assignment_data_target.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/export_layout.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/resource/activity_assignments_memo.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/utilities/uuid_chars.hpp"
#include "tvx/core/utilities/uuid_words_hash.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace tvx {

namespace {

// Removes every byte of the set from the text.
void export_erase_all(std::string& text, std::string_view bytes) {
  std::erase_if(text, [&](char c) { return bytes.find(c) != std::string_view::npos; });
}

template <class T>
std::string export_join_names(const std::vector<T>& items) {
  std::string joined;
  for (const auto& item : items) {
    if (!joined.empty()) {
      joined += ", ";
    }
    if constexpr (std::is_same_v<T, ResourceAssignment>) {
      if (item.resource) {
        joined += item.resource->name();
      }
    } else {
      if (item) {
        joined += item->name();
      }
    }
  }
  return joined;
}

// Which columns of an activity's row can hold a value. A column of a
// resource assignment field has none for an activity without an assignment
// of that resource, and most columns are such (a few fields for every
// resource of the storepoint): a row evaluates only those of the resources
// the activity is assigned, each with the activity's first assignment of
// its resource.
class ExportRowColumns {
public:
  // One column of a row to evaluate; of an assignment field's column, the
  // assignment it shows.
  struct RowCell {
    std::size_t column = 0;
    const ResourceAssignment* assignment = nullptr;
  };

  ExportRowColumns(const std::vector<ColumnDataTag>& columns, const Storepoint& storepoint) {
    FlatHashMap<boost::uuids::uuid, std::uint32_t, UuidWordsHash> groupOf;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto* tag = std::get_if<ActivityDataTag>(&columns[i]);
      const auto* assignment = tag ? std::get_if<ResourceAssignmentTag>(tag) : nullptr;
      if (!assignment) {
        always_.push_back({i, nullptr});
        continue;
      }
      const auto [found, added] = groupOf.try_emplace(assignment->resource, static_cast<std::uint32_t>(groups_.size()));
      if (added) {
        groups_.emplace_back();
      }
      groups_[found->second].columns.push_back(i);
    }
    // Each resource's columns as one run, the runs apart: a row's runs in
    // the order of their first columns are its assignment columns in order.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const Group& group : groups_) {
      spans.emplace_back(group.columns.front(), group.columns.back());
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k) {
      apart_ = apart_ && spans[k - 1].second < spans[k].first;
    }
    // The storepoint's resources by their objects, the assignments' way to
    // their columns; an assignment of another object of the same UUID finds
    // them by the UUID.
    for (const auto& resource : storepoint.resources().resources()) {
      if (const auto found = groupOf.find(resource->uuid()); found != groupOf.end()) {
        byObject_.try_emplace(resource.get(), found->second);
      }
    }
    byUuid_ = std::move(groupOf);
    metInRow_.assign(groups_.size(), 0);
  }

  // The columns to evaluate for a row of the activity's assignments,
  // ascending.
  const std::vector<RowCell>& of(ResourceLibrary::AssignmentRange held) {
    if (groups_.empty()) {
      return always_;
    }
    ++row_;
    hits_.clear();
    for (const ResourceAssignment& assignment : held) {
      if (!assignment.resource) {
        continue;
      }
      std::uint32_t group = 0;
      if (const auto found = byObject_.find(assignment.resource.get()); found != byObject_.end()) {
        group = found->second;
      } else if (const auto named = byUuid_.find(assignment.resource->uuid()); named != byUuid_.end()) {
        group = named->second;
      } else {
        continue;
      }
      if (metInRow_[group] != row_) {
        metInRow_[group] = row_;
        hits_.push_back({group, &assignment});
      }
    }
    if (hits_.empty()) {
      return always_;
    }
    cells_.clear();
    if (!apart_) {
      cells_ = always_;
      for (const Hit& hit : hits_) {
        for (const std::size_t column : groups_[hit.group].columns) {
          cells_.push_back({column, hit.assignment});
        }
      }
      std::sort(cells_.begin(), cells_.end(), [](const RowCell& a, const RowCell& b) { return a.column < b.column; });
      return cells_;
    }
    // A few runs: put in order in place, then merged with the other columns.
    for (std::size_t k = 1; k < hits_.size(); ++k) {
      for (std::size_t j = k; j > 0 && firstOf(hits_[j]) < firstOf(hits_[j - 1]); --j) {
        std::swap(hits_[j], hits_[j - 1]);
      }
    }
    auto next = always_.begin();
    for (const Hit& hit : hits_) {
      for (const std::size_t column : groups_[hit.group].columns) {
        for (; next != always_.end() && next->column < column; ++next) {
          cells_.push_back(*next);
        }
        cells_.push_back({column, hit.assignment});
      }
    }
    cells_.insert(cells_.end(), next, always_.end());
    return cells_;
  }

private:
  struct Group {
    // Ascending.
    std::vector<std::size_t> columns;
  };
  struct Hit {
    std::uint32_t group;
    const ResourceAssignment* assignment;
  };
  std::size_t firstOf(const Hit& hit) const { return groups_[hit.group].columns.front(); }

  std::vector<RowCell> always_;
  std::vector<Group> groups_;
  bool apart_ = true;
  FlatHashMap<const Resource*, std::uint32_t> byObject_;
  FlatHashMap<boost::uuids::uuid, std::uint32_t, UuidWordsHash> byUuid_;
  // The row each group was last met in, so that a resource's first
  // assignment of the row is the one its columns show.
  std::vector<std::uint64_t> metInRow_;
  std::uint64_t row_ = 0;
  std::vector<Hit> hits_;
  std::vector<RowCell> cells_;
};

// The resource assignments of every exported row of an activity of the
// storepoint, from the storepoint's assignments ordered by activity: each
// activity's run of them found once, by its UUID, for its row. A look-up
// per row searched that whole list, at random places.
std::vector<ResourceLibrary::AssignmentRange> export_row_assignments(const std::vector<const Activity*>& activities,
                                                                     const Storepoint& storepoint) {
  std::vector<ResourceLibrary::AssignmentRange> held(activities.size());
  const std::vector<ResourceAssignment>& all = storepoint.resources().assignmentsByActivity();
  if (all.empty()) {
    return held;
  }
  FlatHashMap<boost::uuids::uuid, ResourceLibrary::AssignmentRange, UuidWordsHash> runs;
  for (auto at = all.begin(); at != all.end();) {
    auto end = at + 1;
    while (end != all.end() && end->activity == at->activity) {
      ++end;
    }
    runs.try_emplace(at->activity, ResourceLibrary::AssignmentRange(at, end));
    at = end;
  }
  for (std::size_t k = 0; k < activities.size(); ++k) {
    if (activities[k]->getStorepoint() != &storepoint) {
      continue;
    }
    if (const auto found = runs.find(activities[k]->getUuid()); found != runs.end()) {
      held[k] = found->second;
    }
  }
  return held;
}

// The values of the code columns of every exported row, read before the
// rows are written: each activity's row of the store found once for all
// its code columns.
class ExportCodeColumns {
public:
  ExportCodeColumns(const std::vector<ColumnDataTag>& columns, const std::vector<const Activity*>& activities,
                    const Storepoint& storepoint) :
      of_(columns.size(), no_code) {
    const CodeAssignmentStore& store = storepoint.codeAssignments();
    // The codes' columns in the store, by the slots of the export's columns
    // reading them.
    std::vector<CodeAssignmentStore::Column> read;
    codes_.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto* tag = std::get_if<ActivityDataTag>(&columns[i]);
      const auto* assignment = tag ? std::get_if<CodeAssignmentTag>(tag) : nullptr;
      if (!assignment) {
        continue;
      }
      of_[i] = codes_.size();
      CodeColumn& column = codes_.emplace_back();
      column.code = storepoint.findActivityCode(assignment->code);
      if (!column.code) {
        continue; // no cell of a code the storepoint lacks
      }
      const CodeAssignmentStore::Column stored = store.columnOf(assignment->code);
      if (stored != CodeAssignmentStore::none) {
        column.values = store.columnValues(stored);
        column.slot = read.size();
        read.push_back(stored);
      }
    }
    if (read.empty()) {
      return;
    }
    stride_ = read.size();
    numbers_.reserve(activities.size() * stride_);
    for (const Activity* activity : activities) {
      const CodeAssignmentStore::Row row = store.rowOf(activity->getUuid());
      for (const CodeAssignmentStore::Column stored : read) {
        numbers_.push_back(store.numberAt(stored, row));
      }
    }
  }

  // The kept number of a value whose text the sheet does not keep yet.
  static constexpr std::uint32_t unkept = std::numeric_limits<std::uint32_t>::max();

  // A value of a code column as its cells show it: null for no cell; the
  // number its text is kept by in the sheet, `unkept` until a cell kept it.
  struct Held {
    const ActivityCodeValue* value = nullptr;
    std::uint32_t kept = unkept;
  };

  // The value the activity of the export's row, one of the storepoint's,
  // holds in the code column.
  Held& value(std::size_t column, std::size_t row) {
    CodeColumn& code = codes_[of_[column]];
    if (!code.code) {
      return none_;
    }
    const std::size_t number = code.slot == no_code ? 0 : numbers_[row * stride_ + code.slot];
    if (number >= code.held.size()) {
      code.held.resize(std::max(number + 1, code.values.size()));
    }
    std::optional<Held>& held = code.held[number];
    if (!held) {
      held = Held{held_code_value(*code.code, number < code.values.size() ? code.values[number] : boost::uuids::uuid{})};
    }
    return *held;
  }

private:
  static constexpr std::size_t no_code = std::numeric_limits<std::size_t>::max();
  struct CodeColumn {
    const ActivityCode* code = nullptr;
    std::span<const boost::uuids::uuid> values;
    // Of a code the store holds a column of, its place in each row of
    // `numbers_`.
    std::size_t slot = no_code;
    // By value number, once looked up.
    std::vector<std::optional<Held>> held;
  };
  // Of a code the storepoint lacks; never kept.
  Held none_;
  std::vector<std::size_t> of_;
  std::vector<CodeColumn> codes_;
  // The value numbers the export's rows hold, row after row, each row's
  // for all the stored codes together: a row's cells read them from one
  // place, not from a list of each code's.
  std::vector<CodeAssignmentStore::ValueNumber> numbers_;
  std::size_t stride_ = 0;
};

// The columns written from the activity itself rather than through their
// readers: the relationship lists from the links, as the field table's rows
// read them, with no list or text built per cell; the texts the activity
// holds (its ID, description and notes, the values of those plain fields)
// viewed where they are kept, not copied into a value per cell; the
// user-defined fields from the activity, the storepoint asked once for the
// export whether it holds the field (activities of other storepoints are
// read through the readers). The code and assignment columns are marked
// here too, so that a cell finds its way by one look-up.
enum class ExportDirectColumn : std::uint8_t {
  None,
  Predecessors,
  Successors,
  OwnText,
  UserDefined,
  Code,
  Assignment
};

struct ExportDirectColumns {
  std::vector<ExportDirectColumn> ways;
  // Of an own-text column, the activity's text it shows.
  std::vector<const std::string& (Activity::*)() const> texts;
  // Of a user-defined field's column, the field, null when the storepoint
  // lacks it.
  std::vector<const boost::uuids::uuid*> fields;
};

ExportDirectColumns export_direct_columns(const std::vector<ColumnDataTag>& columns, const Storepoint& storepoint) {
  ExportDirectColumns direct{std::vector<ExportDirectColumn>(columns.size(), ExportDirectColumn::None),
                             std::vector<const std::string& (Activity::*)() const>(columns.size(), nullptr),
                             std::vector<const boost::uuids::uuid*>(columns.size(), nullptr)};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto* tag = std::get_if<ActivityDataTag>(&columns[i]);
    if (tag && std::holds_alternative<CodeAssignmentTag>(*tag)) {
      direct.ways[i] = ExportDirectColumn::Code;
      continue;
    }
    if (tag && std::holds_alternative<ResourceAssignmentTag>(*tag)) {
      direct.ways[i] = ExportDirectColumn::Assignment;
      continue;
    }
    if (const auto* field = tag ? std::get_if<UserDefinedFieldTag>(tag) : nullptr) {
      direct.ways[i] = ExportDirectColumn::UserDefined;
      if (storepoint.containsUserDefinedField(field->field)) {
        direct.fields[i] = &field->field;
      }
      continue;
    }
    const auto* target = tag ? std::get_if<ActivityDataTarget>(tag) : nullptr;
    if (!target) {
      continue;
    }
    switch (*target) {
    case ActivityDataTarget::Predecessors:
      direct.ways[i] = ExportDirectColumn::Predecessors;
      break;
    case ActivityDataTarget::Successors:
      direct.ways[i] = ExportDirectColumn::Successors;
      break;
    case ActivityDataTarget::Id:
      direct.texts[i] = &Activity::getId;
      break;
    case ActivityDataTarget::Description:
      direct.texts[i] = &Activity::getDescription;
      break;
    case ActivityDataTarget::Notes:
      direct.texts[i] = &Activity::getNotes;
      break;
    default:
      break;
    }
    if (direct.texts[i]) {
      direct.ways[i] = ExportDirectColumn::OwnText;
    }
  }
  return direct;
}

} // namespace

std::string sheet_name_stem(std::string_view name) {
  std::string stem(name);
  // Characters no sheet name may hold.
  std::replace_if(stem.begin(), stem.end(), [](char c) { return std::string_view("/\\?*[]:").find(c) != std::string_view::npos; },
                  '-');
  if (!stem.empty() && stem.front() == '\'') {
    stem.front() = '-';
  }
  if (stem.size() > 17) {
    export_erase_all(stem, " ");
  }
  if (stem.size() > 17) {
    export_erase_all(stem, "aeiou");
  }
  if (stem.size() > 17) {
    stem.resize(utf8_prefix(stem, 17).size());
  }
  if (!stem.empty() && stem.back() == '\'') {
    stem.back() = '-';
  }
  return stem;
}

ExportBook create_export_book(bool xml) {
  ExportBook result;
  result.book = xml ? xl::create_xml_book() : xl::create_binary_book();
  const auto make = [&](std::int32_t id) {
    xl::Format* format = result.book->addFormat();
    if (format) {
      format->setNumFormat(id);
    }
    return format;
  };
  result.formats.date = make(14);
  result.formats.money = make(7);
  result.formats.percent = make(9);
  return result;
}

void ExcelCellWriter::longText(std::int32_t row, std::int32_t column, std::string_view value,
                               std::string_view activityId, std::string_view columnCaption) {
  const std::string_view cut = xl::cut_to_cell_limit(value);
  if (cut.size() != value.size()) {
    TVX_LOG_WARN("Excel export: the text of activity {} in column {} is cut to {} characters, the most a cell holds",
                 activityId, columnCaption, xl::max_cell_characters);
  }
  sheet_.writeStr(row, column, cut, nullptr);
}

void ExcelCellWriter::putWhole(std::int32_t value) {
  if (value < -kept_whole_reach || value >= kept_whole_reach) {
    sheet_.writeNum(place_.row, place_.column, static_cast<double>(value), nullptr);
    return;
  }
  if (wholes_.empty()) {
    wholes_.assign(2 * static_cast<std::size_t>(kept_whole_reach), unkept_whole);
  }
  std::uint32_t& kept = wholes_[static_cast<std::size_t>(value + kept_whole_reach)];
  if (kept == unkept_whole) {
    kept = sheet_.keepNumber(static_cast<double>(value), nullptr);
  }
  sheet_.writeKeptNumber(place_.row, place_.column, kept);
}

void ExcelCellWriter::putStaying(std::string_view value) {
  if (value.empty() || value.size() > xl::max_cell_characters) {
    put(value); // no cell, or one cut with its warning
    return;
  }
  const auto column = static_cast<std::size_t>(place_.column);
  if (column >= lastStaying_.size()) {
    lastStaying_.resize(column + 1);
  }
  LastStaying& last = lastStaying_[column];
  if (last.text != value.data() || last.kept.size != value.size()) {
    const auto [found, added] = staying_.try_emplace(value.data(), KeptStaying{value.size(), 0});
    if (added) {
      found->second.kept = sheet_.keepText(value);
    } else if (found->second.size != value.size()) {
      put(value);
      return;
    }
    last = LastStaying{value.data(), found->second};
  }
  sheet_.writeKept(place_.row, place_.column, last.kept.kept);
}

void ExcelCellWriter::write(const Cell& cell, std::int32_t row, std::int32_t column, std::string_view activityId,
                            std::string_view columnCaption) {
  if (cell.value) {
    write(*cell.value, row, column, activityId, columnCaption);
  }
}

void ExcelCellWriter::write(const ActivityData& cellValue, std::int32_t row, std::int32_t column,
                            std::string_view activityId, std::string_view columnCaption) {
  // Texts are made into owned strings, not through the cells' text caches,
  // which would keep every one-off text of the export for the run; they are
  // the texts the cells show.
  place_ = {row, column, activityId, columnCaption};
  std::visit(
      [this](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        const std::int32_t row = place_.row;
        const std::int32_t column = place_.column;
        if constexpr (std::is_same_v<T, bool>) {
          sheet_.writeBool(row, column, value);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          putWhole(value);
        } else if constexpr (std::is_same_v<T, double>) {
          sheet_.writeNum(row, column, value, nullptr);
        } else if constexpr (std::is_same_v<T, BaseSpan> || std::is_same_v<T, Ordinal> ||
                             std::is_same_v<T, WorkingOrdinal>) {
          putWhole(value.count);
        } else if constexpr (std::is_same_v<T, std::string>) {
          put(value);
        } else if constexpr (std::is_same_v<T, boost::uuids::uuid>) {
          if (!value.is_nil()) {
            put(uuid_chars(value).view());
          }
        } else if constexpr (std::is_same_v<T, boost::posix_time::ptime>) {
          if (value.is_special()) {
            return;
          }
          // The day number from the instant's ticks: the library's date()
          // goes through the year, month and day and back, a conversion
          // each cell; a day's slot converts once.
          const auto day = static_cast<std::uint32_t>(floor_div(tick_count(value), ticks_per_day));
          DaySerial& slot = days_[day & (day_slots - 1)];
          if (slot.day != day) {
            // One conversion of the day number for all three parts.
            const auto ymd = value.date().year_month_day();
            slot = DaySerial{day, book_.datePack(ymd.year, ymd.month, ymd.day, 0, 0, 0, 0)};
            if (slot.serial) {
              slot.kept = sheet_.keepNumber(*slot.serial, formats_.date);
            }
          }
          if (slot.serial) {
            sheet_.writeKeptNumber(row, column, slot.kept);
          } else {
            // No serial before 1900: the date as text.
            put(boost::gregorian::to_iso_extended_string(value.date()));
          }
        } else if constexpr (std::is_same_v<T, DatePeriod>) {
          put(fmt::format("{}/{}", cached_ptime_to_string(value.begin()), cached_ptime_to_string(value.end())));
        } else if constexpr (std::is_same_v<T, percent_t>) {
          sheet_.writeNum(row, column, value.value, formats_.percent);
        } else if constexpr (std::is_same_v<T, currency_t>) {
          sheet_.writeNum(row, column, static_cast<double>(value.value) / 1000.0, formats_.money);
        } else if constexpr (std::is_same_v<T, ConstraintType>) {
          putStaying(constraint_type_text(value));
        } else if constexpr (std::is_same_v<T, ActivityType>) {
          putStaying(activity_type_text(value));
        } else if constexpr (std::is_same_v<T, ResourceType>) {
          putStaying(resource_type_text(value));
        } else if constexpr (std::is_same_v<T, ResourceAssignmentAccrueAt>) {
          putStaying(accrue_at_text(value));
        } else if constexpr (std::is_same_v<T, const Activity*>) {
          if (value) {
            put(value->getId());
          }
        } else if constexpr (std::is_same_v<T, const Storepoint*>) {
          if (value) {
            putStaying(value->getName());
          }
        } else if constexpr (std::is_same_v<T, const Calendar*> || std::is_same_v<T, const CostAccount*>) {
          if (value) {
            putStaying(value->name());
          }
        } else if constexpr (std::is_same_v<T, ActivityCodeValue>) {
          put(value.name());
        } else if constexpr (std::is_same_v<T, ResourceAssignment>) {
          if (value.resource) {
            put(value.resource->name());
          }
        } else if constexpr (std::is_same_v<T, std::vector<const Activity*>>) {
          put(activity_ids_to_str(value));
        } else if constexpr (std::is_same_v<T, std::vector<Predecessor>> || std::is_same_v<T, std::vector<Successor>>) {
          if (!value.empty()) {
            put(links_to_str(value));
          }
        } else if constexpr (std::is_same_v<T, std::vector<ResourceAssignment>> ||
                             std::is_same_v<T, std::vector<std::shared_ptr<Resource>>>) {
          put(export_join_names(value));
        } else {
          static_assert(sizeof(T) == 0, "every kind of value has its cell");
        }
      },
      cellValue);
}

bool write_activities_sheet(xl::Book& book, const ExportFormats& formats, const std::vector<const Activity*>& activities,
                            const std::string& sheetName, const Storepoint& storepoint,
                            const std::vector<ColumnDataTag>& columns, const GanttLayout& layout) {
  xl::Sheet* sheet = book.addSheet(sheetName);
  if (!sheet) {
    TVX_LOG_WARN("Excel export: the sheet '{}' could not be added", sheetName);
    return false;
  }
  std::vector<std::string> captions;
  captions.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    captions.push_back(column_default_label(columns[i], storepoint, layout));
    sheet->writeStr(0, static_cast<std::int32_t>(i), captions.back(), nullptr);
  }
  ActivityAssignmentsMemo assignments;
  const std::vector<ResourceLibrary::AssignmentRange> rowAssignments = export_row_assignments(activities, storepoint);
  const CellContext context{layout, {&storepoint}, nullptr, &assignments};
  ExcelCellWriter writer(book, *sheet, formats);
  ExportRowColumns rowColumns(columns, storepoint);
  // Of an assignment field's column, the field, when the storepoint holds
  // the resource and the field is one: the cells of the storepoint's
  // activities read it from the row's assignment, found already.
  std::vector<std::optional<ResourceAssignmentDataTarget>> assignmentFields(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto* tag = std::get_if<ActivityDataTag>(&columns[i]);
    const auto* assignment = tag ? std::get_if<ResourceAssignmentTag>(tag) : nullptr;
    if (assignment && is_valid_resource_assignment_data_target(assignment->target) &&
        storepoint.resources().getResource(assignment->resource)) {
      assignmentFields[i] = assignment->target;
    }
  }
  ExportCodeColumns codeColumns(columns, activities, storepoint);
  // The ordinal and remaining-start columns ask the same calendars the
  // same questions row after row.
  CalendarMemo calendars;
  std::vector<ColumnValueReader> readers;
  readers.reserve(columns.size());
  for (const ColumnDataTag& column : columns) {
    readers.emplace_back(column);
  }
  const ExportDirectColumns direct = export_direct_columns(columns, storepoint);
  std::vector<Predecessor> predecessors;
  std::string linkText;
  for (std::size_t k = 0; k < activities.size(); ++k) {
    const Activity& activity = *activities[k];
    // Another storepoint's activity has the assignments this one holds
    // under its UUID.
    const bool own = activity.getStorepoint() == &storepoint;
    const ResourceLibrary::AssignmentRange held =
        own ? rowAssignments[k] : storepoint.resources().assignmentsOfActivity(activity.getUuid());
    if (own) {
      assignments.hold(activity, held);
    }
    DataContext row = cell_data_context(activity, context);
    row.calendarMemo = &calendars;
    for (const ExportRowColumns::RowCell& cell : rowColumns.of(held)) {
      const std::size_t i = cell.column;
      const auto at = static_cast<std::int32_t>(k + 1);
      const auto column = static_cast<std::int32_t>(i);
      switch (direct.ways[i]) {
      case ExportDirectColumn::Assignment:
        if (!cell.assignment || !own) {
          break;
        }
        if (const std::optional<ResourceAssignmentDataTarget> field = assignmentFields[i]) {
          if (const std::optional<ActivityData> value =
                  resource_assignment_value(*cell.assignment, activity, *field, row.project)) {
            writer.write(*value, at, column, activity.getId(), captions[i]);
          }
        }
        continue;
      case ExportDirectColumn::Code:
        if (!own) {
          break;
        }
        if (ExportCodeColumns::Held& held = codeColumns.value(i, k);
            held.value && held.value->name().size() <= xl::max_cell_characters) {
          // A column's few values each made ready once for all their cells.
          if (held.kept == ExportCodeColumns::unkept) {
            held.kept = sheet->keepText(held.value->name());
          }
          sheet->writeKept(at, column, held.kept);
        } else if (held.value) {
          // Cut to what a cell holds, with its warning.
          writer.text(at, column, held.value->name(), activity.getId(), captions[i]);
        }
        continue;
      case ExportDirectColumn::OwnText:
        writer.text(at, column, (activity.*direct.texts[i])(), activity.getId(), captions[i]);
        continue;
      case ExportDirectColumn::UserDefined:
        if (!own) {
          break;
        }
        if (direct.fields[i]) {
          if (const std::optional<ActivityData> value =
                  user_defined_value_to_activity_data(activity.getUserDefinedValue(*direct.fields[i]))) {
            writer.write(*value, at, column, activity.getId(), captions[i]);
          }
        }
        continue;
      case ExportDirectColumn::Predecessors:
      case ExportDirectColumn::Successors:
        linkText.clear();
        if (direct.ways[i] == ExportDirectColumn::Predecessors) {
          get_predecessors(activity, predecessors);
          append_links(linkText, predecessors);
        } else {
          const SuccessorList& successors = activity.successorLinks();
          append_links(linkText, std::span<const Successor>(successors.data(), successors.size()));
        }
        if (!linkText.empty()) {
          writer.text(at, column, linkText, activity.getId(), captions[i]);
        }
        continue;
      case ExportDirectColumn::None:
        break;
      }
      if (const std::optional<ActivityData> value = readers[i].read(activity, row, context)) {
        writer.write(*value, at, column, activity.getId(), captions[i]);
      }
    }
  }
  sheet->setNamedRange("Activities", 1, static_cast<std::int32_t>(activities.size() + 1), 0,
                       static_cast<std::int32_t>(columns.size() + 1));
  return true;
}

bool write_relationships_sheet(xl::Book& book, const std::vector<const Activity*>& activities,
                               const Storepoint& storepoint) {
  const std::string name = sheet_name_stem(storepoint.getName()) + " relationships";
  xl::Sheet* sheet = book.addSheet(name);
  if (!sheet) {
    TVX_LOG_WARN("Excel export: the sheet '{}' could not be added", name);
    return false;
  }
  static constexpr std::array<std::string_view, 7> captions{
      "Predecessor", "Predecessor Description", "Successor", "Successor Description", "Type", "Lag", "Driving"};
  for (std::size_t i = 0; i < captions.size(); ++i) {
    sheet->writeStr(0, static_cast<std::int32_t>(i), captions[i], nullptr);
  }
  // Each activity's ID and description made ready for the sheet once, not
  // once for each row of its links that names it.
  struct KeptNames {
    std::uint32_t id;
    std::uint32_t description;
  };
  // By the activities' places in the export.
  std::vector<KeptNames> kept;
  kept.reserve(activities.size());
  FlatHashMap<const Activity*, std::uint32_t> placeOf;
  placeOf.reserve(activities.size());
  for (const Activity* activity : activities) {
    placeOf.try_emplace(activity, static_cast<std::uint32_t>(kept.size()));
    kept.push_back({sheet->keepText(activity->getId()), sheet->keepText(activity->getDescription())});
  }
  const auto writeKept = [&](std::int32_t row, std::int32_t column, const KeptNames& names) {
    sheet->writeKept(row, column, names.id);
    sheet->writeKept(row, column + 1, names.description);
  };
  // The four types' names, each made ready once.
  std::array<std::uint32_t, relationship_type_count> typeNames{};
  for (std::size_t t = 0; t < typeNames.size(); ++t) {
    typeNames[t] = sheet->keepText(relationship_type_name(static_cast<RelationshipType>(t)));
  }
  std::int32_t row = 1;
  for (std::size_t k = 0; k < activities.size(); ++k) {
    const Activity* activity = activities[k];
    // The activity's links as its relationships, one at a time, with no
    // list of them made per activity.
    for (const Successor& link : activity->successorLinks()) {
      const Relationship relationship(activity, link.activity, link.type, link.lag, link.driving);
      writeKept(row, 0, kept[k]);
      // A successor the export does not list is named by its own texts.
      if (const Activity* successor = relationship.successor()) {
        if (const auto found = placeOf.find(successor); found != placeOf.end()) {
          writeKept(row, 2, kept[found->second]);
        } else {
          sheet->writeStr(row, 2, successor->getId(), nullptr);
          sheet->writeStr(row, 3, successor->getDescription(), nullptr);
        }
      }
      if (const auto type = static_cast<std::size_t>(relationship.type()); type < typeNames.size()) {
        sheet->writeKept(row, 4, typeNames[type]);
      } else {
        sheet->writeStr(row, 4, relationship_type_name(relationship.type()), nullptr);
      }
      sheet->writeNum(row, 5, relationship.lag().count, nullptr);
      sheet->writeBool(row, 6, relationship.isDriving());
      ++row;
    }
  }
  sheet->setNamedRange("Relationships", 1, row, 0, 6);
  return true;
}

bool export_excel(Storepoint& storepoint, const std::filesystem::path& path) {
  if (!xl::is_xlsx_path(path)) {
    TVX_LOG_WARN("Excel export: only .xlsx workbooks can be written");
    return false;
  }
  ExportBook made = create_export_book(true);
  const std::unique_ptr<GanttLayout> exportLayout = make_export_layout(storepoint);
  const GanttLayout& layout = *exportLayout;
  const std::vector<ColumnDataTag> columns = selectable_data_tags(&storepoint);
  std::vector<const Activity*> activities;
  activities.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    activities.push_back(activity.get());
  }
  // By the storepoint's ID ranks, which it keeps while its IDs stay (the
  // Gantt chart's rows are put in ID order by them): no sort of the IDs
  // for each export.
  stable_sort_by_id(activities);
  const std::string stem = sheet_name_stem(storepoint.getName());
  const bool activitiesWritten = write_activities_sheet(*made.book, made.formats, activities, stem + " activities",
                                                        storepoint, columns, layout);
  const bool relationshipsWritten = activitiesWritten && write_relationships_sheet(*made.book, activities, storepoint);
  if (!activitiesWritten || !relationshipsWritten) {
    return false;
  }
  if (!made.book->save(path)) {
    TVX_LOG_ERROR("Excel export: '{}' could not be saved: {}", path.string(), made.book->errorMessage());
    return false;
  }
  return true;
}

} // namespace tvx
