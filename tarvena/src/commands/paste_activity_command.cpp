/*
 * Pastes a clipboard bundle into a storepoint and takes it out again. The constructor copies the
 * bundle, gives the activities new IDs and moves the network lines. Do then brings in calendars,
 * fields, activities, relationships, codes, resources and lines, in that order, and records what
 * it adds or replaces; Undo works from those records. Activities go in before relationships, codes
 * and assignments, because these look their activities up in the storepoint. What the constructor
 * prepared is kept unchanged, so that a redo can start from it again.
 */
#include "tvx/app/commands/paste_activity_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/paste_copy_names.hpp"
#include "tvx/app/commands/pasted_id_remapping.hpp"
#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx::app {

namespace {

// A value with this name is treated as the none value of its code, whatever UUID it has.
constexpr std::string_view paste_none_value_name = "<none>";

// Clones each non-work rule, so the copy shares no rule with its source. It serves both to take
// calendars out of the clipboard and to make the copies handed to a storepoint.
std::unique_ptr<Calendar> paste_calendar_copy(const Calendar& calendar, std::string name) {
  auto copy = std::make_unique<Calendar>(std::move(name));
  for (const auto& rule : calendar.nonWork()) {
    copy->addNonWork(rule->clone());
  }
  return copy;
}

// The clipboard resource under the name, with a fresh UUID when it gets a
// new name or its own is taken, so the library never refuses the copy.
std::shared_ptr<Resource> paste_resource_copy(const Resource& resource, std::string name,
                                              const boost::uuids::uuid& uuid) {
  return std::make_shared<Resource>(std::move(name), resource.type(), resource.unitsLabel(), resource.maximum(),
                                    resource.monetaryBase(), resource.monetaryUnitsPerBase(),
                                    resource.monetaryRate(), resource.monetaryCostPerUse(), uuid);
}

// A free function because it supplies arguments for the base class constructor. A null host gives
// a null layout, and through that a null storepoint.
const Layout* paste_layout_of(CommandHost* host) { return host ? host->activeLayout() : nullptr; }

const Storepoint* paste_storepoint_of(CommandHost* host) {
  const Layout* layout = paste_layout_of(host);
  return layout ? layout->getStorepoint() : nullptr;
}

// Only for the log: the address of the held calendar, or null when the name is not held.
const void* paste_calendar_address(const std::map<std::string, std::unique_ptr<Calendar>>& calendars,
                                   const std::string& name) {
  const auto found = calendars.find(name);
  return found == calendars.end() ? nullptr : static_cast<const void*>(found->second.get());
}

wxString paste_command_name(const ActivityBundle& clipboard) {
  return clipboard.activities.size() == 1 ? "Paste Activity" : "Paste Activities";
}

} // namespace

// The first group of fields is filled by the constructor and only read by Do. The second group is
// written anew by each Do that finds its targets. The last two fields, freshResourceUuids and
// focusedCodes, outlive clearUndoData, because a redo needs them.
struct PasteActivityCommand::State {
  // A clipboard relationship by the new IDs of its two ends.
  struct PastedLink {
    // IDs instead of pointers, since each Do creates new activity objects and finds the two ends
    // by ID.
    std::string predecessorId;
    std::string successorId;
    RelationshipType type = default_relationship_type;
    BaseSpan lag{0, BaseUnit::Days};
    bool driving = false;
  };

  // A storepoint activity a merge replaced, with its place in the list.
  struct ReplacedActivity {
    // The place before any replaced activity was deleted.
    std::size_t index = 0;
    FrozenActivity activity;
  };

  PasteSettings settings;
  std::vector<FrozenActivity> pastedActivities;
  std::vector<PastedLink> pasteRelationships;
  ActivityCodeAssignments pasteCodeAssignments;
  std::vector<ActivityCode> pasteCodeLibrary;
  UserDefinedFieldLibrary pasteUserDefinedFields;
  std::map<std::string, std::unique_ptr<Calendar>> pasteCalendars;
  // Shared with the clipboard bundle, not cloned like the calendars. Addresses of its resources
  // serve as keys in addedResources and freshResourceUuids, so it has to live as long as they do.
  std::shared_ptr<ResourceLibrary> pasteResources;
  ActivityBundle::LineMap pasteNetworkLines;

