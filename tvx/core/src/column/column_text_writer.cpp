/*
 * Writes the text of one column's cells, appending to a string the caller owns. A writer settles
 * once, at construction, how its column gets values: from a field table entry, from an activity's
 * links, from an activity code, or through a general fetch. Each append then follows that route
 * and reports the kind of the value, or nothing when the cell has no value. Repeated work is kept
 * in caches: a memo of day texts, calendar data and assignment checks, which several writers can
 * share, and a small table of number texts inside each writer. These caches change during appends
 * without any lock, so threads must not share a writer or a memo.
 */
#include "tvx/core/column/column_text_writer.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/activity_data/relationship_lists.hpp"
#include "tvx/core/activity_data/resource_assignment_data_target.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/uuid_chars.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <fmt/format.h>

#include <bit>
#include <iterator>

namespace tvx {

namespace {

void append_decimal(std::string& out, std::int32_t number) {
  // format_int keeps the digits in its own buffer, so no temporary string is made for each number.
  const fmt::format_int text(number);
  out.append(text.data(), text.size());
}

// The count of an ordinal value; none for any other value.
std::optional<std::int32_t> ordinal_count_of(const ActivityData& value) {
  if (const auto* ordinal = std::get_if<Ordinal>(&value)) {
    return ordinal->count;
  }
  if (const auto* working = std::get_if<WorkingOrdinal>(&value)) {
    return working->count;
  }
  return std::nullopt;
}

const DateFormat& writer_date_format(const CellContext& context) { return context.layout.dateFormat(); }

// A slot per day number: eleven years of days in a row before two share one.
constexpr std::size_t day_text_slots = 4096;

} // namespace

// Adds to whatever out already holds and never clears it. Each case must name the alternative that
// activity_data_kind reports for it, because std::get throws on a mismatch. Null pointers and
// special times add nothing, so a value can be present and still give blank text.
void append_cell_text(std::string& out, const ActivityData& value, const DateFormat& format) {
  switch (activity_data_kind(value)) {
  case ActivityDataKind::Bool:
    out.append(std::get<bool>(value) ? "Yes" : "No");
    return;
  case ActivityDataKind::Int32:
    append_decimal(out, std::get<std::int32_t>(value));
    return;
  case ActivityDataKind::Double:
    // The empty format spec gives the shortest digits that read back as the same double, so 0.1 is
    // written as 0.1 and not as a long expansion.
    fmt::format_to(std::back_inserter(out), "{}", std::get<double>(value));
    return;
  case ActivityDataKind::Text:
    out.append(std::get<std::string>(value));
    return;
  case ActivityDataKind::Uuid:
    // The temporary returned by uuid_chars lives to the end of this statement, so its view stays
    // valid while append copies it.
    out.append(uuid_chars(std::get<boost::uuids::uuid>(value)).view());
    return;
  case ActivityDataKind::DateTime:
    // A special time, such as not-a-date-time, has no calendar day to format, so it is tested
    // before date() is called.
    if (const auto& time = std::get<DateTime>(value); !time.is_special()) {
      out.append(format.formatDate(time.date()));
    }
    return;
  case ActivityDataKind::Span:
    append_decimal(out, std::get<BaseSpan>(value).count);
    return;
  case ActivityDataKind::Ordinal:
    append_decimal(out, std::get<Ordinal>(value).count);
    return;
  case ActivityDataKind::WorkingOrdinal:
    append_decimal(out, std::get<WorkingOrdinal>(value).count);
    return;
  case ActivityDataKind::CodeValue:
    out.append(std::get<ActivityCodeValue>(value).name());
    return;
  case ActivityDataKind::Activity:
    if (const Activity* activity = std::get<const Activity*>(value)) {
      out.append(activity->getId());
    }
    return;
  case ActivityDataKind::Activities:
    out.append(activity_ids_to_str(std::get<std::vector<const Activity*>>(value)));
    return;
  case ActivityDataKind::Predecessors:
    append_links(out, std::get<std::vector<Predecessor>>(value));
    return;
  case ActivityDataKind::Successors:
    append_links(out, std::get<std::vector<Successor>>(value));
    return;
  case ActivityDataKind::Percent:
    out.append(percent_to_str(std::get<percent_t>(value)));
    return;
  case ActivityDataKind::Currency:
    out.append(currency_to_str(std::get<currency_t>(value)));
    return;
  case ActivityDataKind::ConstraintType:
    out.append(constraint_type_text(std::get<ConstraintType>(value)));
    return;
  case ActivityDataKind::ActivityType:
    out.append(activity_type_text(std::get<ActivityType>(value)));
    return;
  case ActivityDataKind::ResourceType:
    out.append(resource_type_text(std::get<ResourceType>(value)));
    return;
  case ActivityDataKind::AccrualPoint:
    out.append(accrue_at_text(std::get<ResourceAssignmentAccrueAt>(value)));
    return;
  case ActivityDataKind::Storepoint:
    if (const Storepoint* storepoint = std::get<const Storepoint*>(value)) {
      out.append(storepoint->getName());
    }
    return;
  case ActivityDataKind::Calendar:
    if (const Calendar* calendar = std::get<const Calendar*>(value)) {
      out.append(calendar->name());
    }
    return;
  case ActivityDataKind::CostAccount:
    if (const CostAccount* account = std::get<const CostAccount*>(value)) {
      out.append(account->name());
    }
    return;
  case ActivityDataKind::ResourceAssignment:
    if (const auto& resource = std::get<ResourceAssignment>(value).resource) {
      out.append(resource->name());
    }
    return;
  case ActivityDataKind::ResourceAssignments:
    out.append(assignment_resource_names_text(std::get<std::vector<ResourceAssignment>>(value)));
    return;
  case ActivityDataKind::Resources:
    out.append(resource_names_text(std::get<std::vector<std::shared_ptr<Resource>>>(value)));
    return;
  // Kinds without a case above take their text from cell_text, which has to be able to format them
  // itself.
  default:
    out.append(cell_text(value, format));
    return;
  }
}

ColumnTextMemo::ColumnTextMemo(const DateFormat& format) : format_(format), days_(day_text_slots) {}

// Formats a day at most once while its slot holds it. The time must not be special; callers test
// that first. The returned view points into the slot, and a later call may overwrite it, so copy
// the text before asking for another day.
std::string_view ColumnTextMemo::dayText(const DateTime& time) {
  const std::int64_t day = tick_count(time) / ticks_per_day;
  // The unsigned cast keeps the index in range for negative day numbers, where a signed remainder
  // could be negative. Day 20000 goes to slot 3616, and so does day 24096, which is why the slot
  // also stores its day for comparison.
  CachedDay& slot = days_[static_cast<std::uint64_t>(day) % days_.size()];
  if (slot.day != day) {
    slot = CachedDay{day, format_.formatDate(time.date())};
  }
  return slot.text;
}

// Remembers the answer for the last activity only, which pays off when several assignment columns
// ask about the same row in turn. An activity without a storepoint has no assignments, and that
// answer leaves the remembered one alone.
bool ColumnTextMemo::hasAssignments(const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return false;
  }
  // The change count is part of the key: an edit to the storepoint can add or remove assignments
  // while the activity's address stays the same.
  if (&activity != assigned_ || storepoint->changeCount() != assignedChanges_) {
    assigned_ = &activity;
    assignedChanges_ = storepoint->changeCount();
    hasAssignments_ = !storepoint->resources().assignmentsOfActivity(activity.getUuid()).empty();
  }
  return hasAssignments_;
}

