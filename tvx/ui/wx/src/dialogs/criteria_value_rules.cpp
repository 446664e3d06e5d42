/*
 * Holds the rules for the right-hand side of a filter criterion, apart from any widget. A field's
 * kind number selects the control to show, the comparisons to offer and, for closed sets, the
 * entries to list. rhs_read turns what the shown control contains into a criterion value or an
 * error naming that control, and rhs_load goes the other way, from a stored value to control
 * contents. The two must stay in step on units and scaling, and both rely on the entry order that
 * closed_set_entries produces.
 */
#include "tvx/ui/wx/dialogs/criteria_value_rules.hpp"

#include "tvx/core/activity_data/activity_data_parser.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/indirect_data.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tvx::ui::wx {

namespace {

// Kinds by the typed-value numbering.
enum CriteriaKind : int {
  // These numbers index criteria_kind_affinities and are compared with the variant index of parsed
  // activity data in rhs_read, so they cannot be renumbered on their own. 16, 21 and 22 have no
  // name here but still occupy a place in the table.
  kind_boolean = 0,
  kind_integer = 1,
  kind_real = 2,
  kind_string = 3,
  kind_uuid = 4,
  kind_date_time = 5,
  kind_time_period = 6,
  kind_base_span = 7,
  kind_ordinal = 8,
  kind_working_ordinal = 9,
  kind_percent = 10,
  kind_currency = 11,
  kind_constraint_type = 12,
  kind_activity_type = 13,
  kind_resource_type = 14,
  kind_accrue_at = 15,
  kind_storepoint_ref = 17,
  kind_calendar_ref = 18,
  kind_cost_account_ref = 19,
  kind_code_value = 20,
  kind_predecessors = 23,
  kind_successors = 24,
  kind_assignments = 25,
  kind_resources = 26,
};

// Indexed by kind, so an entry's position is its meaning. kind_percent is 10 and finds the
// eleventh entry, RealSpin. The size is kind_resources + 1; a new kind at the end needs a new
// entry here.
constexpr std::array<RhsControlAffinity, 27> criteria_kind_affinities = {
    RhsControlAffinity::Expression, RhsControlAffinity::Spin,      RhsControlAffinity::RealSpin,
    RhsControlAffinity::Text,       RhsControlAffinity::Text,      RhsControlAffinity::Date,
    RhsControlAffinity::Date,       RhsControlAffinity::Spin,      RhsControlAffinity::Spin,
    RhsControlAffinity::Spin,       RhsControlAffinity::RealSpin,  RhsControlAffinity::RealSpin,
    RhsControlAffinity::ClosedSet,  RhsControlAffinity::ClosedSet, RhsControlAffinity::ClosedSet,
    RhsControlAffinity::ClosedSet,  RhsControlAffinity::Text,      RhsControlAffinity::ClosedSet,
    RhsControlAffinity::ClosedSet,  RhsControlAffinity::ClosedSet, RhsControlAffinity::ClosedSet,
    RhsControlAffinity::Text,       RhsControlAffinity::Text,      RhsControlAffinity::Text,
    RhsControlAffinity::Text,       RhsControlAffinity::Text,      RhsControlAffinity::Text,
};

// The "No ... selected" message pair of a closed set, by kind.
struct ClosedSetMessages {
  int kind;
  // Shown when nothing is selected in the control.
  std::string_view missing;
  // Shown when the selected position lies beyond the entries supplied to rhs_read.
  std::string_view outside;
};
// rhs_read reports an unhandled type for a kind without a row here, so a further closed set needs
// both a row in this table and a case in closed_set_entries.
constexpr std::array<ClosedSetMessages, 7> closed_set_messages = {{
    {kind_constraint_type, "No constraint type selected", "Internal error: No constraint type selected"},
    {kind_activity_type, "No activity type selected", "Internal error: No activity type selected"},
    {kind_accrue_at, "No accrue at selected", "Internal error: No accrue at selected"},
    {kind_storepoint_ref, "No storepoint selected", "Internal error: No storepoint selected"},
    {kind_calendar_ref, "No calendar selected", "Internal error: No calendar selected"},
    {kind_cost_account_ref, "No cost account selected", "Internal error: No cost account selected"},
    {kind_code_value, "No activity code value selected", "Internal error: No activity code value selected"},
}};

// criteria_field_list leaves these targets out of the choice, while criteria_field_label still
// names them, so a criterion that already uses one keeps its label.
constexpr std::array<ActivityDataTarget, 5> criteria_unlisted_targets = {
    ActivityDataTarget::CurrentNext, ActivityDataTarget::ActualNext, ActivityDataTarget::CompletedNext,
    ActivityDataTarget::EarlyNext, ActivityDataTarget::LateNext};

// Constructs alternative 0 by index, so the compiler has no choice to make between a literal and
// an expression.
CriteriaValue criteria_literal(IndirectData value) { return CriteriaValue(std::in_place_index<0>, std::move(value)); }

RhsError rhs_error(std::string_view message, RhsControlAffinity control) {
  return RhsError{std::string(message), control};
}

// Joins names with a comma and a space: "Crane" and "Crew" give "Crane, Crew", and an empty vector
// gives empty text. References that have a resourceName member use it, the others use name; the
// choice is made at compile time.
template <typename Ref>
std::string criteria_joined_names(const std::vector<Ref>& refs) {
  std::string text;
  for (const Ref& ref : refs) {
    if (!text.empty()) {
      text += ", ";
    }
    if constexpr (requires { ref.resourceName; }) {
      text += ref.resourceName;
    } else {
      text += ref.name;
    }
  }
  return text;
}

} // namespace

