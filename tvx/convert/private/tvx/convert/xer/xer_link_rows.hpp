#pragma once

// A TASKPRED row as the relationship import takes it: read from the staged
// table, or kept by staging straight from the file's line (a row of plain
// values, which the table would hold as they are written).

#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/core/relationship/relationship_type.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {

struct XerLinkRow {
  std::int32_t successor = 0;
  std::int32_t predecessor = 0;
  double lagHours = 0.0;
  // Both ids present (NULL and empty texts are absent).
  bool idsPresent = false;
  // The id is a 32-bit whole number.
  bool successorKnown = false;
  bool predecessorKnown = false;
  bool hasLag = false;
  // pred_type NULL or empty.
  bool typeMissing = false;
  // pred_type names a type (`wanted`).
  bool typeKnown = false;
  RelationshipType wanted = RelationshipType::FinishToStart;
};

// Sets the row's type from its pred_type text (none: NULL).
inline void set_xer_link_type(XerLinkRow& row, std::optional<std::string_view> type) {
  row.typeMissing = !type || type->empty();
  row.typeKnown = false;
  if (!row.typeMissing) {
    if (const auto wanted = xer::relationship_type_from_pred_type(*type)) {
      row.typeKnown = true;
      row.wanted = *wanted;
    }
  }
}

// A row staging kept out of the staged table, with its proj_id and
// pred_proj_id, which select a project's links.
struct XerKeptLink {
  std::int64_t project = 0;
  std::int64_t predecessorProject = 0;
  XerLinkRow row;
};

// The kept rows in the file's order (the rowids the table would give them).
using XerKeptLinks = std::vector<XerKeptLink>;

} // namespace tvx
