#pragma once

// The pattern of Edit > Find/Replace: the find text matched literally (as
// one group, between word boundaries when whole words are asked for),
// ignoring case unless asked not to. Texts are wide so that case folding
// covers every letter and match positions count characters, as the text
// controls do.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tvx {
class Activity;
}

namespace tvx::app {

struct FindMatch {
  std::size_t begin = 0; // characters
  std::size_t end = 0;

  friend bool operator==(const FindMatch&, const FindMatch&) = default;
};

// Every character of . ^ $ | ( ) [ ] { } * + ? \ with a backslash before it.
std::wstring escape_find_text(std::wstring_view text);

class FindPattern {
public:
  FindPattern(std::wstring_view text, bool whole_word, bool match_case);
  ~FindPattern();
  FindPattern(FindPattern&&) noexcept;
  FindPattern& operator=(FindPattern&&) noexcept;

  // The first match in the text.
  std::optional<FindMatch> search(std::wstring_view text) const;
  // Every match replaced by the format (Perl format syntax: $& is the match).
  std::wstring replaceAll(std::wstring_view text, std::wstring_view format) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The activity's description as find reads it.
std::wstring find_description_text(const Activity& activity);

struct RowMatch {
  std::size_t row = 0;
  FindMatch match;
};

// The first row at or after `start` whose activity's description matches.
std::optional<RowMatch> find_next_row(std::span<const Activity* const> rows, std::size_t start,
                                      const FindPattern& pattern);

} // namespace tvx::app
