/*
 * Turns relationship records into text for messages and logs, judges whether two activities may be
 * linked by a type, and converts between saved records and live relationships so that a removed
 * link can return to its former place. The text functions share one sink, which either stores what
 * it is given or, past a limit, only counts it. To bring a link back, its place must be read
 * before it is removed and saved with the record; the restoring code then looks up both ends
 * afresh. Records whose ends are no longer found are skipped instead of stopping the rest.
 */
#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <utility>

namespace tvx::app {

namespace {

// The first half of a type's name is the end used on the predecessor, the second half the end used
// on the successor. FinishToStart is therefore true here and false in the successor's test, and
// FinishToFinish is true in both.
bool record_uses_predecessor_finish(RelationshipType type) {
  return type == RelationshipType::FinishToStart || type == RelationshipType::FinishToFinish;
}

bool record_uses_successor_finish(RelationshipType type) {
  return type == RelationshipType::StartToFinish || type == RelationshipType::FinishToFinish;
}

// The texts of many links go into one string, written whole or, for a log
// record that keeps only its first bytes, written up to a limit and beyond
// it only measured: a batch edit logs hundreds of thousands of links in one
// record, and a string a link cost more than the edit itself.
class RelationshipTextSink {
  struct RecordMiddle {
    RelationshipType type;
    BaseSpan lag;
    // Size of the text between and around the two IDs, so a record's full size is this plus the
    // lengths of its own IDs.
    std::size_t size;
  };

public:
  // With the default limit the text is never long enough to be only measured, so such a sink
  // stores the whole text.
  explicit RelationshipTextSink(std::size_t limit = std::string::npos) : limit_(limit) {}

  // Inline, the count of pieces known: past the limit, the sum is all a
  // piece costs.
  template <std::size_t N>
  void append(const std::string_view (&pieces)[N]) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
      size += piece.size();
    }
    // Added before the limit is looked at, so the total is right whether the pieces are written or
    // skipped.
    size_ += size;
    // Tested once for the whole group, so pieces are never cut in the middle. With a limit of 100
    // and 98 bytes stored, a group of 10 is still written and the text ends at 108 bytes; the next
    // group is only counted.
    if (!measuring()) {
      write(pieces, size);
    }
  }
  void append(std::string_view piece) {
    size_ += piece.size();
    if (!measuring()) {
      text_ += piece;
    }
  }

  // Past the limit: the text is only measured.
  bool measuring() const { return text_.size() >= limit_; }
  // Counts a record's text (only while measuring): its IDs and the rest as
  // a record of the same type and lag measured before, a batch's records
  // sharing a few of them.
  void measureRecord(const RelationshipRef& ref) {
    // Lag count and type pick one of four slots. For a type with the underlying value 1 and a lag
    // of 5, that is 5 ^ 2 = 7, and 7 % 4 gives slot 3. The cast to unsigned keeps the remainder
    // from being negative for a negative lag.
    std::optional<RecordMiddle>& middle =
        middles_[(static_cast<unsigned>(ref.lag.count) ^ (static_cast<unsigned>(ref.type) << 1)) % middles_.size()];
    // Different types and lags can share a slot, so the stored pair is compared before its size is
    // used. A mismatch measures afresh and overwrites the slot, which costs time but never gives a
    // wrong size.
    if (!middle || middle->type != ref.type || middle->lag != ref.lag) {
      middle = recordMiddle(ref);
    }
    size_ += ref.predecessorId.size() + middle->size + ref.successorId.size();
  }

  std::string& text() { return text_; }
  // The whole text's size, written or only measured.
  std::size_t size() const { return size_; }

private:
  // One resize and plain copies: the pieces are short.
  void write(std::span<const std::string_view> pieces, std::size_t size) {
    std::size_t at = text_.size();
    // Grows the string once for the whole group; the loop then fills the new bytes, with the
    // position moving on by each piece's length.
    text_.resize(at + size);
    for (const std::string_view piece : pieces) {
      std::copy(piece.begin(), piece.end(), text_.begin() + static_cast<std::ptrdiff_t>(at));
      at += piece.size();
    }
  }

  // The text of a record of the type and lag less its IDs, measured.
  static RecordMiddle recordMiddle(const RelationshipRef& ref);