  // Undo data of the latest Do.
  std::vector<std::string> createdIds;
  std::vector<ReplacedActivity> replacedActivities;
  std::vector<PlacedRelationshipRef> replacedRelationships;
  std::vector<std::pair<boost::uuids::uuid, CodeAssignmentMap>> replacedCodeAssignments;
  std::vector<ResourceAssignment> replacedAssignments;
  UserDefinedFieldLibrary savedUserDefinedFields;
  // The names the copies were added under, which differ from the clipboard names after a clash.
  std::vector<std::string> addedCalendars;
  std::vector<boost::uuids::uuid> addedCodes;
  // Code UUID and value UUID of each value added to a code that the storepoint already held.
  std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>> addedCodeValues;
  // Clipboard resource and its copy in the storepoint, so that several assignments of one resource
  // share one copy.
  std::vector<std::pair<const Resource*, std::shared_ptr<Resource>>> addedResources;
  std::vector<ResourceAssignment> addedAssignments;
  std::optional<std::int32_t> savedHighestLine;
  // The UUIDs given to resource copies on the first Do, so a redo makes
  // the same copies.
  std::vector<std::pair<const Resource*, boost::uuids::uuid>> freshResourceUuids;
  // The focused activity's codes when the paste was made; given to the
  // pasted activities when the clipboard's codes are not applied.
  std::optional<CodeAssignmentMap> focusedCodes;

  void logSettings() const;
  void remapNetworkLines(CommandHost* host);
  std::unordered_map<std::string, Calendar*> bringCalendars(Storepoint& storepoint);
  void bringCodeAssignments(Storepoint& storepoint);
  void bringResourceAssignments(Storepoint& storepoint);
  std::shared_ptr<Resource> storepointResourceFor(ResourceLibrary& library, const std::shared_ptr<Resource>& pasted);
  const boost::uuids::uuid& freshResourceUuid(const Resource& pasted);
  void clearUndoData();
};

// Finds the UUID by the address of the clipboard resource and makes one on the first request. The
// reference points into a vector that the next new entry may reallocate, so use it before asking
// for another resource.
const boost::uuids::uuid& PasteActivityCommand::State::freshResourceUuid(const Resource& pasted) {
  for (const auto& [resource, uuid] : freshResourceUuids) {
    if (resource == &pasted) {
      return uuid;
    }
  }
  return freshResourceUuids.emplace_back(&pasted, generate_uuid()).second;
}

void PasteActivityCommand::State::logSettings() const {
  TVX_LOG_INFO("Paste Command settings:");
  switch (static_cast<PasteMode>(settings.pasteMode)) {
  case PasteMode::PrefixSuffix:
    TVX_LOG_INFO(" - Mode:        Prefix");
    TVX_LOG_INFO(" - Starting ID: {}", settings.pasteText);
    TVX_LOG_INFO(" - Prefix Mode: {}", settings.isPrefix ? "Prefix" : "Suffix");
    break;
  case PasteMode::MergeActivities:
    TVX_LOG_INFO(" - Mode:        Merge");
    break;
  case PasteMode::AutoIncrement:
    TVX_LOG_INFO(" - Mode:        Increment");
    TVX_LOG_INFO(" - Number:      {}", settings.pasteNumber);
    TVX_LOG_INFO(" - Starting ID: {}", settings.pasteText);
    break;
  case PasteMode::AutoNumber:
    TVX_LOG_INFO(" - Mode:        Auto-Number");
    break;
  case PasteMode::AddToId:
    TVX_LOG_INFO(" - Mode:        Add To ID");
    TVX_LOG_INFO(" - Number:      {}", settings.pasteNumber);
    break;
  // Only logged here; the constructor builds the ID remapping after this, and that refuses the
  // mode.
  default:
    log_command_error("Unknown paste mode");
    break;
  }
}

