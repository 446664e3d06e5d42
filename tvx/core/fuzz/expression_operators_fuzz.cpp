// Arbitrary operand pairs through every operator: each gives a value or a
// non-blank error text, never a crash, an exception or undefined behaviour
// (overflowing counts, out-of-range dates, units outside the enumeration).

#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/operators/unary_operators.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace tvx;

// Reads fixed-size pieces from the input; zeros once it runs out.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // T must be trivially copyable, since its bytes are overwritten directly; every call here uses
  // an integer type or double.
  template <class T>
  T next() {
    T value{};
    // A short tail is used rather than dropped: with 3 bytes left, a 4-byte read copies those 3
    // and keeps the zero from the initialisation in the last one.
    const std::size_t n = std::min(sizeof(T), size_);
    // Copying bytes avoids a misaligned read, as the input position can be odd.
    std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
};

boost::posix_time::ptime date_time_from(Reader& in) {
  using namespace boost::posix_time;
  const auto selector = in.next<std::uint8_t>();
  // Read before the switch so that special dates use up 9 bytes too. Being unsigned, its remainder
  // below cannot be negative, and it stays small enough for the signed cast.
  const auto ticks = in.next<std::uint64_t>();
  switch (selector % 8) {
  case 0:
    return ptime(not_a_date_time);
  case 1:
    return ptime(pos_infin);
  case 2:
    return ptime(neg_infin);
  default:
    // From a little before 1400 to a little after 9999.
    return date_time_epoch() + microseconds(static_cast<std::int64_t>(ticks % 270'000'000'000'000'000ULL)) -
           hours(24 * 400);
  }
}

template <class T>
std::optional<T> maybe(Reader& in, T value) {
  // One more byte decides presence: 8 gives an empty optional, 9 a filled one. Exhausted input
  // reads as 0 and so gives an empty one.
  return in.next<std::uint8_t>() % 4 == 0 ? std::nullopt : std::optional<T>{value};
}

// All the pieces are read before the kind is looked at, so an operand takes 46 bytes whatever its
// kind, and the optional scalars one more. Moving or adding a read shifts the meaning of existing
// inputs.
Value value_from(Reader& in) {
  static std::array<unsigned char, 4> objects{};
  const std::size_t kind = in.next<std::uint8_t>() % value_kind_count;
  const auto integer = in.next<std::int32_t>();
  const auto number = in.next<double>();
  // Braced initialisation evaluates left to right, which fixes the count as read before the unit.
  const BaseSpan span{in.next<std::int32_t>(), static_cast<BaseUnit>(in.next<std::uint8_t>() % 9)};
  const std::string text(in.next<std::uint8_t>() % 8, 'x');
  const currency_t amount{in.next<std::int64_t>()};
  const percent_t fraction{in.next<double>()};
  boost::uuids::uuid id{};
  // Only the first byte varies, so two operands have a fair chance of equal identifiers.
  id.data[0] = in.next<std::uint8_t>();
  const boost::posix_time::ptime time = date_time_from(in);
  // One of two addresses, so both operands may hold the same activity or different ones.
  const auto* activity = reinterpret_cast<const Activity*>(&objects[in.next<std::uint8_t>() % 2]);
  switch (kind) {
  case 0: return Scalar<bool>{integer % 2 == 0};
  case 1: return Scalar<int>{integer};
  case 2: return Scalar<double>{number};
  case 3: return Scalar<std::string>{text};
  case 4: return Scalar<BaseSpan>{span};
  case 5: return Scalar<boost::posix_time::ptime>{time};
  case 6: return Scalar<boost::uuids::uuid>{id};
  case 7: return Scalar<currency_t>{amount};
  case 8: return Scalar<percent_t>{fraction};
  case 9: return Scalar<std::optional<bool>>{maybe(in, integer % 2 == 0)};
  case 10: return Scalar<std::optional<int>>{maybe(in, integer)};
  case 11: return Scalar<std::optional<double>>{maybe(in, number)};
  case 12: return Scalar<std::optional<std::string>>{maybe(in, text)};
  case 13: return Scalar<std::optional<BaseSpan>>{maybe(in, span)};
  case 14: return Scalar<std::optional<boost::posix_time::ptime>>{maybe(in, time)};
  case 15: return Scalar<std::optional<boost::uuids::uuid>>{maybe(in, id)};
  case 16: return Scalar<std::optional<currency_t>>{maybe(in, amount)};
  case 17: return Scalar<std::optional<percent_t>>{maybe(in, fraction)};
  case 21: return TvxObject<const Activity>{activity};
  case 25: return Array<TvxObject<const Activity>>{{TvxObject<const Activity>{activity}}};
  // Also takes the kinds without a case of their own, such as 18 to 20.
  default: return TvxObject<Project>{};
  }
}

void check(const EvaluationResult& result) {
  // The valueless test must come first, because std::get throws on a valueless variant.
  if (result.valueless_by_exception() || (is_error(result) && std::get<1>(result).message.empty()) ||
      (!is_error(result) && std::get<0>(result).valueless_by_exception())) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  // Separate statements keep the read order fixed. Empty input makes both operands the bool true:
  // kind 0, integer 0.
  const Value left = value_from(in);
  const Value right = value_from(in);
  for (auto op : {evaluate_or, evaluate_and, evaluate_equals, evaluate_does_not_equal, evaluate_greater_than,
                  evaluate_greater_than_or_equal_to, evaluate_less_than, evaluate_less_than_or_equal_to,
                  evaluate_contains, evaluate_in, evaluate_add, evaluate_subtract, evaluate_multiply,
                  evaluate_divide}) {
    check(op(left, right));
  }
  check(evaluate_negate(left));
  check(evaluate_positive(left));
  check(evaluate_assert_non_null(left));
  check(evaluate_implicit_cast(left, "span"));
  check(evaluate_implicit_cast(left, "percent?"));
  return 0;
}
