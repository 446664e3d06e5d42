/*
 * Makes the cell that a column shows for an activity, and reads the bare value behind it.
 * cell_value and column_value dispatch on the same tag kinds: a plain tag reads the activity
 * itself, an alternative one first moves to the matching activity, and a variance compares two.
 * Built-in fields also follow a FieldCellRule, which decides on placeholders, the "A" suffix and
 * hiding. The value path applies these rules apart from the cell path, so a rule changed in
 * target_cell needs the same change in ruled_target_value and its helpers. ColumnValueReader sorts
 * out the tag once and then reads many rows.
 */
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_value.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/resource_assignment_data_target.hpp"
#include "tvx/core/column/alternative_storepoint.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/column/column_alignment.hpp"
#include "tvx/core/column/variance_cell.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <utility>
#include <type_traits>

namespace tvx {

namespace {

// The field table's cell rule of a target in range.
FieldCellRule target_cell_rule(ActivityDataTarget target) { return find_activity_field(target)->cell; }

// An assignment quantity beyond the last one has no cell.
bool past_last_assignment_target(ResourceAssignmentDataTarget target) {
  return static_cast<std::int32_t>(target) >= resource_assignment_data_target_count;
}

const DateFormat& date_format_of(const DataContext& context) {
  // Stands in for contexts without a layout. It is made once and not destroyed, so the returned
  // reference stays valid.
  static const auto* fallback = new DateFormat();
  return context.layout ? context.layout->dateFormat() : *fallback;
}

bool wants_text(std::int32_t withText) { return withText == with_cell_text; }

bool is_date_time(const std::optional<ActivityData>& value) {
  return value && std::holds_alternative<DateTime>(*value);
}

bool is_ordinal(const std::optional<ActivityData>& value) {
  return value && (std::holds_alternative<Ordinal>(*value) || std::holds_alternative<WorkingOrdinal>(*value));
}

// The value must hold one of the two ordinal kinds, which callers check with is_ordinal; for
// another kind std::get throws.
std::int32_t ordinal_count(const ActivityData& value) {
  if (const auto* ordinal = std::get_if<Ordinal>(&value)) {
    return ordinal->count;
  }
  return std::get<WorkingOrdinal>(value).count;
}

Cell activity_data_tag_cell(const ActivityDataTag& tag, const Activity& activity, const CellContext& context,
                            std::int32_t withText) {
  return std::visit([&](const auto& kind) -> Cell {
    using Kind = std::decay_t<decltype(kind)>;
    if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
      return target_cell(kind, activity, context, withText);
    } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
      return resource_assignment_cell(kind, activity, context, withText);
    } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
      // The last branch takes whatever kind is left as a user-defined field, so a new kind of tag
      // needs its own branch above it.
      return code_assignment_cell(kind, activity, context, withText);
    } else {
      return user_defined_field_cell(kind, activity, context, withText);
    }
  }, tag);
}

// Whether a cell under the rule shows "Unscheduled" for an activity
// without its early and late periods.
constexpr bool rule_shows_unscheduled(FieldCellRule rule) {
  return rule == FieldCellRule::ScheduledStart || rule == FieldCellRule::ScheduledFinish ||
         rule == FieldCellRule::ScheduledStartOrdinal || rule == FieldCellRule::ScheduledFinishOrdinal;
}

// Whether a cell under the rule may show a placeholder in place of its
// value (target_placeholder): most rules never do, and their cells go
// without the call.
constexpr bool rule_may_show_placeholder(FieldCellRule rule) {
  // This must cover the rules for which target_placeholder can return a text. If one were left
  // out, its cell would show the placeholder while the value path still returned a value.
  return rule_shows_unscheduled(rule) || rule == FieldCellRule::Float;
}

