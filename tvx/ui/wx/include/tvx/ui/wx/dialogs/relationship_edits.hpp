#pragma once

// The rules of the "Edit Relationships" dialog, window-free: the type
// choices of a row, reading a typed lag, and the changes OK hands to the
// opener (refused whole when they cannot all be applied).

#include "tvx/core/relationship/relationship.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::ui::wx {

// Lags are bounded to this many units either way.
inline constexpr std::int32_t edit_relationship_lag_bound = 365000;

// The link the model holds for a row: the predecessor's successor link of the
// row's type to the row's successor, with its stored lag and driving flag.
// None when an end is absent or the link is gone.
std::optional<Relationship> stored_relationship(const Relationship& row);

// The types a row's "Type" choice offers, in the order start to start, start
// to finish, finish to start, finish to finish: those valid for the pair's
// activity types, less those another link of the same pair already has.
std::vector<RelationshipType> relationship_type_choices(const Relationship& row);

// The type of a choice label ("Finish to Start"); none for any other text.
std::optional<RelationshipType> relationship_type_from_label(std::string_view label);

// A lag text as a whole number: an optional "+" or "-" and decimal digits
// only, bounded to plus or minus edit_relationship_lag_bound. None for any
// other text (empty, blanks, a decimal point, an exponent).
std::optional<std::int32_t> read_whole_lag(std::string_view text);

// One row as OK reads it.
struct RelationshipRowEdit {
  // The row's copy of the relationship it was filled from.
  Relationship relationship;
  // The selected type; none when the choice has no selection (the stored
  // type stays).
  std::optional<RelationshipType> type;
  std::string lagText;
};

struct RelationshipChanges {
  // (as stored, new form) for every row whose type or lag changed, in row
  // order.
  std::vector<std::pair<Relationship, Relationship>> changes;
  // Why OK is refused, in the user's words; empty when the changes apply.
  std::string error;
};

// The changes of the rows. A lag that is not a whole number, two rows of one
// pair ending with the same type, or a row taking the type of another link
// the model holds for its pair refuses them all; rows whose link is gone are
// skipped.
RelationshipChanges relationship_changes(const std::vector<RelationshipRowEdit>& rows);

} // namespace tvx::ui::wx
