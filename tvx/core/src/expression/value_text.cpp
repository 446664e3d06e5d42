/*
 * Renders expression values as text. value_to_str visits the value with ExpressionValueText, which
 * deals with optionals, objects and lists and passes plain contents on to ScalarText.
 */
#include "tvx/core/expression/value_text.hpp"

#include "tvx/core/activity/activity.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <charconv>
#include <ostream>
#include <type_traits>

namespace tvx {

namespace {

std::string double_text(double number) {
  char buffer[64];
  // 17 significant digits are enough to read the same double back, at the price of texts such as
  // 0.10000000000000001 for 0.1; 2.0 becomes "2". The longest result is far below 64 characters,
  // so the error code is not examined.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

std::string activity_text(const Activity* activity) { return activity ? activity->getId() : std::string(); }

struct ScalarText {
  std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  std::string operator()(int number) const { return std::to_string(number); }
  std::string operator()(double number) const { return double_text(number); }
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(const BaseSpan& span) const { return span_to_string(span); }
  std::string operator()(const boost::posix_time::ptime& time) const {
    return boost::posix_time::to_simple_string(time);
  }
  std::string operator()(const boost::uuids::uuid& id) const { return boost::uuids::to_string(id); }
  std::string operator()(currency_t amount) const { return currency_to_decimal_str(amount); }
  std::string operator()(percent_t percent) const { return percent_to_str(percent); }
};

struct ExpressionValueText {
  template <class T>
  std::string operator()(const Scalar<T>& scalar) const {
    return ScalarText{}(scalar.value);
  }
  template <class T>
  std::string operator()(const Scalar<std::optional<T>>& scalar) const {
    // An empty optional string shows as "--", while an empty plain string shows as nothing.
    if (!scalar.value) {
      return "--";
    }
    // An optional bool is written differently from a plain one: "1" here, "True" there.
    if constexpr (std::is_same_v<T, bool>) {
      return *scalar.value ? "1" : "0";
    } else {
      return ScalarText{}(*scalar.value);
    }
  }
  template <class T>
  std::string operator()(const TvxObject<T>&) const {
    return "TvxObject";
  }
  // Being no template, this overload is preferred to the general one above, so an activity shows
  // its id instead of the fixed text.
  std::string operator()(const TvxObject<const Activity>& activity) const { return activity_text(activity.object); }
  std::string operator()(const Array<TvxObject<const Activity>>& list) const {
    std::string text = "[";
    // Two activities give "[A, B]" and no activities "[]". A null entry adds empty text but keeps
    // its separator.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      if (i > 0) {
        text += ", ";
      }
      text += activity_text(list.items[i].object);
    }
    text += "]";
    return text;
  }
};

} // namespace

std::string value_to_str(const Value& value) { return std::visit(ExpressionValueText{}, value); }

std::ostream& operator<<(std::ostream& stream, const Value& value) { return stream << value_to_str(value); }

} // namespace tvx
