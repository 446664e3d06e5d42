#include "tvx/convert/xlsx/streamed_workbook_writer.hpp"

#include "tvx/convert/text/spreadsheet_formula_guard.hpp"
#include "tvx/convert/xlsx/package_file.hpp"
#include "tvx/convert/xlsx/cell_number.hpp"
#include "tvx/convert/xlsx/cell_number_texts.hpp"
#include "tvx/convert/xlsx/cell_text_limit.hpp"
#include "tvx/convert/xlsx/range_formula.hpp"
#include "tvx/convert/xlsx/shared_string_writer.hpp"
#include "tvx/convert/xlsx/sheet_write_order.hpp"
#include "tvx/convert/xlsx/workbook_styles.hpp"
#include "tvx/convert/xlsx/xml_text_escape.hpp"
#include "tvx/convert/xlsx/zip_package_writer.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace tvx::xl {

using namespace std::string_view_literals;

namespace {

// Sheet XML is handed to the compressor in blocks of about this size: the
// compressor copies its window aside at the end of each block, a cost that
// fell by three quarters from blocks of 256 KiB.
constexpr std::size_t streamed_sheet_block = 1024 * 1024;

constexpr std::string_view streamed_xml_head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// An index's text, written into the buffer in place.
[[gnu::always_inline]] inline void streamed_put_number(XmlBuffer& out, std::uint32_t value) {
  constexpr std::size_t most_digits = 10;
  out.commit(cell_index_text(value, out.room(most_digits)));
}

// Sheet and defined names compare without regard to ASCII case.
bool streamed_same_ascii(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// A sheet name the format takes: 1 to 31 characters, none of []:*?/\, no
// apostrophe first or last.
bool streamed_sheet_name_valid(std::string_view name) {
  const std::size_t characters = text_characters(name);
  return characters >= 1 && characters <= 31 && name.find_first_of("[]:*?/\\") == std::string_view::npos &&
         name.front() != '\'' && name.back() != '\'';
}

// A defined name the format takes: a letter, "_" or "\" first, then
// letters, digits, "_", "." or "\"; at most 255 characters; nothing that
// reads as a cell reference.
bool streamed_defined_name_valid(std::string_view name) {
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80) != 0;
  };
  if (name.empty() || name.size() > 255 || !(letter(name[0]) || name[0] == '_' || name[0] == '\\')) {
    return false;
  }
  for (const char c : name) {
    if (!(letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '\\')) {
      return false;
    }
  }
  return !parse_cell_reference(name) && !streamed_same_ascii(name, "r") && !streamed_same_ascii(name, "c");
}

} // namespace

class StreamedSheet final : public WrittenSheet {
public:
  StreamedSheet(StreamedWorkbookWriter::State& book, std::string name, bool first);


  bool writeStr(std::int32_t row, std::int32_t col, std::string_view text, const Format* format) override;
  bool writeNum(std::int32_t row, std::int32_t col, double value, const Format* format) override;
  bool writeBool(std::int32_t row, std::int32_t col, bool value) override;
  std::uint32_t keepText(std::string_view text) override;
  bool writeKept(std::int32_t row, std::int32_t col, std::uint32_t kept) override;
  std::uint32_t keepNumber(double value, const Format* format) override;
  bool writeKeptNumber(std::int32_t row, std::int32_t col, std::uint32_t kept) override;
  bool setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstCol,
                     std::int32_t lastCol) override;

  const std::string& name() const { return order_.sheetName(); }
  // Closes the sheet's XML; false when any of it could not be spooled.
  bool finish();
  DeflateSpool& spool() { return spool_; }

