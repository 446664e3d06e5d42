#pragma once

// Operands and expectations for the operator tests: a value of every kind,
// short builders for the values the cases use, and a sweep that checks an
// operator over all 26 x 26 kind pairs against a table written as the
// operator's rows (left type, the right types it computes with).

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/value.hpp"
#include "tvx/core/expression/value_type_names.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

namespace operator_test {

using OperatorFunction = EvaluationResult (*)(const Value&, const Value&);

// The extremes of the integer and currency kinds.
inline constexpr int int_max = std::numeric_limits<int>::max();
inline constexpr int int_min = std::numeric_limits<int>::min();
inline constexpr std::int64_t amount_max = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t amount_min = std::numeric_limits<std::int64_t>::min();

inline Value boolean(bool v) { return Scalar<bool>{v}; }
inline Value integer(int v) { return Scalar<int>{v}; }
inline Value number(double v) { return Scalar<double>{v}; }
inline Value text(std::string v) { return Scalar<std::string>{std::move(v)}; }
inline Value span(std::int32_t count, BaseUnit unit) { return Scalar<BaseSpan>{BaseSpan{count, unit}}; }
inline Value hours(std::int32_t count) { return span(count, BaseUnit::Hours); }
inline Value days(std::int32_t count) { return span(count, BaseUnit::Days); }
inline Value weeks(std::int32_t count) { return span(count, BaseUnit::Weeks); }
inline Value months(std::int32_t count) { return span(count, BaseUnit::Months); }
using tvx::testing::at;
inline Value date_time(boost::posix_time::ptime t) { return Scalar<boost::posix_time::ptime>{t}; }
inline Value date_time(int year, int month, int day, int hour = 0, int minute = 0) {
  return date_time(at(year, month, day, hour, minute));
}
inline boost::uuids::uuid uuid_bytes(unsigned first, unsigned last) {
  boost::uuids::uuid id{};
  id.data[0] = static_cast<std::uint8_t>(first);
  id.data[15] = static_cast<std::uint8_t>(last);
  return id;
}
inline Value uuid(unsigned first, unsigned last) { return Scalar<boost::uuids::uuid>{uuid_bytes(first, last)}; }
inline Value currency(std::int64_t thousandths) { return Scalar<currency_t>{currency_t{thousandths}}; }
inline Value percent(double fraction) { return Scalar<percent_t>{percent_t{fraction}}; }

// The optional kind of T, holding v or empty.
template <class T>
Value optional(T v) {
  return Scalar<std::optional<T>>{std::optional<T>{std::move(v)}};
}
template <class T>
Value empty() {
  return Scalar<std::optional<T>>{};
}

// Distinct objects by address only: the operators never look inside one.
template <class T>
T* object_at(std::size_t slot) {
  alignas(16) static std::array<unsigned char, 64> storage{};
  return reinterpret_cast<T*>(storage.data() + slot);
}
inline Value activity(std::size_t slot) { return TvxObject<const Activity>{object_at<const Activity>(slot)}; }

// A value of each kind, optionals holding a value, objects non-null.
inline Value sample_of_kind(std::size_t kind) {
  using boost::posix_time::ptime;
  switch (kind) {
  case 0: return boolean(true);
  case 1: return integer(2);
  case 2: return number(1.5);
  case 3: return text("abc");
  case 4: return days(2);
  case 5: return date_time(2024, 3, 5, 8);
  case 6: return uuid(1, 2);
  case 7: return currency(1500);
  case 8: return percent(0.5);
  case 9: return optional(true);
  case 10: return optional(2);
  case 11: return optional(1.5);
  case 12: return optional(std::string{"abc"});
  case 13: return optional(BaseSpan{2, BaseUnit::Days});
  case 14: return optional(at(2024, 3, 5, 8));
  case 15: return optional(uuid_bytes(1, 2));
  case 16: return optional(currency_t{1500});
  case 17: return optional(percent_t{0.5});
  case 18: return TvxObject<Project>{object_at<Project>(0)};
  case 19: return TvxObject<Layout>{object_at<Layout>(0)};
  case 20: return TvxObject<Storepoint>{object_at<Storepoint>(0)};
  case 21: return activity(0);
  case 22: return TvxObject<Calendar>{object_at<Calendar>(0)};
  case 23: return TvxObject<Resource>{object_at<Resource>(0)};
  case 24: return TvxObject<CostAccount>{object_at<CostAccount>(0)};
  case 25: return Array<TvxObject<const Activity>>{{TvxObject<const Activity>{object_at<const Activity>(0)}}};
  default: throw std::out_of_range("no such value kind");
  }
}

// A value that lost its alternative to an exception.
inline Value valueless() {
  struct Throws {
    operator Scalar<std::string>() const { throw std::runtime_error("convert"); }
  };
  Value value = Scalar<int>{1};
  try {
    value.emplace<3>(Throws{});
  } catch (const std::runtime_error&) {
  }
  return value;
}

inline EvaluationResult yes() { return value_result(boolean(true)); }
inline EvaluationResult no() { return value_result(boolean(false)); }
inline EvaluationResult error(std::string text) { return error_result(std::move(text)); }

// What an operator gives for one right kind of a row.
struct Computes {
  std::string_view right;       // the right operand's type name
  std::string_view result = ""; // the result's type name; empty: an error that depends on the values
};

// One row of an operator's table: the left type and the right types that
// compute with it; every other right type is refused.
struct OperatorRow {
  std::string_view left;
  std::vector<Computes> computes;
};

// Which refused pairs get the operator's "Internal error" text.
enum class UnsupportedPairs {
  none,
  scalars,   // any two scalar kinds (plain or optional)
  same_type, // two scalar kinds of one type (plain or optional)
};

// The refusal texts of one operator.
struct OperatorTexts {
  std::string differing_types;
  std::string same_objects{}; // empty: two objects of one kind are differing types
  std::string unsupported{};
  UnsupportedPairs unsupported_pairs = UnsupportedPairs::none;
};

inline bool is_unsupported_pair(std::size_t l, std::size_t r, UnsupportedPairs pairs) {
  const bool scalars = l < 18 && r < 18;
  switch (pairs) {
  case UnsupportedPairs::scalars:
    return scalars;
  case UnsupportedPairs::same_type:
    return scalars && l % 9 == r % 9;
  default:
    return false;
  }
}

inline std::size_t kind_named(std::string_view name) {
  for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
    if (value_kind_type_names[kind] == name) {
      return kind;
    }
  }
  throw std::invalid_argument(std::string{"no value kind named "} + std::string{name});
}