// The pasted lines moved to follow the selection's lowest line in the active
// network diagram (its highest line with nothing selected), their distances
// kept. In another kind of layout the lines are not used.
void PasteActivityCommand::State::remapNetworkLines(CommandHost* host) {
  auto* network = dynamic_cast<NetworkLayout*>(host ? host->activeLayout() : nullptr);
  if (!network || pasteNetworkLines.empty()) {
    return;
  }
  std::int64_t after = network->getHighestLine();
  if (ActivitySelection* selection = host->activeSelection(); selection && !selection->empty()) {
    after = 0;
    for (const Activity* activity : selection->members()) {
      after = std::max<std::int64_t>(after, network->handOutActivityLine(activity->getUuid()));
    }
  }
  // Starts at the largest line number, so the first pasted line replaces it; the map is known not
  // to be empty here.
  std::int64_t lowest = std::numeric_limits<std::int32_t>::max();
  for (const auto& [activity, line] : pasteNetworkLines) {
    lowest = std::min<std::int64_t>(lowest, line);
  }
  for (auto& [activity, line] : pasteNetworkLines) {
    const std::int64_t moved = std::int64_t{line} - lowest + after + 1;
    line = static_cast<std::int32_t>(std::min<std::int64_t>(moved, std::numeric_limits<std::int32_t>::max()));
  }
}

// Takes over all it needs from the clipboard and the selection, so Do does not go back to the
// bundle. If the storepoint cannot be found, it logs this and stops early, leaving a command
// without activities, calendars or relationships.
PasteActivityCommand::PasteActivityCommand(const ActivityBundle& clipboard, const PasteSettings& settings,
                                           CommandHost* host)
    : TarvenaCommand(host, paste_storepoint_of(host), paste_layout_of(host), paste_command_name(clipboard)),
      state_(std::make_unique<State>()) {
  State& s = *state_;
  s.settings = settings;
  s.pasteCodeAssignments = clipboard.codeAssignments;
  s.pasteCodeLibrary = clipboard.activityCodes;
  s.pasteUserDefinedFields = clipboard.userDefinedFields;
  s.pasteResources = clipboard.resources;
  s.pasteNetworkLines = clipboard.networkLines;
  Storepoint* storepoint = findStorepoint();
  if (!storepoint) {
    log_command_error("Could not thaw necessary storepoint in Paste Activity command");
    return;
  }
  for (const auto& [name, calendar] : clipboard.calendars) {
    // A null calendar is left out. With copyCalendars set, Do then finds no entry for its name,
    // logs a warning and leaves the activity on the default calendar.
    if (calendar) {
      s.pasteCalendars.emplace(name, paste_calendar_copy(*calendar, name));
    }
  }
  s.logSettings();

  // Throws for a mode outside the five.
  PastedIdRemapping remapping(*storepoint, settings);
  s.pastedActivities.reserve(clipboard.activities.size());
  for (const Activity& activity : clipboard.activities) {
    Activity copy = activity;
    const std::string newId = remapping.remap(activity.getId());
    copy.setId(newId);
    // Set before freezing, because FrozenActivity records the UUID of the storepoint it finds on
    // the activity.
    copy.setStorepoint(storepoint);
    s.pastedActivities.emplace_back(copy);
  }
  // Complete only after the loop above has remapped every activity; a relationship may join any
  // two of them.
  const auto& newIds = remapping.newIds();
  s.pasteRelationships.reserve(clipboard.relationships.size());
  for (const Relationship& relationship : clipboard.relationships) {
    const Activity* predecessor = relationship.predecessor();
    const Activity* successor = relationship.successor();
    // A null end and an end whose ID was not remapped both give end(), so a link that leads out of
    // the copied activities is dropped along with broken ones.
    const auto from = predecessor ? newIds.find(predecessor->getId()) : newIds.end();
    const auto to = successor ? newIds.find(successor->getId()) : newIds.end();
    if (from == newIds.end()) {
      log_command_error("null predecessor");
      continue;
    }
    if (to == newIds.end()) {
      log_command_error("null successor");
      continue;
    }
    s.pasteRelationships.push_back(
        State::PastedLink{from->second, to->second, relationship.type(), relationship.lag(), relationship.drivingFlag()});
  }
  if (ActivitySelection* selection = host->activeSelection(); selection && !selection->empty()) {
    if (const Activity* focused = selection->focused()) {
      // Copied now, because Do empties the selection before it gives out codes.
      s.focusedCodes = storepoint->getAssignedCodes(focused->getUuid());
    }
  }
  // Done once here and not in Do, so a redo uses the same lines. By then the selection that
  // decided them has been replaced by the pasted activities.
  s.remapNetworkLines(host);
}

PasteActivityCommand::~PasteActivityCommand() = default;

