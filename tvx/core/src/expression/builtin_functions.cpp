/*
 * Implements the functions that expressions can call: larger and smaller of two values, dates,
 * uuids, and lookups of activities and resources in a storepoint. Each takes its arguments as
 * Values, checks their kinds itself and returns either a Value or an error message. The bodies run
 * inside guarded, so a failure in a library call becomes an error result too. The four date
 * functions differ only in argument order and share make_date, while max and min share choose and
 * differ in the comparison they pass.
 */
#include "tvx/core/expression/builtin_functions.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/value_type_names.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <fmt/format.h>

#include <array>
#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tvx {

namespace {

// Runs a body and turns anything thrown below it into an error result, so
// that no exception leaves a built-in.
template <class Body>
IntrinsicResult guarded(Body&& body) {
  try {
    // The body runs inside the try block, so whatever it calls is covered, including the building
    // of its own error messages.
    return std::forward<Body>(body)();
  } catch (const std::exception& error) {
    return intrinsic_error(error.what());
  } catch (...) {
    return intrinsic_error("Internal error: unknown exception in a built-in function");
  }
}

template <class T>
inline constexpr bool is_plain_scalar_v = false;
template <class T>
inline constexpr bool is_plain_scalar_v<Scalar<T>> = true;
// More specialised than the version for Scalar<T>, so a scalar that is already optional does not
// count as plain and is not wrapped a second time.
template <class T>
inline constexpr bool is_plain_scalar_v<Scalar<std::optional<T>>> = false;

// The value in the optional form of its kind; optional and object values
// stay as they are.
Value optional_form(Value value) {
  return std::visit(
      [](auto&& held) -> Value {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (is_plain_scalar_v<Held>) {
          using T = decltype(held.value);
          // A plain integer 5 becomes an optional integer holding 5; the result of this conversion
          // is never an empty optional.
          return Scalar<std::optional<T>>{std::move(held.value)};
        } else {
          return std::move(held);
        }
      },
      std::move(value));
}

bool is_optional_kind(const Value& value) {
  // Relies on the order of the alternatives in Value: the optional kinds fill the second block of
  // optional_kind_offset entries. If the offset were 6, indices 6 to 11 would be optional. Adding
  // or moving an alternative must keep this layout.
  return value.index() >= optional_kind_offset && value.index() < 2 * optional_kind_offset;
}

// max and min: a chooses when the comparison holds, b otherwise.
IntrinsicResult choose(const Value& a, const Value& b, EvaluationResult (*compare)(const Value&, const Value&),
                       std::string_view internalError) {
  return guarded([&]() -> IntrinsicResult {
    EvaluationResult compared = compare(a, b);
    // A comparison that fails, for whatever reason, passes its own message on unchanged.
    if (auto* error = std::get_if<EvaluationError>(&compared)) {
      return intrinsic_error(std::move(error->message));
    }
    // Only a plain boolean is accepted; an optional boolean is another alternative and ends in the
    // internal error.
    const auto* holds = std::get_if<Scalar<bool>>(&std::get<Value>(compared));
    if (!holds) {
      return intrinsic_error(std::string(internalError));
    }
    Value chosen = holds->value ? a : b;
    // The kind of the result depends on both arguments, not on which one wins. If a is a plain 7,
    // b an optional 3 and a is chosen, the result is an optional 7.
    if (is_optional_kind(a) || is_optional_kind(b)) {
      return optional_form(std::move(chosen));
    }
    return chosen;
  });
}

// The three parts of a date in the order their checks run, with where each
// stands among one function's arguments.
enum DatePart { Year, Month, Day };
// Indexed by DatePart, so the names must stay in the order of the enumerators.
inline constexpr std::array<std::string_view, 3> date_part_names{"year", "month", "day"};

// Used for error messages only: it tells the caller which argument was wrong, in the order the
// caller wrote them.
struct DateFunctionParts {
  std::string_view name;
  // The ordinal of the argument that holds each part, by DatePart.
  std::array<std::string_view, 3> ordinals;
};

inline constexpr DateFunctionParts date_function{"date", {"first", "second", "third"}};
inline constexpr DateFunctionParts ymd_function{"ymd", {"first", "second", "third"}};
// Ordinals are listed as year, month, day. For dmy the year is the third argument, the month the
// second and the day the first.
inline constexpr DateFunctionParts dmy_function{"dmy", {"third", "second", "first"}};
inline constexpr DateFunctionParts mdy_function{"mdy", {"third", "first", "second"}};

struct DateLimit {
  DatePart part;
  int least;
  int most;
};

// The years are the range that boost::gregorian::date supports. The day limit is only a coarse
// one; the length of the actual month is checked separately in make_date.
inline constexpr std::array<DateLimit, 3> date_limits{{{Year, 1400, 9999}, {Month, 1, 12}, {Day, 1, 31}}};

// Expects parts as year, month, day whatever the order of the function's own arguments; the
// callers rearrange them.
IntrinsicResult make_date(const DateFunctionParts& function, const std::array<const Value*, 3>& parts) {
  return guarded([&]() -> IntrinsicResult {
    std::array<int, 3> numbers{};
    // The kinds of all three parts are checked before any range, so a wrong kind is reported ahead
    // of a number out of range. The year comes first, even for dmy, where it is the last argument.
    for (int part = Year; part <= Day; ++part) {
      // An optional integer does not match, even when it holds a number.
      const auto* number = std::get_if<Scalar<int>>(parts[part]);
      if (!number) {
        return intrinsic_error(fmt::format("{}() expects 'integer' {} for {} argument", function.name,
                                           date_part_names[part], function.ordinals[part]));
      }
      numbers[part] = number->value;
    }
    // The first limit broken is the one reported: year 1200 with month 13 gives the message about
    // the year.
    for (const DateLimit& limit : date_limits) {
      const int number = numbers[limit.part];
      if (number < limit.least) {
        return intrinsic_error(
            fmt::format("{}() {} must be >= {}", function.name, date_part_names[limit.part], limit.least));
      }
      if (number > limit.most) {
        return intrinsic_error(
            fmt::format("{}() {} must be <= {}", function.name, date_part_names[limit.part], limit.most));
      }
    }
    // The limits have to be checked before this narrowing, which would otherwise wrap: with a
    // 16-bit short, 67560 would turn into 2024.
    const auto year = static_cast<unsigned short>(numbers[Year]);
    const auto month = static_cast<unsigned short>(numbers[Month]);
    // Catches days that pass the limit of 31 but do not exist in the month: 29 February is
    // accepted for 2024 and refused for 2023.
    if (numbers[Day] > boost::gregorian::gregorian_calendar::end_of_month_day(year, month)) {
      return intrinsic_error(fmt::format("{}() month outside of supported range", function.name));
    }
    const boost::gregorian::date day(year, month, static_cast<unsigned short>(numbers[Day]));
    // A date is returned as a point in time at midnight, the same kind of value that today()
    // gives, so the two can be compared.
    return Value{Scalar<boost::posix_time::ptime>{boost::posix_time::ptime(day)}};
  });
}

// The storepoint a method is called on; null when the value is not a
// storepoint object or refers to none.
const Storepoint* storepoint_of(const Value& value) {
  const auto* storepoint = std::get_if<TvxObject<Storepoint>>(&value);
  return storepoint ? storepoint->object : nullptr;
}

} // namespace