private:
  // Opens the cell's element in the row, ending the row before it; a quoted
  // cell's format gets the quote prefix. Inlined in each kind of cell's
  // write, the rare parts out of line: a call for every cell was a good
  // part of what a cell costs.
  [[gnu::always_inline]] bool startCell(std::int32_t row, std::int32_t col, const Format* format,
                                        bool quoted = false);
  // Ends the open row and starts the row; false when the sheet's XML could
  // not be spooled.
  bool openRow(std::int32_t row);
  // The open row's cells so far into `rowCells_`, read back from its XML.
  void recallRowCells();
  // The style attribute of an opened cell of the format, quoted or not.
  void putStyle(XmlBuffer& out, const Format* format, bool quoted);
  // That attribute's text, kept in `styleTexts_` for the first few formats
  // met: a format keeps the style it had when a cell first used it.
  struct StyleText {
    const Format* format = nullptr;
    bool quoted = false;
    // " s=\"4294967295\"" at the longest.
    char text[16] = {};
    std::uint8_t size = 0;
  };
  static constexpr std::size_t kept_style_texts = 8;
  StyleText makeStyleText(const Format* format, bool quoted);
  // Ends the open row, its cells in column order, and hands a full block
  // of the sheet's XML to the spool.
  bool flushRow();
  // The start of the column's cell references: " r=\"" and its letters.
  struct ColumnReference {
    char text[8] = {};
    std::uint8_t size = 0;
  };
  const ColumnReference& referenceOf(std::int32_t col);
  // The open row's cell reference of the column, as an attribute.
  void putReference(std::int32_t col);
  // The column's sharing of its texts.
  SharedStringWriter::Column& sharingOf(std::int32_t col);
  // Of an opened cell of the column, the text's number in the string table
  // as its value, when the text is shared; false for a text the cell holds.
  // Inlined, as is putInline: every text cell goes through them.
  [[gnu::always_inline]] bool putShared(std::int32_t col, std::string_view text);
  // The rest of an opened cell naming the text of that number in the
  // string table.
  [[gnu::always_inline]] void putSharedNumber(std::uint32_t shared);
  // The rest of a cell holding its text, from its type on.
  [[gnu::always_inline]] static void putInline(XmlBuffer& out, std::string_view text);

  StreamedWorkbookWriter::State& book_;
  DeflateSpool spool_;
  // The sheet's XML not yet handed to the spool; the open row's cells are
  // written into it as they come.
  XmlBuffer xml_;
  // The open row's cells, each from its start in `xml_`, the first at
  // `rowBegin_`, once a cell came out of column order and the row must be
  // put in order: until then none are kept, a cost at every cell for rows
  // that nearly always come in order.
  struct RowCell {
    std::int32_t col;
    std::size_t begin;
    // Written without its reference, placed by the cell before it.
    bool placed;
  };
  std::vector<RowCell> rowCells_;
  // The column after the open row's last cell, 0 before its first.
  std::int32_t nextCol_ = 0;
  std::size_t rowBegin_ = 0;
  // The cells of a row that came out of column order, while they are put
  // back in order.
  XmlBuffer reordered_;
  bool rowAscending_ = true;
  std::int32_t openRow_ = -1;
  // The open row's number as the cell references show it, and the closing
  // quote of the attribute.
  char rowText_[12] = {};
  std::size_t rowTextSize_ = 0;
  // Of each column met so far, the start of its references.
  std::vector<ColumnReference> references_;
  // The style texts made so far, the few formats a sheet uses.
  std::vector<StyleText> styleTexts_;
  // What each column shared of its texts.
  std::vector<SharedStringWriter::Column> sharing_;
  // The kept texts, each cut to a cell's limit, and their cells' rest as
  // putInline writes it, one after another.
  struct KeptText {
    std::size_t textBegin;
    std::size_t textSize;
    std::size_t cellBegin;
    std::size_t cellSize;
    bool quoted;
    // The text's number in the string table, once a cell shared it: a
    // column that still shares names it by that number, as its look-up of
    // the text would, without one.
    std::uint32_t shared = SharedStringWriter::not_shared;
    // The rest of a cell naming it by that number, made then, from its
    // type on: " t=\"s\"><v>4294967295</v></c>" at the longest.
    char sharedCell[32] = {};
    std::uint8_t sharedCellSize = 0;
  };
  std::vector<KeptText> kept_;
  std::string keptTexts_;
  XmlBuffer keptCells_;
  // The kept numbers: of a finite one, its cell's rest from its style on,
  // in `keptNumberCells_`; another is written (refused) by writeNum.
  struct KeptNumber {
    std::size_t cellBegin;
    std::size_t cellSize;
    double value;
    const Format* format;
  };
  std::vector<KeptNumber> keptNumbers_;
  XmlBuffer keptNumberCells_;
  CellNumberTexts numbers_;
  bool finished_ = false;
};