// Leaves out savedUserDefinedFields, which Do overwrites as a whole, and freshResourceUuids, which
// must last from one Do to the next.
void PasteActivityCommand::State::clearUndoData() {
  createdIds.clear();
  replacedActivities.clear();
  replacedRelationships.clear();
  replacedCodeAssignments.clear();
  replacedAssignments.clear();
  addedCalendars.clear();
  addedCodes.clear();
  addedCodeValues.clear();
  addedResources.clear();
  addedAssignments.clear();
  savedHighestLine.reset();
}

// Each clipboard calendar to the storepoint calendar pasted activities use:
// an equal one when merging, else a copy, renamed when its name is taken.
std::unordered_map<std::string, Calendar*> PasteActivityCommand::State::bringCalendars(Storepoint& storepoint) {
  std::unordered_map<std::string, Calendar*> calendarMap;
  for (const auto& [name, calendar] : pasteCalendars) {
    // Holds the name to add the copy under: the clipboard name at first, a new one after a clash.
    // Empty means nothing is added, either because an equal calendar is used or because no free
    // name was found.
    std::optional<std::string> copyName = name;
    for (const auto& existing : storepoint.calendars()) {
      if (settings.mergeCalendars && *existing == *calendar) {
        calendarMap[name] = existing.get();
        copyName.reset();
        break;
      }
      if (existing->name() == name) {
        copyName = calendar_copy_name(name, [&storepoint](const std::string& candidate) {
          return storepoint.hasCalendarNamed(candidate);
        });
        if (!copyName) {
          TVX_LOG_ERROR("No free name for a copy of calendar '{}'", name);
        }
        break;
      }
    }
    if (!copyName) {
      continue;
    }
    // A further copy, since the storepoint takes ownership of what it is given and pasteCalendars
    // must stay whole for a redo.
    auto copy = paste_calendar_copy(*calendar, *copyName);
    Calendar* added = copy.get();
    if (storepoint.addCalendar(std::move(copy))) {
      // Undo needs the name actually used, while calendarMap is keyed by the clipboard name, which
      // the pasted activities still carry.
      addedCalendars.push_back(*copyName);
      calendarMap[name] = added;
    }
  }
  return calendarMap;
}