// Builds a private memo. Members are initialised in the order they are declared, so format_ has to
// be declared before ownMemo_, and ownMemo_ before memo_.
ColumnTextWriter::ColumnTextWriter(const ColumnDataTag& column, const CellContext& context)
    : column_(column), context_(context), format_(writer_date_format(context)),
      ownMemo_(std::make_unique<ColumnTextMemo>(format_)), memo_(ownMemo_.get()) {
  resolve();
}

// Uses the caller's memo, which must outlive this writer because only its address is kept. Day
// texts come from the memo's own format, so it should be built with the same date format as the
// context's layout, or dates would not match the column.
ColumnTextWriter::ColumnTextWriter(const ColumnDataTag& column, const CellContext& context, ColumnTextMemo& memo)
    : column_(column), context_(context), format_(writer_date_format(context)), memo_(&memo) {
  resolve();
}

// Chooses the route from the column's tag, so that append need not examine the tag for every cell.
// A column that holds no ActivityDataTag leaves route_ at its initial value.
void ColumnTextWriter::resolve() {
  const auto* tag = std::get_if<ActivityDataTag>(&column_);
  if (!tag) {
    return;
  }
  if (const auto* target = std::get_if<ActivityDataTarget>(tag)) {
    // The result may be null for a target the table lacks; appendField then gives no value for
    // every cell.
    field_ = find_activity_field(*target);
    route_ = *target == ActivityDataTarget::Predecessors ? Route::Predecessors
             : *target == ActivityDataTarget::Successors ? Route::Successors
                                                         : Route::Field;
    // These fields are read with the memo's calendar data in the context, so append must send them
    // through appendOther. The null test on field_ comes first because the later tests read
    // through it.
    memoized_ = field_ && (field_->text == FieldTextStyle::CalendarOrdinal ||
                           field_->text == FieldTextStyle::WorkingOrdinal ||
                           *target == ActivityDataTarget::RemainingCurrentStart ||
                           *target == ActivityDataTarget::RemainingEarlyStart ||
                           *target == ActivityDataTarget::RemainingLateStart);
  } else if (std::holds_alternative<CodeAssignmentTag>(*tag)) {
    route_ = Route::Code;
  } else {
    route_ = Route::Fetched;
  }
}

