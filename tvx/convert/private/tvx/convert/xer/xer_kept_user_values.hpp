#pragma once

// The UDFVALUE rows staging kept out of the staged table, as the
// user-defined field import reads them: ids and numbers as the table would
// hold them (whole numbers as they are written), texts as bound. Rows
// without a field or task id, which the import skips, are not kept.

#include "tvx/convert/xer/xer_kept_texts.hpp"

#include <cstdint>
#include <vector>

namespace tvx {

struct XerKeptUserValue {
  std::int64_t project = 0;
  // udf_number, when the row has one.
  double number = 0.0;
  std::int32_t fieldId = 0;
  std::int32_t taskId = 0;
  // udf_date and udf_text, when not NULL.
  XerKeptText date;
  XerKeptText text;
  bool hasNumber = false;
  bool hasDate = false;
  bool hasText = false;
};

struct XerKeptUserValues {
  // In the file's order (the rowids the table would give them).
  std::vector<XerKeptUserValue> rows;
  XerKeptTexts texts;
};

} // namespace tvx
