#pragma once

// The search of the "Find Activity" dialog, window-free: what each "Search
// By" choice matches, over a storepoint's activities sorted once in natural
// ID order.

#include "tvx/core/time/span.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Activity;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The "Search By" choices, by selection index.
enum class FindActivityField {
  Id = 0,
  Description,
  EarlyStart,
  EarlyFinish,
  LateStart,
  LateFinish,
  ActualStart,
  ActualFinish,
};

inline constexpr std::array<const char*, 8> find_activity_field_labels = {
    "ID", "Description", "Early Start", "Early Finish", "Late Start", "Late Finish", "Actual Start", "Actual Finish"};

// Whether the choice searches a text (else a day).
inline constexpr bool find_activity_field_is_text(FindActivityField field) {
  return field == FindActivityField::Id || field == FindActivityField::Description;
}

// The text with every letter upper-cased as a character (not byte by byte),
// so "müller" and "MÜLLER" meet.
std::wstring find_activity_text_key(std::string_view text);

// Whether the activity's dates match the day under a date choice: the
// calendar day of the period's first instant (starts) or last instant
// (finishes); actual dates only for a started or finished activity. False for
// the text choices.
bool find_activity_day_matches(const Activity& activity, FindActivityField field, Date day);

class FindActivitySearch {
public:
  // The storepoint's activities, sorted once; the storepoint must outlive
  // the search and keep its activities.
  explicit FindActivitySearch(Storepoint& storepoint);

  // The matches in natural ID order: for the text choices the activities
  // whose ID or description holds the text, ignoring letter case (an empty
  // text matches all); for the date choices those matching the day.
  std::vector<Activity*> search(FindActivityField field, std::string_view text, Date day) const;

  const std::vector<Activity*>& sorted() const { return sorted_; }

private:
  const std::vector<std::wstring>& keys(FindActivityField field) const;

  std::vector<Activity*> sorted_;
  // The upper-cased IDs and descriptions in sorted order, made at the first
  // text search of each.
  mutable std::vector<std::wstring> idKeys_;
  mutable std::vector<std::wstring> descriptionKeys_;
  mutable bool idKeysMade_ = false;
  mutable bool descriptionKeysMade_ = false;
};

} // namespace tvx::ui::wx