  std::string text_;
  // Equals the stored length until the first piece is skipped, and runs ahead of it from then on.
  std::size_t size_ = 0;
  std::size_t limit_;
  // The latest measured, by type and lag.
  std::array<std::optional<RecordMiddle>, 4> middles_{};
};

// In measuring mode no text is built at all. Whatever is changed in the pieces below also changes
// the measured size, because recordMiddle gets its number by running this same function.
void append_relationship_ref_text(RelationshipTextSink& out, const RelationshipRef& ref) {
  if (out.measuring()) {
    out.measureRecord(ref);
    return;
  }
  char count[16];
  // to_chars writes no terminating zero, so the length comes from the returned end pointer. The
  // plus sign among the pieces is fixed, so a lag of -2 reads "+-2".
  const std::string_view lag(count, static_cast<std::size_t>(
                                        std::to_chars(count, count + sizeof count, ref.lag.count).ptr - count));
  const std::string_view pieces[] = {ref.predecessorId, " =", relationship_type_code(ref.type), "+", lag, " ",
                                     base_unit_noun(ref.lag.unit, true, ref.lag.count), "> ", ref.successorId};
  out.append(pieces);
}

RelationshipTextSink::RecordMiddle RelationshipTextSink::recordMiddle(const RelationshipRef& ref) {
  RelationshipRef bare;
  bare.type = ref.type;
  bare.lag = ref.lag;
  // This sink has no limit, so the call below really writes the text. With a limited one it could
  // go back to measureRecord and from there to here again.
  RelationshipTextSink whole;
  append_relationship_ref_text(whole, bare);
  return RecordMiddle{ref.type, ref.lag, whole.size()};
}

// An absent old side reads "empty" and stands for a link that was created; an absent new side
// stands for one that was removed.
void append_relationship_change_text(RelationshipTextSink& out, const RelationshipChange& change) {
  out.append("[from ");
  if (change.oldRelationship) {
    append_relationship_ref_text(out, *change.oldRelationship);
  } else {
    out.append("empty");
  }
  out.append(" to ");
  if (change.newRelationship) {
    append_relationship_ref_text(out, *change.newRelationship);
  } else {
    out.append("empty");
  }
  out.append("]");
}

template <typename Item, typename Append>
void join_relationship_texts(RelationshipTextSink& out, std::span<const Item> items, Append append) {
  for (const Item& item : items) {
    // Asks for the counted size, not the stored text, so separators go on being counted after the
    // limit. The first item gets none, as long as the sink starts out empty.
    if (out.size() != 0) {
      out.append(", ");
    }
    append(out, item);
  }
}

template <typename Item, typename Append>
LogTextHead relationship_log_text(std::span<const Item> items, Append append) {
  RelationshipTextSink out(LogTextHead::enough);
  join_relationship_texts(out, items, append);
  // The size is kept apart from the string, so it still holds the full count after the text has
  // been moved out.
  return LogTextHead{std::move(out.text()), out.size()};
}

} // namespace

std::string relationship_ref_text(const RelationshipRef& ref) {
  RelationshipTextSink out;
  append_relationship_ref_text(out, ref);
  // text() returns a reference, so without the move the string would be copied out of the local
  // sink.
  return std::move(out.text());
}

std::string relationship_refs_text(std::span<const RelationshipRef> refs) {
  RelationshipTextSink out;
  join_relationship_texts(out, refs, append_relationship_ref_text);
  return std::move(out.text());
}

LogTextHead relationship_refs_log_text(std::span<const RelationshipRef> refs) {
  return relationship_log_text(refs, append_relationship_ref_text);
}

std::string relationship_change_text(const RelationshipChange& change) {
  RelationshipTextSink out;
  append_relationship_change_text(out, change);
  return std::move(out.text());
}

std::string relationship_changes_text(std::span<const RelationshipChange> changes) {
  RelationshipTextSink out;
  join_relationship_texts(out, changes, append_relationship_change_text);
  return std::move(out.text());
}

LogTextHead relationship_changes_log_text(std::span<const RelationshipChange> changes) {
  return relationship_log_text(changes, append_relationship_change_text);
}