// Returns the kind of the value written, or nullopt with out left untouched. A kind can come back
// with no text added, for instance for a special time, so callers should not take unchanged text
// to mean a missing value.
std::optional<ActivityDataKind> ColumnTextWriter::append(const Activity& activity, const DataContext& data,
                                                         std::string& out) {
  // Most columns are fields: their cells go on without another frame.
  if (route_ == Route::Field && !memoized_) {
    return appendField(activity, data, out);
  }
  return appendOther(activity, data, out);
}

std::optional<ActivityDataKind> ColumnTextWriter::appendOther(const Activity& activity, const DataContext& data,
                                                              std::string& out) {
  switch (route_) {
  case Route::Field: {
    // The caller's context is const and may serve other columns, so the calendar memo is set on a
    // copy.
    DataContext counted = data;
    counted.calendarMemo = &memo_->calendar();
    return appendField(activity, counted, out);
  }
  // The link lists of the field table's rows, formatted from the links
  // themselves: no list or text is built per cell.
  case Route::Predecessors:
    // links_ is a member, so its storage can be reused from one cell to the next.
    get_predecessors(activity, links_);
    append_links(out, links_);
    return ActivityDataKind::Predecessors;
  case Route::Successors:
    // The span views the activity's own link storage, so successors need no buffer. As with
    // predecessors, the kind is returned even when there are no links.
    append_links(out, std::span<const Successor>(activity.successorLinks().data(), activity.successorLinks().size()));
    return ActivityDataKind::Successors;
  case Route::Code:
    return appendCode(activity, out);
  case Route::Fetched: {
    const auto& tag = std::get<ActivityDataTag>(column_);
    // An assignment's field has no value without the assignment.
    if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag);
        assignment && (static_cast<std::int32_t>(assignment->target) >= resource_assignment_data_target_count ||
                       !memo_->hasAssignments(activity))) {
      return std::nullopt;
    }
    const std::optional<ActivityData> value = activity_data_get(tag, data);
    if (!value) {
      return std::nullopt;
    }
    appendValue(*value, out);
    return activity_data_kind(*value);
  }
  case Route::General:
    break;
  }
  return appendGeneral(activity, out);
}

// Lets cell_value produce both value and text from the writer's own context; the DataContext given
// to append plays no part here.
std::optional<ActivityDataKind> ColumnTextWriter::appendGeneral(const Activity& activity, std::string& out) {
  const Cell cell = cell_value(column_, activity, context_, with_cell_text);
  if (!cell.value) {
    return std::nullopt;
  }
  out.append(cell.text);
  return activity_data_kind(*cell.value);
}