struct StreamedWorkbookWriter::State {
  WorkbookStyles styles;
  SharedStringWriter strings;
  std::vector<std::unique_ptr<StreamedSheet>> sheets;
  // Defined names and their references, in the order defined.
  std::vector<std::pair<std::string, std::string>> names;
  bool saved = false;
};

StreamedSheet::StreamedSheet(StreamedWorkbookWriter::State& book, std::string name, bool first)
    : WrittenSheet(std::move(name), true), book_(book) {
  xml_.reserve(streamed_sheet_block + 64 * 1024);
  xml_.put(streamed_xml_head);
  xml_.put("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetViews><sheetView "sv);
  xml_.put(first ? "tabSelected=\"1\" "sv : ""sv);
  xml_.put("workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><sheetData>"sv);
}

const StreamedSheet::ColumnReference& StreamedSheet::referenceOf(std::int32_t col) {
  const auto at = static_cast<std::size_t>(col);
  if (at >= references_.size()) {
    references_.resize(at + 1);
  }
  ColumnReference& reference = references_[at];
  if (reference.size == 0) {
    const std::string text = " r=\"" + column_letters(col);
    std::memcpy(reference.text, text.data(), text.size());
    reference.size = static_cast<std::uint8_t>(text.size());
  }
  return reference;
}

void StreamedSheet::putReference(std::int32_t col) {
  // Both pieces as fixed-size moves, each then taken to its length.
  const ColumnReference& reference = referenceOf(col);
  char* to = xml_.room(sizeof reference.text + sizeof rowText_);
  std::memcpy(to, reference.text, sizeof reference.text);
  to += reference.size;
  std::memcpy(to, rowText_, sizeof rowText_);
  xml_.commit(to + rowTextSize_);
}

bool StreamedSheet::openRow(std::int32_t row) {
  if (!flushRow()) {
    return false;
  }
  openRow_ = row;
  char* end = cell_index_text(static_cast<std::uint32_t>(row) + 1, rowText_);
  *end++ = '"';
  rowTextSize_ = static_cast<std::size_t>(end - rowText_);
  xml_.put("<row r=\""sv);
  xml_.put(std::string_view(rowText_, rowTextSize_));
  xml_.put('>');
  rowBegin_ = xml_.size();
  return true;
}

StreamedSheet::StyleText StreamedSheet::makeStyleText(const Format* format, bool quoted) {
  StyleText made;
  made.format = format;
  made.quoted = quoted;
  if (const std::uint32_t style = book_.styles.indexOf(format, quoted); style != 0) {
    XmlBuffer text;
    text.put(" s=\""sv);
    streamed_put_number(text, style);
    text.put('"');
    std::memcpy(made.text, text.view().data(), text.size());
    made.size = static_cast<std::uint8_t>(text.size());
  }
  if (styleTexts_.size() < kept_style_texts) {
    styleTexts_.push_back(made);
  }
  return made;
}

void StreamedSheet::putStyle(XmlBuffer& out, const Format* format, bool quoted) {
  const StyleText* style = nullptr;
  for (const StyleText& known : styleTexts_) {
    if (known.format == format && known.quoted == quoted) {
      style = &known;
      break;
    }
  }
  StyleText made;
  if (!style) {
    made = makeStyleText(format, quoted);
    style = &made;
  }
  char* to = out.room(sizeof style->text);
  std::memcpy(to, style->text, sizeof style->text);
  out.commit(to + style->size);
}

inline bool StreamedSheet::startCell(std::int32_t row, std::int32_t col, const Format* format, bool quoted) {
  if (row != openRow_ && !openRow(row)) {
    return false;
  }
  const std::int32_t next = nextCol_;
  if (col < next && rowAscending_) {
    recallRowCells();
    rowAscending_ = false;
  }
  // A cell right after the row's previous one (or first in the row's first
  // column) goes without its reference: readers place it there. Row after
  // row the references are the only bytes that differ, and leaving them out
  // halves the work of the compressor.
  const bool placed = col == next;
  if (!rowAscending_) {
    rowCells_.push_back({col, xml_.size(), placed});
  }
  nextCol_ = col + 1;
  xml_.put("<c"sv);
  if (!placed) {
    putReference(col);
  }
  // Most cells have the default style: no look-up for them.
  if (format != nullptr || quoted) {
    putStyle(xml_, format, quoted);
  }
  return true;
}