// Tests the rules in order and returns the first one broken, with the activity at fault and the
// rule number that relationship_end_message turns into words. From a Start Milestone to a Finish
// Milestone only StartToFinish passes: a finish on the predecessor breaks rule 2, and a start on
// the successor breaks rule 5. The refusal points at the caller's activity, which must outlive it.
std::optional<RelationshipEndRefusal> check_relationship_ends(const Activity& predecessorActivity,
                                                              const Activity& successorActivity,
                                                              RelationshipType type) {
  const Activity* predecessor = &predecessorActivity;
  const Activity* successor = &successorActivity;
  const ActivityType p = predecessor->getType();
  const ActivityType s = successor->getType();
  const bool predecessorFinish = record_uses_predecessor_finish(type);
  const bool successorFinish = record_uses_successor_finish(type);
  // Flags are refused as predecessors whatever the type, so the flag rules further down look at
  // the successor only.
  if (p == ActivityType::StartFlag || p == ActivityType::FinishFlag) {
    return RelationshipEndRefusal{predecessor, 1};
  }
  if (p == ActivityType::StartMilestone && predecessorFinish) {
    return RelationshipEndRefusal{predecessor, 2};
  }
  if (s == ActivityType::StartMilestone && successorFinish) {
    return RelationshipEndRefusal{successor, 3};
  }
  if (p == ActivityType::FinishMilestone && !predecessorFinish) {
    return RelationshipEndRefusal{predecessor, 4};
  }
  if (s == ActivityType::FinishMilestone && !successorFinish) {
    return RelationshipEndRefusal{successor, 5};
  }
  if (s == ActivityType::StartFlag && successorFinish) {
    return RelationshipEndRefusal{successor, 6};
  }
  if (s == ActivityType::FinishFlag && !successorFinish) {
    return RelationshipEndRefusal{successor, 7};
  }
  return std::nullopt;
}

std::string relationship_end_message(const RelationshipEndRefusal& refusal, bool flagFullStop) {
  static constexpr std::string_view suffixes[] = {
      " is a flag activity and may not have successors",
      " is a Start Milestone and may not have its finish relate to anything.",
      " is a Start Milestone and may not have its finish relate to anything.",
      " is a Finish Milestone and may not have its start relate to anything.",
      " is a Finish Milestone and may not have its start relate to anything.",
      " is a Start Flag and may not have its finish relate to anything.",
      " is a Finish Flag and may not have its start relate to anything.",
  };
  // A number outside 1 to 7 is read as rule 1, which keeps the index below inside the table. The
  // numbers must stay in step with the order of the suffixes.
  const int rule = refusal.rule < 1 || refusal.rule > 7 ? 1 : refusal.rule;
  std::string message = "Activity ";
  message += refusal.activity ? refusal.activity->getId() : std::string();
  message += suffixes[rule - 1];
  // The first suffix is the only one without its own full stop, so callers can choose whether the
  // sentence ends there.
  if (rule == 1 && flagFullStop) {
    message += '.';
  }
  return message;
}

// Swaps the ends of a link that starts at a hammock, so that the hammock becomes the successor;
// other links come back unchanged. The lag is not carried over: the reversed link gets zero in the
// storepoint's base unit.
Relationship reverse_hammock_relationship(const Relationship& relationship, const Storepoint& storepoint) {
  if (!relationship.predecessor() || relationship.predecessor()->getType() != ActivityType::Hammock) {
    return relationship;
  }
  // The type is mirrored so that the same ends of the same activities stay related. Hammock finish
  // to B start, a FinishToStart, becomes B start to hammock finish, a StartToFinish. StartToStart
  // and FinishToFinish read the same both ways.
  RelationshipType reversed = relationship.type();
  if (reversed == RelationshipType::StartToFinish) {
    reversed = RelationshipType::FinishToStart;
  } else if (reversed == RelationshipType::FinishToStart) {
    reversed = RelationshipType::StartToFinish;
  }
  return Relationship(relationship.successor(), relationship.predecessor(), reversed,
                      BaseSpan{0, storepoint.getBaseUnit()}, false);
}

