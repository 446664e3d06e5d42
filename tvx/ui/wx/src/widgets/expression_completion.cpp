/*
 * Works out what an expression entry can offer for completion: which part of the text is being
 * typed, and which symbol names of a scope fit it. completion_symbols gathers and sorts the names,
 * find_completion_token finds the typed part before the caret, and fitting_symbols keeps the names
 * that agree with it as far as both go. value_symbols makes a list of its own without functions
 * and methods, narrowed to given types.
 */
#include "tvx/ui/wx/widgets/expression_completion.hpp"

#include "tvx/core/expression/expression_object_types.hpp"
#include "tvx/core/expression/symbol_scope.hpp"
#include "tvx/core/expression/symbol_type_name.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"

#include <algorithm>
#include <functional>

namespace tvx::ui::wx {
namespace {

constexpr bool is_ascii_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// <0, 0, >0 over the first min(length) characters, ignoring ASCII case.
int compare_common_prefix(std::string_view a, std::string_view b) {
  // Stops at the shorter text, so "dur" matches "Duration" and an empty text matches everything.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(ascii_lower(a[i]));
    const auto y = static_cast<unsigned char>(ascii_lower(b[i]));
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return 0;
}

// The members of the object types the scope names, in the scope's order.
void visit_scope_members(ExpressionEntryScope scope, const std::function<void(std::string_view, const Symbol&)>& visit) {
  const Scope* types = expression_object_types();
  auto visitType = [&](std::string_view typeName) {
    const auto found = types->symbols.find(typeName);
    if (found == types->symbols.end()) {
      return;
    }
    const auto* type = std::get_if<StructSymbol>(&found->second);
    if (type == nullptr || !type->members) {
      return;
    }
    for (const auto& [name, symbol] : type->members->symbols) {
      visit(name, symbol);
    }
  };
  // An activity gets its own members and the storepoint's too; a name in both types is visited
  // twice.
  if (scope == ExpressionEntryScope::Activity) {
    visitType("__activity_type");
  }
  if (scope == ExpressionEntryScope::Activity || scope == ExpressionEntryScope::Storepoint) {
    visitType("__storepoint_type");
  }
}

// The member tables are hashed: names equal ignoring case are ordered by
// their bytes, so the list never depends on the table's order.
void sort_symbol_names(std::vector<std::string_view>& names) {
  std::sort(names.begin(), names.end(), [](std::string_view a, std::string_view b) {
    // "Cost" and "cost" tie in symbol_name_less, and the capital's lower byte then puts "Cost"
    // first.
    if (symbol_name_less(a, b)) {
      return true;
    }
    return !symbol_name_less(b, a) && a < b;
  });
}

} // namespace

// The text ends at the caret. After an open bracket the name may hold spaces: in "1 + [Data Da"
// with the caret at 12, start is 5, so the part to replace begins at 4 with the bracket and the
// word at 5. A bare "[" gives an empty word, which fits all names.
std::optional<CompletionToken> find_completion_token(std::string_view text, std::int32_t caret) {
  std::size_t start = text.size();
  while (start > 0 && (is_ascii_word_character(text[start - 1]) || text[start - 1] == ' ')) {
    --start;
  }
  if (start > 0 && text[start - 1] == '[') {
    // The name is all ASCII, so its bytes equal its characters and can be taken off the caret,
    // even with other text before it.
    const auto name = static_cast<std::int32_t>(text.size() - start);
    return CompletionToken{caret, caret - name - 1, caret, caret - name};
  }
  // Without a bracket a space ends the word: "2 * Dur" gives the 3 characters of "Dur", and an
  // ending such as "+ " gives nothing.
  std::size_t word = text.size();
  while (word > 0 && is_ascii_word_character(text[word - 1])) {
    --word;
  }
  if (word == text.size()) {
    return std::nullopt;
  }
  const auto length = static_cast<std::int32_t>(text.size() - word);
  return CompletionToken{caret, caret - length, caret, caret - length};
}

bool symbol_name_less(std::string_view a, std::string_view b) {
  const int order = compare_common_prefix(a, b);
  return order != 0 ? order < 0 : a.size() < b.size();
}

std::vector<std::string_view> completion_symbols(ExpressionEntryScope scope) {
  std::vector<std::string_view> names;
  visit_scope_members(scope, [&](std::string_view name, const Symbol&) { names.push_back(name); });
  sort_symbol_names(names);
  return names;
}

std::vector<std::string_view> fitting_symbols(const std::vector<std::string_view>& sorted, std::string_view typed) {
  std::vector<std::string_view> fitting;
  for (const std::string_view name : sorted) {
    if (compare_common_prefix(name, typed) == 0) {
      fitting.push_back(name);
    }
  }
  return fitting;
}

std::vector<std::string_view> value_symbols(ExpressionEntryScope scope,
                                            const std::vector<std::string_view>& typeNames) {
  std::vector<std::string_view> names;
  visit_scope_members(scope, [&](std::string_view name, const Symbol& symbol) {
    const std::optional<std::string_view> type = symbol_type_name(symbol);
    if (!type || *type == function_type_name || *type == method_type_name) {
      return;
    }
    // An empty list of types lets every value through.
    if (!typeNames.empty() && std::find(typeNames.begin(), typeNames.end(), *type) == typeNames.end()) {
      return;
    }
    names.push_back(name);
  });
  sort_symbol_names(names);
  return names;
}

} // namespace tvx::ui::wx
