/*
 * Writes one ACTV line per activity, in the order held by the ID table, which must be filled
 * beforehand. Each line joins the activity's own data (ID, description, duration, constraint,
 * calendar, hammock mark) with the values assigned to it under the mapped activity codes. Those
 * codes are resolved once, ahead of the loop, into an array indexed by field number, so the loop
 * does no look-up by code mapping. Constraint types and worker counts pass through two small
 * conversions that turn whatever the format cannot carry into an empty code or 0.
 */
#include "tvx/convert/sdef/sdef_activity_records.hpp"

#include "tvx/convert/project_file/sdef_code_field_names.hpp"
#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_dates.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <charconv>

namespace tvx {
namespace {

constexpr std::size_t sdef_code_field_count = 8;

struct SdefConstraintRow {
  std::string_view code; // empty: no code
  // Such a row yields its code only when the export settings allow extended constraint types;
  // otherwise it counts as having no code.
  bool extended;
};

// By ConstraintType number.
constexpr std::array<SdefConstraintRow, 8> sdef_constraint_rows{{{"", false},
                                                                 {"", false},
                                                                 {"EF", true},
                                                                 {"LF", false},
                                                                 {"MS", true},
                                                                 {"MF", true},
                                                                 {"ES", false},
                                                                 {"LS", true}}};

// The activity codes of the mapped fields, looked up once per export.
using SdefMappedCodes = std::array<const ActivityCode*, sdef_code_field_count>;

SdefMappedCodes sdef_mapped_codes(const Storepoint& storepoint, const SdefExportSettings& settings) {
  // Value-initialised, so a field without a mapping stays null, which the writer reads as nothing
  // to look up.
  SdefMappedCodes codes{};
  for (const auto& [field, code] : settings.code_mapping) {
    const auto index = static_cast<std::size_t>(field);
    // Keeps a field number from the settings from indexing past the array.
    if (index >= sdef_code_field_count) {
      continue;
    }
    codes[index] = storepoint.findActivityCode(code);
    if (codes[index] == nullptr) {
      TVX_LOG_WARN("SDEF field {} is mapped to an activity code the storepoint does not have; it stays empty",
                   sdef_code_field_name(field));
    }
  }
  return codes;
}

} // namespace

// The enum's number is the row index, so the table and ConstraintType must change together. Number
// 3 gives LF under either setting, number 5 gives MF only with extended types, and 0, 1 or
// anything from 8 up gives no code.
std::optional<std::string_view> sdef_constraint_code(ConstraintType type, bool extendedConstraintTypes) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= sdef_constraint_rows.size()) {
    return std::nullopt;
  }
  const SdefConstraintRow& row = sdef_constraint_rows[index];
  if (row.code.empty() || (row.extended && !extendedConstraintTypes)) {
    return std::nullopt;
  }
  return row.code;
}

// Reads the name of a code value as a whole number: "12" and "+12" give 12, while "", "+", "12
// men" and a number too large for 32 bits give 0.
std::int32_t sdef_workers_per_day(std::string_view name) {
  // from_chars takes a minus sign but no plus sign.
  std::string_view digits = name;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // With the plus sign gone, from_chars would accept the rest of "+-5" as -5, so a second sign
    // is refused here.
    if (!digits.empty() && digits.front() == '-') {
      return 0;
    }
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end pointer must reach the end of the text; from_chars alone reports success for "12 men"
  // after reading just 12.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    return 0;
  }
  // The column is three characters wide and number() does not shorten, so 1000 and above become
  // 999.
  return value >= 1000 ? 999 : value;
}

void sdef_write_actv(const Storepoint& storepoint, SdefOutput& out, const SdefExportSettings& settings,
                     const SdefCalendarCodes& calendars, const SdefActivityIds& ids) {
  const SdefMappedCodes codes = sdef_mapped_codes(storepoint, settings);
  for (std::size_t position = 0; position < ids.size(); ++position) {
    const Activity& activity = *ids.order()[position];
    const ConstraintType constraintType = constraint_type(activity.getConstraint());
    const std::optional<std::string_view> constraintCode =
        sdef_constraint_code(constraintType, settings.extended_constraint_types);
    // Asked for only when a code will be written, so a constraint dropped by the settings leaves
    // no date standing without its code.
    const std::optional<DateTime> constraintDate =
        constraintCode ? constraint_date(activity.getConstraint()) : std::nullopt;

    // The line stays open after this chain: the workers number and the code texts are added below,
    // and nothing else may be written to the output before endLine.
    out.record("ACTV")
        .text(ids.idAt(position), 10)
        .cutText(activity.getDescription(), 30)
        .number(activity.getOriginalDuration().count, 3)
        .text(constraintDate ? sdef_date_text(*constraintDate) : std::string(), 7)
        .text(constraintCode.value_or(std::string_view()), 2)
        .text(calendars.of(activity.getCalendar()), 1)
        .text(activity.getType() == ActivityType::Hammock ? "Y" : "", 1);

    std::int32_t workers = 0;
    std::array<std::string_view, sdef_code_field_count> texts{};
    for (std::size_t field = 0; field < sdef_code_field_count; ++field) {
      const ActivityCode* code = codes[field];
      if (code == nullptr) {
        continue;
      }
      // A nil value means nothing is assigned under this code, and the field keeps its default of
      // 0 or empty text.
      const boost::uuids::uuid value = storepoint.getAssignedValue(activity.getUuid(), code->uuid());
      if (value.is_nil()) {
        continue;
      }
      // The workers field parses the value's name whichever value it is; the text fields first
      // leave out the code's none value, so that its name does not appear in the column.
      if (field == static_cast<std::size_t>(SdefCodeField::WorkersPerDay)) {
        if (const ActivityCodeValue* named = code->getValue(value)) {
          workers = sdef_workers_per_day(named->name());
        }
      } else if (value != code->noneUuid()) {
        if (const ActivityCodeValue* named = code->getValue(value)) {
          texts[field] = named->name();
        }
      }
    }
    out.number(workers, 3);
    // Starts at 1 because the workers number has just been written ahead of the text columns.
    // Every field is written, even when empty, since a missing one would shift the columns after
    // it.
    for (std::size_t field = 1; field < sdef_code_field_count; ++field) {
      out.cutText(texts[field], static_cast<std::size_t>(sdef_code_field_width(static_cast<SdefCodeField>(field))));
    }
    out.endLine();
  }
}

} // namespace tvx