void StreamedSheet::recallRowCells() {
  // Each "<c" of the row's XML starts a cell: a text holds its '<'
  // escaped, and no element inside a cell starts so. A cell names its
  // column or follows the one before it.
  rowCells_.clear();
  const std::string_view cells = xml_.view(rowBegin_, xml_.size() - rowBegin_);
  constexpr std::string_view start = "<c";
  constexpr std::string_view named = " r=\"";
  std::int32_t col = 0;
  for (std::size_t at = cells.find(start); at != std::string_view::npos; at = cells.find(start, at + start.size())) {
    const std::string_view rest = cells.substr(at + start.size());
    const bool placed = !rest.starts_with(named);
    if (!placed) {
      const std::string_view reference = rest.substr(named.size(), rest.find('"', named.size()) - named.size());
      if (const std::optional<CellReference> parsed = parse_cell_reference(reference)) {
        col = parsed->col;
      }
    }
    rowCells_.push_back({col, rowBegin_ + at, placed});
    ++col;
  }
}

bool StreamedSheet::flushRow() {
  if (openRow_ < 0) {
    return !spool_.failed();
  }
  if (!rowAscending_) {
    // The format wants a row's cells in column order, each once: the last
    // write of a cell wins. Out of the order they came, every cell names
    // its place.
    std::vector<std::pair<std::int32_t, std::size_t>> order;
    for (std::size_t k = 0; k < rowCells_.size(); ++k) {
      order.emplace_back(rowCells_[k].col, k);
    }
    std::sort(order.begin(), order.end());
    reordered_.clear();
    reordered_.put(xml_.view(rowBegin_, xml_.size() - rowBegin_));
    const auto at = [&](std::size_t cell) { return rowCells_[cell].begin - rowBegin_; };
    xml_.truncate(rowBegin_);
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (k + 1 < order.size() && order[k + 1].first == order[k].first) {
        continue;
      }
      const std::size_t cell = order[k].second;
      const std::size_t end = cell + 1 < rowCells_.size() ? at(cell + 1) : reordered_.size();
      std::size_t begin = at(cell);
      if (rowCells_[cell].placed) {
        xml_.put("<c"sv);
        putReference(rowCells_[cell].col);
        begin += 2;
      }
      xml_.put(reordered_.view(begin, end - begin));
    }
  }
  xml_.put("</row>"sv);
  rowCells_.clear();
  nextCol_ = 0;
  rowAscending_ = true;
  openRow_ = -1;
  if (xml_.size() < streamed_sheet_block) {
    return true;
  }
  const bool spooled = spool_.write(xml_);
  xml_.reserve(streamed_sheet_block + 64 * 1024);
  if (!spooled) {
    TVX_LOG_WARN("Excel: sheet '{}' could not be written: {}", name(), spool_.error());
  }
  return spooled;
}

inline SharedStringWriter::Column& StreamedSheet::sharingOf(std::int32_t col) {
  const auto at = static_cast<std::size_t>(col);
  if (at >= sharing_.size()) {
    sharing_.resize(at + 1);
  }
  return sharing_[at];
}

inline void StreamedSheet::putSharedNumber(std::uint32_t shared) {
  xml_.put(" t=\"s\"><v>"sv);
  streamed_put_number(xml_, shared);
  xml_.put("</v></c>"sv);
}

inline bool StreamedSheet::putShared(std::int32_t col, std::string_view text) {
  const std::uint32_t shared = book_.strings.indexOf(text, sharingOf(col));
  if (shared == SharedStringWriter::not_shared) {
    return false;
  }
  putSharedNumber(shared);
  return true;
}

inline void StreamedSheet::putInline(XmlBuffer& out, std::string_view text) {
  out.put(text_needs_preserved_space(text) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"sv
                                           : " t=\"inlineStr\"><is><t>"sv);
  append_cell_text(out, text);
  out.put("</t></is></c>"sv);
}

