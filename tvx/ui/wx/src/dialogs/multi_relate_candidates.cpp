/*
 * Works out which activities may be linked to one given activity, and turns the user's picks into
 * relationships. The constructor takes every other activity into entries_; setType narrows these
 * to candidates_ and setSearch narrows those to listed_, both holding indexes into entries_. Row
 * numbers are positions in listed_, so a new type or search can change what a row means. Checks
 * are held by UUID and so survive a search. setType has to run before there are rows to show.
 * multi_relate_relationships tests the choice again against the storepoint before it builds links.
 */
#include "tvx/ui/wx/dialogs/multi_relate_candidates.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <locale>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace tvx::ui::wx {

// An item outside the table, such as the -1 of a radio box with no selection, gives FinishToStart
// instead of reading past the array.
RelationshipType multi_relate_item_type(int item) {
  return item >= 0 && item < static_cast<int>(multi_relate_item_types.size())
             ? multi_relate_item_types[static_cast<std::size_t>(item)]
             : RelationshipType::FinishToStart;
}

// A type missing from the table also gives 0, so 0 alone does not prove a match; initialItem maps
// the item back to tell the two apart.
int multi_relate_item_of(RelationshipType type) {
  const auto found = std::find(multi_relate_item_types.begin(), multi_relate_item_types.end(), type);
  return found != multi_relate_item_types.end() ? static_cast<int>(found - multi_relate_item_types.begin()) : 0;
}

namespace {

// Letters beyond ASCII need a Unicode locale; the classic one when the
// system has none.
const std::ctype<wchar_t>& multi_relate_case_facet() {
  // Static, because the facet returned below is a reference into this locale and must not outlive
  // it; the costly lookup by name also runs just once.
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

} // namespace

// Search text and entry texts both pass through here, which is what makes the search ignore case.
// toupper maps one character to one, so a letter whose capital form needs two characters is not
// expanded.
std::u32string multi_relate_upper(std::string_view text) {
  std::wstring wide = to_wide(text);
  multi_relate_case_facet().toupper(wide.data(), wide.data() + wide.size());
  return std::u32string(wide.begin(), wide.end());
}

// Keeps a pointer to the activity and to each candidate, so all of them must outlive this object.
// Activities added to the storepoint later are not picked up.
MultiRelateCandidates::MultiRelateCandidates(const Storepoint& storepoint, const Activity& activity,
                                             bool addSuccessors)
    : activity_(&activity), addSuccessors_(addSuccessors) {
  std::vector<const Activity*> all;
  storepoint.getActivities(all);
  // The order set here carries through to the rows and the result, since later steps walk the
  // indexes upwards.
  const std::vector<const Activity*> sorted = sorted_by_id(all);
  entries_.reserve(sorted.size());
  for (const Activity* candidate : sorted) {
    if (candidate == activity_) {
      continue;
    }
    Entry entry;
    entry.activity = candidate;
    entries_.push_back(std::move(entry));
  }
}

// The other end is not known yet, so a Task stands in for it. An enabled item may therefore still
// be refused for a candidate of another type; setType checks each real pair.
std::array<bool, 4> MultiRelateCandidates::enabledItems() const {
  const RelationshipTypeSet possible = addSuccessors_
                                           ? valid_relationship_types(activity_->getType(), ActivityType::Task)
                                           : valid_relationship_types(ActivityType::Task, activity_->getType());
  std::array<bool, 4> enabled{};
  for (std::size_t item = 0; item < enabled.size(); ++item) {
    enabled[item] = contains(possible, multi_relate_item_types[item]);
  }
  return enabled;
}

int MultiRelateCandidates::initialItem(RelationshipType wanted) const {
  const std::array<bool, 4> enabled = enabledItems();
  const int item = multi_relate_item_of(wanted);
  // Mapping the item back catches a type missing from the table, which would otherwise pass as
  // item 0. If item 0 is wanted but only items 1 and 2 are enabled, the result is 1; with none
  // enabled it is 0.
  if (multi_relate_item_type(item) == wanted && enabled[static_cast<std::size_t>(item)]) {
    return item;
  }
  const auto first = std::find(enabled.begin(), enabled.end(), true);
  return first != enabled.end() ? static_cast<int>(first - enabled.begin()) : 0;
}

// Rebuilds the candidates, then drops stale checks, then refilters. The order matters, because
// refilter reads both the candidates and the checks.
void MultiRelateCandidates::setType(RelationshipType type) {
  type_ = type;
  candidates_.clear();
  // A hammock has no successors: nothing is offered.
  if (!(addSuccessors_ && activity_->getType() == ActivityType::Hammock)) {
    // The activities already related by the type, from the activity's own
    // links or from the links into it.
    std::unordered_set<const Activity*> related;
    if (addSuccessors_) {
      for (const Successor& link : activity_->successorLinks()) {
        if (link.type == type) {
          related.insert(link.activity);
        }
      }
    } else if (const Storepoint* storepoint = activity_->getStorepoint()) {
      for (const Predecessor& link : storepoint->predecessorLinks(*activity_)) {
        if (link.type == type) {
          related.insert(link.activity);
        }
      }
    }
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      const Activity* candidate = entries_[index].activity;
      const RelationshipTypeSet valid = addSuccessors_
                                            ? valid_relationship_types(activity_->getType(), candidate->getType())
                                            : valid_relationship_types(candidate->getType(), activity_->getType());
      // The type must be allowed for this very pair, and the same link must not exist yet. A link
      // of a different type between the two does not rule the candidate out.
      if (contains(valid, type) && !related.contains(candidate)) {
        candidates_.push_back(index);
      }
    }
  }
  // Checks of activities that are no longer offered go.
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> kept;
  // A check lost here does not come back: check an activity, switch to a type that cannot relate
  // it, switch back, and it is offered unchecked.
  for (const std::size_t index : candidates_) {
    if (checked_.contains(entries_[index].activity->getUuid())) {
      kept.insert(entries_[index].activity->getUuid());
    }
  }
  checked_ = std::move(kept);
  refilter();
}