// Carries the code assignments of the pasted activities over. A code is matched by UUID and then
// by name, and is added when neither fits. Inside a matched code the value is matched the same way
// and added when missing. A code or value that cannot be resolved or added costs only that one
// assignment; the loop goes on with the next.
void PasteActivityCommand::State::bringCodeAssignments(Storepoint& storepoint) {
  for (const FrozenActivity& pasted : pastedActivities) {
    const auto entry = pasteCodeAssignments.find(pasted.uuid());
    if (entry == pasteCodeAssignments.end() || !storepoint.findActivity(pasted.uuid())) {
      continue;
    }
    const boost::uuids::uuid& activity = pasted.uuid();
    for (const auto& assignment : entry->second) {
      // Named, not bound: lambdas cannot capture structured bindings on every compiler we build with.
      const boost::uuids::uuid& codeId = assignment.first;
      const boost::uuids::uuid& valueId = assignment.second;
      const auto source = std::find_if(pasteCodeLibrary.begin(), pasteCodeLibrary.end(),
                                       [&codeId](const ActivityCode& code) { return code.uuid() == codeId; });
      if (source == pasteCodeLibrary.end()) {
        TVX_LOG_INFO("Could not lookup missing code ({}) during pasting of code assignments",
                     boost::uuids::to_string(codeId));
        log_command_error("Could not lookup missing code during pasting of code assignments");
        continue;
      }
      const auto missingValue = [&valueId]() {
        TVX_LOG_INFO("Could not lookup missing value ({}) during pasting of code assignments",
                     boost::uuids::to_string(valueId));
        log_command_error("Could not lookup missing value during pasting of code assignments");
      };
      const ActivityCodeValue* pastedValue =
          valueId == source->noneUuid() ? &source->noneValue() : source->getValue(valueId);
      if (!pastedValue) {
        missingValue();
        continue;
      }
      const ActivityCode* target = storepoint.findActivityCode(codeId);
      if (!target) {
        target = storepoint.getActivityCodeByName(source->name());
      }
      if (!target) {
        // A code brought along holds only the values pasted activities use.
        ActivityCode copy = *source;
        copy.setValues({});
        // Stays none unless a real value has gone into the copy.
        boost::uuids::uuid assigned = copy.noneUuid();
        const bool none = pastedValue->name() == paste_none_value_name || pastedValue == &source->noneValue();
        if (!none) {
          if (!copy.addValue(*pastedValue)) {
            missingValue();
            continue;
          }
          assigned = pastedValue->uuid();
        }
        if (!storepoint.addActivityCode(std::move(copy))) {
          continue;
        }
        // The copy keeps the clipboard UUID, so a later activity with the same code finds it in
        // the storepoint. If the first activity brought value A and the second uses B, the second
        // extends the code by B in the branch below.
        addedCodes.push_back(codeId);
        storepoint.assignCode(activity, codeId, assigned);
        continue;
      }
      // A copy of the UUID, since target is not used again once updateActivityCode has run; the
      // code and its value are then looked up afresh.
      const boost::uuids::uuid targetId = target->uuid();
      const ActivityCodeValue* found = nullptr;
      bool none = false;
      // The UUID is tried before the name, so a value created separately in both projects under
      // one name is reused and not added twice. Only a value that neither lookup finds, and that
      // is not none, makes the code grow.
      if (valueId == target->noneUuid()) {
        none = true;
      } else if ((found = target->getValue(valueId)) == nullptr &&
                 (found = target->findValue(pastedValue->name())) == nullptr) {
        if (pastedValue->name() == paste_none_value_name || pastedValue == &source->noneValue()) {
          none = true;
        } else {
          // The stored code is reachable only as const here, so the value is added to a copy that
          // is then handed back.
          ActivityCode grown = *target;
          if (grown.addValue(*pastedValue) && storepoint.updateActivityCode(grown)) {
            const ActivityCode* updated = storepoint.findActivityCode(targetId);
            found = updated ? updated->getValue(pastedValue->uuid()) : nullptr;
          }
          if (!found) {
            missingValue();
            continue;
          }
          addedCodeValues.emplace_back(targetId, found->uuid());
        }
      }
      const ActivityCode* current = storepoint.findActivityCode(targetId);
      if (!current) {
        continue;
      }
      // Here found is null only when none is set, so none has to be tested first.
      const bool assignNone = none || found->name() == paste_none_value_name;
      storepoint.assignCode(activity, targetId, assignNone ? current->noneUuid() : found->uuid());
    }
  }
}

// Gives the storepoint resource that stands for a clipboard resource. In order, it reuses a copy
// made earlier in this Do, takes an equal resource of the same name when merging, adds a copy
// under a new name after a clash, or adds one under the old name. Null means that none could be
// added, and the caller then skips the assignment.
std::shared_ptr<Resource> PasteActivityCommand::State::storepointResourceFor(ResourceLibrary& library,
                                                                           const std::shared_ptr<Resource>& pasted) {
  // Has to come before the search by name: a copy added for an earlier assignment bears the
  // clipboard name itself and could be taken for a clash, which would add a second copy.
  for (const auto& [source, added] : addedResources) {
    if (source == pasted.get()) {
      return added;
    }
  }
  std::shared_ptr<Resource> copy;
  if (auto existing = library.getResourceByName(pasted->name(), true)) {
    if (settings.mergeResources && *existing == *pasted) {
      return existing;
    }
    const auto name = resource_copy_name(pasted->name(), [&library](const std::string& candidate) {
      return library.getResourceByName(candidate, true) != nullptr;
    });
    if (!name) {
      TVX_LOG_ERROR("No free name for a copy of resource '{}'", pasted->name());
      return nullptr;
    }
    copy = paste_resource_copy(*pasted, *name, freshResourceUuid(*pasted));
  } else {
    const bool taken = library.getResource(pasted->uuid()) != nullptr;
    copy = paste_resource_copy(*pasted, pasted->name(), taken ? freshResourceUuid(*pasted) : pasted->uuid());
  }
  if (!library.addResource(copy)) {
    return nullptr;
  }
  addedResources.emplace_back(pasted.get(), copy);
  return copy;
}

