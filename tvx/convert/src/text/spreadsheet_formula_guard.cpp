/*
 * Puts a guard character before text that a spreadsheet would run as a formula, and takes it off
 * again when such text is read back. Both directions ask spreadsheet_would_run, so a leading guard
 * character goes only where the rest would run. A third function tells by data kind whether a
 * value is supplied text.
 */
#include "tvx/convert/text/spreadsheet_formula_guard.hpp"

namespace tvx {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a kind not placed yet.
bool holds_supplied_text(ActivityDataKind kind) {
  switch (kind) {
  case ActivityDataKind::Text:
  case ActivityDataKind::Activity:
  case ActivityDataKind::Storepoint:
  case ActivityDataKind::Calendar:
  case ActivityDataKind::CostAccount:
  case ActivityDataKind::CodeValue:
  case ActivityDataKind::ResourceAssignment:
  case ActivityDataKind::Activities:
  case ActivityDataKind::Predecessors:
  case ActivityDataKind::Successors:
  case ActivityDataKind::ResourceAssignments:
  case ActivityDataKind::Resources:
    return true;
  case ActivityDataKind::Bool:
  case ActivityDataKind::Int32:
  case ActivityDataKind::Double:
  case ActivityDataKind::Uuid:
  case ActivityDataKind::DateTime:
  case ActivityDataKind::Period:
  case ActivityDataKind::Span:
  case ActivityDataKind::Ordinal:
  case ActivityDataKind::WorkingOrdinal:
  case ActivityDataKind::Percent:
  case ActivityDataKind::Currency:
  case ActivityDataKind::ConstraintType:
  case ActivityDataKind::ActivityType:
  case ActivityDataKind::ResourceType:
  case ActivityDataKind::AccrualPoint:
    return false;
  }
  // A kind added later counts as supplied text until it is placed above.
  return true;
}

std::string spreadsheet_safe_text(std::string_view text) {
  std::string safe;
  // One byte more than the text leaves room for the guard.
  safe.reserve(text.size() + 1);
  if (spreadsheet_would_run(text)) {
    safe.push_back(spreadsheet_text_guard);
  }
  safe.append(text);
  return safe;
}

std::string_view without_spreadsheet_guard(std::string_view text) {
  // A guard standing alone has no text behind it and is kept.
  if (text.size() >= 2 && text.front() == spreadsheet_text_guard && spreadsheet_would_run(text.substr(1))) {
    return text.substr(1);
  }
  return text;
}

} // namespace tvx