// Whether a built-in field's cell keeps the value read: the actual current
// dates show only date-times, the ordinal fields only ordinals. Inlined in
// each built-in field's read, as most cells are of such fields.
[[gnu::always_inline]] inline bool target_keeps_value(FieldCellRule rule, const Activity& activity,
                                                      const std::optional<ActivityData>& value) {
  switch (rule) {
  case FieldCellRule::CurrentStart:
    // Mirrors target_cell: a started activity goes through actual_date_cell, which gives an empty
    // cell for anything but a date-time, while one not started keeps whatever was read.
    return !activity.isStarted() || is_date_time(value);
  case FieldCellRule::CurrentFinish:
    return !activity.isFinished() || is_date_time(value);
  case FieldCellRule::CurrentStartOrdinal:
  case FieldCellRule::CurrentFinishOrdinal:
  case FieldCellRule::StartOrdinal:
  case FieldCellRule::ScheduledStartOrdinal:
  case FieldCellRule::FinishOrdinal:
  case FieldCellRule::ScheduledFinishOrdinal:
    // Mirrors ordinal_cell, which gives an empty cell when the value is missing or is not an
    // ordinal.
    return is_ordinal(value);
  default:
    return true;
  }
}

// A built-in field's cell value under its rule: none where the cell shows a
// placeholder or the value read is not of the kind the cell shows.
template <typename Read>
std::optional<ActivityData> ruled_target_value(FieldCellRule rule, const Activity& activity, Read&& read) {
  // A plain field's cell is never hidden and keeps any value: most fields
  // are plain, and go without the checks. One value, made in place and
  // returned as it is: no move of it on the way out.
  const bool plain = rule == FieldCellRule::Plain;
  // The read runs just when no placeholder applies. The Float of a hammock, for example, gives
  // none without being read.
  std::optional<ActivityData> value =
      !plain && rule_may_show_placeholder(rule) && target_placeholder(rule, activity) ? std::nullopt : read();
  if (!plain && !target_keeps_value(rule, activity, value)) {
    value.reset();
  }
  return value;
}

std::optional<ActivityData> target_value(ActivityDataTarget target, const Activity& activity,
                                         const CellContext& context) {
  // This check must come before target_cell_rule, which dereferences the field it finds without
  // testing it.
  if (!is_valid_activity_data_target(target)) {
    return std::nullopt;
  }
  return ruled_target_value(target_cell_rule(target), activity,
                            [&] { return activity_data_get_target(target, cell_data_context(activity, context)); });
}

std::optional<ActivityData> activity_data_tag_value(const ActivityDataTag& tag, const Activity& activity,
                                                    const CellContext& context) {
  if (const auto* target = std::get_if<ActivityDataTarget>(&tag)) {
    return target_value(*target, activity, context);
  }
  // The same limit as in resource_assignment_cell, so that a quantity without a cell has no value
  // either.
  if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag);
      assignment != nullptr && past_last_assignment_target(assignment->target)) {
    return std::nullopt;
  }
  return activity_data_get(tag, cell_data_context(activity, context));
}

Cell fetched_value_cell(const ActivityDataTag& tag, const Activity& activity, const CellContext& context,
                        std::int32_t withText) {
  const DataContext data = cell_data_context(activity, context);
  // These tags have no cell rule, so their cells show no placeholder and are not hidden.
  return value_cell(tag, activity_data_get(tag, data), data, withText, false);
}

} // namespace

std::optional<std::string_view> target_placeholder(FieldCellRule rule, const Activity& activity) {
  // Comes before the activity type is looked at: an activity missing any bound of its early or
  // late period shows this text in its scheduled start and finish cells.
  if (rule_shows_unscheduled(rule) && is_unscheduled(activity)) {
    return "Unscheduled";
  }
  const ActivityType type = activity.getType();
  // Flags and hammocks show "N/A" in place of a float, whatever value the field holds for them.
  if (rule == FieldCellRule::Float &&
      (type == ActivityType::StartFlag || type == ActivityType::FinishFlag || type == ActivityType::Hammock)) {
    return "N/A";
  }
  return std::nullopt;
}