IntrinsicResult intrinsic_error(std::string message) {
  // The error alternative is chosen by its position, so the order of the alternatives in
  // IntrinsicResult matters here.
  return IntrinsicResult{std::in_place_index<1>, EvaluateIntrinsicError{std::move(message)}};
}

IntrinsicResult intrinsic_max(const Value& a, const Value& b) {
  // a is kept when it is greater than b; otherwise the result is b.
  return choose(a, b, values_greater_than, "Internal error: non-boolean result from values_greater_than");
}

IntrinsicResult intrinsic_min(const Value& a, const Value& b) {
  return choose(a, b, values_less_than, "Internal error: non-boolean result from values_less_than");
}

IntrinsicResult intrinsic_today() {
  // The clock is read at each call. With no arguments, a bound call has no children and is
  // therefore not treated as a constant, so a new day shows at the next evaluation.
  return guarded(
      []() -> IntrinsicResult { return Value{Scalar<boost::posix_time::ptime>{boost::posix_time::ptime(local_today())}}; });
}

IntrinsicResult intrinsic_date(const Value& year, const Value& month, const Value& day) {
  return make_date(date_function, {&year, &month, &day});
}

IntrinsicResult intrinsic_ymd(const Value& year, const Value& month, const Value& day) {
  return make_date(ymd_function, {&year, &month, &day});
}

