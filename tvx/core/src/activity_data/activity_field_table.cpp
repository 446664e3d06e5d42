/*
 * Defines the one table that describes the activity fields, so that reading, setting, formatting
 * and lookup share a single source. A row joins a target to its texts, value kind, text and parse
 * styles, cell and group rules, a reader and a writer. Readers take the activity and a context and
 * give an empty optional when the field has no value; writers get an ActivityFieldWrite that
 * carries the activity and the new value. The setter checks that a field is settable, clearable
 * and given a fitting kind before it calls the writer, so writers do not repeat those checks.
 * Position in the table is meaningful and is checked at compile time.
 */
#include "tvx/core/activity_data/activity_field_table.hpp"

#include "activity_field_write.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_data/activity_values.hpp"
#include "tvx/core/activity_data/critical_path.hpp"
#include "tvx/core/activity_data/relationship_lists.hpp"

namespace tvx {

namespace {

using boost::posix_time::ptime;
using T = ActivityDataTarget;
using K = ActivityDataKind;
using S = FieldTextStyle;
using P = FieldParseStyle;
using C = FieldCellRule;
using G = FieldGroupRule;
using Field = ResourceAssignmentDataTarget;
using Read = std::optional<ActivityData>;
using W = ActivityFieldWrite;

// Lets an empty value through to the row's writer. Such a writer has to cope with having no value,
// which is why the clearable rows take theirs through date() and not get().
constexpr bool clearable = true;
// The setter refuses an empty value for these rows before the writer runs, so their writers can
// count on a value being there.
constexpr bool fixed = false;
// Marks a field that can be read but has no writer. The setter asks settable() before it calls a
// writer; calling through this null pointer would be undefined.
constexpr ActivityFieldWriter computed = nullptr;

// A stored date that is absent only when it is not-a-date-time.
Read stored_date(DateTime date) {
  // Turns the special date value into an absent field, so that callers test the optional and do
  // not have to know about not-a-date-time.
  if (date.is_not_a_date_time()) {
    return std::nullopt;
  }
  return make_activity_data<K::DateTime>(date);
}

// A date that a start-only (finish-only) activity type lacks.
Read date_unless(bool lacking, DateTime date) {
  // Only the flag decides. Unlike stored_date, this does not look at the date itself, so a caller
  // that may hold an unset date has to put that test into the flag, as the Actual Next row does.
  if (lacking) {
    return std::nullopt;
  }
  return make_activity_data<K::DateTime>(date);
}

// A float, which a completed activity has none of.
Read float_unless_complete(const Activity& activity, BaseSpan span) {
  // Completion hides the stored float without changing it. The caller has already fetched the span
  // by now, so the getter runs for completed activities too.
  if (activity.isComplete()) {
    return std::nullopt;
  }
  return make_activity_data<K::Span>(span);
}

// Kind is the kind the calling row declares: Double for the units fields and Currency for the cost
// fields. A total of another kind is dropped, so the reader never returns something its row does
// not announce. An absent total stays absent, which is different from a total of zero.
template <ActivityDataKind Kind>
Read labor_total(const Activity& activity, Field field, const DataContext& context) {
  Read total = labor_resources_total(activity, field, context.project, context.assignments);
  if (total && activity_data_kind(*total) != Kind) {
    return std::nullopt;
  }
  return total;
}

} // namespace

// To add a field, put its row at the position of its target's number. The kind, the text style and
// the type the reader makes must agree: the text functions look for one exact type and give empty
// text for another. The kind also decides which values the setter accepts, and so which type the
// writer may ask for with get() or take().
constexpr std::array<ActivityField, activity_data_target_count> activity_field_table{{
    {T::Uuid, "Uuid", "UUID", K::Uuid, S::Uuid, P::Uuid, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Uuid>(a.getUuid()); },
     [](W& w) { return w.setUuid(w.get<boost::uuids::uuid>()); }},
    {T::Id, "Id", "Id", K::Text, S::Text, P::Text, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Text>(a.getId()); },
     [](W& w) { return w.setId(w.take<std::string>()); }},
    {T::ConstraintType, "Constraint Type", "Constraint Type", K::ConstraintType, S::ConstraintType,
     P::ConstraintType, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // The type is derived from the activity's constraint, the same object the next row takes
       // its date from, so the two fields are two views of one stored thing.
       return make_activity_data<K::ConstraintType>(constraint_type(a.getConstraint()));
     },
     [](W& w) { return w.setConstraintType(w.get<ConstraintType>()); }},
    {T::ConstraintDate, "Constraint Date", "Constraint Date", K::DateTime, S::Date, P::Date, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) {
       // Goes through activity_data_if and not make_activity_data, since a constraint need not
       // come with a date.
       return activity_data_if<K::DateTime>(constraint_date(a.getConstraint()));
     },
     [](W& w) {
       // Builds a new constraint from the present one and the given date, then stores it whole.
       // The result depends on the constraint held at this moment, so when both the type and the
       // date are to change, the order of the two calls can matter.
       w.activity().setConstraint(constraint_with_date(w.activity().getConstraint(), w.get<ptime>()));
       return true;
     }},
    {T::Description, "Description", "Description", K::Text, S::Text, P::Text, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Text>(a.getDescription()); },
     [](W& w) {
       // take() moves the text out of the write's value, which saves a copy. That is allowed
       // because the setter works on a value of its own, but the value must not be read again
       // afterwards.
       w.activity().setDescription(w.take<std::string>());
       return true;
     }},
    {T::OriginalDuration, "Original Duration", "Original Duration", K::Span, S::Span, P::Duration, fixed,
     C::Plain, G::OriginalDuration,
     [](const Activity& a, const DataContext&) -> Read {
       // This row has a group rule of its own, while the at-completion, actual and remaining
       // durations share WorkingDuration.
       return make_activity_data<K::Span>(a.getOriginalDuration());
     },
     [](W& w) { return w.setOriginalDuration(w.get<BaseSpan>()); }},
    {T::DurationAtCompletion, "Duration At Completion", "Duration At Completion", K::Span, S::Span, P::Duration,
     fixed,
     C::Plain, G::WorkingDuration,
     [](const Activity& a, const DataContext&) -> Read {
       return make_activity_data<K::Span>(a.getAtCompletionDuration());
     },
     [](W& w) {
       // Writers that call the activity directly end with true, as the checks made before them are
       // the only ones that can refuse. Writers that return the result of a method of `w` pass on
       // that method's answer, so a set can still fail there.
       w.activity().setAtCompletionDuration(w.get<BaseSpan>());
       return true;
     }},
    {T::ActualDuration, "Actual Duration", "Actual Duration", K::Span, S::Span, P::Duration, fixed,
     C::Plain, G::WorkingDuration,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Span>(a.getActualDuration()); },
     [](W& w) {
       w.activity().setActualDuration(w.get<BaseSpan>());
       return true;
     }},
    {T::CurrentStart, "Current Start", "Current Start", K::DateTime, S::Date, P::Date, fixed,
     C::CurrentStart, G::CurrentDate,
     [](const Activity& a, const DataContext&) { return date_unless(is_finish_only_type(a.getType()), a.currentStart()); },
     [](W& w) { return w.setCurrentStart(w.get<ptime>()); }},
    {T::CurrentFinish, "Current Finish", "Current Finish", K::DateTime, S::Date, P::Date, fixed,
     C::CurrentFinish, G::CurrentDate,
     [](const Activity& a, const DataContext&) { return date_unless(is_start_only_type(a.getType()), a.currentFinish()); },
     [](W& w) { return w.setCurrentNext(w.finishEnd()); }},
    {T::CurrentNext, "Current Next", "Current Next", K::DateTime, S::Date, P::Next, fixed,
     C::CurrentFinish, G::CurrentDate,
     [](const Activity& a, const DataContext&) { return date_unless(is_start_only_type(a.getType()), a.currentNext()); },
     [](W& w) { return w.setCurrentNext(w.get<ptime>()); }},
    {T::CurrentPeriod, "Current Period", "Current Period", K::Period, S::Period, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Period>(a.currentPeriod()); },
     [](W& w) {
       // Hands over start and end in one call, where the separate start, finish and next rows
       // change one date at a time.
       w.activity().setCurrentDates(w.get<DatePeriod>());
       return true;
     }},
    {T::RemainingCurrentStart, "Remaining Current Start", "Remaining Current Start", K::DateTime, S::Date, P::Date,
     fixed,
     C::Start, G::Minimum,
     [](const Activity& a, const DataContext& c) {
       // Needs the calendar memo from the context because this start is worked out when it is read
       // and not simply fetched. It can still be set, unlike the remaining early and late starts.
       return activity_data_if<K::DateTime>(remaining_current_start(a, c.calendarMemo));
     },
     [](W& w) { return w.setRemainingCurrentStart(w.get<ptime>()); }},
    {T::ActualStart, "Actual Start", "Actual Start", K::DateTime, S::Date, P::Date, clearable,
     C::Start, G::Minimum,
     [](const Activity& a, const DataContext&) {
       // Two separate reasons make this empty: a finish-only activity has no start at all, and
       // another activity may not have started yet. Read{} gives both branches of the conditional
       // the same type.
       return is_finish_only_type(a.getType()) ? Read{} : stored_date(a.actualStart());
     },
     [](W& w) { return w.setActualStart(w.date()); }},
    {T::ActualFinish, "Actual Finish", "Actual Finish", K::DateTime, S::Date, P::Date, fixed,
     C::Finish, G::Maximum,
     [](const Activity& a, const DataContext&) {
       // Mirrors the actual start: start-only activities have no finish, and for the others an
       // unset date counts as absent. An empty value is refused in this row, so clearing goes
       // through Actual Next.
       return is_start_only_type(a.getType()) ? Read{} : stored_date(a.actualFinish());
     },
     [](W& w) { return w.setActualNext(w.finishEnd()); }},
    {T::ActualNext, "Actual Next", "Actual Next", K::DateTime, S::Date, P::Next, clearable,
     C::Finish, G::None,
     [](const Activity& a, const DataContext&) {
       // Whether the field is present is judged by the actual finish and not by the next date, so
       // an activity without an actual finish shows no next date either.
       return date_unless(a.actualFinish().is_not_a_date_time(), a.actualNext());
     },
     [](W& w) { return w.setActualNext(w.date()); }},
    {T::ActualPeriod, "Actual Period", "Actual Period", K::Period, S::Period, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Period>(a.actualPeriod()); },
     [](W& w) {
       // Sets both actual dates from one period. The row is not clearable, so get() will find a
       // period.
       w.activity().setActualDates(w.get<DatePeriod>());
       return true;
     }},
    {T::CompletedFinish, "Completed Finish", "Completed Finish", K::DateTime, S::Date, P::Date, fixed,
     C::Finish, G::Maximum,
     [](const Activity& a, const DataContext&) { return activity_data_if<K::DateTime>(completed_finish(a)); },
     computed},
    {T::CompletedNext, "Completed Next", "Completed Next", K::DateTime, S::Date, P::Next, fixed,
     C::Finish, G::None,
     [](const Activity& a, const DataContext&) { return activity_data_if<K::DateTime>(completed_next(a)); }, computed},
    {T::Unstarted, "Unstarted", "Unstarted", K::Bool, S::TrueFalse, P::Bool, fixed,
     C::Plain, G::AllNonZero,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Bool>(a.isUnstarted()); },
     computed},
    {T::InProgress, "In Progress", "In Progress", K::Bool, S::TrueFalse, P::Bool, fixed,
     C::Plain, G::AllNonZero,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Bool>(a.isInProgress()); },
     computed},
    {T::Completed, "Completed", "Completed", K::Bool, S::TrueFalse, P::Bool, fixed,
     C::Plain, G::AllNonZero,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Bool>(a.isComplete()); },
     computed},

    {T::EarlyStart, "Early Start", "Early Start", K::DateTime, S::Date, P::Date, clearable,
     C::ScheduledStart, G::Minimum,
     [](const Activity& a, const DataContext&) { return stored_date(a.earlyStart()); },
     [](W& w) {
       // date() is used because an empty value may arrive here; get() would expect a date to be
       // present.
       w.activity().setEarlyStart(w.date());
       return true;
     }},
    {T::EarlyFinish, "Early Finish", "Early Finish", K::DateTime, S::Date, P::Date, fixed,
     C::ScheduledFinish, G::Maximum,
     [](const Activity& a, const DataContext&) { return stored_date(a.earlyFinish()); },
     [](W& w) {
       // Early Finish and Early Next share the setter setEarlyFinish. This row passes finishEnd(),
       // the next one the date it was given, so a change to one field also shows in the other.
       // Passing the finish date on unconverted would make the two rows mean the same.
       w.activity().setEarlyFinish(w.finishEnd());
       return true;
     }},
    {T::EarlyNext, "Early Next", "Early Next", K::DateTime, S::Date, P::Next, clearable,
     C::ScheduledFinish, G::None,
     [](const Activity& a, const DataContext&) { return stored_date(a.earlyNext()); },
     [](W& w) {
       // The same setter as in the row above, this time with the date as given. This is also the
       // way to clear the early finish, since only this row of the pair accepts an empty value.
       w.activity().setEarlyFinish(w.date());
       return true;
     }},
    {T::EarlyPeriod, "Early Period", "Early Period", K::Period, S::Period, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Period>(a.earlyPeriod()); },
     [](W& w) {
       // Replaces the early start and the early finish together.
       w.activity().setEarlyDates(w.get<DatePeriod>());
       return true;
     }},
    {T::RemainingEarlyStart, "Remaining Early Start", "Remaining Early Start", K::DateTime, S::Date, P::Date, fixed,
     C::ScheduledStart, G::Minimum,
     [](const Activity& a, const DataContext& c) {
       // Worked out on reading with the help of the calendar memo and never stored from here, so
       // it follows whatever the activity and its calendar say at that time.
       return activity_data_if<K::DateTime>(remaining_early_start(a, c.calendarMemo));
     },
     computed},
    {T::LateStart, "Late Start", "Late Start", K::DateTime, S::Date, P::Date, clearable,
     C::ScheduledStart, G::Minimum,
     [](const Activity& a, const DataContext&) { return stored_date(a.lateStart()); },
     [](W& w) {
       // The late dates repeat the pattern of the early ones: start and next can be cleared,
       // finish and period cannot.
       w.activity().setLateStart(w.date());
       return true;
     }},
    {T::LateFinish, "Late Finish", "Late Finish", K::DateTime, S::Date, P::Date, fixed,
     C::ScheduledFinish, G::Maximum,
     [](const Activity& a, const DataContext&) { return stored_date(a.lateFinish()); },
     [](W& w) {
       // finishEnd() turns the given finish into the form setLateFinish takes, which is the form
       // Late Next passes on directly.
       w.activity().setLateFinish(w.finishEnd());
       return true;
     }},
    {T::LateNext, "Late Next", "Late Next", K::DateTime, S::Date, P::Next, clearable,
     C::ScheduledFinish, G::None,
     [](const Activity& a, const DataContext&) { return stored_date(a.lateNext()); },
     [](W& w) {
       // Clearing the late finish has to come through this row, because Late Finish refuses an
       // empty value.
       w.activity().setLateFinish(w.date());
       return true;
     }},
    {T::LatePeriod, "Late Period", "Late Period", K::Period, S::Period, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Period>(a.latePeriod()); },
     [](W& w) {
       // Takes a whole period, so a caller that has both late dates needs one set and not two.
       w.activity().setLateDates(w.get<DatePeriod>());
       return true;
     }},
    {T::RemainingLateStart, "Remaining Late Start", "Remaining Late Start", K::DateTime, S::Date, P::Date, fixed,
     C::ScheduledStart, G::Minimum,
     [](const Activity& a, const DataContext& c) {
       // The late counterpart of the remaining early start, also read-only and also dependent on
       // the calendar memo.
       return activity_data_if<K::DateTime>(remaining_late_start(a, c.calendarMemo));
     },
     computed},
    {T::EarlyPathStart, "Early Path Start", "Early Path Start", K::DateTime, S::Date, P::Date, clearable,
     C::ScheduledStart, G::Minimum,
     [](const Activity& a, const DataContext&) { return stored_date(a.earlyPathStart()); },
     [](W& w) {
       // The path dates have setters of their own, so writing one here is a separate call from
       // writing the early start.
       w.activity().setEarlyPathStart(w.date());
       return true;
     }},
    {T::EarlyPathFinish, "Early Path Finish", "Early Path Finish", K::DateTime, S::Date, P::Date, fixed,
     C::ScheduledFinish, G::Maximum,
     [](const Activity& a, const DataContext&) { return stored_date(a.earlyPathFinish()); },
     [](W& w) {
       // For the path dates the shared setter is setEarlyPathNext, whose name says which form it
       // takes: the finish is converted by finishEnd() before it gets there.
       w.activity().setEarlyPathNext(w.finishEnd());
       return true;
     }},
    {T::EarlyPathNext, "Early Path Next", "Early Path Next", K::DateTime, S::Date, P::Next, clearable,
     C::ScheduledFinish, G::None,
     [](const Activity& a, const DataContext&) { return stored_date(a.earlyPathNext()); },
     [](W& w) {
       // No conversion is needed, as the value already is a next date. An empty one is let through
       // because the row is clearable.
       w.activity().setEarlyPathNext(w.date());
       return true;
     }},
    {T::EarlyPathPeriod, "Early Path Period", "Early Path Period", K::Period, S::Period, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Period>(a.earlyPathPeriod()); },
     [](W& w) {
       // Sets both ends of the early path; the start and next rows are the ones to use for
       // clearing them.
       w.activity().setEarlyPathDates(w.get<DatePeriod>());
       return true;
     }},
    {T::LatePathStart, "Late Path Start", "Late Path Start", K::DateTime, S::Date, P::Date, clearable,
     C::ScheduledStart, G::Minimum,
     [](const Activity& a, const DataContext&) { return stored_date(a.latePathStart()); },
     [](W& w) {
       // An empty value is allowed, as for the early path start.
       w.activity().setLatePathStart(w.date());
       return true;
     }},
    {T::LatePathFinish, "Late Path Finish", "Late Path Finish", K::DateTime, S::Date, P::Date, fixed,
     C::ScheduledFinish, G::Maximum,
     [](const Activity& a, const DataContext&) { return stored_date(a.latePathFinish()); },
     [](W& w) {
       // Converted by finishEnd() for the same reason as the early path finish; without it the
       // date would be stored as if it were already a next date.
       w.activity().setLatePathNext(w.finishEnd());
       return true;
     }},
    {T::LatePathNext, "Late Path Next", "Late Path Next", K::DateTime, S::Date, P::Next, clearable,
     C::ScheduledFinish, G::None,
     [](const Activity& a, const DataContext&) { return stored_date(a.latePathNext()); },
     [](W& w) {
       // Writes the same stored date as Late Path Finish, so setting both fields leaves the effect
       // of the later call.
       w.activity().setLatePathNext(w.date());
       return true;
     }},
    {T::LatePathPeriod, "Late Path Period", "Late Path Period", K::Period, S::Period, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Period>(a.latePathPeriod()); },
     [](W& w) {
       // The last of the period writers. Like the others it needs a complete period, and the row
       // has no parse style, so its value does not come from typed text.
       w.activity().setLatePathDates(w.get<DatePeriod>());
       return true;
     }},
    {T::Scheduled, "Scheduled", "Scheduled", K::Bool, S::TrueFalse, P::Bool, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Bool>(is_scheduled(a)); },
     computed},

    {T::CurrentStartCalendarOrdinal, "Current Start Calendar Ordinal", "Current Start Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::CurrentStartOrdinal, G::CurrentDate,
     [](const Activity& a, const DataContext& c) {
       // Start ordinals are worked out from the start date, finish ordinals from the next date.
       // The calendar memo is handed along for the calendar lookups.
       return activity_data_if<K::Ordinal>(start_calendar_ordinal(a, a.currentStart(), c.calendarMemo));
     },
     computed},
    {T::CurrentFinishCalendarOrdinal, "Current Finish Calendar Ordinal", "Current Finish Calendar Ordinal",
     K::Ordinal, S::CalendarOrdinal, P::None, fixed,
     C::CurrentFinishOrdinal, G::CurrentDate,
     [](const Activity& a, const DataContext& c) {
       // Uses currentNext() and not currentFinish(): the finish helpers are given next dates
       // throughout the table, so passing a finish here would be out of step with them.
       return activity_data_if<K::Ordinal>(finish_calendar_ordinal(a, a.currentNext(), c.calendarMemo));
     },
     computed},
    {T::ActualStartCalendarOrdinal, "Actual Start Calendar Ordinal", "Actual Start Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::StartOrdinal, G::Minimum,
     [](const Activity& a, const DataContext& c) {
       // Checks that the activity has started before using the actual start, so an activity that
       // has not gives no ordinal at all.
       return a.isStarted()
                  ? activity_data_if<K::Ordinal>(start_calendar_ordinal(a, a.actualStart(), c.calendarMemo))
                  : Read{};
     },
     computed},
    {T::ActualFinishCalendarOrdinal, "Actual Finish Calendar Ordinal", "Actual Finish Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::FinishOrdinal, G::Maximum,
     [](const Activity& a, const DataContext& c) {
       // The same guard for the finish. An activity in progress has an actual start ordinal but no
       // actual finish ordinal.
       return a.isFinished()
                  ? activity_data_if<K::Ordinal>(finish_calendar_ordinal(a, a.actualNext(), c.calendarMemo))
                  : Read{};
     },
     computed},
    {T::EarlyStartCalendarOrdinal, "Early Start Calendar Ordinal", "Early Start Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::ScheduledStartOrdinal, G::Minimum,
     [](const Activity& a, const DataContext& c) {
       // No state check comes first here; an early date does not depend on progress, and the
       // helper's result decides whether there is an ordinal.
       return activity_data_if<K::Ordinal>(start_calendar_ordinal(a, a.earlyStart(), c.calendarMemo));
     },
     computed},
    {T::EarlyFinishCalendarOrdinal, "Early Finish Calendar Ordinal", "Early Finish Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::ScheduledFinishOrdinal, G::Maximum,
     [](const Activity& a, const DataContext& c) {
       // Takes the early next date, in line with the other finish ordinals.
       return activity_data_if<K::Ordinal>(finish_calendar_ordinal(a, a.earlyNext(), c.calendarMemo));
     },
     computed},
    {T::LateStartCalendarOrdinal, "Late Start Calendar Ordinal", "Late Start Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::ScheduledStartOrdinal, G::Minimum,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::Ordinal>(start_calendar_ordinal(a, a.lateStart(), c.calendarMemo));
     },
     computed},
    {T::LateFinishCalendarOrdinal, "Late Finish Calendar Ordinal", "Late Finish Calendar Ordinal", K::Ordinal,
     S::CalendarOrdinal, P::None, fixed,
     C::ScheduledFinishOrdinal, G::Maximum,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::Ordinal>(finish_calendar_ordinal(a, a.lateNext(), c.calendarMemo));
     },
     computed},

    {T::CurrentStartWorkingOrdinal, "Current Start Working Ordinal", "Current Start Working Ordinal",
     K::WorkingOrdinal, S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::CurrentStartOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       // Working ordinals are a type of their own, with their own kind and text style, so they
       // cannot be swapped for calendar ordinals without changing the whole row. They also have no
       // group rule, where the calendar ordinals do.
       return activity_data_if<K::WorkingOrdinal>(start_working_ordinal(a, a.currentStart(), c.calendarMemo));
     },
     computed},
    {T::CurrentFinishWorkingOrdinal, "Current Finish Working Ordinal", "Current Finish Working Ordinal",
     K::WorkingOrdinal, S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::CurrentFinishOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       // Follows the calendar version in taking the next date; only the helper and the kind
       // differ.
       return activity_data_if<K::WorkingOrdinal>(finish_working_ordinal(a, a.currentNext(), c.calendarMemo));
     },
     computed},
    {T::ActualStartWorkingOrdinal, "Actual Start Working Ordinal", "Actual Start Working Ordinal",
     K::WorkingOrdinal, S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::StartOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::WorkingOrdinal>(start_working_ordinal(a, a.actualStart(), c.calendarMemo));
     },
     computed},
    {T::ActualFinishWorkingOrdinal, "Actual Finish Working Ordinal", "Actual Finish Working Ordinal",
     K::WorkingOrdinal, S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::FinishOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::WorkingOrdinal>(finish_working_ordinal(a, a.actualNext(), c.calendarMemo));
     },
     computed},
    {T::EarlyStartWorkingOrdinal, "Early Start Working Ordinal", "Early Start Working Ordinal", K::WorkingOrdinal,
     S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::ScheduledStartOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::WorkingOrdinal>(start_working_ordinal(a, a.earlyStart(), c.calendarMemo));
     },
     computed},
    {T::EarlyFinishWorkingOrdinal, "Early Finish Working Ordinal", "Early Finish Working Ordinal", K::WorkingOrdinal,
     S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::ScheduledFinishOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::WorkingOrdinal>(finish_working_ordinal(a, a.earlyNext(), c.calendarMemo));
     },
     computed},
    {T::LateStartWorkingOrdinal, "Late Start Working Ordinal", "Late Start Working Ordinal", K::WorkingOrdinal,
     S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::ScheduledStartOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::WorkingOrdinal>(start_working_ordinal(a, a.lateStart(), c.calendarMemo));
     },
     computed},
    {T::LateFinishWorkingOrdinal, "Late Finish Working Ordinal", "Late Finish Working Ordinal", K::WorkingOrdinal,
     S::WorkingOrdinal, P::WorkingOrdinal, fixed,
     C::ScheduledFinishOrdinal, G::None,
     [](const Activity& a, const DataContext& c) {
       return activity_data_if<K::WorkingOrdinal>(finish_working_ordinal(a, a.lateNext(), c.calendarMemo));
     },
     computed},

    {T::ActivityType, "Activity Type", "Activity Type", K::ActivityType, S::ActivityType, P::ActivityType, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::ActivityType>(a.getType()); },
     [](W& w) { return w.setActivityType(w.get<ActivityType>()); }},
    {T::BudgetedCost, "Budgeted Cost", "Budgeted Cost", K::Currency, S::Currency, P::Currency, fixed,
     C::Plain, G::Sum,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Currency>(a.getBudgetedCost()); },
     [](W& w) {
       // Budgeted cost groups by sum, as do cost to date and cost to complete, so a reader here
       // must give the amount of this one activity only.
       w.activity().setBudgetedCost(w.get<currency_t>());
       return true;
     }},
    {T::CostToDate, "Cost To Date", "Cost To Date", K::Currency, S::Currency, P::Currency, fixed,
     C::Plain, G::Sum,
     [](const Activity& a, const DataContext&) { return activity_data_if<K::Currency>(cost_to_date(a)); },
     [](W& w) {
       w.activity().setCostToDate(w.get<currency_t>(), true);
       return true;
     }},
    {T::CostToDateCalculated, "Cost To Date Calculated", "Cost To Date Calculated", K::Bool, S::TrueFalse, P::Bool,
     fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // The field is the opposite of the activity's own flag: when a cost to date has been
       // entered this reads false, otherwise true. Keep the negation in mind when following a
       // value from here to the activity.
       return make_activity_data<K::Bool>(!a.isCostToDateEntered());
     },
     [](W& w) { return w.setCostToDateCalculated(w.get<bool>()); }},
    {T::CostToComplete, "Cost To Complete", "Cost To Complete", K::Currency, S::Currency, P::Currency, fixed,
     C::Plain, G::Sum,
     [](const Activity& a, const DataContext&) { return activity_data_if<K::Currency>(cost_to_complete(a)); },
     computed},
    {T::Calendar, "Calendar", "Calendar", K::Calendar, S::Calendar, P::Calendar, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Calendar>(a.getCalendar()); },
     [](W& w) { return w.setCalendar(w.get<const Calendar*>()); }},
    // Present also when no account matches: a null reference.
    {T::CostAccount, "Cost Account", "Cost Account", K::CostAccount, S::CostAccount, P::CostAccount, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // The account pointer is stored even when it is null, so the optional is present and the
       // missing account shows only as empty text in name_of.
       return make_activity_data<K::CostAccount>(activity_cost_account(a));
     },
     [](W& w) { return w.setCostAccount(w.get<const CostAccount*>()); }},
    // Also set from a list of assignments.
    {T::Resources, "Resources", "Resources", K::Resources, S::Resources, P::Resources, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) -> Read {
       // The list is put together from the context's assignments, so the same activity can give
       // different resources under another context. The writer takes no typed value here because
       // two kinds are accepted for this field, and setResources has to tell them apart itself.
       return make_activity_data<K::Resources>(activity_resources(a, c.assignments));
     },
     [](W& w) { return w.setResources(); }},

    {T::LaborResourcesOriginalUnits, "Labor Resources Original Units", "Labor Resources Original Units", K::Double,
     S::WholeNumber, P::Number, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Double>(a, Field::OriginalUnits, c); },
     computed},
    {T::LaborResourcesAtCompletionUnits, "Labor Resources At Completion Units", "Labor Resources At Completion Units",
     K::Double, S::WholeNumber, P::Number, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Double>(a, Field::AtCompletionUnits, c); },
     computed},
    {T::LaborResourcesActualUnits, "Labor Resources Actual Units", "Labor Resources Actual Units", K::Double,
     S::WholeNumber, P::Number, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Double>(a, Field::ActualUnits, c); },
     computed},
    {T::LaborResourcesRemainingUnits, "Labor Resources Remaining Units", "Labor Resources Remaining Units", K::Double,
     S::WholeNumber, P::Number, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Double>(a, Field::RemainingUnits, c); },
     computed},
    {T::LaborResourcesOriginalCost, "Labor Resources Original Cost", "Labor Resources Original Cost", K::Currency,
     S::Currency, P::Currency, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Currency>(a, Field::OriginalCost, c); },
     computed},
    {T::LaborResourcesAtCompletionCost, "Labor Resources At Completion Cost", "Labor Resources At Completion Cost",
     K::Currency, S::Currency, P::Currency, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Currency>(a, Field::AtCompletionCost, c); },
     computed},
    {T::LaborResourcesActualCost, "Labor Resources Actual Cost", "Labor Resources Actual Cost", K::Currency,
     S::Currency, P::Currency, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Currency>(a, Field::ActualCost, c); },
     computed},
    {T::LaborResourcesRemainingCost, "Labor Resources Remaining Cost", "Labor Resources Remaining Cost", K::Currency,
     S::Currency, P::Currency, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) { return labor_total<K::Currency>(a, Field::RemainingCost, c); },
     computed},

    {T::FreeFloat, "Free Float", "Free Float", K::Span, S::Span, P::Duration, fixed,
     C::Float, G::None,
     [](const Activity& a, const DataContext&) { return float_unless_complete(a, a.getFreeFloat()); },
     [](W& w) {
       // Writing does not look at completion, while reading does. A float set on a completed
       // activity is accepted, yet the field goes on reading as empty as long as the activity is
       // complete.
       w.activity().setFreeFloat(w.get<BaseSpan>());
       return true;
     }},
    {T::TotalFloat, "Total Float", "Total Float", K::Span, S::Span, P::Duration, fixed,
     C::Float, G::Float,
     [](const Activity& a, const DataContext&) { return float_unless_complete(a, a.getTotalFloat()); },
     [](W& w) {
       // Total and path float share a group rule that free float does not have.
       w.activity().setTotalFloat(w.get<BaseSpan>());
       return true;
     }},
    {T::PathFloat, "Path Float", "Path Float", K::Span, S::Span, P::Duration, fixed,
     C::Float, G::Float,
     [](const Activity& a, const DataContext&) { return float_unless_complete(a, a.getPathFloat()); },
     [](W& w) {
       // Stored separately from total float, so setting one of the two here makes no call that
       // sets the other.
       w.activity().setPathFloat(w.get<BaseSpan>());
       return true;
     }},
    {T::RemainingDuration, "Remaining Duration", "Remaining Duration", K::Span, S::Span, P::Duration, fixed,
     C::Plain, G::WorkingDuration,
     [](const Activity& a, const DataContext&) -> Read {
       // The writer goes through the write object and returns its answer, unlike the at-completion
       // and actual durations, which are handed straight to the activity.
       return make_activity_data<K::Span>(a.getRemainingDuration());
     },
     [](W& w) { return w.setRemainingDuration(w.get<BaseSpan>()); }},
    {T::AtCompletionPercentComplete, "At Completion Percent Complete", "At Completion Percent Complete", K::Percent,
     S::Percent, P::Percent, fixed,
     C::Plain, G::PercentComplete,
     [](const Activity& a, const DataContext&) -> Read {
       // This field and Original Percent Complete read different percentages but are written by
       // the same method, setPercentComplete. The write object is built with the target, so that
       // method can tell which of the two was asked for.
       return make_activity_data<K::Percent>(a.getAtCompletionPercentComplete());
     },
     [](W& w) { return w.setPercentComplete(w.get<percent_t>()); }},
    {T::OriginalPercentComplete, "Original Percent Complete", "Original Percent Complete", K::Percent, S::Percent,
     P::Percent, fixed,
     C::Plain, G::PercentComplete,
     [](const Activity& a, const DataContext&) -> Read {
       // Do not copy this getter into the row above or the other way round: the two percentages
       // are measured against different durations, at completion there and original here.
       return make_activity_data<K::Percent>(a.getOriginalDurationPercentComplete());
     },
     [](W& w) { return w.setPercentComplete(w.get<percent_t>()); }},
    {T::PhysicalPercentComplete, "Physical Percent Complete", "Physical Percent Complete", K::Percent, S::Percent,
     P::Percent, fixed,
     C::Plain, G::Average,
     [](const Activity& a, const DataContext&) -> Read {
       return make_activity_data<K::Percent>(a.getPhysicalPercentComplete());
     },
     [](W& w) {
       // Physical percent is stored directly and does not pass through setPercentComplete, which
       // the two duration percentages use. It is grouped as an average for the same reason of
       // standing apart from the durations.
       w.activity().setPhysicalPercentComplete(w.get<percent_t>());
       return true;
     }},

    {T::Predecessors, "Predecessors", "Predecessors", K::Predecessors, S::Predecessors, P::Predecessors, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // The links are collected when the field is read. The row has a parse style but no writer,
       // so parsed links cannot be applied through this table.
       return make_activity_data<K::Predecessors>(get_predecessors(a));
     },
     computed},
    {T::Successors, "Successors", "Successors", K::Successors, S::Successors, P::Successors, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Successors>(get_successors(a)); },
     computed},
    {T::DeepPredecessors, "Deep Predecessors", "Deep Predecessors", K::Activities, S::ActivityIds, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // Gives activities and not links, so the kind is Activities and the text is a list of ids.
       // Using the Predecessors style here would find the wrong vector type and show nothing.
       return make_activity_data<K::Activities>(get_deep_predecessors(a));
     },
     computed},
    {T::DeepSuccessors, "Deep Successors", "Deep Successors", K::Activities, S::ActivityIds, P::None, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // The counterpart in the other direction, with the same kind and text style.
       return make_activity_data<K::Activities>(get_deep_successors(a));
     },
     computed},
    {T::Notes, "Notes", "Notes", K::Text, S::Text, P::Text, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read { return make_activity_data<K::Text>(a.getNotes()); },
     [](W& w) {
       // Moves the notes out of the setter's own value, as for the description.
       w.activity().setNotes(w.take<std::string>());
       return true;
     }},
    {T::CriticalPath, "Critical Path", "Critical Path", K::Bool, S::TrueFalse, P::Bool, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) -> Read {
       // The layout takes part in the answer, so the same activity may be critical under one
       // layout and not under another. A result kept for later is valid only for the layout it was
       // read with.
       return make_activity_data<K::Bool>(get_critical_path(a, c.layout));
     },
     computed},
    {T::LongestPath, "Longest Path", "Longest Path", K::Bool, S::TrueFalse, P::Bool, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext& c) -> Read {
       // Depends on the layout in the same way as the critical path, and is likewise worked out
       // when it is read.
       return make_activity_data<K::Bool>(get_longest_path(a, c.layout));
     },
     computed},
    {T::TopologicalIndex, "Topological Index", "Topological Index", K::Int32, S::Integer, P::Integer, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // A whole number with the Integer style, so its text is plain digits and does not go
       // through the rounding used for doubles.
       return make_activity_data<K::Int32>(a.getTopologicalIndex());
     },
     computed},
    {T::Storepoint, "Storepoint", "Storepoint", K::Storepoint, S::Storepoint, P::Storepoint, fixed,
     C::Plain, G::None,
     [](const Activity& a, const DataContext&) -> Read {
       // Gives a pointer to the storepoint the activity belongs to and no copy of it, so a value
       // read here must not outlive that storepoint.
       return make_activity_data<K::Storepoint>(a.getStorepoint());
     },
     computed},
}};

// Catches a swapped or forgotten row while compiling. A forgotten one would otherwise go
// unnoticed, because the array has a fixed size and fills missing places at the end with empty
// rows.
static_assert(rows_in_key_order(activity_field_table, &ActivityField::target),
              "row N of the field table must describe target N");

} // namespace tvx
