#pragma once

// The cell formats of a workbook written by our own package writer, and the
// styles part that describes them: one cell format entry for each distinct
// format that cells use, in the order first used, after the default (0).
// A format's properties count as they are when a cell first uses it.

#include "tvx/convert/xlsx/workbook.hpp"

#include <array>
#include <cstddef>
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
  // The cell's text is text, whatever it looks like: a spreadsheet keeps a
  // text beginning with "=" a text when the user edits the cell.
  bool quotePrefix = false;

  bool operator==(const FormatProperties&) const = default;
};

class WorkbookStyles {
public:
  WorkbookStyles();
  ~WorkbookStyles();

  Format* add();
  // The cell format index of one of this book's formats, assigned on first
  // use; 0 (the default) for none or a format of another book. `quoted`
  // asks for the format with the quote prefix added.
  std::uint32_t indexOf(const Format* format, bool quoted = false);
  // The styles part.
  std::string xml() const;

private:
  class OwnFormat;
  std::vector<std::unique_ptr<OwnFormat>> formats_;
  // The index of the properties, added when new.
  std::uint32_t use(const FormatProperties& properties);

  std::vector<FormatProperties> used_;
  // The last few formats asked about without the prefix and their indexes,
  // the newest at `nextRecent_ - 1`: a sheet's cells take turns among a few
  // formats (dates, money, percentages).
  static constexpr std::size_t recent_count = 4;
  std::array<const Format*, recent_count> recentFormats_{};
  std::array<std::uint32_t, recent_count> recentIndexes_{};
  std::size_t nextRecent_ = 0;
  // The default format with the quote prefix, once used.
  std::uint32_t quotedDefault_ = 0;
};

} // namespace tvx::xl
