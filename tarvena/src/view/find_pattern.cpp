/*
 * Finds and replaces literal text with a Boost wide regex. The constructor escapes the text, adds
 * the word and case options and compiles the pattern once; search and replaceAll then run it.
 * find_next_row applies search to the descriptions of a list of activities.
 */
#include "tvx/app/view/find_pattern.hpp"

#include "tvx/core/activity/activity.hpp"

#include <boost/regex.hpp>
#include <wx/string.h>

#include <locale>
#include <stdexcept>

namespace tvx::app {
namespace {

// Case folding of the wide traits follows their locale; the program's
// global one may be "C", which folds ASCII alone.
std::locale find_folding_locale() {
  // std::locale throws for a name the system lacks, so the names are tried in turn, with the
  // global locale as the last resort.
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    try {
      return std::locale(name);
    } catch (const std::runtime_error&) {
    }
  }
  return std::locale();
}

bool is_find_special(wchar_t c) { return std::wstring_view(L".^$|()[]{}*+?\\").find(c) != std::wstring_view::npos; }

} // namespace

std::wstring escape_find_text(std::wstring_view text) {
  std::wstring escaped;
  escaped.reserve(text.size() * 2);
  for (const wchar_t c : text) {
    if (is_find_special(c)) {
      escaped.push_back(L'\\');
    }
    escaped.push_back(c);
  }
  return escaped;
}

struct FindPattern::Impl {
  boost::wregex regex;
};

FindPattern::FindPattern(std::wstring_view text, bool whole_word, bool match_case) : impl_(std::make_unique<Impl>()) {
  // The group lets a replacement format insert the found text as $1.
  std::wstring pattern = L"(" + escape_find_text(text) + L")";
  if (whole_word) {
    // Whole word "a.b" becomes \b(a\.b)\b, so it is not found inside "xa.b".
    pattern = L"\\b" + pattern + L"\\b";
  }
  static const std::locale folding = find_folding_locale();
  // Must come before assign: imbue discards an expression already compiled.
  impl_->regex.imbue(folding);
  boost::regex_constants::syntax_option_type flags = boost::regex::perl;
  if (!match_case) {
    flags |= boost::regex::icase;
  }
  impl_->regex.assign(pattern, flags);
}

FindPattern::~FindPattern() = default;
FindPattern::FindPattern(FindPattern&&) noexcept = default;
FindPattern& FindPattern::operator=(FindPattern&&) noexcept = default;

std::optional<FindMatch> FindPattern::search(std::wstring_view text) const {
  boost::match_results<std::wstring_view::const_iterator> match;
  if (!boost::regex_search(text.begin(), text.end(), match, impl_->regex)) {
    return std::nullopt;
  }
  // Offsets count wchar_t units and the end is exclusive: "abc" in "xabc" gives 1 and 4.
  const auto begin = static_cast<std::size_t>(match[0].first - text.begin());
  return FindMatch{begin, begin + static_cast<std::size_t>(match[0].length())};
}

std::wstring FindPattern::replaceAll(std::wstring_view text, std::wstring_view format) const {
  return boost::regex_replace(std::wstring(text), impl_->regex, std::wstring(format));
}

std::wstring find_description_text(const Activity& activity) {
  return wxString::FromUTF8(activity.getDescription()).ToStdWstring();
}

std::optional<RowMatch> find_next_row(std::span<const Activity* const> rows, std::size_t start,
                                      const FindPattern& pattern) {
  // The row at `start` is searched too, and the search does not wrap. Null rows are skipped but
  // still count in the returned index.
  for (std::size_t row = start; row < rows.size(); ++row) {
    if (rows[row] == nullptr) {
      continue;
    }
    if (const std::optional<FindMatch> match = pattern.search(find_description_text(*rows[row]))) {
      return RowMatch{row, *match};
    }
  }
  return std::nullopt;
}

} // namespace tvx::app