std::optional<Relationship> resolve_relationship_record(const RelationshipRef& ref, Storepoint& storepoint,
                                                        std::string_view half, std::string_view errorText,
                                                        SourceLocation location) {
  Relationship relationship = ref.toDirect(storepoint);
  if (relationship.predecessor() && relationship.successor()) {
    return relationship;
  }
  TVX_LOG_INFO("{} data could not be thawed. Skipping {}.", half, relationship_ref_text(ref));
  log_command_error(errorText, location);
  return std::nullopt;
}

// Remembers found activities in a small table where a later one replaces an earlier one at the
// same place. A remembered pointer is returned without asking the storepoint again, so a resolver
// must not be kept across a change that destroys or moves activities.
Activity* RelationshipRecordResolver::activity(const boost::uuids::uuid& uuid) {
  // UUIDs are random: their first byte picks the place.
  Remembered& place = remembered_[uuid.data[0] % remembered_.size()];
  if (place.activity && place.uuid == uuid) {
    return place.activity;
  }
  // Not found, the record takes the single record's way, which logs.
  Activity* found = storepoint_.findActivity(uuid);
  // A miss is not remembered, so an activity that appears later can still be found.
  if (found) {
    place = Remembered{uuid, found};
  }
  return found;
}

std::optional<Relationship> RelationshipRecordResolver::resolve(const RelationshipRef& ref, std::string_view half,
                                                                std::string_view errorText, SourceLocation location) {
  Activity* predecessor = activity(ref.predecessorUuid);
  // The predecessor's pointer is already copied out, so it stays good even if this lookup
  // overwrites its place in the table.
  Activity* successor = predecessor ? activity(ref.successorUuid) : nullptr;
  if (predecessor && successor) {
    return Relationship(predecessor, successor, ref.type, ref.lag, false);
  }
  // The single record's way, with its log lines.
  return resolve_relationship_record(ref, storepoint_, half, errorText, location);
}

std::vector<PlacedRelationshipRef> placed_relationship_refs(const Storepoint& storepoint,
                                                            std::span<const Relationship> relationships) {
  // The places are read together, before anything is removed, so they describe one and the same
  // state of the link lists.
  const std::vector<std::size_t> places = storepoint.linkIndexes(relationships);
  std::vector<PlacedRelationshipRef> records;
  records.reserve(relationships.size());
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    RelationshipRef record(relationships[i]);
    // The lag the link has, which a removal by type takes whatever was named.
    if (const Activity* predecessor = relationships[i].predecessor();
        predecessor && places[i] < predecessor->successorLinks().size()) {
      record.lag = predecessor->successorLinks()[places[i]].lag;
    }
    records.push_back(PlacedRelationshipRef{places[i], std::move(record)});
  }
  return records;
}

std::vector<PlacedRelationshipRef> placed_relationship_refs(std::span<const Storepoint::PlacedRelationship> placed) {
  std::vector<PlacedRelationshipRef> records;
  records.reserve(placed.size());
  for (const Storepoint::PlacedRelationship& entry : placed) {
    records.push_back(PlacedRelationshipRef{entry.index, RelationshipRef(entry.relationship)});
  }
  return records;
}

void restore_placed_relationships(Storepoint& storepoint, std::span<const PlacedRelationshipRef> records) {
  std::vector<Storepoint::PlacedRelationship> entries;
  entries.reserve(records.size());
  // Dropping a record leaves the recorded places of the others as they were; they are handed over
  // together in one call.
  for (const PlacedRelationshipRef& record : records) {
    Relationship relationship = record.relationship.toDirect(storepoint);
    if (relationship.predecessor() && relationship.successor()) {
      entries.push_back(Storepoint::PlacedRelationship{record.index, std::move(relationship)});
    }
  }
  storepoint.insertRelationshipsAt(entries);
}

std::optional<std::size_t> delete_relationship_keeping_place(Storepoint& storepoint, const Relationship& relationship) {
  // Has to come before the deletion, since afterwards the link has no place to be found at.
  const std::size_t place = storepoint.linkIndexes(std::span(&relationship, 1)).front();
  if (!storepoint.deleteRelationship(relationship)) {
    return std::nullopt;
  }
  return place;
}

} // namespace tvx::app
