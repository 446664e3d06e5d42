// The successor links of an activity and the checks that refuse a link.

#include "tvx/core/activity/activity.hpp"

#include "tvx/core/activity/owning_storepoint.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx {

// Builds a new list on each call, in the stored order, so adding to or erasing from the result
// leaves successors_ alone. The const_cast is there because this method is const while the
// relationship is given a non-const predecessor.
std::vector<Relationship> Activity::getSuccessors() const {
  std::vector<Relationship> relationships;
  relationships.reserve(successors_.size());
  for (const Successor& link : successors_) {
    relationships.emplace_back(const_cast<Activity*>(this), link.activity, link.type, link.lag, link.driving);
  }
  return relationships;
}

// The loop search asked for here still runs only when validate is 1.
AddSuccessorResult Activity::addSuccessor(const Successor& link, std::int32_t validate) {
  return addSuccessorChecked(link, validate, true);
}

// The change is counted before any check, so a refused link counts too. A duplicate has the same
// activity and the same type; lag and driving are not compared. A second link that differs only in
// lag is therefore refused, while links of two types to one activity can stand side by side.
AddSuccessorResult Activity::addSuccessorChecked(const Successor& link, std::int32_t validate, bool searchForLoop) {
  countChange();
  const bool duplicate = std::any_of(successors_.begin(), successors_.end(), [&link](const Successor& s) {
    return s.activity == link.activity && s.type == link.type;
  });
  if (duplicate) {
    return refuseDuplicateSuccessor(link);
  }
  return addUniqueSuccessor(link, validate, searchForLoop);
}

AddSuccessorResult Activity::refuseDuplicateSuccessor(const Successor& link) const {
  TVX_LOG_WARN("Successor '{}' {} already exists for Activity '{}' ({})", link.activity ? link.activity->getId() : "",
               relationship_type_name(link.type), cached_uuid_to_string(uuid_), id_);
  return AddSuccessorResult::Duplicate;
}

// Relies on the caller for the duplicate check and for counting the change. Links to itself or to
// null are refused whatever validate is; the storepoint, relationship type and loop checks need
// validate to be 1. Every refusal returns before the list is touched.
AddSuccessorResult Activity::addUniqueSuccessor(const Successor& link, std::int32_t validate, bool searchForLoop,
                                                std::size_t place) {
  const Activity* successor = link.activity;
  if (successor == this) {
    TVX_LOG_WARN("Cannot create relationship from '{}' to itself (causes loop)", cached_uuid_to_string(uuid_));
    return AddSuccessorResult::Loop;
  }
  if (!successor) {
    // A link to nothing would be followed by every walk of the network.
    TVX_LOG_WARN("Could not find successor '{}' while adding relationship", "");
    return AddSuccessorResult::SuccessorNotFound;
  }
  // A hammock takes its dates from its predecessors after the other
  // activities are scheduled, so nothing may depend on it: refused whether
  // or not the link is validated (validation checks it in its own order).
  if (validate != 1 && type_ == ActivityType::Hammock) {
    TVX_LOG_WARN("Cannot add successors to hammock '{}'", id_);
    return AddSuccessorResult::NotAllowed;
  }
  if (validate == 1) {
    // An activity without a storepoint finds nothing, so its validated links are all refused.
    const Activity* found = storepoint_ ? held_activity(*storepoint_, successor->getUuid()) : nullptr;
    if (!found) {
      TVX_LOG_WARN("Could not find successor '{}' while adding relationship", successor->getId());
      return AddSuccessorResult::SuccessorNotFound;
    }
    // The UUID alone is not enough: the link keeps a pointer, so the storepoint must hold this
    // very object and not another with an equal UUID.
    if (found != successor) {
      TVX_LOG_WARN("Could not find successor '{}' with same pointer while adding relationship",
                   successor->getId());
      return AddSuccessorResult::SuccessorNotFound;
    }
    if (type_ == ActivityType::Hammock) {
      TVX_LOG_WARN("Cannot add successors to hammock '{}'", id_);
      return AddSuccessorResult::NotAllowed;
    }
    if (!contains(valid_relationship_types(type_, successor->getType()), link.type)) {
      TVX_LOG_WARN("Relationship type {} isn't valid for '{}' ({}) to '{}' ({}).", relationship_type_name(link.type),
                   id_, activity_type_name(type_), successor->getId(), activity_type_name(successor->getType()));
      return AddSuccessorResult::NotAllowed;
    }
    // The search comes last, once the other checks have passed. With searchForLoop false, a longer
    // loop goes in unnoticed even when validating, so such a caller has to rule loops out itself.
    if (searchForLoop && reaches_through_successors(*this, *successor)) {
      TVX_LOG_WARN("Adding successor '{}' to '{}' would cause a loop.", successor->getId(), id_);
      return AddSuccessorResult::Loop;
    }
  }
  // A place past the end appends: with 3 links, place 10 inserts at index 3, and place 1 puts the
  // link before the old second one.
  successors_.insert(successors_.begin() + static_cast<std::ptrdiff_t>(std::min(place, successors_.size())), link);
  linksNotice_.changed();
  stampLinkEnd(*successor);
  return AddSuccessorResult::Added;
}