// A kind outside the table, such as -1 or 27, is logged and treated as text, so the caller still
// gets a control to show.
RhsControlAffinity activity_data_tag_affinity(int kind) {
  if (kind < 0 || kind >= static_cast<int>(criteria_kind_affinities.size())) {
    TVX_LOG_ERROR("unknown data type for rhs control affinity");
    return RhsControlAffinity::Text;
  }
  return criteria_kind_affinities[static_cast<std::size_t>(kind)];
}

// Builds the list in blocks, in the order of the tests below. A string gets 13 entries, from "Does
// Not Equal" to "Not Blank"; a constraint type gets just "Does Not Equal" and "Equals".
std::vector<std::string_view> comparisons_for_kind(int kind) {
  std::vector<std::string_view> list;
  const auto is = [kind](std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  // A time period is compared by overlap instead of equality; its own pair follows further down.
  if (kind != kind_time_period) {
    list.insert(list.end(), {"Does Not Equal", "Equals"});
  }
  // The kinds with an order: integer, real, string, date, base span, both ordinals, percent and
  // currency.
  if (is({1, 2, 3, 5, 7, 8, 9, 10, 11})) {
    list.insert(list.end(), {"Is Greater Than", "Is Greater Than Or Equal To", "Is Less Than",
                             "Is Less Than Or Equal To", "Is Within", "Is Not Within"});
  }
  if (kind == kind_time_period) {
    list.insert(list.end(), {"Intersects", "Does Not Intersect"});
  }
  // String, predecessors, successors and resources, the kinds that rhs_read can take from a text
  // control as more than a uuid.
  if (is({3, 23, 24, 26})) {
    list.insert(list.end(), {"Contains", "Does Not Contain"});
  }
  if (kind == kind_string) {
    list.push_back("Contains Exactly");
  }
  if (kind == kind_boolean) {
    list.insert(list.end(), {"True", "False"});
  }
  if (kind != kind_constraint_type) {
    list.insert(list.end(), {"Blank", "Not Blank"});
  }
  return list;
}

// Lists the built-in fields by name, followed by the storepoint's activity codes and user defined
// fields. Without a storepoint only the built-in ones are returned.
std::vector<CriteriaField> criteria_field_list(const Storepoint* storepoint) {
  std::vector<CriteriaField> fields;
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<ActivityDataTarget>(number);
    if (std::find(criteria_unlisted_targets.begin(), criteria_unlisted_targets.end(), target) !=
        criteria_unlisted_targets.end()) {
      continue;
    }
    fields.push_back(CriteriaField{std::string(activity_data_target_name(target)), ActivityDataTag(target)});
  }
  // Sorting happens before the storepoint's own fields are appended, so those stay grouped at the
  // end in the order the storepoint gives them.
  std::sort(fields.begin(), fields.end(),
            [](const CriteriaField& a, const CriteriaField& b) { return a.name < b.name; });
  if (storepoint == nullptr) {
    return fields;
  }
  for (const ActivityCode& code : storepoint->activityCodes()) {
    fields.push_back(CriteriaField{fmt::format("Activity Code: {}", code.name()),
                                   ActivityDataTag(CodeAssignmentTag{code.uuid()})});
  }
  for (const auto& [uuid, field] : storepoint->userDefinedFields()) {
    fields.push_back(CriteriaField{fmt::format("User Defined: {}", field.name()),
                                   ActivityDataTag(UserDefinedFieldTag{uuid})});
  }
  return fields;
}