CellContext layout_cell_context(const GanttLayout& layout) {
  CellContext context{layout, {}};
  const Storepoint* shown = layout.getStorepoint();
  const Project* project = shown ? shown->getProject() : nullptr;
  for (const Comparison& comparison : layout.comparisons()) {
    // A comparison whose storepoint cannot be looked up still adds a null entry. This keeps the
    // list in step with layout.comparisons(), so that an index means the same in both.
    context.storepoints.push_back(project ? project->getStorepoint(comparison.storepoint) : nullptr);
  }
  return context;
}

DataContext cell_data_context(const Activity& activity, const GanttLayout& layout) {
  // An activity without a storepoint gives a context whose storepoint and project are both null.
  Storepoint* storepoint = activity.getStorepoint();
  return DataContext{&activity, storepoint ? storepoint->getProject() : nullptr, storepoint, &layout, nullptr};
}

DataContext cell_data_context(const Activity& activity, const CellContext& context) {
  DataContext data = cell_data_context(activity, context.layout);
  // The assignments come from the cell context; everything else is filled in from the activity and
  // the layout.
  data.assignments = context.assignments;
  return data;
}

Cell placeholder_cell(std::string_view text) {
  // A placeholder has text but no value, which agrees with the value path returning none for such
  // a cell.
  return Cell{text, std::nullopt, FontStyle::Italic, FontWeight::Normal, HAlign::Right, false};
}

Cell cell_value(const ColumnDataTag& tag, const Activity& activity, const CellContext& context,
                std::int32_t withText) {
  return std::visit([&](const auto& kind) -> Cell {
    using Kind = std::decay_t<decltype(kind)>;
    if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
      return activity_data_tag_cell(kind, activity, context, withText);
    } else if constexpr (std::is_same_v<Kind, AlternativeStorepointActivityDataTag>) {
      // The rules then run on the other activity, so its own type and progress decide on the
      // suffix and on hiding. Without a counterpart the cell is empty and does not fall back to
      // the row's own activity.
      const Activity* other = alternative_activity(context.layout, activity, kind.storepoint);
      return other ? activity_data_tag_cell(kind.tag, *other, context, withText) : Cell{};
    } else if constexpr (std::is_same_v<Kind, Variance>) {
      const Activity* compared = variance_compared_activity(activity, kind.storepoint, context);
      return compared ? variance_cell(kind, activity, *compared, context, withText) : Cell{};
    } else {
      return Cell{};
    }
  }, tag);
}

std::optional<ActivityData> column_value(const ColumnDataTag& tag, const Activity& activity,
                                         const CellContext& context) {
  return std::visit([&](const auto& kind) -> std::optional<ActivityData> {
    using Kind = std::decay_t<decltype(kind)>;
    if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
      return activity_data_tag_value(kind, activity, context);
    } else if constexpr (std::is_same_v<Kind, AlternativeStorepointActivityDataTag>) {
      const Activity* other = alternative_activity(context.layout, activity, kind.storepoint);
      return other ? activity_data_tag_value(kind.tag, *other, context) : std::nullopt;
    } else if constexpr (std::is_same_v<Kind, Variance>) {
      // A variance decides on the two cells' texts when a side has no value.
      const Activity* compared = variance_compared_activity(activity, kind.storepoint, context);
      // The value is taken out of a full variance cell made without text, so the comparison rules
      // stay in one place.
      return compared ? variance_cell(kind, activity, *compared, context, without_cell_text).value : std::nullopt;
    } else {
      return std::nullopt;
    }
  }, tag);
}

ColumnValueReader::ColumnValueReader(const ColumnDataTag& tag) : tag_(tag) {
  const auto* plain = std::get_if<ActivityDataTag>(&tag);
  if (!plain) {
    return; // read with column_value
  }
  // From here on, the reader may keep a pointer into the tag passed in rather than into tag_, so
  // that tag must outlive the reader.
  if (const auto* target = std::get_if<ActivityDataTarget>(plain)) {
    field_ = find_activity_field(*target);
    // An unknown target gives no value, which matches the range check in target_value.
    way_ = field_ ? Way::Field : Way::None;
  } else if (const auto* assignment = std::get_if<ResourceAssignmentTag>(plain);
             assignment != nullptr && past_last_assignment_target(assignment->target)) {
    way_ = Way::None;
  } else {
    // Resource assignments, codes and user-defined fields have no rule to apply, so the tag is
    // kept as it is and fetched for each row.
    fetched_ = plain;
    way_ = Way::Fetch;
  }
}

