/*
 * Turns the predecessor links of a project file's tasks into relationships between the activities
 * that the task import has already stored. The import walks the tasks twice: the first walk
 * silently resolves the ends of the links and collects them as candidates for a LinkOrder, the
 * second creates the relationships in the same order. The order built from the whole candidate
 * list then answers whether a link would close a loop, so the storepoint need not check that
 * itself when it starts without links. Links that cannot be resolved, and links that are resolved
 * but turned down, are counted apart in the tally.
 */
#include "tvx/convert/mpxml_import/mpp_relationship_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/link_order.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <unordered_map>
#include <vector>

namespace tvx {
namespace {

// Link type 1 and any number outside 0 to 3 take the default and become finish to start, so an
// unknown type still gives a usable relationship.
RelationshipType mpp_relationship_type(std::int32_t linkType) {
  switch (linkType) {
  case 0:
    return RelationshipType::FinishToFinish;
  case 2:
    return RelationshipType::StartToFinish;
  case 3:
    return RelationshipType::StartToStart;
  default:
    return RelationshipType::FinishToStart;
  }
}

struct MppLinkEnds {
  Activity* predecessor = nullptr;
  Activity* successor = nullptr;
};

// The two activities of a link; with `logged` every end not found is
// reported as the conversion reports it.
std::optional<MppLinkEnds> mpp_link_ends(Storepoint& storepoint, const mpp::project_file& file,
                                         const mpp::task& successor, const mpp::predecessor_link& link,
                                         const MppTaskMap& taskMap, bool logged) {
  // The file is checked before the task map, so a task the file does not hold is reported
  // differently from one that the file holds but that became no activity.
  if (!file.tasks.contains(successor.uid)) {
    if (logged) {
      TVX_LOG_WARN("Could not find mpp successor '{}'. Skipping relationship.", successor.uid);
    }
    return std::nullopt;
  }
  const auto predecessor = file.tasks.find(link.task_uid);
  // An entry without a task object counts as missing too; the uid and id read further down depend
  // on this check.
  if (predecessor == file.tasks.end() || !predecessor->second) {
    if (logged) {
      TVX_LOG_WARN("Could not find mpp predecessor '{}'. Skipping relationship.", link.task_uid);
    }
    return std::nullopt;
  }
  // The map is filled by importMppTasks for tasks that became activities. A link that touches an
  // XML summary task therefore ends here or at the predecessor's lookup.
  const auto successorId = taskMap.find(successor.uid);
  if (successorId == taskMap.end()) {
    if (logged) {
      TVX_LOG_WARN("Could not find tarvena successor id for '{}'. Skipping relationship.", successor.id);
    }
    return std::nullopt;
  }
  const auto predecessorId = taskMap.find(predecessor->second->uid);
  if (predecessorId == taskMap.end()) {
    if (logged) {
      TVX_LOG_WARN("Could not find tarvena predecessor id for '{}'. Skipping relationship.",
                   predecessor->second->id);
    }
    return std::nullopt;
  }
  MppLinkEnds ends;
  if (logged) {
    ends.successor = storepoint.getActivityById(successorId->second);
    ends.predecessor = storepoint.getActivityById(predecessorId->second);
  } else {
    ends.successor = storepoint.findActivityById(successorId->second);
    ends.predecessor = storepoint.findActivityById(predecessorId->second);
  }
  if (!ends.successor || !ends.predecessor) {
    return std::nullopt;
  }
  return ends;
}

// Stops at the first activity with a successor link; an empty storepoint gives false.
bool mpp_storepoint_has_links(const Storepoint& storepoint) {
  for (const auto& activity : storepoint.activities()) {
    if (!activity->successorLinks().empty()) {
      return true;
    }
  }
  return false;
}

} // namespace

namespace {

// The relationship of a link between the two activities.
std::optional<Relationship> mpp_relationship_between(const MppLinkEnds& ends, const mpp::project_file& file,
                                                     const mpp::predecessor_link& link) {
  // The type in the file is a request: the rules for the two activity types may change it or give
  // none. An empty result here means the link is refused although both of its ends exist.
  const auto type = coerce_relationship_type(ends.predecessor->getType(), ends.successor->getType(),
                                             mpp_relationship_type(link.type));
  if (!type) {
    return std::nullopt;
  }
  return Relationship(ends.predecessor, ends.successor, *type, convertDuration(link.link_lag, file), false);
}

} // namespace

// Resolves and converts a single link with logging switched on. The result is empty both when an
// end is missing, which is logged, and when the activity types allow no relationship.
std::optional<Relationship> convertRelationship(Project* project, const mpp::project_file& file,
                                                const mpp::task& successor, const mpp::predecessor_link& link,
                                                const MppTaskMap& taskMap) {
  const auto ends = mpp_link_ends(*project->currentStorepoint(), file, successor, link, taskMap, true);
  if (!ends) {
    return std::nullopt;
  }
  return mpp_relationship_between(*ends, file, link);
}

// Needs the task map that importMppTasks filled for the same file and storepoint. Refused or
// skipped links show in the tally and the log, not in the result, which is true whatever happens
// to them.
bool importMppRelationships(Project* project, const mpp::project_file& file, const MppTaskMap& taskMap,
                            MppStepReporter& report, MppImportTally* tally) {
  // Takes the counts when the caller passes no tally, so the code below can count without testing
  // for null.
  MppImportTally ignored;
  MppImportTally& counts = tally ? *tally : ignored;
  Storepoint& storepoint = *project->currentStorepoint();

  // The ends of every link, found silently first, so that the order of the
  // activities can start from the whole network.
  std::unordered_map<const Activity*, std::uint32_t> nodes;
  // Activities are numbered from 0 in storepoint order, and LinkOrder knows them by these numbers
  // alone. No activity may be added or removed while the numbers are in use.
  nodes.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    nodes.emplace(activity.get(), static_cast<std::uint32_t>(nodes.size()));
  }
  std::vector<LinkOrder::Link> candidates;
  std::vector<MppLinkEnds> candidateEnds;
  std::vector<std::int64_t> candidateOf; // per link in visiting order; -1 without ends
  for (const auto& [uid, task] : file.tasks) {
    if (!task) {
      continue;
    }
    for (const mpp::predecessor_link& link : task->predecessors) {
      const auto ends = mpp_link_ends(storepoint, file, *task, link, taskMap, false);
      if (!ends) {
        // A link without ends still takes a place, which keeps this list in step with the links
        // visited. With three links of which the second has no ends, the list is 0, -1, 1 while
        // the candidates number just two.
        candidateOf.push_back(-1);
        continue;
      }
      candidateOf.push_back(static_cast<std::int64_t>(candidates.size()));
      // Predecessor first, then successor. This list and candidateEnds grow together, so one index
      // serves both.
      candidates.emplace_back(nodes.at(ends->predecessor), nodes.at(ends->successor));
      candidateEnds.push_back(*ends);
    }
  }
  // Links already in the storepoint are not in the order: then every link
  // is checked by the storepoint itself.
  const bool ordered = !mpp_storepoint_has_links(storepoint);
  // Built after the first walk is complete, since it needs the whole list of candidates; a link is
  // later named by its index in that list.
  LinkOrder order(static_cast<std::uint32_t>(nodes.size()), candidates);

