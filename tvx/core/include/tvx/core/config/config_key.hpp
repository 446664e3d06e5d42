#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <ratio>
#include <string_view>

namespace tvx {

// The value types a setting can hold and their forms in the settings files:
// bool (boolean), std::int64_t (integer), double (floating point),
// std::string_view (string), ConfigDate (local date), ConfigDateTime (local
// date-time) and ConfigDuration (local time).

// Days since 1970-01-01, proleptic Gregorian.
using ConfigDate = std::chrono::sys_days;
// Units of 100 ns since 1970-01-01 00:00 (fields of the local date-time taken
// as they stand; an offset in the file is ignored).
using ConfigTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using ConfigDateTime = std::chrono::time_point<std::chrono::system_clock, ConfigTicks>;
// Kept in the file as a local time, so from 00:00:00 to 23:59:59.999999999.
using ConfigDuration = std::chrono::nanoseconds;

template <typename T>
concept ConfigValue = std::same_as<T, bool> || std::same_as<T, std::int64_t> || std::same_as<T, double> ||
                      std::same_as<T, std::string_view> || std::same_as<T, ConfigDate> ||
                      std::same_as<T, ConfigDateTime> || std::same_as<T, ConfigDuration>;

// One setting: its dotted key ("autosave.interval") and the default that
// applies when no level of the settings store holds the key.
template <ConfigValue T>
struct ConfigKey {
  std::string_view key;
  T default_value;
};

using TextConfigKey = ConfigKey<std::string_view>;
using BoolConfigKey = ConfigKey<bool>;
using IntegerConfigKey = ConfigKey<std::int64_t>;
using DurationConfigKey = ConfigKey<ConfigDuration>;

} // namespace tvx
