/*
 * Decodes raw P3 table records into structs by reading fields at fixed byte offsets, with numbers
 * stored low byte first. The helpers for text, packed dates and integers do the byte work, and the
 * record functions apply them at the offsets of one table. None of them checks the length of the
 * bytes, so the caller's buffer must reach past the highest offset read. Two functions decode
 * numbers instead of bytes: one splits a date number, the other unpacks code field widths.
 */
#include "tvx/convert/p3/p3_records.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tvx {
namespace {

// Copies all N bytes as they stand, padding included, so a full field has no terminating zero.
template <std::size_t N>
P3Text<N> p3_text_at(P3RecordBytes bytes, std::size_t offset) {
  P3Text<N> text{};
  std::memcpy(text.data(), bytes.data() + offset, N);
  return text;
}

P3PackedDate p3_packed_date_at(P3RecordBytes bytes, std::size_t offset) {
  return P3PackedDate{static_cast<std::int8_t>(bytes[offset]), static_cast<std::int8_t>(bytes[offset + 1]),
                      p3_int16(bytes, offset + 2)};
}

// The decimal value of some digits; none gives 0.
std::int32_t p3_digits_value(const std::string& text, std::size_t position, std::size_t count) {
  // A position equal to the size passes and gives 0, so a six-digit date number yields day 0
  // instead of an error.
  if (position > text.size()) {
    throw std::out_of_range("invalid string position");
  }
  const std::string digits = text.substr(position, count);
  std::int32_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
  }
  return value;
}

} // namespace

std::int16_t p3_int16(P3RecordBytes bytes, std::size_t offset) { return static_cast<std::int16_t>(p3_uint16(bytes, offset)); }

std::uint16_t p3_uint16(P3RecordBytes bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::int32_t p3_int32(P3RecordBytes bytes, std::size_t offset) {
  // Each byte is widened to unsigned before its shift, because shifting a promoted int by 24 could
  // run into the sign bit.
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
                              (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
  return static_cast<std::int32_t>(value);
}

// The digits are read as year, month, day: 19991231 gives day 31, month 12, year 1999. Zero and
// negative numbers give a default date, and fewer than six digits throw.
P3Date p3_date_from_number(std::int32_t value) {
  if (value <= 0) {
    return {};
  }
  const std::string text = std::to_string(value);
  if (text.size() < 6) {
    throw std::out_of_range("invalid string position");
  }
  return P3Date{p3_digits_value(text, 6, 2), p3_digits_value(text, 4, 2), p3_digits_value(text, 0, 4)};
}

// Each number holds four two-digit widths, and the first width below 1 ends the list. 3040200 has
// lost its leading zero, becomes "03040200" and gives 3, 4 and 2 with a count of 3.
P3CodeFieldWidths p3_code_field_widths(const std::array<std::int32_t, 5>& values) {
  std::string work;
  for (const std::int32_t value : values) {
    std::string text = std::to_string(value);
    if (text.size() < 8) {
      text.insert(text.begin(), '0');
    }
    work += text.substr(0, 8);
  }
  P3CodeFieldWidths widths;
  for (std::size_t j = 0; j < 20; ++j) {
    if (j >= work.size() / 2) {
      widths.lengths[j] = 0;
      break;
    }
    const char high = work[2 * j];
    const char low = work[2 * j + 1];
    // A minus sign reads as no width.
    const bool digits = high >= '0' && high <= '9' && low >= '0' && low <= '9';
    const std::int32_t length = digits ? (high - '0') * 10 + (low - '0') : 0;
    widths.lengths[j] = length;
    if (length <= 0) {
      break;
    }
    ++widths.count;
  }
  return widths;
}

P3CalendarNamesRecord p3_calendar_names_record(P3RecordBytes bytes) {
  P3CalendarNamesRecord record;
  for (std::size_t i = 0; i < record.calendarNames.size(); ++i) {
    record.calendarNames[i] = p3_text_at<16>(bytes, 8 + 16 * i);
  }
  return record;
}

P3CalendarWeekRecord p3_calendar_week_record(P3RecordBytes bytes) {
  P3CalendarWeekRecord record;
  for (std::size_t i = 0; i < 31; ++i) {
    for (std::size_t k = 0; k < 7; ++k) {
      // Seven 16-bit values make a row of 14 bytes, so 31 rows from offset 8 end at 442, where the
      // state bytes begin.
      record.workDays[i][k] = p3_int16(bytes, 8 + 14 * i + 2 * k);
    }
    record.calendarState[i] = bytes[442 + i];
  }
  return record;
}

P3TitleRecord p3_title_record(P3RecordBytes bytes) {
  P3TitleRecord record;
  record.codeNumber = p3_int32(bytes, 0);
  record.codeText = p3_text_at<12>(bytes, 4);
  record.codeTitle = p3_text_at<48>(bytes, 16);
  record.valueOrder = static_cast<std::int8_t>(bytes[64]);
  // The text from offset 4 ends at its first zero byte, at the latest with the record.
  const auto text = bytes.subspan(4);
  const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
  record.definition = std::find(text.begin(), end, std::uint8_t{'*'}) != end;
  return record;
}

P3WbsStructureRecord p3_wbs_structure_record(P3RecordBytes bytes) {
  return P3WbsStructureRecord{p3_text_at<48>(bytes, 8), p3_text_at<48>(bytes, 56)};
}

P3WbsRecord p3_wbs_record(P3RecordBytes bytes) { return P3WbsRecord{p3_text_at<10>(bytes, 0), p3_text_at<48>(bytes, 12)}; }

// Overwrites the fields below in the caller's record, so one record can serve a whole loop;
// codeValues is replaced, not appended to.
void p3_activity_record(P3RecordBytes bytes, P3ActivityRecord& record) {
  record.activityId = p3_text_at<10>(bytes, 0);
  record.freeFloat = p3_int16(bytes, 12);
  record.calendarNumber = p3_int16(bytes, 14);
  record.originalDuration = p3_int16(bytes, 20);
  record.remainingDuration = p3_int16(bytes, 22);
  record.startCode = p3_uint16(bytes, 24);
  record.finishCode = p3_uint16(bytes, 26);
  record.startDateNumber = p3_int32(bytes, 40);
  record.finishDateNumber = p3_int32(bytes, 44);
  record.totalFloat = p3_int16(bytes, 56);
  record.activityType = bytes[68];
  const auto codes = bytes.subspan(72, 64);
  const auto end = std::find(codes.begin(), codes.end(), std::uint8_t{0});
  record.codeValues.assign(codes.begin(), end);
  record.activityTitle = p3_text_at<48>(bytes, 136);
  record.earlyStart = p3_packed_date_at(bytes, 212);
  record.lateStart = p3_packed_date_at(bytes, 216);
  record.earlyFinish = p3_packed_date_at(bytes, 220);
  record.lateFinish = p3_packed_date_at(bytes, 224);
}

P3RelationshipRecord p3_relationship_record(P3RecordBytes bytes) {
  return P3RelationshipRecord{p3_text_at<10>(bytes, 0), p3_text_at<10>(bytes, 12), p3_int16(bytes, 24),
                              p3_int16(bytes, 26)};
}

P3HolidayRecord p3_holiday_record(P3RecordBytes bytes) {
  return P3HolidayRecord{p3_int16(bytes, 0), p3_int32(bytes, 2), p3_int32(bytes, 6)};
}

} // namespace tvx