// The rules of target_cell, on the value alone.
std::optional<ActivityDataKind> ColumnTextWriter::appendField(const Activity& activity, const DataContext& data,
                                                              std::string& out) {
  // A plain field's cell is never hidden.
  if (!field_ || (field_->cell != FieldCellRule::Plain && target_placeholder(field_->cell, activity))) {
    return std::nullopt;
  }
  // Read only after the placeholder test, so a hidden cell costs no field read.
  const std::optional<ActivityData> value = field_->read(activity, data);
  if (!value) {
    return std::nullopt;
  }
  // Writes the count, with an A after it when the date is an actual one: 12 becomes 12A. A value
  // that is not an ordinal gives no cell instead of falling back to its ordinary text.
  const auto ordinal = [&](bool actual) -> std::optional<ActivityDataKind> {
    const std::optional<std::int32_t> count = ordinal_count_of(*value);
    if (!count) {
      return std::nullopt;
    }
    append_decimal(out, *count);
    if (actual) {
      out.push_back('A');
    }
    return activity_data_kind(*value);
  };
  // Until the activity has started or finished, the value is written like any other. After that it
  // must be a DateTime, and its day text gets an A. A special time gets neither text nor A but
  // still reports its kind.
  const auto actual_date = [&](bool actual) -> std::optional<ActivityDataKind> {
    if (!actual) {
      appendValue(*value, out);
      return activity_data_kind(*value);
    }
    const auto* time = std::get_if<DateTime>(&*value);
    if (!time) {
      return std::nullopt;
    }
    if (!time->is_special()) {
      out.append(memo_->dayText(*time));
      out.push_back('A');
    }
    return ActivityDataKind::DateTime;
  };
  switch (field_->cell) {
  case FieldCellRule::CurrentStart:
    return actual_date(activity.isStarted());
  case FieldCellRule::CurrentFinish:
    return actual_date(activity.isFinished());
  case FieldCellRule::CurrentStartOrdinal:
    return ordinal(activity.isStarted());
  case FieldCellRule::CurrentFinishOrdinal:
    return ordinal(activity.isFinished());
  case FieldCellRule::StartOrdinal:
  case FieldCellRule::ScheduledStartOrdinal:
  case FieldCellRule::FinishOrdinal:
  case FieldCellRule::ScheduledFinishOrdinal:
    return ordinal(false);
  default:
    break;
  }
  appendValue(*value, out);
  return activity_data_kind(*value);
}

// Sends dates to the memo and amounts and percentages to the number cache, since these tend to
// repeat down a column. Everything else is formatted afresh.
void ColumnTextWriter::appendValue(const ActivityData& value, std::string& out) {
  if (const auto* time = std::get_if<DateTime>(&value)) {
    if (!time->is_special()) {
      out.append(memo_->dayText(*time));
    }
    return;
  }
  if (const auto* amount = std::get_if<currency_t>(&value)) {
    appendNumber(amount->value, value, out);
    return;
  }
  if (const auto* fraction = std::get_if<percent_t>(&value)) {
    // The key is the bit pattern, so percentages that differ in any bit never share a cached text.
    // An ordinary conversion to an integer could merge different values.
    appendNumber(std::bit_cast<std::int64_t>(fraction->value), value, out);
    return;
  }
  append_cell_text(out, value, format_);
}

// Keeps one text per slot and replaces it on a miss. The kind is compared as well as the key,
// because a currency and a percentage with equal keys read differently.
void ColumnTextWriter::appendNumber(std::int64_t key, const ActivityData& value, std::string& out) {
  const ActivityDataKind kind = activity_data_kind(value);
  // The multiplication wraps modulo 2^64 and the shift keeps the top four bits, giving an index
  // from 0 to 15, so numbers_ needs at least sixteen slots. Key 0 goes to slot 0, key 1 to slot 9
  // and key 2 to slot 3.
  CachedNumber& slot = numbers_[(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 60];
  if (!slot.kind || *slot.kind != kind || slot.key != key) {
    slot.kind = kind;
    slot.key = key;
    // The slot is refilled in place, so the string can reuse the storage it already has.
    slot.text.clear();
    append_cell_text(slot.text, value, format_);
  }
  out.append(slot.text);
}

std::optional<ActivityDataKind> ColumnTextWriter::appendCode(const Activity& activity, std::string& out) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return std::nullopt;
  }
  const auto& code = std::get<CodeAssignmentTag>(std::get<ActivityDataTag>(column_)).code;
  // The code is searched for again only when an activity from a different storepoint arrives. A
  // failed search is remembered too, so later rows of that storepoint stop at the null test below.
  if (storepoint != codeStorepoint_) {
    codeStorepoint_ = storepoint;
    code_ = storepoint->findActivityCode(code);
  }
  if (!code_) {
    return std::nullopt;
  }
  // Null here means the activity holds no value of this code, which is reported as no value and
  // not as blank text.
  const ActivityCodeValue* held = assigned_code_value(*storepoint, activity, *code_);
  if (!held) {
    return std::nullopt;
  }
  out.append(held->name());
  return ActivityDataKind::CodeValue;
}

} // namespace tvx