// Checks every ordered pair of kinds: a computing pair gives a value of the
// row's result type (or any error when the row names none), a refused pair
// its exact text; rows not listed compute with nothing.
inline void expect_operator_table(OperatorFunction op, const std::vector<OperatorRow>& rows, const OperatorTexts& texts) {
  for (std::size_t l = 0; l < value_kind_count; ++l) {
    const OperatorRow* row = nullptr;
    for (const OperatorRow& candidate : rows) {
      if (kind_named(candidate.left) == l) {
        row = &candidate;
      }
    }
    for (std::size_t r = 0; r < value_kind_count; ++r) {
      SCOPED_TRACE(std::string{value_kind_type_names[l]} + " with " + std::string{value_kind_type_names[r]});
      const EvaluationResult result = op(sample_of_kind(l), sample_of_kind(r));
      const Computes* computes = nullptr;
      if (row != nullptr) {
        for (const Computes& c : row->computes) {
          if (kind_named(c.right) == r) {
            computes = &c;
          }
        }
      }
      if (computes != nullptr) {
        if (!computes->result.empty()) {
          ASSERT_FALSE(is_error(result)) << std::get<1>(result).message;
          EXPECT_EQ(value_type_name(std::get<0>(result)), computes->result);
        }
      } else if (is_unsupported_pair(l, r, texts.unsupported_pairs)) {
        EXPECT_EQ(result, error(texts.unsupported));
      } else if (l == r && l >= 18 && l <= 24 && !texts.same_objects.empty()) {
        EXPECT_EQ(result, error(texts.same_objects));
      } else {
        EXPECT_EQ(result, error(texts.differing_types));
      }
    }
  }
}

// Every pair with a valueless operand throws.
inline void expect_valueless_throws(OperatorFunction op) {
  for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
    EXPECT_THROW(op(valueless(), sample_of_kind(kind)), std::bad_variant_access);
    EXPECT_THROW(op(sample_of_kind(kind), valueless()), std::bad_variant_access);
  }
  EXPECT_THROW(op(valueless(), valueless()), std::bad_variant_access);
}

// One evaluation and what it must give.
struct OperatorCase {
  std::string_view name;
  OperatorFunction op;
  Value left;
  Value right;
  EvaluationResult expected;
};

inline void expect_cases(const std::vector<OperatorCase>& cases) {
  for (const OperatorCase& c : cases) {
    SCOPED_TRACE(std::string{c.name});
    EXPECT_EQ(c.op(c.left, c.right), c.expected);
  }
}

} // namespace operator_test
} // namespace tvx
