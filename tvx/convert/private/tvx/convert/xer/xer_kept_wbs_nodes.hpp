#pragma once

// The PROJWBS rows staging kept out of the staged table, as the WBS and
// project imports read them: rows of whole ids in their sound ranges, keys
// rising in file order (the table's order), whole seq_nums or none, and no
// two project nodes of one project with the same seq_num (whose order only
// the table's sort would tell).

#include "tvx/convert/xer/xer_kept_texts.hpp"

#include <cstdint>
#include <vector>

namespace tvx {

struct XerKeptWbsNode {
  std::int64_t project = 0;
  // seq_num, when the row has one.
  std::int64_t seq = 0;
  // wbs_id, the table's key.
  std::int32_t id = 0;
  // parent_wbs_id, when the row has one.
  std::int32_t parent = 0;
  // wbs_name, when not NULL.
  XerKeptText name;
  bool hasSeq = false;
  bool hasParent = false;
  bool hasName = false;
  // proj_node_flag is the text "Y".
  bool root = false;
};

struct XerKeptWbsNodes {
  // In the file's order, which is the order of their keys.
  std::vector<XerKeptWbsNode> rows;
  XerKeptTexts texts;
};

} // namespace tvx
