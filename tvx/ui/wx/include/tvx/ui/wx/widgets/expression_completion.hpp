#pragma once

// The window-free half of the expression entries' symbol completion: the
// name being typed before the caret, the symbols a scope offers, their
// order and which of them fit a typed name. Only ASCII classes are used, so
// results never depend on the process locale.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {

enum class ExpressionEntryScope : std::int32_t {
  Activity = 0,   // the activity's members, then the storepoint's
  Storepoint = 1, // the storepoint's members only
};

// Character positions in the host's text.
struct CompletionToken {
  std::int32_t replaceEnd = 0;
  std::int32_t replaceStart = 0;
  std::int32_t wordEnd = 0;
  std::int32_t wordStart = 0;

  friend bool operator==(const CompletionToken&, const CompletionToken&) = default;
};

// The token at the end of the text before the caret (UTF-8), whose caret
// position is given in characters: an opening bracket followed only by
// ASCII word characters and spaces, or else a trailing run of word
// characters. One backward scan: linear in the token's length.
std::optional<CompletionToken> find_completion_token(std::string_view textBeforeCaret, std::int32_t caret);

// The common prefix compared ignoring ASCII case; on a tie the shorter first.
bool symbol_name_less(std::string_view a, std::string_view b);

// Every member name of the scope (values, functions and methods), sorted.
// The views stay valid for the rest of the run; any other scope value gives
// none.
std::vector<std::string_view> completion_symbols(ExpressionEntryScope scope);

// The sorted names that fit the typed name: equal ignoring case over the
// shorter of the two lengths. Order kept; all of them for an empty name.
std::vector<std::string_view> fitting_symbols(const std::vector<std::string_view>& sorted, std::string_view typed);

// The value symbols of the scope (no functions or methods), of one of the
// type names when any are given, sorted.
std::vector<std::string_view> value_symbols(ExpressionEntryScope scope, const std::vector<std::string_view>& typeNames);

} // namespace tvx::ui::wx