IntrinsicResult intrinsic_dmy(const Value& day, const Value& month, const Value& year) {
  // Rearranged for make_date: dmy(31, 12, 2024) passes 2024, 12, 31.
  return make_date(dmy_function, {&year, &month, &day});
}

IntrinsicResult intrinsic_mdy(const Value& month, const Value& day, const Value& year) {
  // Here mdy(2, 29, 2024) passes 2024, 2, 29.
  return make_date(mdy_function, {&year, &month, &day});
}

IntrinsicResult intrinsic_make_uuid(const Value& text) {
  return guarded([&]() -> IntrinsicResult {
    const auto* string = std::get_if<Scalar<std::string>>(&text);
    if (!string) {
      return intrinsic_error("make_uuid() expects string argument");
    }
    // Text that does not parse gives an empty optional, which becomes an error result rather than
    // an empty uuid.
    const std::optional<boost::uuids::uuid> uuid = uuid_from_string(string->value);
    if (!uuid) {
      return intrinsic_error("make_uuid() argument could not be converted into a uuid");
    }
    return Value{Scalar<boost::uuids::uuid>{*uuid}};
  });
}

IntrinsicResult intrinsic_storepoint_activity(const Value& storepoint, const Value& key) {
  return guarded([&]() -> IntrinsicResult {
    // The first argument is checked before the key, so a missing storepoint is reported even when
    // the key is wrong as well.
    const Storepoint* owner = storepoint_of(storepoint);
    if (!owner) {
      return intrinsic_error("Activity() expects Storepoint as first argument");
    }
    // The kind of the key selects the lookup. A string is taken as an id even if its text spells a
    // uuid; make_uuid turns such text into a uuid key.
    if (const auto* uuid = std::get_if<Scalar<boost::uuids::uuid>>(&key)) {
      if (const Activity* activity = owner->getActivity(uuid->value)) {
        return Value{TvxObject<const Activity>{activity}};
      }
      return intrinsic_error("No activity with supplied uuid found by Activity()");
    }
    if (const auto* id = std::get_if<Scalar<std::string>>(&key)) {
      if (const Activity* activity = owner->getActivityById(id->value)) {
        return Value{TvxObject<const Activity>{activity}};
      }
      return intrinsic_error("No activity with supplied string id found by Activity()");
    }
    // Reached only when the key is neither a plain uuid nor a plain string; optional forms of
    // either end here too.
    return intrinsic_error("Activity() expects uuid or string id as second argument");
  });
}

IntrinsicResult intrinsic_storepoint_resource(const Value& storepoint, const Value& key) {
  return guarded([&]() -> IntrinsicResult {
    const Storepoint* owner = storepoint_of(storepoint);
    if (!owner) {
      return intrinsic_error("Resource() expects Storepoint as first argument");
    }
    const ResourceLibrary& library = owner->resources();
    if (const auto* uuid = std::get_if<Scalar<boost::uuids::uuid>>(&key)) {
      if (const auto resource = library.getResource(uuid->value)) {
        // The value receives the bare pointer, not the handle the library returned, so the
        // resource must be kept alive elsewhere while the value is in use.
        return Value{TvxObject<Resource>{resource.get()}};
      }
      return intrinsic_error("No resource with supplied uuid found by Resource()");
    }
    // Resources are found by name here, where Activity() uses a string id.
    if (const auto* name = std::get_if<Scalar<std::string>>(&key)) {
      if (const auto resource = library.getResourceByName(name->value, true)) {
        return Value{TvxObject<Resource>{resource.get()}};
      }
      return intrinsic_error("No resource with supplied resource name found by Resource()");
    }
    return intrinsic_error("Resource() expects uuid or string as second argument");
  });
}

} // namespace tvx
