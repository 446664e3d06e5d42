/*
 * Builds the text of a project file in memory, so that a benchmark can choose its size and needs
 * no sample on disk. The generator writes the XML in one pass, taking its dates from a small
 * helper, and a last function puts the plain header line before the deflated body. Nothing is
 * random: the same count gives the same text, so runs can be compared.
 */
#pragma once

// A generated project file for the benchmarks: N activities with 2.5 N
// relationships, calendars, codes and resources, a tenth finished and a
// tenth in progress.

#include "tvx/convert/project_file/body_compression.hpp"

#include <fmt/format.h>

#include <string>

namespace tvx::bench {

// Day n after 2024-01-01 as ISO basic text (months of 28 days keep it valid).
inline std::string day_text(int n, const char* time) {
  // A year here is 12 months of 28 days, 336 in all. For n = 340 the year is 2024 + 1, the month 1
  // + 12 % 12 = 1 and the day 1 + 4 = 5, giving 20250105. n must not be negative, or the day could
  // fall below 1.
  const int year = 2024 + n / 336;
  const int month = 1 + n / 28 % 12;
  const int day = 1 + n % 28;
  return fmt::format("{:04}{:02}{:02}T{}", year, month, day, time);
}

// Appends to one string in document order: settings, storepoint, calendar, code and resource
// first, then the activities, then the relationships that name them by id.
inline std::string generated_project(int activities) {
  std::string xml = R"(<?xml version="1.0"?><project version="5.7" application_version="5.2.0.1">)"
                    R"(<settings title="Bench" baseunit="days" remaining_duration_link="unlinked"/>)"
                    R"(<storepoints><storepoint name="Planned" uuid="00000000-0000-0000-0000-00000000000a" )"
                    R"(start="20240101T000000" data_date="20240301T000000" creation_time="20240101T120000" )"
                    R"(default_calendar="Five">)"
                    R"(<calendars><calendar name="Five"><non_work type="internal_weekly" weekday="Sat"/>)"
                    R"(<non_work type="internal_weekly" weekday="Sun"/></calendar></calendars>)"
                    R"(<activity_codes><code name="Area" uuid="00000000-0000-0000-0000-0000000000c1">)"
                    R"(<value name="North" uuid="00000000-0000-0000-0000-0000000000d1"/></code></activity_codes>)"
                    R"(<resources><resource name="Crew" uuid="00000000-0000-0000-0000-0000000000e1" type="0"/>)"
                    R"(</resources><activities>)";
  for (int i = 0; i < activities; ++i) {
    // Starts repeat after 300 days, so even start + 5 is at most 304, below 336, and every
    // activity stays within 2024.
    const int start = i % 300;
    // The last digit of i decides: 0 is finished, 1 has only started, the rest have no actual
    // dates. A, B and so on are not needed as the two dates are always passed in the same places.
    const char* progress = i % 10 == 0   ? R"( actual_start="{0}" actual_finish="{1}")"
                           : i % 10 == 1 ? R"( actual_start="{0}")"
                                         : "";
    // The start tag is left open here, so that the actual dates can still be added as attributes.
    // The uuid begins with i + 1 in hexadecimal: i = 9 gives id A9 and uuid 0000000a-..., and no
    // activity gets the leading zeros of the fixed uuids above.
    xml += fmt::format(R"(<activity id="A{2}" uuid="{3:08x}-0000-4000-8000-000000000000" description="Activity {2}" )"
                       R"(current_start="{0}" current_finish="{1}" early_start="{0}" early_finish="{1}" )"
                       R"(late_start="{0}" late_finish="{1}" original_duration="5 days" remaining_duration="3 days" )"
                       R"(duration_at_completion="5 days" total_float="2 days" free_float="0 days" )"
                       R"(total_cost="1200.5" creation_time="20240101T120000" type="Task")",
                       day_text(start, "080000"), day_text(start + 5, "000000"), i, i + 1);
    // The pattern is picked at run time, so it needs fmt::runtime; arguments that a pattern does
    // not use are ignored, and the empty one adds nothing.
    xml += fmt::format(fmt::runtime(progress), day_text(start, "080000"), day_text(start + 5, "000000"));
    xml += R"(><codes><code code_uuid="00000000-0000-0000-0000-0000000000c1" )"
           R"(value_uuid="00000000-0000-0000-0000-0000000000d1"/></codes></activity>)";
  }
  xml += "</activities><relationships>";
  for (int i = 0; i + 1 < activities; ++i) {
    // Even activities get three successors and odd ones two, which averages 2.5; the second
    // condition cuts this short at the end. Ten activities give 21 links. Successors have the
    // higher number, so no cycle can arise.
    for (int k = 1; k <= (i % 2 == 0 ? 3 : 2) && i + k < activities; ++k) {
      xml += fmt::format(R"(<relationship predecessor="A{}" successor="A{}" type="FinishToStart" lag="0 days" )"
                         R"(driving="true"/>)",
                         i, i + k);
    }
  }
  xml += "</relationships></storepoint></storepoints></project>";
  return xml;
}

// The header must stay uncompressed and end with its newline; only the XML after it is deflated.
inline std::string compressed_file(const std::string& xml) {
  return "TQD!!!!|VERSION=5.7|COMPRESSION=yes|!!!!DQT\n" + tvx::deflate_body(xml);
}

} // namespace tvx::bench
