#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace tvx {
namespace {

constexpr std::string_view anonymous_namespace_gcc = "{anonymous}";
constexpr std::string_view anonymous_namespace_clang = "(anonymous namespace)";

// Our levels are spdlog's, in the same order.
static_assert(static_cast<int>(LogLevel::trace) == spdlog::level::trace &&
              static_cast<int>(LogLevel::warning) == spdlog::level::warn &&
              static_cast<int>(LogLevel::error) == spdlog::level::err &&
              static_cast<int>(LogLevel::off) == spdlog::level::off);

spdlog::level::level_enum spdlog_level(LogLevel level) {
  return static_cast<spdlog::level::level_enum>(static_cast<int>(level));
}

// gcc spells an anonymous namespace "{anonymous}", clang "(anonymous namespace)".
std::string with_anonymous_namespaces_as_gcc_names_them(std::string_view name) {
  std::string result;
  result.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    if (name.substr(at).starts_with(anonymous_namespace_clang)) {
      result += anonymous_namespace_gcc;
      at += anonymous_namespace_clang.size();
    } else {
      result += name[at++];
    }
  }
  return result;
}

} // namespace

namespace log_detail {

bool lets_through(LogLevel level) { return spdlog::default_logger_raw()->should_log(spdlog_level(level)); }

void write(LogLevel level, const Origin* origin, fmt::string_view format, fmt::format_args args) {
  const std::string text = fmt::vformat(format, args);
  const spdlog::source_loc where = origin ? spdlog::source_loc{origin->file, origin->line, origin->function}
                                          : spdlog::source_loc{};
  spdlog::default_logger_raw()->log(where, spdlog_level(level), std::string_view(text));
}

} // namespace log_detail

std::string qualified_function_name(std::string_view pretty_function) {
  const std::string normalised = with_anonymous_namespaces_as_gcc_names_them(pretty_function);
  std::string_view pretty = normalised;
  // Cut the parameter list: the first '(' at template depth 0 that is not
  // part of "operator()".
  std::size_t end = std::string_view::npos;
  int angle = 0;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    const char c = pretty[i];
    if (c == '<') {
      ++angle;
    } else if (c == '>' && angle > 0) {
      --angle;
    } else if (c == '(' && angle == 0) {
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
    } else if (c == ' ' && angle == 0 && !head.substr(0, i).ends_with("operator")) {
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
