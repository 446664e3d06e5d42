/*
 * Turns the value behind a bar label into plain text by visiting its variant. LabelText unwraps
 * the scalar or object it finds and hands bare values to PlainLabelText, which formats them by
 * type. An absent value or a null object gives an empty string. The layout is consulted for dates
 * alone, whose format it sets.
 */
#include "tvx/render/diagram/bar_label_text.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <fmt/format.h>

#include <type_traits>

namespace tvx::render {
namespace {

struct PlainLabelText {
  const Layout& layout;

  std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  std::string operator()(int number) const { return std::to_string(number); }
  // Six decimals whatever the number: 2.5 becomes "2.500000".
  std::string operator()(double number) const { return fmt::format("{:.6f}", number); }
  std::string operator()(const std::string& text) const { return text; }
  // The count stands without its unit, so a span of 5 days and one of 5 hours both read "5".
  std::string operator()(const BaseSpan& span) const { return std::to_string(span.count); }
  std::string operator()(const boost::posix_time::ptime& time) const {
    return std::string(layout.dateFormat().formatDate(time.date()));
  }
  std::string operator()(const boost::uuids::uuid& id) const { return cached_uuid_to_string(id); }
  std::string operator()(currency_t amount) const { return currency_to_str(amount); }
  std::string operator()(percent_t percent) const { return percent_to_str(percent); }
};

struct LabelText {
  PlainLabelText plain;

  template <class T>
  std::string operator()(const Scalar<T>& scalar) const {
    return plain(scalar.value);
  }
  // More specialised than the overload above, so optionals land here; PlainLabelText has no
  // overload that takes one.
  template <class T>
  std::string operator()(const Scalar<std::optional<T>>& scalar) const {
    return scalar.value ? plain(*scalar.value) : std::string();
  }
  std::string operator()(const TvxObject<Storepoint>& storepoint) const {
    return storepoint.object ? storepoint.object->getName() : std::string();
  }
  std::string operator()(const TvxObject<Calendar>& calendar) const {
    return calendar.object ? calendar.object->name() : std::string();
  }
  std::string operator()(const TvxObject<CostAccount>& account) const {
    return account.object ? account.object->name() : std::string();
  }
  // Catches the object kinds without an overload of their own; for the three above, the
  // non-template overload wins.
  template <class T>
  std::string operator()(const TvxObject<T>&) const {
    return {};
  }
  std::string operator()(const Array<TvxObject<const Activity>>&) const { return {}; }
};

} // namespace

std::string bar_label_text(const Value& value, const Layout& layout) {
  return std::visit(LabelText{PlainLabelText{layout}}, value);
}

} // namespace tvx::render
