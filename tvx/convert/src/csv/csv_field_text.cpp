#include "tvx/convert/csv/csv_field_text.hpp"

namespace tvx {

bool csv_text_looks_like_formula(std::string_view text) {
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

void append_quoted_csv_field(std::string& out, std::string_view text, bool guard_formula) {
  out.push_back('"');
  if (guard_formula && csv_text_looks_like_formula(text)) {
    out.push_back('\'');
  }
  std::size_t start = 0;
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"', start)) {
    out.append(text.substr(start, quote + 1 - start));
    out.push_back('"');
    start = quote + 1;
  }
  out.append(text.substr(start));
  out.push_back('"');
}

void append_minimally_quoted_csv_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) {
    append_quoted_csv_field(out, text, true);
    return;
  }
  if (csv_text_looks_like_formula(text)) {
    out.push_back('\'');
  }
  out.append(text);
}

} // namespace tvx