// Assignments name their activity by UUID, so this relies on the pasted activities keeping their
// clipboard UUIDs; the constructor changes just the ID. Without a clipboard library there is
// nothing to do.
void PasteActivityCommand::State::bringResourceAssignments(Storepoint& storepoint) {
  if (!pasteResources) {
    return;
  }
  ResourceLibrary& library = storepoint.resources();
  for (const ResourceAssignment& assignment : pasteResources->assignmentsByResource()) {
    if (!assignment.resource) {
      continue;
    }
    if (!storepoint.getActivity(assignment.activity)) {
      TVX_LOG_WARN("Invalid Activity requested \"{}\"", boost::uuids::to_string(assignment.activity));
      continue;
    }
    std::shared_ptr<Resource> resource = storepointResourceFor(library, assignment.resource);
    if (!resource) {
      continue;
    }
    ResourceAssignment added = assignment;
    added.resource = resource;
    // When the activity already has this resource, the existing assignment stays as it is and is
    // not recorded, so Undo will not remove it.
    if (!library.getAssignment(assignment.activity, resource->uuid()) && library.addAssignment(added)) {
      addedAssignments.push_back(std::move(added));
    }
  }
}

// Null means that the storepoint or the layout is missing. A layout in return implies a non-null
// storepoint, so callers need to test only the result.
Layout* PasteActivityCommand::findTargets(Storepoint*& storepoint, SourceLocation location) const {
  storepoint = requireStorepoint("Could not thaw necessary storepoint in PasteActivityCommand", location);
  return storepoint ? requireLayout("Could not thaw necessary layout in PasteActivityCommand", location) : nullptr;
}