// The row must describe the same activity as the first argument: the rules are checked on the
// activity, while the data is read through the row.
std::optional<ActivityData> ColumnValueReader::read(const Activity& activity, const DataContext& row,
                                                    const CellContext& context) const {
  switch (way_) {
  case Way::Field:
    // As target_value, the row of the field found already.
    return ruled_target_value(field_->cell, activity, [&] { return field_->read(activity, row); });
  case Way::Fetch:
    return activity_data_get(*fetched_, row);
  case Way::None:
    return std::nullopt;
  case Way::Generic:
    // Alternative and variance tags end up in column_value, which builds its own data context and
    // does not use the row passed in.
    break;
  }
  return column_value(tag_, activity, context);
}

Cell target_cell(ActivityDataTarget target, const Activity& activity, const CellContext& context,
                 std::int32_t withText) {
  // Needed before the rule is looked up, as the lookup does not handle targets out of range.
  if (!is_valid_activity_data_target(target)) {
    return Cell{};
  }
  const FieldCellRule rule = target_cell_rule(target);
  // A placeholder replaces the whole cell, so it is settled before any value is read.
  if (const std::optional<std::string_view> placeholder = target_placeholder(rule, activity)) {
    return placeholder_cell(*placeholder);
  }
  const ActivityType type = activity.getType();

  const ActivityDataTag tag{target};
  const DataContext data = cell_data_context(activity, context);
  std::optional<ActivityData> value = activity_data_get(tag, data);
  // Hiding does not remove the value. A finish milestone has no start, so its start cell keeps its
  // value and text but is marked hidden, while its finish cell is shown.
  const bool noStart = !activity_type_has_start(type);
  const bool noFinish = !activity_type_has_finish(type);
  switch (rule) {
  case FieldCellRule::Plain:
    return value_cell(tag, std::move(value), data, withText, false);
  case FieldCellRule::CurrentStart:
    // Once the activity has started, the current start is an actual date and gets the "A" suffix;
    // before that it is an ordinary date. The finish below follows isFinished in the same way.
    return activity.isStarted() ? actual_date_cell(tag, std::move(value), data, withText, noStart)
                                : value_cell(tag, std::move(value), data, withText, noStart);
  case FieldCellRule::CurrentFinish:
    return activity.isFinished() ? actual_date_cell(tag, std::move(value), data, withText, noFinish)
                                 : value_cell(tag, std::move(value), data, withText, noFinish);
  case FieldCellRule::Start:
  case FieldCellRule::ScheduledStart:
    return value_cell(tag, std::move(value), data, withText, noStart);
  case FieldCellRule::Finish:
  case FieldCellRule::ScheduledFinish:
    return value_cell(tag, std::move(value), data, withText, noFinish);
  case FieldCellRule::CurrentStartOrdinal:
    // The suffix depends on progress for the current ordinals alone; the other ordinal rules pass
    // false, so a count of 12 stays "12".
    return ordinal_cell(tag, std::move(value), data, activity.isStarted(), withText, noStart);
  case FieldCellRule::CurrentFinishOrdinal:
    return ordinal_cell(tag, std::move(value), data, activity.isFinished(), withText, noFinish);
  case FieldCellRule::StartOrdinal:
  case FieldCellRule::ScheduledStartOrdinal:
    return ordinal_cell(tag, std::move(value), data, false, withText, noStart);
  case FieldCellRule::FinishOrdinal:
  case FieldCellRule::ScheduledFinishOrdinal:
    return ordinal_cell(tag, std::move(value), data, false, withText, noFinish);
  case FieldCellRule::Float:
    // A completed activity keeps its float value, but the cell is hidden.
    return value_cell(tag, std::move(value), data, withText, activity.isComplete());
  }
  // Reached just for a rule that the switch does not list. With no default label, compilers can
  // warn when a new rule is left out.
  return Cell{};
}

