#pragma once

// The cell formats of a workbook written by our own package writer, and the
// styles part that describes them: one cell format entry for each distinct
// format that cells use, in the order first used, after the default (0).
// A format's properties count as they are when a cell first uses it.

#include "tvx/convert/xlsx/workbook.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::xl {

struct FormatProperties {
  std::int32_t numFormat = 0;
  std::string numFormatText;
  bool bold = false;
  double fontSize = 11;
  std::optional<std::uint32_t> fontColor;
  // Left, right, top and bottom.
  BorderStyle border[4] = {BorderStyle::None, BorderStyle::None, BorderStyle::None, BorderStyle::None};
  std::optional<std::uint32_t> borderColor[4];
  std::optional<std::uint32_t> fill;
  bool wrap = false;
  std::int32_t indent = 0;

  bool operator==(const FormatProperties&) const = default;
};

class WorkbookStyles {
public:
  WorkbookStyles();
  ~WorkbookStyles();

  Format* add();
  // The cell format index of one of this book's formats, assigned on first
  // use; 0 (the default) for none or a format of another book.
  std::uint32_t indexOf(const Format* format);
  // The styles part.
  std::string xml() const;

private:
  class OwnFormat;
  std::vector<std::unique_ptr<OwnFormat>> formats_;
  std::vector<FormatProperties> used_;
  const Format* lastFormat_ = nullptr;
  std::uint32_t lastIndex_ = 0;
};

} // namespace tvx::xl
