#pragma once

// The UDFVALUE rows staging kept out of the staged table, as the
// user-defined field import reads them: ids and numbers as the table would
// hold them (whole numbers as they are written), texts as bound. Rows
// without a field or task id, which the import skips, are not kept.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// A text of the kept rows: its place in their texts.
struct XerKeptText {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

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
  // The rows' texts one after the other.
  std::string texts;

  // Whether the text fits in the texts' 32-bit places.
  bool fits(std::string_view text) const {
    return text.size() <= std::numeric_limits<std::uint32_t>::max() - texts.size();
  }
  // The text added; it must fit.
  XerKeptText add(std::string_view text) {
    const XerKeptText kept{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(text.size())};
    texts += text;
    return kept;
  }
  std::string_view text(const XerKeptText& kept) const {
    return std::string_view(texts).substr(kept.offset, kept.size);
  }
};

} // namespace tvx
