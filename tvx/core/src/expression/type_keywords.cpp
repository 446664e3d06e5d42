#include "tvx/core/expression/type_keywords.hpp"

#include "tvx/core/utilities/same_bytes.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace tvx {

namespace {

// The letters of the classic locale, in upper case; 0 for any other byte.
char upper_letter(char c) {
  if (c >= 'a' && c <= 'z') {
    return static_cast<char>(c - 'a' + 'A');
  }
  if (c >= 'A' && c <= 'Z') {
    return c;
  }
  return 0;
}

// Whether the letters of the text, and nothing but them, spell the keyword
// (compared without regard to case). Other characters are skipped as they come.
bool spells(std::string_view text, std::string_view keyword) {
  std::size_t k = 0;
  for (const char c : text) {
    const char letter = upper_letter(c);
    if (letter == 0) {
      continue;
    }
    if (k == keyword.size() || letter != upper_letter(keyword[k])) {
      return false;
    }
    ++k;
  }
  return k == keyword.size();
}

template <class Value, std::size_t N>
std::optional<Value> match_keyword(std::string_view text,
                                   const std::array<std::pair<std::string_view, Value>, N>& keywords) {
  // A keyword as the table writes it, the form files give, is found by its
  // bytes: a large file's hundred thousand activities each name their type.
  // No other keyword spells it, as the keywords differ in their letters.
  for (const auto& [keyword, value] : keywords) {
    if (text.size() == keyword.size() && same_bytes(text.data(), keyword.data(), text.size())) {
      return value;
    }
  }
  for (const auto& [keyword, value] : keywords) {
    if (spells(text, keyword)) {
      return value;
    }
  }
  return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, ConstraintType>, constraint_type_count>
    constraint_keywords{{
        {"assoonaspossible", ConstraintType::AsSoonAsPossible},
        {"aslateaspossible", ConstraintType::AsLateAsPossible},
        {"finishnoearlier", ConstraintType::FinishNoEarlier},
        {"finishnolater", ConstraintType::FinishNoLater},
        {"muststarton", ConstraintType::MustStartOn},
        {"mustfinishon", ConstraintType::MustFinishOn},
        {"startnoearlier", ConstraintType::StartNoEarlier},
        {"startnolater", ConstraintType::StartNoLater},
    }};

// In type order; the keywords as expressions show them.
constexpr std::array<std::pair<std::string_view, ActivityType>, activity_type_count>
    activity_type_keywords{{
        {"Task", ActivityType::Task},
        {"StartMilestone", ActivityType::StartMilestone},
        {"FinishMilestone", ActivityType::FinishMilestone},
        {"StartFlag", ActivityType::StartFlag},
        {"FinishFlag", ActivityType::FinishFlag},
        {"Hammock", ActivityType::Hammock},
    }};

} // namespace

std::optional<ConstraintType> constraint_from_keyword(std::string_view text) {
  return match_keyword(text, constraint_keywords);
}

std::optional<ActivityType> activity_type_from_keyword(std::string_view text) {
  return match_keyword(text, activity_type_keywords);
}

std::string_view activity_type_to_keyword(ActivityType type) {
  const auto number = static_cast<std::int32_t>(type);
  if (number < 0 || number >= activity_type_count) {
    return {};
  }
  return activity_type_keywords[static_cast<std::size_t>(number)].first;
}

} // namespace tvx
