#pragma once

// What the relationship commands keep and log: records of relationships by
// activity UUID (resolved again on every Do and Undo) and with their places
// in the predecessors' links, the change records of
// a rewritten predecessor or successor list, their log texts, and the end
// rules that refuse a relationship on a missing end of a milestone or flag.

#include "tvx/core/relationship/relationship_ref.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log_text_head.hpp"
#include "tvx/core/utilities/source_location.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::app {

// A record with the place its relationship had in its predecessor's links,
// so that Undo puts it back there (Storepoint::insertRelationshipsAt).
struct PlacedRelationshipRef {
  std::size_t index = 0;
  RelationshipRef relationship;

  friend bool operator==(const PlacedRelationshipRef&, const PlacedRelationshipRef&) = default;
};

// The records of relationships about to be removed, with their places now.
std::vector<PlacedRelationshipRef> placed_relationship_refs(const Storepoint& storepoint,
                                                            std::span<const Relationship> relationships);
std::vector<PlacedRelationshipRef> placed_relationship_refs(std::span<const Storepoint::PlacedRelationship> placed);
// The relationships of the records again, each at its place; a record whose
// end is gone is logged and skipped. Places read one removal after another
// come back exactly when each is restored alone, the last removed first.
void restore_placed_relationships(Storepoint& storepoint, std::span<const PlacedRelationshipRef> records);
// Storepoint::deleteRelationship, giving the place the link had; nothing
// when no link was removed.
std::optional<std::size_t> delete_relationship_keeping_place(Storepoint& storepoint, const Relationship& relationship);

// New alone: an addition; old alone: a removal; both: a replacement.
struct RelationshipChange {
  std::optional<RelationshipRef> newRelationship;
  std::optional<RelationshipRef> oldRelationship;

  friend bool operator==(const RelationshipChange&, const RelationshipChange&) = default;
};

// "A100 =FS+2 days> A200".
std::string relationship_ref_text(const RelationshipRef& ref);
// The record texts joined by ", ".
std::string relationship_refs_text(std::span<const RelationshipRef> refs);
// "[from {old} to {new}]", an absent half written "empty".
std::string relationship_change_text(const RelationshipChange& change);
std::string relationship_changes_text(std::span<const RelationshipChange> changes);
// The joined texts as a log record keeps them: a batch's whole text ran to
// tens of megabytes of which the log writes one kilobyte.
LogTextHead relationship_refs_log_text(std::span<const RelationshipRef> refs);
LogTextHead relationship_changes_log_text(std::span<const RelationshipChange> changes);

// The first end rule a relationship breaks: the activity to name and the
// rule's number (1 to 7).
struct RelationshipEndRefusal {
  const Activity* activity = nullptr;
  int rule = 0;
};

// Nothing when the relationship of that type may join the two activities.
std::optional<RelationshipEndRefusal> check_relationship_ends(const Activity& predecessor, const Activity& successor,
                                                              RelationshipType type);
// "Activity {ID}" and the rule's suffix; rule 1's suffix ends with a full
// stop only when asked.
std::string relationship_end_message(const RelationshipEndRefusal& refusal, bool flagFullStop);

// A relationship out of a hammock turned round so that the hammock is the
// successor: SF and FS swap, SS and FF stay, the lag becomes zero in the
// storepoint's base unit. Other relationships come back unchanged.
Relationship reverse_hammock_relationship(const Relationship& relationship, const Storepoint& storepoint);

// Resolves the record; when an end is missing logs "{Old|New} data could
// not be thawed. Skipping {record}." and `errorText` at error level, and
// gives nothing.
std::optional<Relationship>
resolve_relationship_record(const RelationshipRef& ref, Storepoint& storepoint, std::string_view half,
                            std::string_view errorText,
                            SourceLocation location = SourceLocation::current());

// Resolves many records of one storepoint as resolve_relationship_record
// does, remembering the activities of UUIDs met lately: a batch names the
// same few activities again and again, and a look-up by UUID in a large
// storepoint mostly misses the cache. For use while the storepoint's
// activities stay as they are.
class RelationshipRecordResolver {
public:
  explicit RelationshipRecordResolver(Storepoint& storepoint) : storepoint_(storepoint) {}

  std::optional<Relationship> resolve(const RelationshipRef& ref, std::string_view half, std::string_view errorText,
                                      SourceLocation location = SourceLocation::current());

private:
  Activity* activity(const boost::uuids::uuid& uuid);

  struct Remembered {
    boost::uuids::uuid uuid{};
    Activity* activity = nullptr;
  };
  Storepoint& storepoint_;
  // Each UUID has one place, taken by the latest met.
  std::array<Remembered, 64> remembered_{};
};

} // namespace tvx::app
