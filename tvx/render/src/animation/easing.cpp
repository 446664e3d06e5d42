/*
 * Evaluates easing curves from the elapsed time t, the start b, the change c and the duration d.
 * Both public overloads answer zero for an unknown type and share one function that works in
 * doubles. The integer overload also decides how the change is halved, takes the ends marked as
 * exact from its own integers and truncates everything else. Time is not clamped, and d is a
 * divisor, so it must not be zero.
 */
#include "tvx/render/animation/easing.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace tvx {
namespace {

// Sets how far the back curves swing past their ends: BackIn at p = 0.2 gives 0.04 * (2.70158 *
// 0.2 - 1.70158), about -0.046 of the change.
constexpr double back = 1.70158;
// This is back times 1.525.
constexpr double back_in_out = 2.5949095;

// Where a curve pins its value to an exact end instead of its formula.
enum class Exact { none, start, end };

// The mark lets the integer overload return its own b or b + c, which a double may no longer hold
// exactly beyond 2^53.
struct Eased {
  double value = 0.0;
  Exact exact = Exact::none;
};

// Four parabolas that touch the end value where they meet. The later ones are centred on their own
// middle and dip to 0.75, 0.9375 and 0.984375 of the change. At p = 1 the last q is 0.125 / 2.75,
// which adds 0.015625 to 0.984375 and so lands on the full change.
double bounce(double t, double b, double c, double d) {
  const double p = t / d;
  if (p < 1 / 2.75) {
    return c * 7.5625 * p * p + b;
  }
  if (p < 2 / 2.75) {
    const double q = p - 1.5 / 2.75;
    return c * (7.5625 * q * q + 0.75) + b;
  }
  if (p < 2.5 / 2.75) {
    const double q = p - 2.25 / 2.75;
    return c * (7.5625 * q * q + 0.9375) + b;
  }
  const double q = p - 2.625 / 2.75;
  return c * (7.5625 * q * q + 0.984375) + b;
}

// The curves in doubles. `half` is the change halved as the caller's number
// type halves it (the integer variant halves in integers).
Eased ease_curve(EasingType type, double t, double b, double c, double d, double half) {
  // p runs from 0 to 1 and q is measured back from the end. h runs from 0 to 2, so h < 1 picks the
  // first half of an in-out curve, with g and k measured from its middle and its end.
  const double p = t / d;
  const double q = p - 1;
  const double h = t / (d / 2);
  const double g = h - 1;
  const double k = h - 2;
  switch (type) {
  case EasingType::Linear:
    return {t * c / d + b};
  case EasingType::SineIn:
    return {b - c * std::cos(p * (std::numbers::pi / 2)) + c};
  case EasingType::SineOut:
    return {c * std::sin(p * (std::numbers::pi / 2)) + b};
  case EasingType::SineInOut:
    return {b - (std::cos(t * std::numbers::pi / d) - 1) * half};
  case EasingType::QuadIn:
    return {c * p * p + b};
  case EasingType::QuadOut:
    return {b - c * p * (p - 2)};
  case EasingType::QuadInOut:
    // The branches meet at h = 1, where both give b + half.
    return {h < 1 ? half * h * h + b : b - ((g - 2) * g - 1) * half};
  case EasingType::CubicIn:
    return {c * p * p * p + b};
  case EasingType::CubicOut:
    return {(q * q * q + 1) * c + b};
  case EasingType::CubicInOut:
    return {h < 1 ? half * h * h * h + b : half * (k * k * k + 2) + b};
  case EasingType::QuartIn:
    return {c * std::pow(p, 4) + b};
  case EasingType::QuartOut:
    return {b - (std::pow(q, 4) - 1) * c};
  case EasingType::QuartInOut:
    return {h < 1 ? half * std::pow(h, 4) + b : b - (std::pow(k, 4) - 2) * half};
  case EasingType::QuintIn:
    return {c * std::pow(p, 5) + b};
  case EasingType::QuintOut:
    return {(std::pow(q, 5) + 1) * c + b};
  case EasingType::QuintInOut:
    return {h < 1 ? half * std::pow(h, 5) + b : half * (std::pow(k, 5) + 2) + b};
  case EasingType::ExpoIn:
    // The formula would give 2^-10 of the change at t = 0, a small jump, so the start is pinned.
    // ExpoOut has the same remainder at its end.
    if (t == 0) {
      return {b, Exact::start};
    }
    return {c * std::pow(2.0, 10 * q) + b};
  case EasingType::ExpoOut:
    if (t == d) {
      return {b + c, Exact::end};
    }
    return {c * (1 - std::pow(2.0, -10 * t / d)) + b};
  case EasingType::ExpoInOut:
    if (t == 0) {
      return {b, Exact::start};
    }
    if (t == d) {
      return {b + c, Exact::end};
    }
    return {h < 1 ? half * std::pow(2.0, 10 * g) + b : (2 - std::pow(2.0, -10 * g)) * half + b};
  case EasingType::ElasticIn:
  case EasingType::ElasticOut: {
    if (t == 0) {
      return {b, Exact::start};
    }
    if (p == 1) {
      return {b + c, Exact::end};
    }
    const double period = d * 0.3;
    // A quarter period of shift puts the sine at -1 where the wave is strongest, so ElasticIn
    // arrives at b + c and ElasticOut leaves from b.
    const double s = period / 4;
    if (type == EasingType::ElasticIn) {
      return {b - c * std::pow(2.0, 10 * q) * std::sin((q * d - s) * (2 * std::numbers::pi) / period)};
    }
    return {c * std::pow(2.0, -10 * p) * std::sin((p * d - s) * (2 * std::numbers::pi) / period) + c + b};
  }
  case EasingType::ElasticInOut: {
    if (t == 0) {
      return {b, Exact::start};
    }
    if (h == 2) {
      return {b + c, Exact::end};
    }
    const double period = d * 0.3 * 1.5;
    const double s = period / 4;
    // In the middle g is 0 and the wave -1, so both branches give b + 0.5 * c.
    const double wave = std::sin((g * d - s) * (2 * std::numbers::pi) / period);
    if (h < 1) {
      return {b - 0.5 * c * std::pow(2.0, 10 * g) * wave};
    }
    return {0.5 * c * std::pow(2.0, -10 * g) * wave + c + b};
  }
  case EasingType::BackIn:
    return {c * p * p * ((back + 1) * p - back) + b};
  case EasingType::BackOut:
    return {(q * q * ((back + 1) * q + back) + 1) * c + b};
  case EasingType::BackInOut:
    if (h < 1) {
      return {half * h * h * ((back_in_out + 1) * h - back_in_out) + b};
    }
    return {half * (k * k * ((back_in_out + 1) * k + back_in_out) + 2) + b};
  case EasingType::BounceIn:
    // BounceOut played backwards: the time left goes in, and the result is taken off the end
    // value.
    return {b + c - bounce(d - t, 0, c, d)};
  case EasingType::BounceOut:
    return {bounce(t, b, c, d)};
  case EasingType::BounceInOut:
    if (t < d / 2) {
      return {(c - bounce(d - 2 * t, 0, c, d)) * 0.5 + b};
    }
    // The second half is a whole bounce at double speed over half the change: t = 75 of d = 100
    // asks for the bounce at 50, 0.765625 of c, and gives b + 0.8828125 * c.
    return {bounce(2 * t - d, 0, c, d) * 0.5 + c * 0.5 + b};
  }
  return {0.0};
}

bool halves_in_integers(EasingType type) {
  switch (type) {
  case EasingType::SineInOut:
  case EasingType::QuadInOut:
  case EasingType::CubicInOut:
  case EasingType::QuartInOut:
  case EasingType::QuintInOut:
  case EasingType::ExpoInOut:
  case EasingType::BackInOut:
    return true;
  default:
    return false;
  }
}

bool is_known(EasingType type) {
  const auto value = static_cast<std::int32_t>(type);
  // The last enumerator bounds the range, so a curve added after BounceInOut gives zero until this
  // line follows.
  return value >= 0 && value <= static_cast<std::int32_t>(EasingType::BounceInOut);
}

// Truncated toward zero, saturating where the double leaves the 64-bit range
// (a NaN gives 0), so no overshooting curve converts out of range.
std::int64_t truncated(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  constexpr double limit = 9223372036854775808.0; // 2^63
  // 2^63 itself does not fit and must saturate, hence >=, while -2^63 does fit, hence the strict
  // comparison below.
  if (value >= limit) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (value < -limit) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(value);
}

} // namespace

double ease(EasingType type, double t, double b, double c, double d) {
  if (!is_known(type)) {
    return 0.0;
  }
  return ease_curve(type, t, b, c, d, c * 0.5).value;
}

std::int64_t ease(EasingType type, double t, std::int64_t b, std::int64_t c, double d) {
  if (!is_known(type)) {
    return 0;
  }
  // Integer halving drops the fraction toward zero: c = -5 gives -2 where the other curves use
  // -2.5.
  const double half = halves_in_integers(type) ? static_cast<double>(c / 2) : static_cast<double>(c) * 0.5;
  const Eased eased = ease_curve(type, t, static_cast<double>(b), static_cast<double>(c), d, half);
  switch (eased.exact) {
  case Exact::start:
    return b;
  case Exact::end:
    return b + c;
  case Exact::none:
    break;
  }
  // The start is already part of the value, so rounding goes toward zero and not toward b: 12.9
  // gives 12 and -9.3 gives -9.
  return truncated(eased.value);
}

} // namespace tvx