Cell resource_assignment_cell(const ResourceAssignmentTag& tag, const Activity& activity,
                              const CellContext& context, std::int32_t withText) {
  if (past_last_assignment_target(tag.target)) {
    return Cell{};
  }
  return fetched_value_cell(ActivityDataTag{tag}, activity, context, withText);
}

Cell code_assignment_cell(const CodeAssignmentTag& tag, const Activity& activity, const CellContext& context,
                          std::int32_t withText) {
  return fetched_value_cell(ActivityDataTag{tag}, activity, context, withText);
}

Cell user_defined_field_cell(const UserDefinedFieldTag& tag, const Activity& activity, const CellContext& context,
                             std::int32_t withText) {
  return fetched_value_cell(ActivityDataTag{tag}, activity, context, withText);
}

Cell value_cell(const ActivityDataTag& tag, std::optional<ActivityData> value, const DataContext& context,
                std::int32_t withText, bool hidden) {
  Cell cell;
  // The text must be made before the value is moved into the cell below, as the move leaves
  // nothing reliable to format.
  if (wants_text(withText) && value) {
    cell.text = cell_text(*value, date_format_of(context));
  }
  cell.value = std::move(value);
  // The alignment comes from the tag and the context, so a cell without a value is aligned as
  // well.
  cell.alignment = data_tag_alignment(tag, context);
  cell.hidden = hidden;
  return cell;
}

Cell actual_date_cell(const ActivityDataTag& tag, std::optional<ActivityData> value,
                      const DataContext& context, std::int32_t withText, bool hidden) {
  if (!is_date_time(value)) {
    return Cell{};
  }
  // Copied out before the value is moved into value_cell on the next step.
  const DateTime time = std::get<DateTime>(*value);
  // Asks for no text, as the ordinary date text would be replaced by the suffixed one below.
  // Asking for it would just add an unused entry to the caches.
  Cell cell = value_cell(tag, std::move(value), context, without_cell_text, hidden);
  // A special date-time keeps its value in the cell but leaves the text empty.
  if (wants_text(withText) && !time.is_special()) {
    cell.text = actual_date_text(time.date(), date_format_of(context));
  }
  return cell;
}

Cell ordinal_cell(const ActivityDataTag& tag, std::optional<ActivityData> value, const DataContext& context,
                  bool actualSuffix, std::int32_t withText, bool hidden) {
  if (!is_ordinal(value)) {
    return Cell{};
  }
  // Read before the move below, for the same reason as in actual_date_cell.
  const std::int32_t count = ordinal_count(*value);
  Cell cell = value_cell(tag, std::move(value), context, without_cell_text, hidden);
  if (wants_text(withText)) {
    cell.text = ordinal_text(count, actualSuffix);
  }
  return cell;
}

// Types not listed count as having no start, which hides their start cells. A start flag has a
// start but no finish, and a hammock has both.
bool activity_type_has_start(ActivityType type) {
  return type == ActivityType::Task || type == ActivityType::StartMilestone || type == ActivityType::StartFlag ||
         type == ActivityType::Hammock;
}

bool activity_type_has_finish(ActivityType type) {
  return type == ActivityType::Task || type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag ||
         type == ActivityType::Hammock;
}

bool is_unscheduled(const Activity& activity) {
  const DatePeriod& early = activity.earlyPeriod();
  const DatePeriod& late = activity.latePeriod();
  // One special bound out of the four is enough. An activity with a full early period but no late
  // finish counts as unscheduled.
  return early.begin().is_special() || early.end().is_special() || late.begin().is_special() ||
         late.end().is_special();
}

bool is_late_period_scheduled(const Activity& activity) {
  const DatePeriod& late = activity.latePeriod();
  // Looks at the late period alone, so it is not the opposite of is_unscheduled: with a full late
  // period and no early start, both return true.
  return !late.begin().is_special() && !late.end().is_special();
}

} // namespace tvx