// Produces the same texts as criteria_field_list, so the prefixes in both must change together.
// Built-in targets need no storepoint; a code or user defined field that cannot be found there
// gives nullopt.
std::optional<std::string> criteria_field_label(const ActivityDataTag& tag, const Storepoint* storepoint) {
  if (const auto* target = std::get_if<ActivityDataTarget>(&tag)) {
    return std::string(activity_data_target_name(*target));
  }
  if (storepoint == nullptr) {
    return std::nullopt;
  }
  if (const auto* code = std::get_if<CodeAssignmentTag>(&tag)) {
    if (const ActivityCode* found = storepoint->getActivityCode(code->code)) {
      return fmt::format("Activity Code: {}", found->name());
    }
    return std::nullopt;
  }
  if (const auto* field = std::get_if<UserDefinedFieldTag>(&tag)) {
    if (auto name = user_defined_field_tag_label(*field, *storepoint)) {
      return fmt::format("User Defined: {}", *name);
    }
  }
  return std::nullopt;
}

// nullopt means the kind has no closed set, whereas an empty vector means it has one with nothing
// to list, for instance storepoints without a project. Entry order matters to callers, because
// rhs_read and rhs_load exchange selections as positions in this vector.
std::optional<std::vector<ClosedSetEntry>> closed_set_entries(int kind, const ActivityDataTag& tag,
                                                              const Project* project, const Storepoint* storepoint) {
  std::vector<ClosedSetEntry> entries;
  switch (kind) {
  case kind_constraint_type: {
    // A name's position is cast to the enumerator, so the order must follow ConstraintType: "Must
    // Start On" stands at 4 and yields the enumerator with value 4. rhs_load relies on the same
    // match in reverse. The activity type and accrue-at lists below follow this rule too.
    constexpr std::array<std::string_view, 8> names = {"None",           "As Late As Possible", "Finish No Earlier",
                                                       "Finish No Later", "Must Start On",       "Must Finish On",
                                                       "Start No Earlier", "Start No Later"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      entries.push_back({std::string(names[i]), IndirectData(static_cast<ConstraintType>(i))});
    }
    return entries;
  }
  case kind_activity_type: {
    constexpr std::array<std::string_view, 6> names = {"Task",       "Start Milestone", "Finish Milestone",
                                                       "Start Flag", "Finish Flag",     "Hammock"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      entries.push_back({std::string(names[i]), IndirectData(static_cast<ActivityType>(i))});
    }
    return entries;
  }
  case kind_accrue_at: {
    constexpr std::array<std::string_view, 3> names = {"Start", "End", "Prorated"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      entries.push_back({std::string(names[i]), IndirectData(static_cast<ResourceAssignmentAccrueAt>(i))});
    }
    return entries;
  }
  // Entries carry the uuid beside the name, so rhs_load can find a storepoint again after it was
  // renamed, and two of the same name stay distinct. Cost accounts work alike; calendars are
  // identified by name alone.
  case kind_storepoint_ref:
    if (project != nullptr) {
      for (const auto& entry : project->storepoints()) {
        entries.push_back({entry->getName(), IndirectData(StorepointRef{entry->getUuid(), entry->getName()})});
      }
    }
    return entries;
  case kind_calendar_ref:
    if (storepoint != nullptr) {
      for (const auto& calendar : storepoint->calendars()) {
        entries.push_back({calendar->name(), IndirectData(CalendarRef{calendar->name()})});
      }
    }
    return entries;
  case kind_cost_account_ref:
    if (storepoint != nullptr) {
      // The root first: the account activities have by default.
      const CostAccount& root = storepoint->costAccounts();
      entries.push_back({root.name(), IndirectData(CostAccountRef{root.uuid(), root.name()})});
      for (const CostAccount* account : root.descendants()) {
        entries.push_back({account->name(), IndirectData(CostAccountRef{account->uuid(), account->name()})});
      }
    }
    return entries;
  // The values belong to one particular activity code, so the kind is not enough and the tag must
  // name a code the storepoint knows. Otherwise the result is an empty set, not nullopt.
  case kind_code_value: {
    const auto* codeTag = std::get_if<CodeAssignmentTag>(&tag);
    const ActivityCode* code =
        codeTag != nullptr && storepoint != nullptr ? storepoint->getActivityCode(codeTag->code) : nullptr;
    if (code == nullptr) {
      TVX_LOG_ERROR("closed set of a field that names no activity code of the storepoint");
      return entries;
    }
    for (const ActivityCodeValue& value : code->values()) {
      entries.push_back({value.name(), IndirectData(value)});
    }
    return entries;
  }
  // Known kinds without a closed set end here silently; only numbers outside 0 to 26 are logged.
  default:
    if (kind < 0 || kind > kind_resources) {
      TVX_LOG_ERROR("unknown data type for closed set rhs control");
    }
    return std::nullopt;
  }
}