bool StreamedSheet::writeStr(std::int32_t row, std::int32_t col, std::string_view text, const Format* format) {
  if (spool_.failed() || !order_.admit(row, col)) {
    return false;
  }
  if (text.empty()) {
    return true; // the format has no empty string cell
  }
  text = cut_to_cell_limit(text);
  // A text a spreadsheet would take for a formula once the cell is edited
  // stays text.
  if (!startCell(row, col, format, spreadsheet_would_run(text))) {
    return false;
  }
  if (!putShared(col, text)) {
    putInline(xml_, text);
  }
  return true;
}

std::uint32_t StreamedSheet::keepText(std::string_view text) {
  text = cut_to_cell_limit(text);
  const KeptText kept{keptTexts_.size(), text.size(), keptCells_.size(), 0, spreadsheet_would_run(text),
                      SharedStringWriter::not_shared};
  keptTexts_ += text;
  putInline(keptCells_, text);
  kept_.push_back(kept);
  kept_.back().cellSize = keptCells_.size() - kept.cellBegin;
  return static_cast<std::uint32_t>(kept_.size() - 1);
}

bool StreamedSheet::writeKept(std::int32_t row, std::int32_t col, std::uint32_t number) {
  if (number >= kept_.size() || spool_.failed() || !order_.admit(row, col)) {
    return false;
  }
  KeptText& kept = kept_[number];
  if (kept.textSize == 0) {
    return true; // the format has no empty string cell
  }
  if (!startCell(row, col, nullptr, kept.quoted)) {
    return false;
  }
  SharedStringWriter::Column& sharing = sharingOf(col);
  const std::uint32_t shared =
      kept.shared != SharedStringWriter::not_shared
          ? book_.strings.indexOfKnown(kept.shared, sharing)
          : book_.strings.indexOf(std::string_view(keptTexts_).substr(kept.textBegin, kept.textSize), sharing);
  if (shared == SharedStringWriter::not_shared) {
    xml_.put(keptCells_.view(kept.cellBegin, kept.cellSize));
    return true;
  }
  if (kept.sharedCellSize == 0) {
    // A text's number in the table never changes. Made in place: many
    // kept texts are shared once or twice only.
    kept.shared = shared;
    constexpr std::string_view head = " t=\"s\"><v>";
    constexpr std::string_view tail = "</v></c>";
    char* at = std::copy(head.begin(), head.end(), kept.sharedCell);
    at = std::copy(tail.begin(), tail.end(), cell_index_text(shared, at));
    kept.sharedCellSize = static_cast<std::uint8_t>(at - kept.sharedCell);
  }
  char* to = xml_.room(sizeof kept.sharedCell);
  std::memcpy(to, kept.sharedCell, sizeof kept.sharedCell);
  xml_.commit(to + kept.sharedCellSize);
  return true;
}

std::uint32_t StreamedSheet::keepNumber(double value, const Format* format) {
  KeptNumber kept{keptNumberCells_.size(), 0, value, format};
  if (std::isfinite(value)) {
    if (format != nullptr) {
      putStyle(keptNumberCells_, format, false);
    }
    keptNumberCells_.put("><v>"sv);
    keptNumberCells_.commit(numbers_.write(value, keptNumberCells_.room(cell_number_text_room)));
    keptNumberCells_.put("</v></c>"sv);
    kept.cellSize = keptNumberCells_.size() - kept.cellBegin;
  }
  keptNumbers_.push_back(kept);
  return static_cast<std::uint32_t>(keptNumbers_.size() - 1);
}

bool StreamedSheet::writeKeptNumber(std::int32_t row, std::int32_t col, std::uint32_t number) {
  if (number >= keptNumbers_.size()) {
    return false;
  }
  const KeptNumber& kept = keptNumbers_[number];
  if (kept.cellSize == 0) {
    return writeNum(row, col, kept.value, kept.format);
  }
  if (spool_.failed() || !order_.admit(row, col)) {
    return false;
  }
  if (!startCell(row, col, nullptr)) {
    return false;
  }
  xml_.put(keptNumberCells_.view(kept.cellBegin, kept.cellSize));
  return true;
}

