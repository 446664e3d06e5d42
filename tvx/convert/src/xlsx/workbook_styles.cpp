/*
 * Collects cell formats for a workbook, gives each distinct set of properties a number that cells
 * can refer to, and writes the SpreadsheetML style sheet those numbers point into. A caller gets a
 * format from add(), fills it through its setters, and then asks indexOf() for its number. The
 * first request copies the properties into used_, so setters have to run before it. xml() walks
 * used_ in order and must be called after the last indexOf(), because the numbers are positions in
 * the cellXfs list it writes.
 */
#include "tvx/convert/xlsx/workbook_styles.hpp"

#include "tvx/convert/xlsx/xml_text_escape.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tvx::xl {

// Zero in index and quotedIndex means not yet resolved, which works because use() returns 1 or
// more. Both are filled by indexOf() and are not reset by the setters.
class WorkbookStyles::OwnFormat final : public Format {
public:
  void setNumFormat(std::int32_t id) override { properties.numFormat = id; }
  std::int32_t numFormat() const override { return properties.numFormat; }
  void setNumFormatText(std::string_view text) override { properties.numFormatText = text; }
  void setFontBold() override { properties.bold = true; }
  void setFontSize(double size) override { properties.fontSize = size; }
  void setFontColor(std::uint32_t rgb) override { properties.fontColor = rgb; }
  // Overwrites all four sides, so a different top border has to be set after this call.
  void setBorder(BorderStyle style) override {
    std::fill(std::begin(properties.border), std::end(properties.border), style);
  }
  void setBorderColor(std::uint32_t rgb) override {
    std::fill(std::begin(properties.borderColor), std::end(properties.borderColor), rgb);
  }
  // Slot 2 is the top, following the order left, right, top, bottom that styles_border() writes.
  void setTopBorder(BorderStyle style) override { properties.border[2] = style; }
  void setTopBorderColor(std::uint32_t rgb) override { properties.borderColor[2] = rgb; }
  void setFillColor(std::uint32_t rgb) override { properties.fill = rgb; }
  void setTextWrap() override { properties.wrap = true; }
  void setIndent(std::int32_t level) override { properties.indent = std::clamp(level, 0, 250); }

  FormatProperties properties;
  // The cell format index, once a cell used the format, and that of the
  // format with the quote prefix.
  std::uint32_t index = 0;
  std::uint32_t quotedIndex = 0;
};

// Defined here, where OwnFormat is a complete type, since the owning pointers in formats_ need
// that to delete their objects.
WorkbookStyles::WorkbookStyles() = default;
WorkbookStyles::~WorkbookStyles() = default;

// Each format is its own heap object, so the returned pointer stays valid as formats_ grows. This
// object keeps ownership and the caller must not delete it.
Format* WorkbookStyles::add() { return formats_.emplace_back(std::make_unique<OwnFormat>()).get(); }

std::uint32_t WorkbookStyles::use(const FormatProperties& properties) {
  // Formats of equal properties share one entry.
  const auto same = std::find(used_.begin(), used_.end(), properties);
  if (same != used_.end()) {
    // Entry 0 of the written list is the built-in default, so used_[0] has index 1 and used_[2]
    // has index 3.
    return static_cast<std::uint32_t>(same - used_.begin()) + 1;
  }
  used_.push_back(properties);
  return static_cast<std::uint32_t>(used_.size());
}

std::uint32_t WorkbookStyles::indexOf(const Format* format, bool quoted) {
  // The recent list holds unquoted indexes only, so a quoted request must bypass it. A null format
  // is answered before the search and is never compared with a slot.
  if (!quoted) {
    if (format == nullptr) {
      return 0;
    }
    for (std::size_t k = 0; k < recent_count; ++k) {
      if (recentFormats_[k] == format) {
        return recentIndexes_[k];
      }
    }
  }
  // The pointer is only compared, not dereferenced, until it is found among the owned formats. An
  // unknown one gets the default style.
  const auto own = std::find_if(formats_.begin(), formats_.end(), [&](const auto& f) { return f.get() == format; });
  if (own == formats_.end()) {
    if (!quoted) {
      return 0;
    }
    // Null and unknown formats share one entry that differs from the default only by the quote
    // prefix.
    if (quotedDefault_ == 0) {
      FormatProperties properties;
      properties.quotePrefix = true;
      quotedDefault_ = use(properties);
    }
    return quotedDefault_;
  }
  OwnFormat& found = **own;
  if (quoted) {
    if (found.quotedIndex == 0) {
      // Works on a copy, so the same format can still be used without the prefix under its own
      // index.
      FormatProperties properties = found.properties;
      properties.quotePrefix = true;
      found.quotedIndex = use(properties);
    }
    return found.quotedIndex;
  }
  if (found.index == 0) {
    found.index = use(found.properties);
  }
  // The slots form a ring: once they are full, the next miss replaces the oldest entry.
  recentFormats_[nextRecent_] = format;
  recentIndexes_[nextRecent_] = found.index;
  nextRecent_ = (nextRecent_ + 1) % recent_count;
  return found.index;
}