// The shown control decides which member of contents is read, and the kind decides the type it
// becomes. A pairing that has no rule gives an error carrying the control, so stale input left in
// the other members has no influence.
RhsReadResult rhs_read(int kind, const ActivityDataTag& tag, RhsControlAffinity shown, const RhsContents& contents,
                       const std::vector<ClosedSetEntry>& closedSet, const RhsReadContext& context) {
  switch (shown) {
  case RhsControlAffinity::Text: {
    if (kind == kind_string) {
      return criteria_literal(IndirectData(contents.text));
    }
    if (kind == kind_uuid) {
      // Text that does not parse as a uuid becomes the nil uuid instead of an error.
      return criteria_literal(IndirectData(uuid_from_string(contents.text).value_or(boost::uuids::uuid{})));
    }
    if (kind == kind_predecessors || kind == kind_successors || kind == kind_resources) {
      const DataContext dataContext{nullptr, context.project, context.storepoint, context.layout, nullptr, nullptr};
      std::optional<ActivityData> parsed = activity_data_from_user_string(contents.text, tag, dataContext);
      // The parser may answer with another type than the field's, so the variant index is checked
      // against the kind before the result is accepted. If that fails, resources report an error,
      // while predecessors and successors keep the typed text as a string.
      if (parsed && static_cast<int>(parsed->index()) == kind) {
        return criteria_literal(to_indirect(std::move(*parsed)));
      }
      if (kind == kind_resources) {
        return rhs_error("Could not create resources from supplied text", RhsControlAffinity::Text);
      }
      return criteria_literal(IndirectData(contents.text));
    }
    return rhs_error("Internal error. Unhandled RHS type for text control.", RhsControlAffinity::Text);
  }
  case RhsControlAffinity::ClosedSet: {
    const auto messages = std::find_if(closed_set_messages.begin(), closed_set_messages.end(),
                                       [kind](const ClosedSetMessages& entry) { return entry.kind == kind; });
    if (messages == closed_set_messages.end()) {
      return rhs_error("Internal error. Unhandled RHS type for choice control.", RhsControlAffinity::ClosedSet);
    }
    if (!contents.selection) {
      return rhs_error(messages->missing, RhsControlAffinity::ClosedSet);
    }
    // Positions count from zero, so with three entries 2 is the last valid one. This catches a
    // selection made against a longer list than the one supplied.
    if (*contents.selection >= closedSet.size()) {
      return rhs_error(messages->outside, RhsControlAffinity::ClosedSet);
    }
    return criteria_literal(closedSet[*contents.selection].value);
  }
  case RhsControlAffinity::Date:
    // A time period field is also read as a single date; the control holds one date at a time.
    if (kind == kind_date_time || kind == kind_time_period) {
      return criteria_literal(IndirectData(contents.date));
    }
    return rhs_error("Internal error. Unhandled RHS type for date control.", RhsControlAffinity::Date);
  case RhsControlAffinity::Spin:
    switch (kind) {
    case kind_integer:
      return criteria_literal(IndirectData(contents.integer));
    case kind_base_span:
      // The count stays in the unit chosen beside it, with no conversion, and rhs_load restores
      // both parts unchanged.
      return criteria_literal(IndirectData(BaseSpan{contents.integer, contents.spanUnit}));
    case kind_ordinal:
      return criteria_literal(IndirectData(Ordinal{contents.integer, contents.spanUnit}));
    case kind_working_ordinal:
      return criteria_literal(IndirectData(WorkingOrdinal{contents.integer, contents.spanUnit}));
    default:
      return rhs_error("Internal error. Unhandled RHS type for spin control.", RhsControlAffinity::Spin);
    }
  case RhsControlAffinity::RealSpin:
    switch (kind) {
    case kind_real:
      return criteria_literal(IndirectData(contents.real));
    case kind_percent:
      // The control shows percent and the value is a fraction: 25 is stored as 0.25. rhs_load
      // multiplies by 100 again.
      return criteria_literal(IndirectData(percent_t{contents.real / 100.0}));
    case kind_currency:
      // Currency is kept in whole thousandths, so 12.345 becomes 12345. Rounding, not truncating,
      // keeps a product that lands just below a whole number from losing one thousandth.
      return criteria_literal(IndirectData(currency_t{static_cast<std::int64_t>(std::llround(contents.real * 1000.0))}));
    default:
      return rhs_error("Internal error. Unhandled RHS type for real spin control.", RhsControlAffinity::RealSpin);
    }
  case RhsControlAffinity::Expression: {
    // Compiling yields either the expression or one of two error types, whose text is passed on to
    // the user.
    ActivityExpressionResult compiled = compile_activity_expression(contents.expression);
    if (auto* expression = std::get_if<ActivityExpression>(&compiled)) {
      return CriteriaValue(std::move(*expression));
    }
    if (const auto* error = std::get_if<ExpressionParseError>(&compiled)) {
      return rhs_error(error->typedText(), RhsControlAffinity::Expression);
    }
    if (const auto* error = std::get_if<ExpressionSemanticError>(&compiled)) {
      return rhs_error(error->text, RhsControlAffinity::Expression);
    }
    return rhs_error("Internal Error: Unknown expression error.", RhsControlAffinity::Expression);
  }
  }
  // The switch has no default, so this is reached only when shown matches none of its cases.
  return rhs_error("Internal Error: No control shown.", RhsControlAffinity::Expression);
}