bool StreamedSheet::writeNum(std::int32_t row, std::int32_t col, double value, const Format* format) {
  if (!std::isfinite(value)) {
    TVX_LOG_WARN("Excel: cell {}{} of sheet '{}' not written: the number is not finite",
                 column_letters(std::clamp(col, 0, max_columns - 1)), std::clamp(row, 0, max_rows - 1) + 1, name());
    return false;
  }
  if (spool_.failed() || !order_.admit(row, col)) {
    return false;
  }
  if (!startCell(row, col, format)) {
    return false;
  }
  xml_.put("><v>"sv);
  xml_.commit(numbers_.write(value, xml_.room(cell_number_text_room)));
  xml_.put("</v></c>"sv);
  return true;
}

bool StreamedSheet::writeBool(std::int32_t row, std::int32_t col, bool value) {
  if (spool_.failed() || !order_.admit(row, col)) {
    return false;
  }
  if (!startCell(row, col, nullptr)) {
    return false;
  }
  xml_.put(value ? " t=\"b\"><v>1</v></c>"sv : " t=\"b\"><v>0</v></c>"sv);
  return true;
}

bool StreamedSheet::setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow,
                                  std::int32_t firstCol, std::int32_t lastCol) {
  auto range = range_formula(this->name(), firstRow, lastRow, firstCol, lastCol);
  if (!range || !streamed_defined_name_valid(name)) {
    return false;
  }
  auto& names = book_.names;
  const auto same = [&](const auto& known) { return streamed_same_ascii(known.first, name); };
  if (std::any_of(names.begin(), names.end(), same)) {
    TVX_LOG_WARN("Excel: the name '{}' is defined already", name);
    return false;
  }
  names.emplace_back(std::string(name), std::move(*range));
  return true;
}

bool StreamedSheet::finish() {
  if (!finished_) {
    finished_ = true;
    flushRow();
    xml_.put("</sheetData>"sv);
    xml_.put("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
             "</worksheet>"sv);
    spool_.write(xml_);
    xml_ = XmlBuffer();
    reordered_ = XmlBuffer();
    kept_ = {};
    keptTexts_ = {};
    keptCells_ = XmlBuffer();
    keptNumbers_ = {};
    keptNumberCells_ = XmlBuffer();
    spool_.finish();
  }
  return !spool_.failed();
}

namespace {

std::string streamed_content_types(std::size_t sheets, bool sharedStrings) {
  std::string out(streamed_xml_head);
  out += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/docProps/app.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  for (std::size_t k = 1; k <= sheets; ++k) {
    out += fmt::format("<Override PartName=\"/xl/worksheets/sheet{}.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>",
                       k);
  }
  if (sharedStrings) {
    out += "<Override PartName=\"/xl/sharedStrings.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  }
  return out + "</Types>";
}

std::string streamed_package_relationships() {
  return std::string(streamed_xml_head) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId3\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
         "Target=\"docProps/app.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/>"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>";
}

std::string streamed_app_properties() {
  return std::string(streamed_xml_head) +
         "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
         "<Application>Tarvena</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
         "<LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
         "<HyperlinksChanged>false</HyperlinksChanged></Properties>";
}

std::string streamed_core_properties() {
  const std::string time = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
  // Appended piece by piece: GCC 12 warns of bounds it cannot know in a
  // chain of `+` once the function is inlined.
  std::string out(streamed_xml_head);
  out += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  out += fmt::format("<dcterms:created xsi:type=\"dcterms:W3CDTF\">{0}</dcterms:created>"
                     "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">{0}</dcterms:modified>",
                     time);
  out += "</cp:coreProperties>";
  return out;
}

} // namespace

StreamedWorkbookWriter::StreamedWorkbookWriter() : state_(std::make_unique<State>()) {}
StreamedWorkbookWriter::~StreamedWorkbookWriter() = default;

Sheet* StreamedWorkbookWriter::addSheet(std::string_view name) {
  if (state_->saved || !streamed_sheet_name_valid(name)) {
    return nullptr;
  }
  auto& sheets = state_->sheets;
  const auto same = [&](const auto& sheet) { return streamed_same_ascii(sheet->name(), name); };
  if (std::any_of(sheets.begin(), sheets.end(), same)) {
    return nullptr;
  }
  auto sheet = std::make_unique<StreamedSheet>(*state_, std::string(name), sheets.empty());
  if (sheet->spool().failed()) {
    TVX_LOG_WARN("Excel: sheet '{}' could not be started: {}", name, sheet->spool().error());
    return nullptr;
  }
  return sheets.emplace_back(std::move(sheet)).get();
}

Format* StreamedWorkbookWriter::addFormat() { return state_->saved ? nullptr : state_->styles.add(); }

namespace {

std::string streamed_workbook_part(const std::vector<std::unique_ptr<StreamedSheet>>& sheets,
                                   std::vector<std::pair<std::string, std::string>> names) {
  std::string out(streamed_xml_head);
  out += "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<workbookPr defaultThemeVersion=\"124226\"/><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" "
         "windowWidth=\"16095\" windowHeight=\"9660\"/></bookViews><sheets>";
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    out += "<sheet name=\"";
    append_xml_attribute(out, sheets[k]->name());
    out += fmt::format("\" sheetId=\"{0}\" r:id=\"rId{0}\"/>", k + 1);
  }
  out += "</sheets>";
  if (!names.empty()) {
    // Excel keeps defined names sorted.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
      return std::lexicographical_compare(
          a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
          [](char x, char y) { return ascii_lower(x) < ascii_lower(y); });
    });
    out += "<definedNames>";
    for (const auto& [name, range] : names) {
      out += "<definedName name=\"";
      append_xml_attribute(out, name);
      out += "\">";
      append_xml_attribute(out, range);
      out += "</definedName>";
    }
    out += "</definedNames>";
  }
  return out + "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
}