  std::size_t visited = 0;
  for (const auto& [uid, task] : file.tasks) {
    if (task) {
      for (const mpp::predecessor_link& link : task->predecessors) {
        // Counts on this walk meeting the same links in the same order as the first one. Both skip
        // entries without a task and take one place per link; a skip added to one loop alone would
        // pair links with the ends of others.
        const std::int64_t candidate = candidateOf[visited++];
        // Ends found silently are found again with the same result; only a
        // link without them is looked up again, to report what is missing.
        const auto relationship =
            candidate >= 0 ? mpp_relationship_between(candidateEnds[static_cast<std::size_t>(candidate)], file, link)
                           : convertRelationship(project, file, *task, link, taskMap);
        if (!relationship) {
          // Without a candidate index the ends were missing, so the link was skipped. With one,
          // the ends exist and the activity types ruled the link out, so it was refused.
          ++(candidate < 0 ? counts.linksSkipped : counts.linksRefused);
          continue;
        }
        const Activity* predecessor = relationship->predecessor();
        const Activity* successor = relationship->successor();
        // The result of createRelationship that counts as success. The result starts at 0, so a
        // link dropped for a loop, which never reaches the storepoint, is also counted as refused
        // below.
        constexpr int created = 4;
        int result = 0;
        // The storepoint is asked for its own check when the order cannot answer: either older
        // links exist that the order does not know, or this link has no index in it.
        if (!ordered || candidate < 0) {
          result = storepoint.createRelationship(*relationship, true);
        } else if (predecessor == successor || predecessor->getType() == ActivityType::Hammock) {
          // Refused by the storepoint with its own warning.
          result = storepoint.createRelationship(*relationship, false);
        } else if (!order.fits(static_cast<std::size_t>(candidate))) {
          TVX_LOG_WARN("Adding successor '{}' to '{}' would cause a loop.", successor->getId(), predecessor->getId());
        } else if ((result = storepoint.createRelationship(*relationship, false)) == created) {
          // Accepted after the storepoint has really created the link. Accepting it earlier would
          // let a refused link count against later ones.
          order.accept(static_cast<std::size_t>(candidate));
        }
        if (result != created) {
          ++counts.linksRefused;
        }
      }
    }
    // Reported once per entry of the task table, with or without a task or links, because
    // mpp_step_total counts the entries that way.
    report("Relationships");
  }
  return true;
}

} // namespace tvx
