/*
 * Turns text typed by a user into the value of the field a tag names.
 * activity_data_from_user_string_fn visits the tag and returns a parser: for a plain field the one
 * its parse style selects from a constexpr table, for a resource assignment one chosen by a
 * switch, and for codes and user-defined fields a lambda holding the UUID. The parser is then
 * called with the text and a context, whose activity, layout, storepoint and project are used as
 * the kind requires. An empty parser means the tag has none, while a parser that returns none has
 * rejected the text.
 */
#include "tvx/core/activity_data/activity_data_parser.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/expression/type_keywords.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <array>

namespace tvx {

namespace {

using Result = std::optional<ActivityData>;
using K = ActivityDataKind;

Result as_text(std::string_view text, const DataContext&) { return make_activity_data<K::Text>(text); }

// The context's activity and layout both take part in reading the date, so the same text can give
// different values in different contexts.
Result as_date(std::string_view text, const DataContext& context) {
  return activity_data_if<K::DateTime>(date_from_user_input(text, context.activity, context.layout));
}

// The instant after the day typed: the end of a period finishing that day.
Result as_next(std::string_view text, const DataContext& context) {
  const std::optional<DateTime> date = date_from_user_input(text, context.activity, context.layout);
  if (!date) {
    return std::nullopt;
  }
  // Typing 5 March stores 6 March, so the typed day itself is still inside the period.
  return make_activity_data<K::DateTime>(add_span(*date, BaseSpan{1, BaseUnit::Days}));
}

Result as_duration(std::string_view text, const DataContext& context) {
  return activity_data_if<K::Span>(duration_from_user_input(text, context.activity, context.layout));
}

// The number typed is the ordinal itself, as the getters number them.
Result as_working_ordinal(std::string_view text, const DataContext& context) {
  // Read as a duration so that a unit can be typed with the number. Five days give working ordinal
  // 5, without the step up by one that the converter applies to spans.
  const std::optional<BaseSpan> span = duration_from_user_input(text, context.activity, context.layout);
  if (!span) {
    return std::nullopt;
  }
  return make_activity_data<K::WorkingOrdinal>(WorkingOrdinal{span->count, span->unit});
}

Result as_bool(std::string_view text, const DataContext&) { return activity_data_if<K::Bool>(bool_from_user_input(text)); }

Result as_currency(std::string_view text, const DataContext&) {
  return activity_data_if<K::Currency>(currency_from_user_input(text));
}

Result as_number(std::string_view text, const DataContext&) { return activity_data_if<K::Double>(number_from_user_input(text)); }

Result as_percent(std::string_view text, const DataContext&) { return activity_data_if<K::Percent>(percent_from_str(text)); }

// Goes through integer_from_user_input, whereas a text converted to Int32 by the converter has its
// own comma-stripping reader, so the two need not accept the same texts.
Result as_integer(std::string_view text, const DataContext&) { return activity_data_if<K::Int32>(integer_from_user_input(text)); }

Result as_uuid(std::string_view text, const DataContext&) { return activity_data_if<K::Uuid>(uuid_from_user_input(text)); }

Result as_constraint_type(std::string_view text, const DataContext&) {
  // Keywords are read here, while the converter's from_text uses constraint_type_from_user_input;
  // a change to one does not reach the other.
  return activity_data_if<K::ConstraintType>(constraint_from_keyword(text));
}

Result as_activity_type(std::string_view text, const DataContext&) {
  return activity_data_if<K::ActivityType>(activity_type_from_keyword(text));
}

Result as_accrual(std::string_view text, const DataContext&) { return activity_data_if<K::AccrualPoint>(accrue_at_from_string(text)); }

Result as_calendar(std::string_view text, const DataContext& context) {
  if (!context.storepoint) {
    return std::nullopt;
  }
  // Calendars are looked up by the typed text in the context's storepoint. The value is made from
  // a pointer to the one found, not from a new calendar.
  const Calendar* calendar = context.storepoint->getCalendar(text);
  if (!calendar) {
    return std::nullopt;
  }
  return make_activity_data<K::Calendar>(calendar);
}

Result as_storepoint(std::string_view text, const DataContext& context) {
  if (!context.project) {
    return std::nullopt;
  }
  for (const auto& storepoint : context.project->storepoints()) {
    // Names must match exactly, and with two storepoints of the same name the first in the
    // project's order is taken.
    if (storepoint->getName() == text) {
      return make_activity_data<K::Storepoint>(storepoint.get());
    }
  }
  return std::nullopt;
}

Result as_cost_account(std::string_view text, const DataContext& context) {
  // A null storepoint is passed on, not tested here as in as_calendar, so the lookup decides what
  // that means.
  const CostAccount* account = cost_account_from_user_input(text, context.storepoint);
  if (!account) {
    return std::nullopt;
  }
  return make_activity_data<K::CostAccount>(account);
}

Result as_resources(std::string_view text, const DataContext& context) {
  return activity_data_if<K::Resources>(resources_from_user_input(text, context.storepoint));
}

Result as_predecessors(std::string_view text, const DataContext& context) {
  // Links name other activities of a storepoint, and links_from_str takes it by reference, so a
  // null one has to be turned away first.
  if (!context.storepoint) {
    return std::nullopt;
  }
  return activity_data_if<K::Predecessors>(links_from_str<Predecessor>(text, *context.storepoint));
}

Result as_successors(std::string_view text, const DataContext& context) {
  if (!context.storepoint) {
    return std::nullopt;
  }
  return activity_data_if<K::Successors>(links_from_str<Successor>(text, *context.storepoint));
}

// Fields computed from others take no typed value.
Result nothing(std::string_view, const DataContext&) { return std::nullopt; }

// One row of the parser table. The two flags describe the parse function beside them and must be
// changed along with it, since callers learn of its behaviour through them without running it.
struct StyleParser {
  // Lookups go by position and do not read this; it is there for the order check below the table.
  FieldParseStyle style;
  Result (*parse)(std::string_view, const DataContext&);
  // Reads the context's activity.
  bool readsActivity;
  // Gives none for an empty text, whatever the context.
  bool emptyGivesNone;
};

// One parser per parse style, in style order. An empty text is a value of
// its own to a text, and may name a calendar, cost account or storepoint
// or list no resources or links.
constexpr std::array<StyleParser, field_parse_style_count> parser_of_style{{
    {FieldParseStyle::None, nothing, false, true},
    {FieldParseStyle::Text, as_text, false, false},
    {FieldParseStyle::Uuid, as_uuid, false, true},
    {FieldParseStyle::Date, as_date, true, true},
    {FieldParseStyle::Next, as_next, true, true},
    {FieldParseStyle::Duration, as_duration, true, true},
    {FieldParseStyle::WorkingOrdinal, as_working_ordinal, true, true},
    {FieldParseStyle::Bool, as_bool, false, true},
    {FieldParseStyle::Integer, as_integer, false, true},
    {FieldParseStyle::Number, as_number, false, true},
    {FieldParseStyle::Percent, as_percent, false, true},
    {FieldParseStyle::Currency, as_currency, false, true},
    {FieldParseStyle::ConstraintType, as_constraint_type, false, true},
    {FieldParseStyle::ActivityType, as_activity_type, false, true},
    {FieldParseStyle::Calendar, as_calendar, false, false},
    {FieldParseStyle::CostAccount, as_cost_account, false, false},
    {FieldParseStyle::Resources, as_resources, false, false},
    {FieldParseStyle::Predecessors, as_predecessors, false, false},
    {FieldParseStyle::Successors, as_successors, false, false},
    {FieldParseStyle::Storepoint, as_storepoint, false, false},
}};

// The table is indexed by the style's number with no comparison, so a row out of place would
// silently give fields another style's parser. This stops the build instead.
static_assert(rows_in_key_order(parser_of_style, &StyleParser::style));

} // namespace

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(ActivityDataTarget target) const {
  const ActivityField* field = find_activity_field(target);
  // A target missing from the field table gets an empty parser. A field of style None differs: it
  // gets a callable parser that always returns none.
  if (!field) {
    return {};
  }
  return parser_of_style[static_cast<std::size_t>(field->parse)].parse;
}

// Lets a caller find out, without parsing, whether a typed text may mean different things for
// different activities, as a date does. False for an unknown target.
bool activity_data_parser_reads_activity(ActivityDataTarget target) {
  const ActivityField* field = find_activity_field(target);
  return field && parser_of_style[static_cast<std::size_t>(field->parse)].readsActivity;
}

bool activity_data_parser_empty_gives_none(ActivityDataTarget target) {
  const ActivityField* field = find_activity_field(target);
  // True also for style None, which gives none for any text. False does not promise a value: an
  // empty calendar name, for one, may still match nothing.
  return field && parser_of_style[static_cast<std::size_t>(field->parse)].emptyGivesNone;
}

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(const ResourceAssignmentTag& tag) const {
  using F = ResourceAssignmentDataTarget;
  // Without a default case, compilers can warn when a new target is left out. A number outside the
  // enumerators drops through to the empty parser.
  switch (tag.target) {
  case F::DailyUnits:
  case F::OriginalUnits:
  case F::AtCompletionUnits:
  case F::ActualUnits:
  case F::RemainingUnits:
    return as_number;
  case F::AccrueAt:
    return as_accrual;
  case F::OriginalCost:
  case F::AtCompletionCost:
  case F::ActualCost:
  case F::RemainingCost:
  case F::DailyCost:
    return as_currency;
  case F::AccrueStart:
    return as_date;
  case F::AccrueFinish:
    // A finish is typed as its last day and stored as the instant after it, unlike the start just
    // above.
    return as_next;
  }
  return {};
}

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(const CodeAssignmentTag& tag) const {
  // The UUID is captured by value because the parser may outlive the tag. The code is looked up in
  // the context's storepoint, so no activity is needed.
  return [code = tag.code](std::string_view text, const DataContext& context) -> Result {
    return activity_data_if<K::CodeValue>(code_value_from_user_input(text, context.storepoint, code));
  };
}

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(const UserDefinedFieldTag& tag) const {
  return [field = tag.field](std::string_view text, const DataContext& context) -> Result {
    // The typed value passes through the same conversion the getter uses, which settles its kind
    // from the content type, and a rejected text stays none.
    return user_defined_value_to_activity_data(
        user_defined_value_from_user_input(text, field, context.activity, context.layout, context.storepoint));
  };
}

// The parser depends only on the tag, so one can be fetched once and applied to many texts and
// contexts.
ActivityDataParser activity_data_from_user_string_fn(const ActivityDataTag& tag) {
  return std::visit(activity_data_from_user_string_fn_visitor{}, tag);
}

std::optional<ActivityData> activity_data_from_user_string(std::string_view text, const ActivityDataTag& tag,
                                                           const DataContext& context) {
  const ActivityDataParser parser = activity_data_from_user_string_fn(tag);
  // Calling an empty parser would be an error, so this test has to come first. Both failures give
  // none here; a caller that must tell a field without a parser from a rejected text can use
  // activity_data_from_user_string_fn directly.
  if (!parser) {
    return std::nullopt;
  }
  return parser(text, context);
}

} // namespace tvx