// Builds the text on first use and keeps it, so a long list costs nothing for rows never shown or
// searched. An ID of A10 with the description Dig gives "A10 - Dig"; without a description the ID
// stands alone.
const std::string& MultiRelateCandidates::entryText(const Entry& entry) const {
  if (!entry.hasText) {
    entry.text = entry.activity->getId();
    if (!entry.activity->getDescription().empty()) {
      entry.text += " - ";
      entry.text += entry.activity->getDescription();
    }
    entry.hasText = true;
  }
  return entry.text;
}

void MultiRelateCandidates::setSearch(std::string_view search) {
  search_ = multi_relate_upper(search);
  refilter();
}

void MultiRelateCandidates::refilter() {
  listed_.clear();
  // With no search each candidate is listed, and no text has to be built or upper-cased.
  if (search_.empty()) {
    listed_ = candidates_;
    return;
  }
  for (const std::size_t index : candidates_) {
    const Entry& entry = entries_[index];
    if (entry.upper.empty()) {
      entry.upper = multi_relate_upper(entryText(entry));
    }
    // Checked activities stay listed even when they do not match, so the user can still see and
    // uncheck them.
    if (entry.upper.find(search_) != std::u32string::npos || checked_.contains(entry.activity->getUuid())) {
      listed_.push_back(index);
    }
  }
}

// A row past the end throws std::out_of_range, here and in the other methods that take a row.
const std::string& MultiRelateCandidates::text(std::size_t row) const {
  return entryText(entries_.at(listed_.at(row)));
}

const Activity* MultiRelateCandidates::activity(std::size_t row) const {
  return entries_.at(listed_.at(row)).activity;
}

bool MultiRelateCandidates::isChecked(std::size_t row) const { return checked_.contains(activity(row)->getUuid()); }

// Does not refilter, so row numbers hold while the user clicks. A row that was listed just for its
// check stays until the next search or type change.
void MultiRelateCandidates::setChecked(std::size_t row, bool checked) {
  const boost::uuids::uuid& uuid = activity(row)->getUuid();
  if (checked) {
    checked_.insert(uuid);
  } else {
    checked_.erase(uuid);
  }
}

std::vector<const Activity*> MultiRelateCandidates::checkedActivities() const {
  std::vector<const Activity*> checked;
  checked.reserve(checked_.size());
  // Walking the candidates rather than the set of checks gives the result in ID order.
  for (const std::size_t index : candidates_) {
    if (checked_.contains(entries_[index].activity->getUuid())) {
      checked.push_back(entries_[index].activity);
    }
  }
  return checked;
}

// Hands out UUIDs rather than pointers, so that multi_relate_relationships can look each activity
// up afresh.
MultiRelateChoice MultiRelateCandidates::choice() const {
  MultiRelateChoice choice;
  choice.type = type_;
  for (const Activity* checked : checkedActivities()) {
    choice.activities.push_back(checked->getUuid());
  }
  return choice;
}

std::vector<Relationship> multi_relate_relationships(const MultiRelateChoice& choice, Storepoint& storepoint,
                                                     const Activity& activity, bool addSuccessors) {
  Activity* self = storepoint.findActivity(activity.getUuid());
  std::vector<Relationship> made;
  // The same UUID is not enough: the activity must be the very object the storepoint holds, or the
  // result is empty.
  if (self == nullptr || self != &activity) {
    TVX_LOG_WARN("Relate multiple: the activity is not in the storepoint");
    return made;
  }
  // A new link from the activity closes a loop when the other end already
  // reaches the activity; a new link into it when the activity reaches the
  // other end. One closure answers every pair.
  std::vector<const Activity*> closure;
  if (!choice.activities.empty()) {
    closure = addSuccessors ? std::as_const(storepoint).allPredecessors(self->getUuid())
                            : std::as_const(storepoint).allSuccessors(self->getUuid());
  }
  // One closure serves the whole batch because the new links all leave the activity, or all enter
  // it, and so open no new path back. With A before B before the activity, the closure for adding
  // successors is A and B, and choosing either is refused.
  const std::unordered_set<const Activity*> loops(closure.begin(), closure.end());
  std::unordered_set<const Activity*> seen;
  std::size_t dropped = 0;
  for (const boost::uuids::uuid& uuid : choice.activities) {
    Activity* other = storepoint.findActivity(uuid);
    // The order of the tests matters: a null or the activity itself never enters seen, and a
    // repeated UUID fails the insert, so A, A, B keeps one A and drops one.
    if (other == nullptr || other == self || !seen.insert(other).second) {
      ++dropped;
      continue;
    }
    Activity* predecessor = addSuccessors ? self : other;
    Activity* successor = addSuccessors ? other : self;
    if (!contains(valid_relationship_types(predecessor->getType(), successor->getType()), choice.type) ||
        storepoint.hasRelationship(predecessor, successor, choice.type) || loops.contains(other)) {
      ++dropped;
      continue;
    }
    made.emplace_back(predecessor, successor, choice.type, BaseSpan{0, BaseUnit::Days}, false);
  }
  if (dropped > 0) {
    TVX_LOG_INFO("Relate multiple: {} of {} chosen activities left out (missing, repeated, not allowed, "
                 "already related or closing a loop)",
                 dropped, choice.activities.size());
  }
  return made;
}

} // namespace tvx::ui::wx