namespace {

void styles_color(std::string& out, std::string_view element, std::uint32_t rgb) {
  // The mask drops anything above 24 bits, so the result stays at eight digits with full alpha:
  // 0x12003366 becomes FF003366.
  out += fmt::format("<{} rgb=\"FF{:06X}\"/>", element, rgb & 0xFFFFFF);
}

std::string styles_font(const FormatProperties& p) {
  std::string font = "<font>";
  if (p.bold) {
    font += "<b/>";
  }
  font += fmt::format("<sz val=\"{}\"/>", p.fontSize);
  if (p.fontColor) {
    styles_color(font, "color", *p.fontColor);
  }
  return font + "<name val=\"Calibri\"/><family val=\"2\"/></font>";
}

std::string styles_fill(const FormatProperties& p) {
  // An empty result tells xml() to use fill 0, no fill.
  if (!p.fill) {
    return {};
  }
  std::string fill = "<fill><patternFill patternType=\"solid\">";
  styles_color(fill, "fgColor", *p.fill);
  return fill + "<bgColor indexed=\"64\"/></patternFill></fill>";
}

std::string styles_border(const FormatProperties& p) {
  static constexpr std::string_view sides[4] = {"left", "right", "top", "bottom"};
  std::string border = "<border>";
  for (std::size_t k = 0; k < 4; ++k) {
    // A side without a style is written as an empty element, and its colour is ignored.
    if (p.border[k] == BorderStyle::None) {
      border += fmt::format("<{}/>", sides[k]);
      continue;
    }
    // Any style other than None and Medium comes out as thin.
    border += fmt::format("<{} style=\"{}\">", sides[k], p.border[k] == BorderStyle::Medium ? "medium" : "thin");
    if (p.borderColor[k]) {
      styles_color(border, "color", *p.borderColor[k]);
    } else {
      border += "<color auto=\"1\"/>";
    }
    border += fmt::format("</{}>", sides[k]);
  }
  return border + "<diagonal/></border>";
}

// The index of the element in the list, added when new.
std::size_t styles_intern(std::vector<std::string>& list, std::string element) {
  const auto found = std::find(list.begin(), list.end(), element);
  if (found != list.end()) {
    return static_cast<std::size_t>(found - list.begin());
  }
  list.push_back(std::move(element));
  return list.size() - 1;
}

std::string styles_list(std::string_view name, const std::vector<std::string>& items) {
  std::string out = fmt::format("<{} count=\"{}\">", name, items.size());
  for (const std::string& item : items) {
    out += item;
  }
  return out + fmt::format("</{}>", name);
}

} // namespace

std::string WorkbookStyles::xml() const {
  const FormatProperties plain;
  // The plain font and border go in first so that index 0 is the default in both lists.
  std::vector<std::string> fonts{styles_font(plain)};
  // Spreadsheet programs reserve the first two fills for none and gray125, so the first solid fill
  // gets index 2.
  std::vector<std::string> fills{"<fill><patternFill patternType=\"none\"/></fill>",
                                 "<fill><patternFill patternType=\"gray125\"/></fill>"};
  std::vector<std::string> borders{styles_border(plain)};
  std::vector<std::string> numberFormats;
  std::vector<std::string> numberTexts;
  std::vector<std::string> cells{"<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"};
  for (const FormatProperties& p : used_) {
    std::int32_t numFmt = p.numFormat;
    // A format text takes precedence over a numeric id.
    if (!p.numFormatText.empty()) {
      const std::size_t known = numberTexts.size();
      const std::size_t at = styles_intern(numberTexts, p.numFormatText);
      // Formats of the book's own count from 164.
      numFmt = static_cast<std::int32_t>(164 + at);
      // Interning returns the old size only for a new text. With texts A, B, A the ids are 164,
      // 165, 164, and just two elements are written.
      if (at == known) {
        std::string element = fmt::format("<numFmt numFmtId=\"{}\" formatCode=\"", numFmt);
        append_xml_attribute(element, p.numFormatText);
        numberFormats.push_back(element + "\"/>");
      }
    }
    const std::size_t font = styles_intern(fonts, styles_font(p));
    const std::string fillElement = styles_fill(p);
    const std::size_t fill = fillElement.empty() ? 0 : styles_intern(fills, fillElement);
    const std::size_t border = styles_intern(borders, styles_border(p));
    std::string xf = fmt::format("<xf numFmtId=\"{}\" fontId=\"{}\" fillId=\"{}\" borderId=\"{}\" xfId=\"0\"", numFmt,
                                 font, fill, border);
    xf += numFmt != 0 ? " applyNumberFormat=\"1\"" : "";
    xf += font != 0 ? " applyFont=\"1\"" : "";
    xf += fill != 0 ? " applyFill=\"1\"" : "";
    xf += border != 0 ? " applyBorder=\"1\"" : "";
    xf += p.quotePrefix ? " quotePrefix=\"1\"" : "";
    // Alignment is a child element, so the xf tag is closed separately here instead of closing
    // itself.
    if (p.wrap || p.indent > 0) {
      xf += " applyAlignment=\"1\"><alignment";
      // An indent needs a left alignment.
      xf += p.indent > 0 ? fmt::format(" horizontal=\"left\" indent=\"{}\"", p.indent) : "";
      xf += p.wrap ? " wrapText=\"1\"" : "";
      xf += "/></xf>";
    } else {
      xf += "/>";
    }
    // One entry is added per used_ element, in order, even if two come out identical. Skipping one
    // would shift the indexes already given to cells.
    cells.push_back(std::move(xf));
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  // The schema fixes the order of the sections from here on, and numFmts is left out when there
  // are none.
  if (!numberFormats.empty()) {
    out += styles_list("numFmts", numberFormats);
  }
  out += styles_list("fonts", fonts);
  out += styles_list("fills", fills);
  out += styles_list("borders", borders);
  out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  out += styles_list("cellXfs", cells);
  out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
         "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
  return out;
}

} // namespace tvx::xl
