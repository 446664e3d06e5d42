/*
 * Writes the value of a grid line as label text, shortened by a power-of-a-thousand prefix. Finite
 * values go through one cache for the whole process, keyed by kind and value; the rest are
 * formatted anew on each call.
 */
#include "tvx/render/graph/axis_label.hpp"

#include "tvx/core/activity_data/activity_data_value_text.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/text/label_cache.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::render {
namespace {

// Axis values are step multiples, so few distinct ones are ever shown.
constexpr std::size_t axis_label_capacity = 1U << 16;

// Prefixes of the powers of a thousand, from 10^3 on.
constexpr std::array<std::string_view, 8> prefixes{"k", "M", "G", "T", "P", "E", "Z", "Y"};

// A kind of -1 means the axis has no kind.
struct AxisLabelKey {
  std::int64_t kind = -1;
  double value = 0.0;

  friend bool operator==(const AxisLabelKey&, const AxisLabelKey&) = default;
};

struct AxisLabelKeyHash {
  std::size_t operator()(const AxisLabelKey& key) const noexcept {
    // Equal keys must hash alike. As 0.0 and -0.0 compare equal but differ in their bits,
    // axis_label turns both into 0.0 before it builds a key.
    return hash_combine(fnv1a_u64(static_cast<std::uint64_t>(key.kind)), fnv1a_double(key.value));
  }
};

std::string make_axis_label(const AxisValueKind& kind, double value) {
  std::string_view prefix;
  double divisor = 1.0;
  if (value != 0.0 && std::isfinite(value)) {
    // 2,500,000 has exponent 6 and power 2, which gives the prefix M and 2.5 as the scaled number.
    // 999 has power 0 and stays unprefixed, as do fractions, whose power is zero or negative.
    const auto exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const int power = exponent / 3;
    if (power >= 1 && power <= static_cast<int>(prefixes.size())) {
      prefix = prefixes[static_cast<std::size_t>(power - 1)];
      divisor = std::pow(10.0, 3.0 * power);
    }
  }
  const double scaled = value / divisor;
  std::string number;
  if (kind == axis_kind_span) {
    number = activity_data_value_text(graph_value_as_kind(scaled, kind), nullptr, nullptr);
  } else if (kind == axis_kind_currency) {
    const currency_t amount = std::get<currency_t>(graph_value_as_kind(scaled, kind));
    number = divisor == 1.0 ? currency_to_str(amount) : currency_to_whole_str(amount);
  } else {
    number = fmt::format("{}", scaled);
  }
  number += prefix;
  return number;
}

} // namespace

Text axis_label(const AxisValueKind& kind, double value) {
  // NaN does not equal itself, so as a key it would miss the cache on every look-up.
  if (!std::isfinite(value)) {
    return make_axis_label(kind, value);
  }
  // Allocated once and not deleted, so the cache can still be read while other statics are
  // destroyed at exit.
  static LabelCache<AxisLabelKey, AxisLabelKeyHash>& cache =
      *new LabelCache<AxisLabelKey, AxisLabelKeyHash>(axis_label_capacity);
  const AxisLabelKey key{kind ? static_cast<std::int64_t>(*kind) : -1, value == 0.0 ? 0.0 : value};
  return cache.get(key, [&] { return make_axis_label(kind, value); });
}

} // namespace tvx::render
