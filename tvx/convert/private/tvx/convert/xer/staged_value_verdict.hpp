#pragma once

// The verdict on one staged XER value: whether it is damaged for the kind of
// column it stands in, and why. Ids, durations and typed numbers are judged
// on the value as SQLite stored it (its column affinity has already turned
// every text it could read as a number into one), dates and untyped numbers
// on their text by the import's own readers. NULL and empty texts are absent
// values, never damage.

#include "tvx/convert/xer/xer_schema.hpp"
#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace tvx {

// The years XER dates are read from (and written in): schedules live within
// them, and dates far outside would cost working-time arithmetic over
// thousands of years.
inline constexpr int xer_earliest_year = 1900;
inline constexpr int xer_latest_year = 2299;

enum class XerValueKind {
  Date,           // an XER date-time text
  Number,         // a column without type: the whole text a finite number
  TypedNumber,    // a column with numeric affinity: SQLite kept a text it could not convert
  Id,             // a whole number the import's 32-bit ids can hold
  Duration,       // a number of hours from none to the whole date range
  SignedDuration, // a number of hours within the date range either way
};

enum class XerDamage {
  None,
  NotANumber, // a text where a number belongs (or one too large to hold)
  OutOfRange, // a number outside what the column's kind allows
};

// The longest duration, lag or float in hours: over a thousand years of
// round-the-clock work, beyond any schedule (sample files hold costed
// activities of five million hours), yet short enough that the scheduler's
// spans and dates hold it.
inline constexpr std::int64_t xer_longest_hours = 10'000'000;

// The largest id the import's 32-bit ids hold.
inline constexpr std::int64_t xer_largest_id = 2'147'483'647;

// The whole numbers sound in a column of the kind, where the number alone
// tells; none for dates and untyped numbers, which are judged on their text.
struct XerSoundIntegers {
  std::int64_t lowest;
  std::int64_t highest;
};

inline std::optional<XerSoundIntegers> sound_integers(XerValueKind kind) {
  switch (kind) {
  case XerValueKind::TypedNumber:
    return XerSoundIntegers{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  case XerValueKind::Id:
    return XerSoundIntegers{0, xer_largest_id};
  case XerValueKind::Duration:
    return XerSoundIntegers{0, xer_longest_hours};
  case XerValueKind::SignedDuration:
    return XerSoundIntegers{-xer_longest_hours, xer_longest_hours};
  case XerValueKind::Date:
  case XerValueKind::Number:
    break;
  }
  return std::nullopt;
}

// The damage of a whole number stored as itself in a column of the kind,
// where the number alone tells (sound_integers). Inline: staging judges
// millions of ids.
inline std::optional<XerDamage> bound_integer_damage(std::int64_t value, XerValueKind kind) {
  const std::optional<XerSoundIntegers> sound = sound_integers(kind);
  if (!sound) {
    return std::nullopt;
  }
  return value < sound->lowest || value > sound->highest ? XerDamage::OutOfRange : XerDamage::None;
}

// The damage of the value in the column of the current result row. A date
// read is put in `date` when given.
XerDamage staged_value_damage(sqlite3_stmt* row, int column, XerValueKind kind, DateTime* date = nullptr);

// The verdicts on date texts judged before, with their dates: a file's
// dates repeat (a hundred thousand activities share a few thousand date
// texts), and finding a verdict again costs a fraction of reading the date.
// Only texts of the fixed form "YYYY-MM-DD HH:MM" that read as a date are
// kept, so any other text is read (and its failure logged) each time, as
// without them. A newer text may take an older one's place.
class XerDateVerdicts {
public:
  // The verdict kept for the text, if any, its date put in `date` if given.
  std::optional<XerDamage> find(std::string_view text, DateTime* date) const {
    if (text.size() != form_size || entries_.empty()) {
      return std::nullopt;
    }
    const Entry& entry = entries_[slot(word(text, 0), word(text, 8))];
    if (entry.first != word(text, 0) || entry.second != word(text, 8)) {
      return std::nullopt;
    }
    if (date) {
      *date = entry.date;
    }
    return entry.damage;
  }
  // Keeps the verdict on a text that read as that date.
  void keep(std::string_view text, DateTime date, XerDamage damage);

private:
  static constexpr std::size_t form_size = 16;
  static constexpr int slot_bits = 12;

  struct Entry {
    // The text's two halves; 0 for none (a date text has digits).
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    DateTime date;
    XerDamage damage = XerDamage::None;
  };

  static std::uint64_t word(std::string_view text, std::size_t at) {
    std::uint64_t value = 0;
    std::memcpy(&value, text.data() + at, sizeof value);
    return value;
  }
  static std::size_t slot(std::uint64_t first, std::uint64_t second) {
    return static_cast<std::size_t>(((first ^ (second * 0x9E3779B97F4A7C15)) * 0xC2B2AE3D27D4EB4F) >>
                                    (64 - slot_bits));
  }

  std::vector<Entry> entries_;
};

// The damage of a field judged from its text as staging binds it into a
// column of the type, without reading it back: `integer` is the number the
// field was bound as (a plain whole number in an INTEGER column), else null
// and the text was bound (an empty field as NULL). None when only the
// stored value can tell: a text the column's affinity may or may not turn
// into a number, or a number a rounding away from a limit. Where it answers,
// it answers as staged_value_damage on the stored value. With `known`, the
// verdict on a date text is looked up there first and kept there once read.
std::optional<XerDamage> bound_value_damage(std::string_view text, const std::int64_t* integer, XerColumnType type,
                                            XerValueKind kind, DateTime* date = nullptr,
                                            XerDateVerdicts* known = nullptr);

// What a value with that damage is not: "a date from 1900 to 2299", "a
// number", "a whole number from 0 to 2147483647", "a duration from 0 to
// 10000000 hours", "a duration from -10000000 to 10000000 hours".
std::string expected_value_text(XerValueKind kind, XerDamage damage);

} // namespace tvx