// Returns false, with nothing changed, only when the storepoint or layout is missing. After that,
// a single item that cannot be pasted is left out and the command still succeeds.
bool PasteActivityCommand::Do() {
  const CommandBanner banner("Paste Activity Command");
  Storepoint* storepoint = nullptr;
  Layout* layout = findTargets(storepoint);
  if (!layout) {
    return false;
  }
  State& s = *state_;
  ActivitySelection* selection = host()->activeSelection();
  // Cleared only once the targets are found, so a Do that stops early keeps the earlier records.
  s.clearUndoData();

  std::unordered_map<std::string, Calendar*> calendarMap;
  if (s.settings.copyCalendars) {
    // Before the activities, which need a pointer to their calendar in the storepoint.
    calendarMap = s.bringCalendars(*storepoint);
  }
  // Saved whole and before the additions, so that Undo can set the library back without tracking
  // single fields.
  s.savedUserDefinedFields = storepoint->userDefinedFields();
  for (const auto& [uuid, field] : s.pasteUserDefinedFields) {
    storepoint->addUserDefinedField(field);
  }

  // Every pasted activity is made ready before anything is deleted, so a
  // merge replaces only activities whose pasted counterpart can go in.
  std::vector<Activity> ready;
  ready.reserve(s.pastedActivities.size());
  std::vector<const Activity*> replaced;
  for (const FrozenActivity& pasted : s.pastedActivities) {
    // The holder of the ID is the activity to be replaced. If the pasted UUID belongs to a
    // different activity, the paste is left out, as the UUID would otherwise occur twice. For
    // example, a pasted A10 replaces a stored A10, but is refused when a stored B20 has its UUID.
    const Activity* holder = storepoint->findActivityById(pasted.id());
    const Activity* sameUuid = storepoint->findActivity(pasted.uuid());
    if (sameUuid && sameUuid != holder) {
      TVX_LOG_INFO("Could not thaw activity {}", pasted.id());
      log_command_error("Could not thaw activity in PasteActivityCommand");
      continue;
    }
    Activity activity = pasted.activity();
    activity.setStorepoint(storepoint);
    // Null leaves the activity without a calendar of its own. With copyCalendars the name goes
    // through calendarMap, because the copy may have been renamed; otherwise the storepoint's
    // calendar of that name is used, if there is one.
    Calendar* calendar = nullptr;
    if (!pasted.calendarName().empty()) {
      if (s.settings.copyCalendars) {
        const auto found = calendarMap.find(pasted.calendarName());
        if (found != calendarMap.end()) {
          calendar = found->second;
        } else {
          TVX_LOG_WARN("Could not find calendar '{}' ({}) to assign to activity '{}'. Using default calendar instead.",
                       pasted.calendarName(), paste_calendar_address(s.pasteCalendars, pasted.calendarName()),
                       pasted.id());
        }
      } else {
        calendar = storepoint->getCalendar(pasted.calendarName());
      }
    }
    activity.setCalendar(calendar);
    // An account UUID that this storepoint does not know is replaced by the UUID of its
    // costAccounts() object.
    if (!std::as_const(*storepoint).costAccounts().find(activity.getCostAccount())) {
      activity.setCostAccount(std::as_const(*storepoint).costAccounts().uuid());
    }
    if (holder) {
      replaced.push_back(holder);
    }
    ready.push_back(std::move(activity));
  }

  // All undo data is gathered before the deletion, as it is looked up through the activities about
  // to go.
  if (!replaced.empty()) {
    s.replacedRelationships = placed_relationship_refs(storepoint->placedRelationshipsOf(replaced));
    const std::vector<std::size_t> places = storepoint->activityIndexes(replaced);
    for (std::size_t i = 0; i < replaced.size(); ++i) {
      const Activity& old = *replaced[i];
      CodeAssignmentMap codes = storepoint->getAssignedCodes(old.getUuid());
      if (!codes.empty()) {
        s.replacedCodeAssignments.emplace_back(old.getUuid(), std::move(codes));
      }
      const auto assignments = storepoint->resources().assignmentsOfActivity(old.getUuid());
      s.replacedAssignments.insert(s.replacedAssignments.end(), assignments.begin(), assignments.end());
      s.replacedActivities.push_back(State::ReplacedActivity{places[i], FrozenActivity(old)});
    }
    // The places refer to the full list, so they fit when entries return in ascending order. If B
    // and D are taken from A B C D, B goes back at 1 and then D at 3; with D first, the list would
    // hold only two entries.
    std::stable_sort(s.replacedActivities.begin(), s.replacedActivities.end(),
                     [](const State::ReplacedActivity& a, const State::ReplacedActivity& b) { return a.index < b.index; });
    storepoint->deleteActivities(replaced);
  }

  // The created activities become the whole selection. There may be no selection object at all.
  if (selection) {
    selection->clear();
  }
  std::vector<Activity*> created;
  created.reserve(ready.size());
  for (Activity& activity : ready) {
    // Taken before the move, which may leave the activity without its ID, and recorded only when
    // the activity was really created.
    std::string id = activity.getId();
    if (Activity* stored = storepoint->createActivity(std::move(activity))) {
      s.createdIds.push_back(std::move(id));
      created.push_back(stored);
      if (selection) {
        selection->add(stored);
      }
    }
  }

  if (s.settings.copyRelationships) {
    std::vector<Relationship> links;
    links.reserve(s.pasteRelationships.size());
    for (const State::PastedLink& link : s.pasteRelationships) {
      // Resolved only now, because the activities were created just above. A link with a missing
      // end is left out.
      Activity* predecessor = storepoint->getActivityById(link.predecessorId);
      Activity* successor = storepoint->getActivityById(link.successorId);
      if (predecessor && successor) {
        links.emplace_back(predecessor, successor, link.type, link.lag, link.driving);
      }
    }
    storepoint->createRelationships(links);
  }

  if (s.settings.applyActivityCodes) {
    s.bringCodeAssignments(*storepoint);
  } else if (s.focusedCodes) {
    const CodeAssignmentMap& codes = *s.focusedCodes;
    if (!codes.empty()) {
      TVX_LOG_INFO("Applying focused activity codes to pasted activities");
      for (const Activity* activity : created) {
        storepoint->assignCodes(activity->getUuid(), codes);
      }
    }
  }

  if (s.settings.copyResourceAssignments) {
    s.bringResourceAssignments(*storepoint);
  }

  if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    // Read before the new lines are set, since Undo hands this earlier value back to the layout.
    s.savedHighestLine = network->getHighestLine();
    NetworkLayout::LineMap lines;
    for (const Activity* activity : created) {
      const auto line = s.pasteNetworkLines.find(activity->getUuid());
      if (line != s.pasteNetworkLines.end()) {
        lines.insert_or_assign(line->first, line->second);
      }
    }
    network->setActivityLines(lines);
  }

  host()->rebuildUserDefinedFields();
  host()->syncActivityCodes(true);
  documentChanged(view_update::reorganize_all_scroll, "paste activity command do");
  banner.dashes();
  return true;
}

