#include "tvx/core/utilities/log.hpp"

#include "tvx/core/utilities/utf8_prefix.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <functional>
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
  // The messages an import keeps, apart from any level of records.
  static constexpr int kept_messages = -1;

  // A call site's format text (line 0) or a place in the source, and the
  // level of its records or kept_messages.
  struct Key {
    const void* where;
    std::uint_least32_t line;
    int category;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.where) ^ (std::size_t{key.line} << 4 | static_cast<unsigned>(key.category + 1));
    }
  };
  struct Kind {
    int category;
    std::string text; // the format, or the first message of the place
    std::size_t count = 0;
  };
  // In the order the kinds were first met.
  std::vector<Kind> kinds;
  std::unordered_map<Key, std::size_t, KeyHash> byKey;

  // Whether the next one of the kind would only be counted.
  bool onlyCounts(const Key& key) const {
    const auto found = byKey.find(key);
    return found != byKey.end() && kinds[found->second].count >= written;
  }

  // Whether this one of the kind is written or kept; counts it. The text
  // describing the kind is made only for a new kind.
  template <typename Text>
  bool admit(const Key& key, const Text& text) {
    const auto [found, added] = byKey.try_emplace(key, kinds.size());
    if (added) {
      kinds.push_back(Kind{key.category, std::string(cut_log_text(text(), max_log_record_bytes / 2)), 1});
      return true;
    }
    return ++kinds[found->second].count <= written;
  }
};

LogRepeatLimit::LogRepeatLimit() : kinds_(std::make_unique<Kinds>()), outer_(active_repeat_limit) {
  active_repeat_limit = this;
}

LogRepeatLimit* LogRepeatLimit::active() { return active_repeat_limit; }

bool LogRepeatLimit::admit(LogLevel level, fmt::string_view format) {
  return kinds_->admit({format.data(), 0, static_cast<int>(level)},
                       [&format] { return std::string_view(format.data(), format.size()); });
}

bool LogRepeatLimit::admit(LogLevel level, const SourceLocation& site, std::string_view text) {
  return kinds_->admit({site.file_name(), site.line(), static_cast<int>(level)}, [&text] { return text; });
}

bool LogRepeatLimit::keep(const SourceLocation& site, std::string_view text) {
  return kinds_->admit({site.file_name(), site.line(), Kinds::kept_messages}, [&text] { return text; });
}

bool LogRepeatLimit::logsOnlyCount(LogLevel level, const SourceLocation& site) const {
  return kinds_->onlyCounts({site.file_name(), site.line(), static_cast<int>(level)});
}

bool LogRepeatLimit::keepsOnlyCount(const SourceLocation& site) const {
  return kinds_->onlyCounts({site.file_name(), site.line(), Kinds::kept_messages});
}

std::vector<std::string> LogRepeatLimit::notKept() const {
  std::vector<std::string> lines;
  for (const Kinds::Kind& kind : kinds_->kinds) {
    if (kind.category == Kinds::kept_messages && kind.count > written) {
      lines.push_back(fmt::format("{} more messages like this were not kept: {}", kind.count - written, kind.text));
    }
  }
  return lines;
}

LogRepeatLimit::~LogRepeatLimit() {
  active_repeat_limit = outer_;
  for (const Kinds::Kind& kind : kinds_->kinds) {
    if (kind.category != Kinds::kept_messages && kind.count > written) {
      write_record(static_cast<LogLevel>(kind.category), nullptr,
                   fmt::format("{} more records like this were not logged: {}", kind.count - written, kind.text));
    }
  }
}

void log_for_caller(LogLevel level, const SourceLocation& site, std::string_view text) {
  if (!log_detail::lets_through(level) ||
      (active_repeat_limit != nullptr && !active_repeat_limit->admit(level, site, text))) {
    return;
  }
  write_record(level, nullptr, text);
}

bool log_for_caller_needs_text(LogLevel level, const SourceLocation& site) {
  return log_detail::lets_through(level) &&
         (active_repeat_limit == nullptr || !active_repeat_limit->logsOnlyCount(level, site));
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
