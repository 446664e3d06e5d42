#pragma once

// The byte layouts of the P3 and SureTrak table records the import reads,
// decoded into plain records (little-endian numbers, fixed-width texts kept
// as bytes), and the decodings particular to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tvx {

inline constexpr std::size_t p3_dir_record_length = 504;
inline constexpr std::size_t p3_title_record_length = 65;
inline constexpr std::size_t p3_wbs_structure_record_length = 104;
inline constexpr std::size_t p3_wbs_record_length = 61;
inline constexpr std::size_t p3_activity_record_length = 244;
inline constexpr std::size_t p3_relationship_record_length = 29;
inline constexpr std::size_t p3_holiday_record_length = 10;

// {day, month, year}; all 0 when there is no date.
struct P3Date {
  std::int32_t day = 0;
  std::int32_t month = 0;
  std::int32_t year = 0;
  friend bool operator==(const P3Date&, const P3Date&) = default;
};

struct P3PackedDate {
  std::int8_t day = 0;
  std::int8_t month = 0;
  std::int16_t year = 0;
};

using P3RecordBytes = std::span<const std::uint8_t>;

std::int16_t p3_int16(P3RecordBytes bytes, std::size_t offset);
std::uint16_t p3_uint16(P3RecordBytes bytes, std::size_t offset);
std::int32_t p3_int32(P3RecordBytes bytes, std::size_t offset);

// A date number (decimal yyyymmdd): {0, 0, 0} for 0 or less; a positive
// number of fewer than six digits throws std::out_of_range("invalid string position").
P3Date p3_date_from_number(std::int32_t value);

// The widths of the activity-code fields from the header's five int32 values.
struct P3CodeFieldWidths {
  std::int32_t count = 0;
  std::array<std::int32_t, 20> lengths{};
};
P3CodeFieldWidths p3_code_field_widths(const std::array<std::int32_t, 5>& values);

template <std::size_t N>
using P3Text = std::array<char, N>;

struct P3CalendarNamesRecord {
  std::array<P3Text<16>, 31> calendarNames{};
};
P3CalendarNamesRecord p3_calendar_names_record(P3RecordBytes bytes);

struct P3CalendarWeekRecord {
  std::array<std::array<std::int16_t, 7>, 31> workDays{};
  std::array<std::uint8_t, 31> calendarState{};
};
P3CalendarWeekRecord p3_calendar_week_record(P3RecordBytes bytes);

struct P3TitleRecord {
  std::int32_t codeNumber = 0;
  P3Text<12> codeText{};
  P3Text<48> codeTitle{};
  std::int8_t valueOrder = 0;
  // Whether the zero-terminated text from codeText (which may run on into
  // codeTitle) holds an asterisk: a code definition.
  bool definition = false;
};
P3TitleRecord p3_title_record(P3RecordBytes bytes);

struct P3WbsStructureRecord {
  P3Text<48> wbsCode{};
  P3Text<48> wbsTitle{};
};
P3WbsStructureRecord p3_wbs_structure_record(P3RecordBytes bytes);

struct P3WbsRecord {
  P3Text<10> activityId{};
  P3Text<48> wbsCode{};
};
P3WbsRecord p3_wbs_record(P3RecordBytes bytes);

struct P3ActivityRecord {
  P3Text<10> activityId{};
  std::int16_t freeFloat = 0;
  std::int16_t calendarNumber = 0;
  std::int16_t originalDuration = 0;
  std::int16_t remainingDuration = 0;
  std::uint16_t startCode = 0;
  std::uint16_t finishCode = 0;
  std::int32_t startDateNumber = 0;
  std::int32_t finishDateNumber = 0;
  std::int16_t totalFloat = 0;
  std::uint8_t activityType = 0;
  // Up to its first zero byte.
  std::string codeValues;
  P3Text<48> activityTitle{};
  P3PackedDate earlyStart;
  P3PackedDate lateStart;
  P3PackedDate earlyFinish;
  P3PackedDate lateFinish;
};
void p3_activity_record(P3RecordBytes bytes, P3ActivityRecord& record);

struct P3RelationshipRecord {
  P3Text<10> predecessorId{};
  P3Text<10> successorId{};
  std::int16_t relationType = 0;
  std::int16_t lag = 0;
};
P3RelationshipRecord p3_relationship_record(P3RecordBytes bytes);

struct P3HolidayRecord {
  std::int16_t calendarNumber = 0;
  std::int32_t firstDay = 0;
  std::int32_t lastDay = 0;
};
P3HolidayRecord p3_holiday_record(P3RecordBytes bytes);

} // namespace tvx
