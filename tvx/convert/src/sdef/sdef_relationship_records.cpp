/*
 * Writes one PRED line per relationship whose two activities both have an assigned ID.
 * Relationships are first gathered into rows that hold sort keys, positions, type letter and
 * converted lag, then sorted, then written. Sorting goes by predecessor and then successor,
 * although the line itself names the successor first.
 */
#include "tvx/convert/sdef/sdef_relationship_records.hpp"

#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <exception>
#include <vector>

namespace tvx {
namespace {

// One relationship to write, with the order keys of its two ends.
struct SdefPredRow {
  // The keys only order the rows; the positions below are what finds the ID texts. Activities with
  // equivalent IDs may share a key but never a position.
  std::uint64_t predecessorKey;
  std::uint64_t successorKey;
  std::size_t predecessor;
  std::size_t successor;
  char letter;
  std::int32_t lag;
};

} // namespace

// Start-to-finish has no letter of its own and shares C with finish-to-start; the writer logs a
// warning for it. A number outside the enum gives no letter.
std::optional<char> sdef_relationship_letter(RelationshipType type) {
  switch (type) {
  case RelationshipType::StartToStart:
    return 'S';
  case RelationshipType::FinishToFinish:
    return 'F';
  case RelationshipType::FinishToStart:
  case RelationshipType::StartToFinish:
    return 'C';
  }
  return std::nullopt;
}

BaseSpan sdef_lag_in_base_unit(BaseSpan lag, BaseUnit baseUnit, DateTime reference) {
  // With equal units, or a unit that is not valid, there is nothing to convert, and the count is
  // kept under the base unit.
  if (lag.unit == baseUnit || !is_valid_base_unit(lag.unit) || !is_valid_base_unit(baseUnit)) {
    return BaseSpan{lag.count, baseUnit};
  }
  if (reference.is_special()) {
    // The conversion needs a real date to count from; this fixed Monday stands in when the
    // storepoint has no data date, which keeps the result repeatable.
    reference = DateTime(Date(2000, 1, 3));
  }
  // The magnitude is converted, so that a negative lag rounds toward zero
  // like a positive one.
  const BaseSpan magnitude = lag.count < 0 ? negated(lag) : lag;
  // Remains 0 if the conversion throws, so one bad lag costs a warning and not the whole export.
  BaseSpan converted{0, baseUnit};
  try {
    converted = convert_span(magnitude, baseUnit, reference);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("SDEF lag of {} could not be converted to the base unit ({}); it is written as 0", lag.count,
                 error.what());
  }
  return lag.count < 0 ? negated(converted) : converted;
}

void sdef_write_pred(const Storepoint& storepoint, SdefOutput& out, const SdefActivityIds& ids) {
  const std::vector<Relationship> relationships = storepoint.getRelationships();
  const DateTime reference = storepoint.getDataDate();
  std::vector<SdefPredRow> rows;
  rows.reserve(relationships.size());
  for (const Relationship& relationship : relationships) {
    const std::size_t predecessor = ids.positionOf(relationship.predecessor());
    const std::size_t successor = ids.positionOf(relationship.successor());
    const std::optional<char> letter = sdef_relationship_letter(relationship.type());
    // Also guards the code below: npos must not reach keyAt or idAt, and an empty letter must not
    // be dereferenced.
    if (predecessor == SdefActivityIds::npos || successor == SdefActivityIds::npos || !letter) {
      continue;
    }
    if (relationship.type() == RelationshipType::StartToFinish) {
      TVX_LOG_WARN("SDEF has no start-to-finish relationships: {} to {} is written as finish-to-start",
                   relationship.predecessor()->getId(), relationship.successor()->getId());
    }
    rows.push_back(SdefPredRow{ids.keyAt(predecessor), ids.keyAt(successor), predecessor, successor, *letter,
                               sdef_lag_in_base_unit(relationship.lag(), storepoint.getBaseUnit(), reference).count});
  }
  // Stable, so rows with equal keys, such as two relationships between the same pair of
  // activities, keep the storepoint's order.
  std::stable_sort(rows.begin(), rows.end(), [](const SdefPredRow& a, const SdefPredRow& b) {
    return a.predecessorKey != b.predecessorKey ? a.predecessorKey < b.predecessorKey
                                                : a.successorKey < b.successorKey;
  });
  for (const SdefPredRow& row : rows) {
    out.record("PRED")
        .text(ids.idAt(row.successor), 10)
        .text(ids.idAt(row.predecessor), 10)
        .text(std::string_view(&row.letter, 1), 1)
        .number(row.lag, 4)
        .endLine();
  }
}

} // namespace tvx
