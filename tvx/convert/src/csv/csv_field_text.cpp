/*
 * Appends one CSV field to a string, either always in quotes or only when a comma, quote or line
 * break calls for them.
 */
#include "tvx/convert/csv/csv_field_text.hpp"

#include "tvx/convert/text/spreadsheet_formula_guard.hpp"

namespace tvx {

void append_quoted_csv_field(std::string& out, std::string_view text, bool guard_formula) {
  out.push_back('"');
  if (guard_formula && spreadsheet_would_run(text)) {
    out.push_back(spreadsheet_text_guard);
  }
  std::size_t start = 0;
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"', start)) {
    // Each piece includes its quote and the second one follows: a"b goes out as a", then ", then
    // b.
    out.append(text.substr(start, quote + 1 - start));
    out.push_back('"');
    start = quote + 1;
  }
  out.append(text.substr(start));
  out.push_back('"');
}

void append_minimally_quoted_csv_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) {
    // The quoted form adds the guard itself, so falling through would add it twice.
    append_quoted_csv_field(out, text, true);
    return;
  }
  if (spreadsheet_would_run(text)) {
    out.push_back(spreadsheet_text_guard);
  }
  out.append(text);
}

} // namespace tvx
