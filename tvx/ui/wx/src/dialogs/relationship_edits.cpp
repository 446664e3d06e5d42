/*
 * Turns edited relationship rows into a checked list of changes, each a pair of the stored link
 * and its new form. A link is identified by predecessor, successor and type, and the stored state
 * is looked up among the predecessor's successor links. Helpers offer the types a row may take and
 * parse the typed lag. Nothing is modified here: the result carries either the changes or an error
 * text.
 */
#include "tvx/ui/wx/dialogs/relationship_edits.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

namespace tvx::ui::wx {
namespace {

// The order here is the order in which relationship_type_choices lists the types.
constexpr RelationshipType edit_relationship_types[] = {RelationshipType::StartToStart,
                                                        RelationshipType::StartToFinish,
                                                        RelationshipType::FinishToStart,
                                                        RelationshipType::FinishToFinish};

using EditedLinkKey = std::tuple<const Activity*, const Activity*, RelationshipType>;

// Activities are compared by address, so two keys are equal only for the very same pair of
// activities and the same type.
EditedLinkKey edited_link_key(const Relationship& relationship) {
  return {relationship.predecessor(), relationship.successor(), relationship.type()};
}

bool has_link(const Activity& predecessor, const Activity* successor, RelationshipType type) {
  const auto& links = predecessor.successorLinks();
  return std::any_of(links.begin(), links.end(),
                     [&](const Successor& link) { return link.activity == successor && link.type == type; });
}

} // namespace

// Looks the row up again by its ends and type, and takes lag and driving flag from the stored link
// rather than from the row. Empty when an end is null or no such link exists.
std::optional<Relationship> stored_relationship(const Relationship& row) {
  if (row.predecessor() == nullptr || row.successor() == nullptr) {
    return std::nullopt;
  }
  for (const Successor& link : row.predecessor()->successorLinks()) {
    if (link.activity == row.successor() && link.type == row.type()) {
      return Relationship(row.predecessor(), row.successor(), link.type, link.lag, link.driving);
    }
  }
  return std::nullopt;
}

std::vector<RelationshipType> relationship_type_choices(const Relationship& row) {
  std::vector<RelationshipType> choices;
  if (row.predecessor() == nullptr || row.successor() == nullptr) {
    return choices;
  }
  const RelationshipTypeSet valid = valid_relationship_types(row.predecessor()->getType(), row.successor()->getType());
  for (const RelationshipType type : edit_relationship_types) {
    if (!contains(valid, type)) {
      continue;
    }
    // The row's own type is exempt, since the link found would be the row itself. If a pair is
    // linked by both FinishToStart and StartToStart, the FinishToStart row is not offered
    // StartToStart.
    if (type != row.type() && has_link(*row.predecessor(), row.successor(), type)) {
      continue;
    }
    choices.push_back(type);
  }
  return choices;
}

std::optional<RelationshipType> relationship_type_from_label(std::string_view label) {
  for (const RelationshipType type : edit_relationship_types) {
    if (relationship_type_name(type) == label) {
      return type;
    }
  }
  return std::nullopt;
}

// Accepts an optional sign followed by digits only: "+7" gives 7 and "-7" gives -7, while "", "-",
// " 7" and "7.5" give nothing. Numbers beyond the bound are limited to it instead of being
// refused.
std::optional<std::int32_t> read_whole_lag(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // Past the bound the digits only matter for being digits.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), edit_relationship_lag_bound + 1);
  }
  value = std::min<std::int64_t>(value, edit_relationship_lag_bound);
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Checks the rows as a whole. On any error it returns with the message set and the changes still
// empty, because the collected list is moved into the result only at the very end.
RelationshipChanges relationship_changes(const std::vector<RelationshipRowEdit>& rows) {
  RelationshipChanges result;
  std::vector<EditedLinkKey> ending;
  std::vector<std::pair<Relationship, Relationship>> changes;
  for (const RelationshipRowEdit& row : rows) {
    const std::optional<Relationship> stored = stored_relationship(row.relationship);
    if (!stored) {
      // A row without a stored link is passed over before its lag text is read, so it can cause no
      // error.
      continue;
    }
    const std::optional<std::int32_t> lag = read_whole_lag(row.lagText);
    if (!lag) {
      result.error = fmt::format("The lag from {} to {} must be a whole number.", stored->predecessor()->getId(),
                                 stored->successor()->getId());
      return result;
    }
    // Starting from a copy keeps the ends and the driving flag; only type and lag are replaced,
    // and the lag keeps its stored unit.
    Relationship changed = *stored;
    changed.setType(row.type.value_or(stored->type()));
    changed.setLag(BaseSpan{*lag, stored->lag().unit});
    // Unchanged rows are recorded as well, so that an edited row clashing with an untouched one is
    // noticed.
    ending.push_back(edited_link_key(changed));
    if (changed.type() != stored->type() || changed.lag() != stored->lag()) {
      changes.emplace_back(*stored, changed);
    }
  }
  // Two rows of one pair may not end with the same type, nor may a row take
  // the type of another link of its pair: the command replaces link by link,
  // so that link would still be there.
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const bool twice = std::find(ending.begin() + static_cast<std::ptrdiff_t>(i) + 1, ending.end(), ending[i]) !=
                       ending.end();
    if (twice) {
      const auto& [predecessor, successor, type] = ending[i];
      result.error = fmt::format("Two relationships from {} to {} would both be {}.", predecessor->getId(),
                                 successor->getId(), relationship_type_name(type));
      return result;
    }
  }
  for (const auto& [stored, changed] : changes) {
    if (changed.type() == stored.type()) {
      // A change of lag alone must skip the next test, which would find the row's own stored link
      // and report it as a clash.
      continue;
    }
    // This looks at the stored links, not at the edited rows, so two rows of a pair that swap
    // their types are refused too.
    if (has_link(*changed.predecessor(), changed.successor(), changed.type())) {
      result.error = fmt::format("A {} relationship from {} to {} exists already.",
                                 relationship_type_name(changed.type()), changed.predecessor()->getId(),
                                 changed.successor()->getId());
      return result;
    }
  }
  result.changes = std::move(changes);
  return result;
}

} // namespace tvx::ui::wx
