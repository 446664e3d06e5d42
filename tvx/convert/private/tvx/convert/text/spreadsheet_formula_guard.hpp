#pragma once

// Keeping spreadsheets from running exported text. A spreadsheet takes a cell
// that begins with "=", "+", "-" or "@" for a formula (and runs commands
// through it), and one that begins with a tab or a carriage return likewise
// once the cell is edited; names, IDs, descriptions and code values come from
// users and from imported files, so the exports write such a text with an
// apostrophe first, which makes the spreadsheet show it as plain text.

#include "tvx/core/activity_data/activity_data_kind.hpp"

#include <string>
#include <string_view>

namespace tvx {

// Whether a spreadsheet would run the text: it begins with "=", "+", "-",
// "@", a tab or a carriage return. Inlined: every text cell asks.
inline bool spreadsheet_would_run(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  switch (text.front()) {
  case '=':
  case '+':
  case '-':
  case '@':
  case '\t':
  case '\r':
    return true;
  default:
    return false;
  }
}

// Whether the texts of values of this kind are words a user or a file
// supplied: texts and code values, and the names and IDs that activities,
// storepoints, calendars, cost accounts, resources and link lists show.
// Numbers, dates, durations and the program's own words (constraint and
// activity types, resource types, accrual points) are not: their signs
// ("-2d") must stay as they are.
bool holds_supplied_text(ActivityDataKind kind);

// The apostrophe that guards a text, when it needs one.
inline constexpr char spreadsheet_text_guard = '\'';

// The text with the guard first when a spreadsheet would run it.
std::string spreadsheet_safe_text(std::string_view text);

// The text with the guard of spreadsheet_safe_text removed: an apostrophe
// followed by a text a spreadsheet would run. Any other text is returned
// as it is.
std::string_view without_spreadsheet_guard(std::string_view text);

} // namespace tvx
