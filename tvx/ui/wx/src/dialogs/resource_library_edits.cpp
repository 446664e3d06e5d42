/*
 * Records changes to the resource library without touching the storepoint, and supplies the texts,
 * icons and order in which the library is shown. Three collections hold the state: added_ for new
 * resources, deleted_ for originals, and edited_, which maps an original to its replacement. The
 * user sees and passes back the shown pointers, so edit and remove first trace a replacement to
 * its original. Assignments made by createFromCode wait in pending_ and follow their resource
 * through later edits and removals.
 */
#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace tvx::ui::wx {

namespace {

// Compares unsigned bytes, so the order does not depend on the locale or on the signedness of
// char.
bool resource_name_less(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The resource's replacement where it was edited.
template <typename Edits>
auto find_edit_by_replacement(Edits& edits, const std::shared_ptr<Resource>& replacement) {
  // The map is keyed by the original, so finding an entry by its replacement means walking all of
  // them. Identity of the pointer counts, not equal values.
  return std::find_if(edits.begin(), edits.end(), [&](const auto& entry) { return entry.second == replacement; });
}

} // namespace

// The column numbers follow the list's headers; an unknown column gives empty text.
std::string resource_library_cell_text(const Resource& resource, int column) {
  switch (column) {
  case 0:
    return resource.name();
  case 1:
    switch (resource.type()) {
    case ResourceType::Labor:
      return "Labor";
    case ResourceType::NonLabor:
      return "Non-Labor";
    case ResourceType::Material:
      return "Material";
    }
    return {};
  case 2: {
    const auto text = resource_maximum_text(resource.maximum());
    return text.empty() ? text : fmt::format("{} {}", text, resource.unitsLabel());
  }
  case 3:
    if (resource.type() == ResourceType::Material) {
      return fmt::format("Per {}", resource.unitsLabel());
    }
    return resource.monetaryBase() == BaseUnit::Days ? "Daily" : "Hourly";
  case 4:
    if (resource.monetaryBase() == BaseUnit::Hours) {
      // The rate is per hour, so the day's cost is derived: a rate of 50 with 8 hours gives 400
      // per 8 hour day.
      const currency_t perDay = resource.monetaryRate() * static_cast<double>(resource.monetaryUnitsPerBase());
      return fmt::format("{} ({} per {} hour day)", currency_to_str(resource.monetaryRate()), currency_to_str(perDay),
                         resource.monetaryUnitsPerBase());
    }
    return resource.monetaryBase() == BaseUnit::Days ? currency_to_str(resource.monetaryRate()) : std::string();
  case 5:
    return resource.type() == ResourceType::Material ? std::string() : currency_to_str(resource.monetaryCostPerUse());
  default:
    return {};
  }
}

int resource_library_icon_index(const Resource& resource) {
  switch (resource.type()) {
  case ResourceType::NonLabor:
    return 1;
  case ResourceType::Material:
    return 2;
  default:
    return 0;
  }
}

ResourceLibraryEdits::ResourceLibraryEdits(const Storepoint& storepoint) : storepoint_(&storepoint) {}

std::vector<ResourceAssignment> ResourceLibraryEdits::takePendingAssignments() { return std::move(pending_); }

// pending_ need not be asked: its assignments refer to resources in added_, and remove drops both
// together.
bool ResourceLibraryEdits::hasChanges() const { return !added_.empty() || !deleted_.empty() || !edited_.empty(); }

// Merges the storepoint's resources, less the deleted and with replacements in place of edited
// ones, with the added ones.
std::vector<ResourceLibraryEdits::ResourcePointer> ResourceLibraryEdits::shownResources() const {
  std::vector<ResourcePointer> shown;
  for (const auto& resource : storepoint_->resources().resources()) {
    if (deleted_.count(resource) != 0) {
      continue;
    }
    const auto edit = edited_.find(resource);
    shown.push_back(edit != edited_.end() ? edit->second : resource);
  }
  shown.insert(shown.end(), added_.begin(), added_.end());
  // Sorting by name comes first, so that the stable sort by column below leaves equal rows in name
  // order.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const ResourcePointer& a, const ResourcePointer& b) { return resource_name_less(a->name(), b->name()); });
  const auto byColumn = [column = sortColumn_](const ResourcePointer& a, const ResourcePointer& b) {
    switch (column) {
    case 1:
      return a->type() < b->type();
    case 2:
      // Equal maxima are ordered by their units label, so rows with the same text stand together.
      if (a->maximum() != b->maximum()) {
        return a->maximum() < b->maximum();
      }
      return resource_name_less(a->unitsLabel(), b->unitsLabel());
    case 3:
      return a->monetaryBase() < b->monetaryBase();
    case 4:
      return a->monetaryRate() < b->monetaryRate();
    case 5:
      return a->monetaryCostPerUse() < b->monetaryCostPerUse();
    default:
      return false;
    }
  };
  if (sortColumn_ >= 1 && sortColumn_ <= 5) {
    std::stable_sort(shown.begin(), shown.end(), byColumn);
  }
  return shown;
}

ResourceNamesInUse ResourceLibraryEdits::namesInUse() const {
  ResourceNamesInUse names;
  for (const auto& resource : storepoint_->resources().resources()) {
    if (deleted_.count(resource) != 0) {
      continue;
    }
    // The original name stays taken beside the new one: after "Crew" is renamed "Team", neither is
    // free for another resource.
    names.insert(resource->name());
    const auto edit = edited_.find(resource);
    if (edit != edited_.end()) {
      names.insert(edit->second->name());
    }
  }
  for (const auto& resource : added_) {
    names.insert(resource->name());
  }
  return names;
}

ResourceNamesInUse ResourceLibraryEdits::namesInUseForEditing(const ResourcePointer& shown) const {
  ResourceNamesInUse names;
  for (const auto& resource : storepoint_->resources().resources()) {
    if (deleted_.count(resource) != 0) {
      continue;
    }
    const auto edit = edited_.find(resource);
    // The row may show an untouched original or the replacement of an edited one; both lead to the
    // same entry.
    const bool isShown = resource == shown || (edit != edited_.end() && edit->second == shown);
    if (isShown) {
      continue; // its own names are free, the original one included
    }
    names.insert(resource->name());
    if (edit != edited_.end()) {
      names.insert(edit->second->name());
    }
  }
  for (const auto& resource : added_) {
    if (resource != shown) {
      names.insert(resource->name());
    }
  }
  return names;
}

void ResourceLibraryEdits::add(ResourcePointer resource) {
  if (resource) {
    added_.insert(std::move(resource));
  }
}

// Returns whether anything changed. An edit equal to the shown resource leaves all collections as
// they are.
bool ResourceLibraryEdits::edit(const ResourcePointer& shown, ResourcePointer edited) {
  if (!shown || !edited) {
    return false;
  }
  // Rebuilt with the shown resource's uuid, so the resource keeps its identity through the edit.
  edited = std::make_shared<Resource>(edited->name(), edited->type(), edited->unitsLabel(), edited->maximum(),
                                      edited->monetaryBase(), edited->monetaryUnitsPerBase(), edited->monetaryRate(),
                                      edited->monetaryCostPerUse(), shown->uuid());
  if (*edited == *shown) {
    return false;
  }
  // Assignments waiting for the shown object are moved to its replacement; otherwise they would
  // name a resource that is no longer in the library.
  for (auto& assignment : pending_) {
    if (assignment.resource == shown) {
      assignment.resource = edited;
    }
  }
  // Repeated edits do not chain. If A was replaced by B and B is now edited to C, the original is
  // A and its entry becomes C.
  ResourcePointer original = shown;
  if (const auto entry = find_edit_by_replacement(edited_, shown); entry != edited_.end()) {
    original = entry->first;
  }
  // Edited back to the original values, the entry is dropped and no longer counts as a change.
  if (*edited == *original) {
    edited_.erase(original);
  } else if (added_.erase(original) != 0) {
    // A resource new in this session stays an added one with new values; it has no original to be
    // mapped from.
    added_.insert(edited);
  } else {
    edited_[original] = edited;
  }
  return true;
}

void ResourceLibraryEdits::remove(const std::vector<ResourcePointer>& shown) {
  for (const auto& resource : shown) {
    if (!resource) {
      continue;
    }
    // Comes before the branches below, since an assignment must go whichever collection holds its
    // resource.
    std::erase_if(pending_, [&](const ResourceAssignment& assignment) { return assignment.resource == resource; });
    // A resource added in this session leaves no trace, as the storepoint never had it.
    if (added_.erase(resource) != 0) {
      continue;
    }
    if (const auto entry = find_edit_by_replacement(edited_, resource); entry != edited_.end()) {
      // The deletion is recorded for the original, which is what the storepoint holds. It has to
      // be read before the entry is erased.
      deleted_.insert(entry->first);
      edited_.erase(entry);
    } else {
      deleted_.insert(resource);
    }
  }
}

// Creates a labor resource for each value of the code and prepares an assignment for each activity
// that has one of these values. An index out of range, such as -1 for no choice, changes nothing.
bool ResourceLibraryEdits::createFromCode(int codeIndex) {
  const auto& codes = storepoint_->activityCodes();
  if (codeIndex < 0 || static_cast<std::size_t>(codeIndex) >= codes.size()) {
    TVX_LOG_ERROR("Activity code to resource selection invalid");
    return false;
  }
  const ActivityCode& code = codes[static_cast<std::size_t>(codeIndex)];
  auto names = namesInUse();
  std::unordered_map<boost::uuids::uuid, ResourcePointer, boost::hash<boost::uuids::uuid>> byValue;
  for (const auto& value : code.values()) {
    std::string name = value.name();
    // The counter is added to the value's own name: with "Crew" and "Crew 1" taken, the result is
    // "Crew 2", not "Crew 1 1".
    for (int counter = 1; names.count(name) != 0; ++counter) {
      name = fmt::format("{} {}", value.name(), counter);
    }
    // Taken at once, so that a later value cannot make the same name.
    names.insert(name);
    // The rate of 1000 thousandths is 1.00 per day, and the maximum of 0 shows as an empty cell.
    auto resource = std::make_shared<Resource>(name, ResourceType::Labor, "Units", 0.0, BaseUnit::Days, 1,
                                               currency_t{1000}, currency_t{0});
    added_.insert(resource);
    // Links the value to its resource by uuid, because the name may have received a number.
    byValue.emplace(value.uuid(), std::move(resource));
  }
  const auto& store = storepoint_->codeAssignments();
  for (const auto& activity : storepoint_->activities()) {
    const auto value = store.valueOf(activity->getUuid(), code.uuid());
    const auto found = byValue.find(value);
    // An activity whose value for this code is not among the created ones gets no assignment.
    if (found == byValue.end()) {
      continue;
    }
    ResourceAssignment assignment;
    assignment.activity = activity->getUuid();
    assignment.resource = found->second;
    assignment.fixedType = ResourceAssignment::FixedType::Base;
    assignment.allocation = 1.0;
    assignment.accrueAt = ResourceAssignmentAccrueAt::Prorated;
    pending_.push_back(std::move(assignment));
  }
  return true;
}

} // namespace tvx::ui::wx
