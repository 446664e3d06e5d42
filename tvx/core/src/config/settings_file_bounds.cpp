#include "tvx/core/config/settings_file_bounds.hpp"

#include <fmt/format.h>

#include <vector>

namespace tvx {

namespace {

// Walks the text once, telling keys, table headers, strings, comments and
// the brackets of values apart just well enough to know how deep each value
// sits. Invalid TOML is left to the parser: the walk only has to see every
// key segment and bracket the parser would descend into.
class NestingScan {
public:
  explicit NestingScan(std::string_view text) : text_(text) {}

  std::optional<std::string> run() {
    while (i_ < text_.size()) {
      const char c = text_[i_];
      if (c == '\n') {
        endLine();
        ++line_;
        ++i_;
        continue;
      }
      if (std::optional<std::string> problem = step(c)) {
        return problem;
      }
    }
    return std::nullopt;
  }

private:
  enum class Mode { LineStart, Header, AfterHeader, Key, Value };

  // An open inline table or array; the statement itself is the first level.
  struct Level {
    bool table;
    int key_segments; // of the key whose value is being read, 0 before "="
  };

  std::optional<std::string> step(char c) {
    switch (mode_) {
    case Mode::LineStart:
      return atLineStart(c);
    case Mode::Header:
      return inHeader(c);
    case Mode::AfterHeader:
      if (c == '#') {
        skipComment();
      } else {
        ++i_;
      }
      return std::nullopt;
    case Mode::Key:
      return inKey(c);
    case Mode::Value:
      return inValue(c);
    }
    return std::nullopt;
  }

  std::optional<std::string> atLineStart(char c) {
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i_;
    } else if (c == '#') {
      skipComment();
    } else if (c == '[') {
      ++i_;
      if (i_ < text_.size() && text_[i_] == '[') {
        ++i_; // an array of tables
      }
      mode_ = Mode::Header;
      segments_ = 1;
    } else {
      levels_.assign(1, Level{true, 0});
      depth_ = header_depth_;
      mode_ = Mode::Key;
      segments_ = 1;
    }
    return std::nullopt;
  }

  std::optional<std::string> inHeader(char c) {
    if (skipStringOrComment(c)) {
      return std::nullopt;
    }
    ++i_;
    if (c == '.') {
      return addSegment();
    }
    if (c == ']') {
      header_depth_ = segments_;
      mode_ = Mode::AfterHeader;
    }
    return std::nullopt;
  }

  std::optional<std::string> inKey(char c) {
    if (skipStringOrComment(c)) {
      return std::nullopt;
    }
    ++i_;
    if (c == '.') {
      return addSegment();
    }
    if (c == '=') {
      levels_.back().key_segments = segments_;
      depth_ += segments_;
      mode_ = Mode::Value;
      return checkDepth();
    }
    if (c == '}') {
      closeInlineTable(); // an empty or trailing-comma inline table
    }
    return std::nullopt;
  }

  std::optional<std::string> inValue(char c) {
    if (skipStringOrComment(c)) {
      return std::nullopt;
    }
    ++i_;
    switch (c) {
    case '[':
    case '{':
      levels_.push_back(Level{c == '{', 0});
      ++depth_;
      if (c == '{') {
        mode_ = Mode::Key;
        segments_ = 1;
      }
      return checkDepth();
    case ']':
      if (levels_.size() > 1 && !levels_.back().table) {
        levels_.pop_back();
        --depth_;
      }
      break;
    case '}':
      closeInlineTable();
      break;
    case ',':
      if (levels_.size() > 1 && levels_.back().table) {
        depth_ -= levels_.back().key_segments;
        levels_.back().key_segments = 0;
        mode_ = Mode::Key;
        segments_ = 1;
      }
      break;
    default:
      break;
    }
    return std::nullopt;
  }

  void closeInlineTable() {
    if (levels_.size() > 1 && levels_.back().table) {
      depth_ -= levels_.back().key_segments + 1;
      levels_.pop_back();
      mode_ = Mode::Value;
    }
  }

  // A statement ends with its line unless an array or inline table is open.
  void endLine() {
    if (mode_ == Mode::Header || mode_ == Mode::AfterHeader || levels_.size() <= 1) {
      mode_ = Mode::LineStart;
    }
  }

  std::optional<std::string> addSegment() {
    if (++segments_ > max_settings_key_segments) {
      return fmt::format("a key of more than {} segments (line {})", max_settings_key_segments, line_);
    }
    return std::nullopt;
  }

  std::optional<std::string> checkDepth() const {
    if (depth_ > max_settings_nesting) {
      return fmt::format("values nested more than {} deep (line {})", max_settings_nesting, line_);
    }
    return std::nullopt;
  }

  // Skips the string or comment that begins with c; false for any other c.
  bool skipStringOrComment(char c) {
    if (c == '"' || c == '\'') {
      skipString();
      return true;
    }
    if (c == '#') {
      skipComment();
      return true;
    }
    return false;
  }

  void skipComment() {
    const std::size_t end = text_.find('\n', i_);
    i_ = end == std::string_view::npos ? text_.size() : end;
  }

  // From an opening quote to just after the closing one. A single-line string
  // also ends before a line break; a multi-line one counts its lines.
  void skipString() {
    const char quote = text_[i_];
    const bool escapes = quote == '"';
    const std::string_view triple = escapes ? std::string_view("\"\"\"") : std::string_view("'''");
    if (text_.substr(i_, 3) == triple) {
      i_ += 3;
      while (i_ < text_.size()) {
        const char c = text_[i_];
        if (c == '\\' && escapes && i_ + 1 < text_.size()) {
          line_ += text_[i_ + 1] == '\n' ? 1 : 0;
          i_ += 2;
        } else if (text_.substr(i_, 3) == triple) {
          i_ += 3;
          // Up to two quotes may stand just before the closing three.
          for (int extra = 0; extra < 2 && i_ < text_.size() && text_[i_] == quote; ++extra) {
            ++i_;
          }
          return;
        } else {
          line_ += c == '\n' ? 1 : 0;
          ++i_;
        }
      }
      return;
    }
    ++i_;
    while (i_ < text_.size() && text_[i_] != '\n') {
      const char c = text_[i_];
      if (c == quote) {
        ++i_;
        return;
      }
      i_ += c == '\\' && escapes && i_ + 1 < text_.size() && text_[i_ + 1] != '\n' ? 2 : 1;
    }
  }

  std::string_view text_;
  std::size_t i_ = 0;
  std::size_t line_ = 1;
  Mode mode_ = Mode::LineStart;
  int segments_ = 1;     // of the key or header being read
  int header_depth_ = 0; // segments of the last table header
  int depth_ = 0;        // of the value being read
  std::vector<Level> levels_{Level{true, 0}};
};

std::optional<std::string> overlong_line(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t start = 0;; ++line) {
    const std::size_t end = text.find('\n', start);
    const std::size_t length = (end == std::string_view::npos ? text.size() : end) - start;
    if (length > max_settings_line_bytes) {
      return fmt::format("line {} is longer than {} bytes", line, max_settings_line_bytes);
    }
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    start = end + 1;
  }
}

} // namespace

std::optional<std::string> settings_text_out_of_bounds(std::string_view text) {
  if (std::optional<std::string> problem = overlong_line(text)) {
    return problem;
  }
  return NestingScan(text).run();
}

} // namespace tvx