// Takes back what the latest Do recorded, with dependents first: assignments before resources, and
// pasted activities before their calendars. After that the replaced activities return, ahead of
// their relationships, codes and assignments, which need them in place.
bool PasteActivityCommand::Undo() {
  const CommandBanner banner("Paste Activity Command undo");
  Storepoint* storepoint = nullptr;
  Layout* layout = findTargets(storepoint);
  if (!layout) {
    return false;
  }
  State& s = *state_;
  ResourceLibrary& library = storepoint->resources();

  std::vector<const Activity*> pasted;
  pasted.reserve(s.createdIds.size());
  // Kept apart from the pointers, which are of no use after deleteActivities, while the UUIDs are
  // still needed for the network lines at the end.
  std::vector<boost::uuids::uuid> pastedUuids;
  pastedUuids.reserve(s.createdIds.size());
  for (const std::string& id : s.createdIds) {
    if (const Activity* activity = storepoint->findActivityById(id)) {
      pasted.push_back(activity);
      pastedUuids.push_back(activity->getUuid());
    }
  }
  for (const ResourceAssignment& assignment : s.addedAssignments) {
    library.removeAssignment(assignment);
  }
  for (const auto& [source, added] : s.addedResources) {
    library.removeResource(added);
  }
  storepoint->deleteActivities(pasted);
  for (const std::string& name : s.addedCalendars) {
    if (const Calendar* calendar = storepoint->getCalendar(name)) {
      storepoint->removeCalendar(calendar);
    }
  }

  // Only after the pasted activities are deleted, because those hold the IDs of the ones they
  // replaced.
  std::vector<Storepoint::PlacedActivity> entries;
  entries.reserve(s.replacedActivities.size());
  for (const State::ReplacedActivity& replaced : s.replacedActivities) {
    std::optional<Activity> thawed = project() ? replaced.activity.thaw(*project()) : std::nullopt;
    if (!thawed) {
      // Its calendar went: it comes back with the storepoint's default.
      TVX_LOG_ERROR("Replaced activity {} restored without its calendar", replaced.activity.id());
      thawed = replaced.activity.activity();
      thawed->setCalendar(nullptr);
      thawed->setStorepoint(storepoint);
    }
    entries.push_back(Storepoint::PlacedActivity{replaced.index, std::move(*thawed)});
  }
  storepoint->insertActivitiesAt(std::move(entries));
  // Needs both ends of each link in the storepoint, so it follows the insertion.
  restore_placed_relationships(*storepoint, s.replacedRelationships);

  storepoint->setUserDefinedFields(s.savedUserDefinedFields);
  for (auto code = s.addedCodes.rbegin(); code != s.addedCodes.rend(); ++code) {
    storepoint->removeActivityCode(*code);
  }
  for (auto value = s.addedCodeValues.rbegin(); value != s.addedCodeValues.rend(); ++value) {
    storepoint->removeCodeValue(value->first, value->second);
  }
  for (const auto& [activity, codes] : s.replacedCodeAssignments) {
    for (const auto& [code, value] : codes) {
      storepoint->assignCode(activity, code, value);
    }
    storepoint->countRevision();
  }
  std::vector<ResourceAssignment> assignments;
  assignments.reserve(s.replacedAssignments.size());
  // An assignment returns only if its activity is present and the library does not already hold
  // that activity and resource together.
  for (const ResourceAssignment& assignment : s.replacedAssignments) {
    if (!storepoint->getActivity(assignment.activity)) {
      TVX_LOG_WARN("Invalid Activity requested \"{}\"", boost::uuids::to_string(assignment.activity));
    } else if (assignment.resource && !library.getAssignment(assignment.activity, assignment.resource->uuid())) {
      assignments.push_back(assignment);
    }
  }
  library.addAssignments(std::move(assignments));

  // The saved line is set only when Do met a network layout, so lines are touched only if both Do
  // and Undo have one.
  if (auto* network = dynamic_cast<NetworkLayout*>(layout); network && s.savedHighestLine) {
    std::vector<std::pair<boost::uuids::uuid, std::int32_t>> removed;
    removed.reserve(pastedUuids.size());
    for (const boost::uuids::uuid& uuid : pastedUuids) {
      removed.emplace_back(uuid, 0);
    }
    network->restoreActivityLines(removed, *s.savedHighestLine);
  }

  host()->syncActivityCodes(true);
  documentChanged(view_update::reorganize_all, "paste activity command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