std::string streamed_workbook_relationships(std::size_t sheets, bool sharedStrings) {
  std::string out(streamed_xml_head);
  out += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t k = 1; k <= sheets; ++k) {
    out += fmt::format("<Relationship Id=\"rId{0}\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                       "Target=\"worksheets/sheet{0}.xml\"/>",
                       k);
  }
  out += fmt::format("<Relationship Id=\"rId{}\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                     "Target=\"styles.xml\"/>",
                     sheets + 1);
  if (sharedStrings) {
    out += fmt::format("<Relationship Id=\"rId{}\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                       "Target=\"sharedStrings.xml\"/>",
                       sheets + 2);
  }
  return out + "</Relationships>";
}

} // namespace

bool StreamedWorkbookWriter::save(const std::filesystem::path& path, std::string& error) {
  State& state = *state_;
  if (state.saved) {
    error = "the workbook was saved already";
    return false;
  }
  // A workbook holds at least one sheet.
  if (state.sheets.empty() && !addSheet("Sheet1")) {
    error = "the workbook could not be made";
    return false;
  }
  state.saved = true;
  for (const auto& sheet : state.sheets) {
    if (!sheet->finish()) {
      error = fmt::format("the sheet '{}' could not be written: {}", sheet->name(), sheet->spool().error());
      return false;
    }
  }
  AtomicFile file = create_package_file(path, error);
  if (!file.isOpen()) {
    return false;
  }
  const std::size_t count = state.sheets.size();
  ZipPackageWriter zip(file);
  const bool shared = !state.strings.empty();
  bool written = zip.add("[Content_Types].xml", streamed_content_types(count, shared)) &&
                 zip.add("_rels/.rels", streamed_package_relationships()) &&
                 zip.add("docProps/app.xml", streamed_app_properties()) &&
                 zip.add("docProps/core.xml", streamed_core_properties()) &&
                 zip.add("xl/workbook.xml", streamed_workbook_part(state.sheets, state.names)) &&
                 zip.add("xl/_rels/workbook.xml.rels", streamed_workbook_relationships(count, shared)) &&
                 zip.add("xl/styles.xml", state.styles.xml()) &&
                 (!shared || zip.add("xl/sharedStrings.xml", state.strings.xml()));
  for (std::size_t k = 0; written && k < count; ++k) {
    written = zip.add(fmt::format("xl/worksheets/sheet{}.xml", k + 1), state.sheets[k]->spool());
  }
  if (!written || !zip.finish()) {
    error = zip.error();
    return false; // the temporary file goes with `file`
  }
  // Every byte on the disk before the name moves.
  if (const std::error_code code = file.finish()) {
    error = package_sync_error(code);
    return false;
  }
  return replace_with_package(file, path, error);
}

} // namespace tvx::xl