// Fills the member of contents that suits the stored value. load.only names the one control that
// can show it and load.loaded tells that something was filled in; a closed-set value with no
// matching entry sets neither. The row matters just for a period, which spreads its two dates over
// two rows.
RhsLoad rhs_load(const CriteriaValue& value, int row, const std::vector<ClosedSetEntry>& closedSet) {
  RhsLoad load;
  if (const auto* expression = std::get_if<ActivityExpression>(&value)) {
    load.contents.expression = expression->source();
    load.only = RhsControlAffinity::Expression;
    load.expression = true;
    load.loaded = true;
    return load;
  }
  const IndirectData& data = std::get<IndirectData>(value);
  const auto only = [&load](RhsControlAffinity control) {
    load.only = control;
    load.loaded = true;
  };
  // Selects the first entry that satisfies the predicate and leaves load untouched when there is
  // none, for example after the referenced calendar was removed.
  const auto select = [&load, &closedSet](const auto& matches) {
    const auto it = std::find_if(closedSet.begin(), closedSet.end(), matches);
    if (it != closedSet.end()) {
      load.contents.selection = static_cast<std::size_t>(it - closedSet.begin());
      load.loaded = true;
    }
  };
  // The cast at the end hands std::visit the underlying variant of IndirectData. A held type that
  // has no branch below leaves load as it was constructed.
  std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, bool>) {
          // A stored boolean appears as expression text. Reading it back compiles that text, so
          // the result is an expression and no longer a plain boolean.
          load.contents.expression = held ? "true" : "false";
          only(RhsControlAffinity::Expression);
        } else if constexpr (std::is_same_v<Held, std::int32_t>) {
          load.contents.integer = held;
          only(RhsControlAffinity::Spin);
        } else if constexpr (std::is_same_v<Held, BaseSpan> || std::is_same_v<Held, Ordinal> ||
                             std::is_same_v<Held, WorkingOrdinal>) {
          // The count in its own unit, read back in that unit.
          load.contents.integer = held.count;
          load.contents.spanUnit = held.unit;
          only(RhsControlAffinity::Spin);
        } else if constexpr (std::is_same_v<Held, double>) {
          load.contents.real = held;
          only(RhsControlAffinity::RealSpin);
        } else if constexpr (std::is_same_v<Held, percent_t>) {
          load.contents.real = held.value * 100.0;
          only(RhsControlAffinity::RealSpin);
        } else if constexpr (std::is_same_v<Held, currency_t>) {
          // Undoes the scaling in rhs_read: 12345 is shown as 12.345.
          load.contents.real = static_cast<double>(held.value) / 1000.0;
          only(RhsControlAffinity::RealSpin);
        } else if constexpr (std::is_same_v<Held, std::string>) {
          load.contents.text = held;
          only(RhsControlAffinity::Text);
        } else if constexpr (std::is_same_v<Held, boost::uuids::uuid>) {
          load.contents.text = cached_uuid_to_string(held);
          only(RhsControlAffinity::Text);
        } else if constexpr (std::is_same_v<Held, boost::posix_time::ptime>) {
          load.contents.date = held;
          only(RhsControlAffinity::Date);
        } else if constexpr (std::is_same_v<Held, DatePeriod>) {
          // Row 1 shows the end of the period; any other row shows its beginning.
          load.contents.date = row == 1 ? held.end() : held.begin();
          only(RhsControlAffinity::Date);
        } else if constexpr (std::is_same_v<Held, ConstraintType> || std::is_same_v<Held, ActivityType> ||
                             std::is_same_v<Held, ResourceAssignmentAccrueAt>) {
          // The enumerator doubles as the position, which holds because closed_set_entries lists
          // these types in enumerator order. The bound check leaves the selection unset when the
          // supplied set is shorter or empty.
          const auto position = static_cast<std::size_t>(held);
          if (position < closedSet.size()) {
            load.contents.selection = position;
            load.loaded = true;
          }
        } else if constexpr (std::is_same_v<Held, ActivityCodeValue>) {
          // Code values are found by their label, so a renamed value is no longer selected.
          select([&held](const ClosedSetEntry& entry) { return entry.label == held.name(); });
        } else if constexpr (std::is_same_v<Held, StorepointRef> || std::is_same_v<Held, CostAccountRef>) {
          select([&held](const ClosedSetEntry& entry) {
            // The type test comes first, since the supplied set may belong to another kind; in
            // that case no entry matches.
            const auto* ref = std::get_if<Held>(&entry.value);
            return ref != nullptr && ref->uuid == held.uuid;
          });
        } else if constexpr (std::is_same_v<Held, CalendarRef>) {
          select([&held](const ClosedSetEntry& entry) {
            const auto* ref = std::get_if<CalendarRef>(&entry.value);
            return ref != nullptr && ref->name == held.name;
          });
        } else if constexpr (std::is_same_v<Held, std::vector<PredecessorRef>> ||
                             std::is_same_v<Held, std::vector<SuccessorRef>>) {
          // Links are loaded as text but, unlike resources further down, without restricting
          // load.only to the text control. Assignments are treated the same way.
          load.contents.text = id_links_to_str(held);
          load.loaded = true;
        } else if constexpr (std::is_same_v<Held, std::vector<ResourceAssignmentRef>>) {
          load.contents.text = criteria_joined_names(held);
          load.loaded = true;
        } else if constexpr (std::is_same_v<Held, std::vector<ResourceRef>>) {
          load.contents.text = criteria_joined_names(held);
          only(RhsControlAffinity::Text);
        }
      },
      static_cast<const IndirectDataAlternatives&>(data));
  return load;
}

} // namespace tvx::ui::wx
