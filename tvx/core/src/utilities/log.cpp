#include "tvx/core/utilities/log.hpp"

namespace tvx {

std::string qualified_function_name(std::string_view pretty) {
  // Cut the parameter list: the first '(' at template depth 0 that is not
  // part of "operator()" or a "(anonymous namespace)" / "{lambda(" marker.
  std::size_t end = std::string_view::npos;
  int angle = 0;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    const char c = pretty[i];
    if (c == '<') {
      ++angle;
    } else if (c == '>' && angle > 0) {
      --angle;
    } else if (c == '(' && angle == 0) {
      if (pretty.substr(i).starts_with("(anonymous namespace)")) {
        i += std::string_view("(anonymous namespace)").size() - 1;
        continue;
      }
      if (i >= 8 && pretty.substr(i - 8, 8) == "operator" && pretty.substr(i).starts_with("()")) {
        ++i;
        continue;
      }
      end = i;
      break;
    }
  }
  std::string_view head = pretty.substr(0, end);
  // Drop the return type: the text after the last blank at template depth 0.
  angle = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '<') {
      ++angle;
    } else if (c == '>' && angle > 0) {
      --angle;
    } else if (c == ' ' && angle == 0 && !head.substr(0, i).ends_with("operator") &&
               !head.substr(0, i).ends_with("(anonymous")) {
      begin = i + 1;
    }
  }
  head = head.substr(begin);
  while (!head.empty() && (head.front() == '*' || head.front() == '&')) {
    head.remove_prefix(1);
  }
  return std::string(head);
}

} // namespace tvx
