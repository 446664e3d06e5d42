/*
 * Searches a storepoint's activities by a piece of their ID or description, or by the day of one
 * of their dates. The constructor puts the activities in natural ID order once, and each search
 * walks that order, so hits come out sorted without further work. Text searches compare
 * upper-cased keys, which are made for a field at its first use and then kept.
 */
#include "tvx/ui/wx/dialogs/find_activity_search.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <cwctype>
#include <locale>
#include <numeric>
#include <stdexcept>
#include <cstdint>
#include <utility>

namespace tvx::ui::wx {
namespace {

// The upper-casing of the UTF-8 locale, whatever the program's global one
// is; the C library's own rules when the system lacks it.
const std::ctype<wchar_t>* find_activity_ctype() {
  // Built at the first call and never deleted, so the facet taken from it stays valid until the
  // program ends. The constructor throws runtime_error for an unknown locale name, which becomes
  // null here and selects the fallback.
  static const std::locale* locale = []() -> const std::locale* {
    try {
      return new std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return nullptr;
    }
  }();
  return locale != nullptr ? &std::use_facet<std::ctype<wchar_t>>(*locale) : nullptr;
}

// The time of day is ignored: 17:00 on 8 May matches 8 May. Special values such as not-a-date-time
// are ruled out before date() is asked.
bool find_activity_on_day(DateTime instant, Date day) { return !instant.is_special() && instant.date() == day; }

} // namespace

// Two texts that differ only in case get the same key: "Pump" and "PUMP" both give "PUMP".
// Characters are converted one for one, so the length stays the same.
std::wstring find_activity_text_key(std::string_view text) {
  std::wstring wide = to_wide(text);
  if (const std::ctype<wchar_t>* ctype = find_activity_ctype()) {
    ctype->toupper(wide.data(), wide.data() + wide.size());
  } else {
    for (wchar_t& c : wide) {
      c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
    }
  }
  return wide;
}

// The actual dates are read from the current start and finish, but count only once the activity is
// started or finished. The text fields have no day and never match.
bool find_activity_day_matches(const Activity& activity, FindActivityField field, Date day) {
  switch (field) {
  case FindActivityField::EarlyStart:
    return find_activity_on_day(activity.currentStart(), day);
  case FindActivityField::EarlyFinish:
    return find_activity_on_day(activity.currentFinish(), day);
  case FindActivityField::LateStart:
    return find_activity_on_day(activity.lateStart(), day);
  case FindActivityField::LateFinish:
    return find_activity_on_day(activity.lateFinish(), day);
  case FindActivityField::ActualStart:
    return activity.isStarted() && find_activity_on_day(activity.currentStart(), day);
  case FindActivityField::ActualFinish:
    return activity.isFinished() && find_activity_on_day(activity.currentFinish(), day);
  case FindActivityField::Id:
  case FindActivityField::Description:
    break;
  }
  return false;
}

FindActivitySearch::FindActivitySearch(Storepoint& storepoint) {
  std::vector<Activity*> activities;
  storepoint.getActivities(activities);
  // Each activity's place in natural ID order comes from the storepoint's
  // ID ranks, which it keeps while the IDs stay: a sort of a hundred
  // thousand IDs at each opening of the dialog was its wait. Equivalent IDs
  // share a place and keep the storepoint's order.
  const std::vector<const Activity*> held(activities.begin(), activities.end());
  const std::vector<std::uint32_t> places = id_order_places(held);
  std::vector<std::uint32_t> order(activities.size());
  std::iota(order.begin(), order.end(), 0U);
  // Sorts indexes, not pointers, because places is indexed by the storepoint's order. Places {1,
  // 0, 1} give the order {1, 0, 2}: the two equal places keep their sequence, which needs a stable
  // sort.
  std::stable_sort(order.begin(), order.end(),
                   [&places](std::uint32_t a, std::uint32_t b) { return places[a] < places[b]; });
  sorted_.reserve(order.size());
  for (const std::uint32_t index : order) {
    sorted_.push_back(activities[index]);
  }
}

// Fills the cache of the requested field on first use, even though the method is const. Key i
// belongs to sorted_[i], and search() relies on that pairing.
const std::vector<std::wstring>& FindActivitySearch::keys(FindActivityField field) const {
  const bool ids = field == FindActivityField::Id;
  std::vector<std::wstring>& keys = ids ? idKeys_ : descriptionKeys_;
  bool& made = ids ? idKeysMade_ : descriptionKeysMade_;
  if (!made) {
    keys.reserve(sorted_.size());
    for (const Activity* activity : sorted_) {
      keys.push_back(find_activity_text_key(ids ? activity->getId() : activity->getDescription()));
    }
    made = true;
  }
  return keys;
}

std::vector<Activity*> FindActivitySearch::search(FindActivityField field, std::string_view text, Date day) const {
  if (!find_activity_field_is_text(field)) {
    std::vector<Activity*> found;
    std::copy_if(sorted_.begin(), sorted_.end(), std::back_inserter(found),
                 [&](const Activity* activity) { return find_activity_day_matches(*activity, field, day); });
    return found;
  }
  // An empty text matches everything, so the whole list is returned without making any keys.
  if (text.empty()) {
    return sorted_;
  }
  const std::wstring wanted = find_activity_text_key(text);
  const std::vector<std::wstring>& texts = keys(field);
  std::vector<Activity*> found;
  for (std::size_t i = 0; i < sorted_.size(); ++i) {
    // The wanted text may stand anywhere in the key: "ump" finds "Pump".
    if (texts[i].find(wanted) != std::wstring::npos) {
      found.push_back(sorted_[i]);
    }
  }
  return found;
}

} // namespace tvx::ui::wx
