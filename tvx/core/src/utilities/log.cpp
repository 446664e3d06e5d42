#include "tvx/core/utilities/log.hpp"

#include "tvx/core/utilities/utf8_prefix.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <unordered_map>
#include <vector>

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

// The innermost repeat limit of the thread, if any.
thread_local LogRepeatLimit* active_repeat_limit = nullptr;

// The text cut to at most `limit` bytes, at a character boundary.
std::string_view cut_log_text(std::string_view text, std::size_t limit) { return utf8_prefix(text, limit); }

// `unformatted` bytes of the record are not in `text`; they come after at
// least the bytes that decide the cut.
void write_record(LogLevel level, const log_detail::Origin* origin, std::string_view text,
                  std::size_t unformatted = 0) {
  const spdlog::source_loc where = origin ? spdlog::source_loc{origin->file, origin->line, origin->function}
                                          : spdlog::source_loc{};
  const std::size_t size = text.size() + unformatted;
  if (size <= max_log_record_bytes) {
    spdlog::default_logger_raw()->log(where, spdlog_level(level), text);
    return;
  }
  const std::string_view kept = cut_log_text(text, max_log_record_bytes);
  spdlog::default_logger_raw()->log(where, spdlog_level(level), "{}... [{} more bytes not logged]", kept,
                                    size - kept.size());
}

} // namespace

struct LogRepeatLimit::Kinds {
  struct Kind {
    LogLevel level;
    std::string format;
    std::size_t count = 0;
  };
  // By the address of the format text (one per call site) and the level, in
  // the order the kinds were first met.
  std::vector<Kind> kinds;
  std::unordered_map<const char*, std::vector<std::size_t>> byFormat;

  // Whether this record of the kind is written.
  bool admit(LogLevel level, fmt::string_view format) {
    std::vector<std::size_t>& indices = byFormat[format.data()];
    for (const std::size_t index : indices) {
      if (kinds[index].level == level) {
        return ++kinds[index].count <= written;
      }
    }
    indices.push_back(kinds.size());
    kinds.push_back(Kind{level, std::string(format.data(), format.size()), 1});
    return true;
  }
};

LogRepeatLimit::LogRepeatLimit() : kinds_(std::make_unique<Kinds>()), outer_(active_repeat_limit) {
  active_repeat_limit = this;
}

bool LogRepeatLimit::admit(LogLevel level, fmt::string_view format) { return kinds_->admit(level, format); }

LogRepeatLimit::~LogRepeatLimit() {
  active_repeat_limit = outer_;
  for (const Kinds::Kind& kind : kinds_->kinds) {
    if (kind.count > written) {
      write_record(kind.level, nullptr,
                   fmt::format("{} more records like this were not logged: {}", kind.count - written,
                               cut_log_text(kind.format, max_log_record_bytes / 2)));
    }
  }
}

namespace log_detail {

bool lets_through(LogLevel level) { return spdlog::default_logger_raw()->should_log(spdlog_level(level)); }

void write(LogLevel level, const Origin* origin, fmt::string_view format, fmt::format_args args,
           std::size_t unformatted) {
  if (active_repeat_limit != nullptr && !active_repeat_limit->admit(level, format)) {
    return;
  }
  write_record(level, origin, fmt::vformat(format, args), unformatted);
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
