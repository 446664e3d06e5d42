/*
 * Reads the relationship table record by record and creates the links between activities already
 * in the current storepoint. Each record is decoded, its two activity IDs are looked up, its lag
 * is converted with the project's base unit and its type code is mapped. The type is then fitted
 * to the two activities, if need be by exchanging the ends of the link. A record that fails one of
 * these steps is logged and passed over, and the import goes on. The activities must be imported
 * first, because the lookups find nothing otherwise.
 */
#include "tvx/convert/p3/p3_import_phases.hpp"

#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <optional>

namespace tvx {
namespace {

std::optional<RelationshipType> p3_relationship_type(std::int16_t code) {
  switch (code) {
  case 1:
    return RelationshipType::StartToStart;
  case 2:
    return RelationshipType::FinishToStart;
  case 3:
    return RelationshipType::FinishToFinish;
  case 4:
    return RelationshipType::StartToFinish;
  default:
    return std::nullopt;
  }
}

// The type wanted when the link is turned round.
RelationshipType p3_turned_type(RelationshipType type) {
  // Exchanging the activities exchanges the two ends named by the type, so start to finish becomes
  // finish to start; the types with equal ends stay as they are.
  switch (type) {
  case RelationshipType::StartToFinish:
    return RelationshipType::FinishToStart;
  case RelationshipType::FinishToStart:
    return RelationshipType::StartToFinish;
  default:
    return type;
  }
}

bool p3_turns_round(ActivityType type) {
  return type == ActivityType::StartFlag || type == ActivityType::FinishFlag || type == ActivityType::Hammock;
}

} // namespace

bool importRelationships(Project& project, p3import& reader, const std::string& projectName,
                         const std::filesystem::path& folder, std::uint8_t baseUnit, const P3RecordCallback& onRecord) {
  Storepoint& storepoint = *project.currentStorepoint();
  std::size_t imported = 0;
  std::size_t read = 0;
  // One cursor serves the whole loop, since it remembers whether the first record has been read.
  btrieve_table cursor = reader.cursor();
  std::array<std::uint8_t, p3_relationship_record_length> bytes{};
  while (p3import::getRelationship(projectName, folder, bytes, cursor)) {
    ++read;
    const P3RelationshipRecord record = p3_relationship_record(bytes);
    const std::string predecessorId = text_from_p3(record.predecessorId);
    const std::string successorId = text_from_p3(record.successorId);
    Activity* predecessor = storepoint.getActivityById(predecessorId);
    Activity* successor = storepoint.getActivityById(successorId);
    // Both ends are tested before the record is given up, so that a record with two unknown IDs
    // logs both.
    if (predecessor == nullptr) {
      TVX_LOG_ERROR("Could not import relationship because predecessor activity with ID \"{}\" could not be found",
                    predecessorId);
    }
    if (successor == nullptr) {
      TVX_LOG_ERROR("Could not import relationship because successor activity with ID \"{}\" could not be found",
                    successorId);
    }
    if (predecessor == nullptr || successor == nullptr) {
      continue;
    }
    const BaseSpan lag = from_p3(record.lag, baseUnit);
    const auto wanted = p3_relationship_type(record.relationType);
    if (!wanted) {
      // Told, not dropped in silence: the user's link is lost.
      TVX_LOG_WARN("Could not import relationship '{}' to '{}' (record {} of the relationship table): its type {} is "
                   "none of 1 to 4 (start to start, finish to start, finish to finish, start to finish)",
                   predecessorId, successorId, read, record.relationType);
      continue;
    }
    const std::string_view wantedCode = relationship_type_code(*wanted);
    std::optional<Relationship> relationship;
    // The direction in the table is tried first; turning round is considered only if no type fits,
    // and only for the predecessor types listed in p3_turns_round.
    if (const auto allowed = coerce_relationship_type(predecessor->getType(), successor->getType(), *wanted)) {
      if (*allowed != *wanted) {
        TVX_LOG_WARN("Repairing relationship type for '{}' {} '{}' to {}", predecessorId, wantedCode, successorId,
                     relationship_type_name(*allowed));
      }
      relationship.emplace(predecessor, successor, *allowed, lag, false);
    } else if (p3_turns_round(predecessor->getType())) {
      const auto turned = coerce_relationship_type(successor->getType(), predecessor->getType(), p3_turned_type(*wanted));
      if (!turned) {
        TVX_LOG_INFO("Could not create compatible relationship type for '{}' {} '{}'", predecessorId, wantedCode,
                     successorId);
        TVX_LOG_ERROR("Could not create compatible relationship type while importing relationship in P3");
        continue;
      }
      TVX_LOG_WARN("Repairing relationship by flipping for '{}' {} '{}' to '{}' {} '{}'", predecessorId, wantedCode,
                   successorId, successorId, relationship_type_code(*turned), predecessorId);
      // The lag is now measured from the other end, so its sign changes: start to finish with 3
      // days from A to B becomes finish to start with -3 days from B to A.
      relationship.emplace(successor, predecessor, *turned, BaseSpan{-lag.count, lag.unit}, false);
    } else {
      TVX_LOG_INFO("Could not find compatible relationship type for '{}' {} '{}'", predecessorId, wantedCode,
                   successorId);
      TVX_LOG_ERROR("Could not find compatible relationship type importing relationship for P3");
      continue;
    }
    // Only the result 4 counts as imported; any other leaves the record among those left out in
    // the closing summary.
    if (storepoint.createRelationship(*relationship, true) == 4) {
      ++imported;
    }
    // Called only for records that got as far as createRelationship, not for those skipped above.
    onRecord();
  }
  TVX_LOG_INFO("- Relationships: {} imported", imported);
  if (read > imported) {
    TVX_LOG_WARN("- Relationships: {} of {} left out (each named above)", read - imported, read);
  }
  return true;
}

} // namespace tvx
