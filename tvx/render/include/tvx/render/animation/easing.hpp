#pragma once

// The 28 easing curves (the classic equations over elapsed time t, start
// value b, change c and duration d), for doubles and for 64-bit integers.

#include <cstdint>

namespace tvx {

enum class EasingType : std::int32_t {
  Linear,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};

// t and d in the same time unit (milliseconds by convention). A type outside
// the enumeration gives 0.
double ease(EasingType type, double t, double b, double c, double d);

// Evaluated in doubles and truncated toward zero; the in-out curves that
// halve the change halve it in integer arithmetic first, and the exact ends
// are the integer sums.
std::int64_t ease(EasingType type, double t, std::int64_t b, std::int64_t c, double d);

} // namespace tvx