namespace {

// The links that stay keep their order, and the notice goes out only when something was erased,
// after the list has its new content.
template <class Predicate>
bool remove_links_if(SuccessorList& links, const SuccessorLinksNotice& notice, Predicate&& predicate) {
  const auto first = std::remove_if(links.begin(), links.end(), predicate);
  if (first == links.end()) {
    return false;
  }
  links.erase(first, links.end());
  notice.changed();
  return true;
}

} // namespace

// Takes out the links of every type to this activity, matched by address and not by UUID.
bool Activity::removeSuccessorsTo(const Activity* activity) {
  countChange();
  const bool removed =
      remove_links_if(successors_, linksNotice_, [activity](const Successor& s) { return s.activity == activity; });
  if (removed) {
    stampLinkEnd(*activity);
  }
  return removed;
}

// Links of other types to the same activity stay.
bool Activity::removeSuccessor(const Activity* activity, RelationshipType type) {
  countChange();
  const bool removed = remove_links_if(successors_, linksNotice_, [activity, type](const Successor& s) {
    return s.activity == activity && s.type == type;
  });
  if (removed) {
    stampLinkEnd(*activity);
  }
  return removed;
}

bool Activity::clearSuccessors() {
  countChange();
  if (successors_.empty()) {
    return false;
  }
  // The ends are stamped before the clear, since the list holds the only pointers to them here.
  for (const Successor& link : successors_) {
    if (link.activity != nullptr) {
      stampLinkEnd(*link.activity);
    }
  }
  successors_.clear();
  linksNotice_.changed();
  return true;
}

void Activity::setSuccessorDriving(std::size_t index, bool driving) {
  countChange();
  // An index past the end changes no flag, though the call has been counted.
  if (index < successors_.size()) {
    successors_[index].driving = driving;
  }
}

void Activity::clearSuccessorDriving() {
  countChange();
  for (Successor& link : successors_) {
    link.driving = false;
  }
}

// Does in one pass the work of clearSuccessorDriving followed by `sets` calls of
// setSuccessorDriving, keeping the count equal: sets of 2 counts 3 changes.
void Activity::storeSuccessorDriving(std::span<const std::uint8_t> driving, std::uint32_t sets) {
  // clearSuccessorDriving and each setSuccessorDriving count one change.
  countChanges(sets + 1);
  bool written = false;
  for (std::size_t i = 0; i < successors_.size(); ++i) {
    // Links beyond the end of the flags become not driving: three links with flags {1, 0} end as
    // true, false, false. Surplus flags are ignored.
    const bool flagged = i < driving.size() && driving[i] != 0;
    if (successors_[i].driving != flagged) {
      successors_[i].driving = flagged;
      written = true;
    }
  }
  // Storing the flags the links already have counts as changes but stamps nothing.
  if (written) {
    stampWritten();
  }
}

} // namespace tvx
