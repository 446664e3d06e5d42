#include "tvx/convert/xlsx/workbook_reader.hpp"

#include "tvx/convert/xlsx/cell_number.hpp"
#include "tvx/convert/xlsx/part_source.hpp"
#include "tvx/convert/xlsx/sheet_row_scan.hpp"
#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <utility>

namespace tvx::xl {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// Names without their namespace prefix: producers differ in prefixes.
std::string_view xl_local_name(const char* name) {
  const std::string_view all(name ? name : "");
  const auto colon = all.rfind(':');
  return colon == std::string_view::npos ? all : all.substr(colon + 1);
}

const XMLElement* xl_child(const XMLNode* parent, std::string_view name) {
  if (!parent) {
    return nullptr;
  }
  for (const XMLElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (xl_local_name(child->Name()) == name) {
      return child;
    }
  }
  return nullptr;
}

const XMLElement* xl_next(const XMLElement* element, std::string_view name) {
  for (const XMLElement* next = element->NextSiblingElement(); next; next = next->NextSiblingElement()) {
    if (xl_local_name(next->Name()) == name) {
      return next;
    }
  }
  return nullptr;
}

const XMLElement* xl_first(const XMLNode* parent, std::string_view name) { return xl_child(parent, name); }

// An attribute by its local name ("r:id" and "id" alike when asked "id").
const char* xl_attribute(const XMLElement* element, std::string_view name) {
  for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
    if (xl_local_name(a->Name()) == name) {
      return a->Value();
    }
  }
  return nullptr;
}

int xl_hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The format writes characters XML cannot hold as "_xHHHH_".
void xl_append_unescaped(std::string& out, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t mark = text.find("_x", at);
    if (mark == std::string_view::npos || mark + 7 > text.size()) {
      out.append(text.substr(at));
      return;
    }
    out.append(text.substr(at, mark - at));
    std::uint32_t code = 0;
    bool escape = text[mark + 6] == '_';
    for (std::size_t k = 2; escape && k < 6; ++k) {
      const int digit = xl_hex_digit(text[mark + k]);
      escape = digit >= 0;
      code = code * 16 + static_cast<std::uint32_t>(std::max(digit, 0));
    }
    if (escape && (code < 0xD800 || code > 0xDFFF)) {
      append_utf8(out, code);
      at = mark + 7;
    } else {
      out.append("_x");
      at = mark + 2;
    }
  }
}

// The folder of a part ("xl/" of "xl/workbook.xml").
std::string xl_folder(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship's target as a part name, resolved against the folder.
std::string xl_resolve(std::string_view folder, std::string_view target) {
  std::string joined = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                                 : std::string(folder) + std::string(target);
  std::vector<std::string> segments;
  std::size_t at = 0;
  while (at <= joined.size()) {
    const std::size_t slash = std::min(joined.find('/', at), joined.size());
    const std::string segment = joined.substr(at, slash - at);
    if (segment == "..") {
      if (!segments.empty()) {
        segments.pop_back();
      }
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    at = slash + 1;
  }
  std::string part;
  for (const auto& segment : segments) {
    if (!part.empty()) {
      part += '/';
    }
    part += segment;
  }
  return part;
}

struct XlRelationship {
  std::string id;
  std::string type;
  std::string target;
};

bool xl_ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool xl_is_true(const char* value) {
  return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

// An ISO date-time "2024-03-10T08:00:00" (date alone, or time alone) as a
// serial of the workbook's date system.
std::optional<double> xl_iso_serial(std::string_view text, bool date1904) {
  int y = 1899, mo = 12, d = 31, h = 0, mi = 0;
  double s = 0;
  const auto digits = [&](std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) {
      return false;
    }
    out = 0;
    for (std::size_t k = at; k < at + count; ++k) {
      if (text[k] < '0' || text[k] > '9') {
        return false;
      }
      out = out * 10 + (text[k] - '0');
    }
    return true;
  };
  std::size_t at = 0;
  bool hasDate = false;
  if (text.size() >= 10 && text[4] == '-') {
    if (!digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d)) {
      return std::nullopt;
    }
    hasDate = true;
    at = 10;
    if (at < text.size() && text[at] == 'T') {
      ++at;
    }
  }
  if (at < text.size()) {
    if (!digits(at, 2, h) || at + 2 >= text.size() || text[at + 2] != ':' || !digits(at + 3, 2, mi)) {
      return std::nullopt;
    }
    at += 5;
    if (at < text.size() && text[at] == ':') {
      const auto seconds = cell_number(text.substr(at + 1));
      if (!seconds) {
        return std::nullopt;
      }
      s = *seconds;
    } else if (at != text.size()) {
      return std::nullopt;
    }
  }
  const double time = ((h * 60.0 + mi) * 60.0 + s) / 86'400.0;
  if (!hasDate) {
    return time;
  }
  auto serial = pack_date_serial(y, mo, d, 0, 0, 0, 0);
  if (!serial) {
    return std::nullopt;
  }
  if (date1904) {
    // 1 January 1904 is 1462 in the 1900 system.
    *serial -= 1462;
    if (*serial < 0) {
      return std::nullopt;
    }
  }
  return *serial + time;
}

class XlPartReader {
public:
  XlPartReader(const ZipArchive& archive, std::string& error) : archive_(archive), error_(error) {}

  // Reads and parses a part; false with the error set.
  bool parse(const std::string& part, XMLDocument& document) {
    std::string bytes;
    if (!archive_.read(part, bytes, error_)) {
      return false;
    }
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
      error_ = fmt::format("the part '{}' is not well-formed XML: {}", part,
                           document.ErrorStr() ? document.ErrorStr() : "unknown error");
      return false;
    }
    // No document type: its entities are never expanded.
    for (const XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
      if (node->ToUnknown()) {
        error_ = fmt::format("the part '{}' holds a document type declaration, which is not allowed", part);
        return false;
      }
    }
    if (!document.RootElement()) {
      error_ = fmt::format("the part '{}' holds no element", part);
      return false;
    }
    return true;
  }

  bool relationships(const std::string& part, std::vector<XlRelationship>& out) {
    const std::string folder = xl_folder(part);
    const auto slash = part.rfind('/');
    const std::string relsPart =
        folder + "_rels/" + (slash == std::string::npos ? part : part.substr(slash + 1)) + ".rels";
    XMLDocument document(true, tinyxml2::COLLAPSE_WHITESPACE);
    if (!parse(relsPart, document)) {
      return false;
    }
    for (const XMLElement* r = xl_first(document.RootElement(), "Relationship"); r; r = xl_next(r, "Relationship")) {
      const char* mode = r->Attribute("TargetMode");
      if (mode && std::strcmp(mode, "External") == 0) {
        continue;
      }
      const char* id = r->Attribute("Id");
      const char* type = r->Attribute("Type");
      const char* target = r->Attribute("Target");
      if (id && type && target) {
        out.push_back(XlRelationship{id, type, xl_resolve(folder, target)});
      }
    }
    return true;
  }

private:
  const ZipArchive& archive_;
  std::string& error_;
};

} // namespace

bool WorkbookReader::open(std::string bytes, std::string& error) {
  archive_.setLimits(limits_.zip);
  if (!archive_.open(std::move(bytes), error)) {
    return false;
  }
  XlPartReader parts(archive_, error);

  // The package names its main part.
  std::vector<XlRelationship> package;
  if (!parts.relationships("", package)) {
    return false;
  }
  std::string workbookPart;
  for (const auto& r : package) {
    if (xl_ends_with(r.type, "/officeDocument")) {
      workbookPart = r.target;
      break;
    }
  }
  if (workbookPart.empty()) {
    error = "the package names no workbook part";
    return false;
  }
  std::vector<XlRelationship> links;
  if (!parts.relationships(workbookPart, links)) {
    return false;
  }
  XMLDocument workbook(true, tinyxml2::COLLAPSE_WHITESPACE);
  if (!parts.parse(workbookPart, workbook)) {
    return false;
  }
  const XMLElement* root = workbook.RootElement();
  if (const XMLElement* properties = xl_child(root, "workbookPr")) {
    date1904_ = xl_is_true(properties->Attribute("date1904"));
  }
  for (const XMLElement* sheet = xl_first(xl_child(root, "sheets"), "sheet"); sheet; sheet = xl_next(sheet, "sheet")) {
    const char* name = sheet->Attribute("name");
    const char* id = xl_attribute(sheet, "id");
    SheetEntry entry;
    entry.name = name ? name : "";
    for (const auto& r : links) {
      if (id && r.id == id) {
        entry.part = r.target;
      }
    }
    if (entry.part.empty()) {
      error = fmt::format("the workbook names no part for its sheet '{}'", entry.name);
      return false;
    }
    sheets_.push_back(std::move(entry));
  }

  for (const auto& r : links) {
    if (xl_ends_with(r.type, "/sharedStrings") && archive_.contains(r.target)) {
      if (!readSharedStrings(r.target, error)) {
        return false;
      }
    } else if (xl_ends_with(r.type, "/styles") && archive_.contains(r.target)) {
      XMLDocument styles(true, tinyxml2::COLLAPSE_WHITESPACE);
      if (!parts.parse(r.target, styles)) {
        return false;
      }
      for (const XMLElement* xf = xl_first(xl_child(styles.RootElement(), "cellXfs"), "xf"); xf;
           xf = xl_next(xf, "xf")) {
        formats_.emplace_back(xf->IntAttribute("numFmtId", 0));
      }
    }
  }
  if (!sheets_.empty() && !readSheet(sheets_.front(), error)) {
    return false;
  }
  return true;
}

SheetCells* WorkbookReader::sheet(std::size_t index, std::string& error) {
  if (index >= sheets_.size()) {
    return nullptr;
  }
  SheetEntry& entry = sheets_[index];
  if (!entry.cells && !entry.failed && !readSheet(entry, error)) {
    entry.failed = true;
  }
  return entry.cells.get();
}

namespace {

// Equality of a name with a short literal, without a library call per test.
template <std::size_t N>
bool xl_is(std::string_view name, const char (&literal)[N]) {
  if (name.size() != N - 1) {
    return false;
  }
  for (std::size_t k = 0; k + 1 < N; ++k) {
    if (name[k] != literal[k]) {
      return false;
    }
  }
  return true;
}

// A number text as cell_number reads it, plain digits (most values and
// every index of a sheet) without the conversion; false when it is none.
// Into `out` rather than as an optional: one returned is stored a byte and a
// word apart and read back whole, which stalls on every number cell.
[[gnu::always_inline]] inline bool xl_number(std::string_view text, double& out) {
  if (const auto digits = cell_digits(text)) {
    out = static_cast<double>(*digits);
    return true;
  }
  const auto number = cell_number(text);
  if (!number) {
    return false;
  }
  out = *number;
  return true;
}

// The cells of a worksheet, read as the scanner passes them.
class XlSheetScan final : public XmlScanHandler {
public:
  XlSheetScan(SheetCells& cells, StringTable& strings, std::uint64_t cellsRead, std::uint64_t maxCells,
              bool date1904, std::string& error) :
      cells_(cells), strings_(strings), sharedCount_(strings.size()), cellsRead_(cellsRead), maxCells_(maxCells),
      date1904_(date1904), error_(error) {}

  bool failed() const { return failed_; }
  // The workbook's cells read so far, this sheet's with them.
  std::uint64_t cellsRead() const { return cellsRead_; }

  bool startElement(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    // Names are kept as copies: the scanner's window moves on.
    const std::string_view parent = stack_.empty() ? std::string_view() : stack_.back();
    const std::string_view grandparent = stack_.size() < 2 ? std::string_view() : stack_[stack_.size() - 2];
    const bool inRow = xl_is(parent, "row");
    const bool inSheetData = xl_is(parent, "sheetData");
    const bool inCellElement = xl_is(parent, "c");
    const bool inInline = xl_is(parent, "is") || (xl_is(parent, "r") && xl_is(grandparent, "is"));
    stack_.emplace_back(name);
    if (xl_is(name, "row") && inSheetData) {
      return startRow(attribute(attributes, "r", storage_)) && attributesRead();
    }
    if (xl_is(name, "c") && inRow) {
      const auto reference = attribute(attributes, "r", storage_);
      const auto style = attribute(attributes, "s", styleStorage_);
      const auto type = attribute(attributes, "t", typeStorage_);
      // The texts this scanner gathers; the short row scan hands its own.
      value_.clear();
      inline_.clear();
      return startCell(reference, style, type) && attributesRead();
    }
    if (!inCell_) {
      return true;
    }
    if (xl_is(name, "v") && inCellElement) {
      hasValue_ = true;
      capture_ = Capture::Value;
    } else if (xl_is(name, "is") && inCellElement) {
      hasInline_ = true;
    } else if (xl_is(name, "t") && inInline) {
      capture_ = Capture::Inline;
    }
    return true;
  }

  bool endElement(std::string_view name) override {
    stack_.pop_back();
    if (xl_is(name, "v") || xl_is(name, "t")) {
      capture_ = Capture::None;
    }
    if (xl_is(name, "c") && inCell_ && !stack_.empty() && xl_is(stack_.back(), "row")) {
      inCell_ = false;
      return finishCell(value_, inline_);
    }
    return true;
  }

  // The rows of the sheet's data in the short forms are read in one go;
  // the first row in another form goes back to the general scanner. A row
  // in the plain shape is stored cell by cell as it is read; one found in
  // another shape part way is forgotten and read again.
  bool skim(std::string_view xml, std::size_t& at, std::size_t depthLeft) override {
    // A row nests cell, inline string and its text: four levels.
    if (depthLeft < 4 || stack_.empty() || !xl_is(stack_.back(), "sheetData")) {
      return true;
    }
    // No cell is open between rows; the plain rows' cells leave it so.
    inCell_ = false;
    while (true) {
      while (at < xml.size() && (xml[at] == ' ' || xml[at] == '\t' || xml[at] == '\n' || xml[at] == '\r')) {
        ++at;
      }
      const RowMark mark = markRow();
      PlainRows plain{*this};
      if (const auto end = scan_plain_sheet_row(xml, at, plain, plainDecoded_)) {
        // A fault of the row's cells stops the sheet only now that the row
        // is known to be the plain shape throughout: the general scanner
        // reads any other, and reports what it finds first.
        if (failed_) {
          return false;
        }
        at = *end;
        continue;
      }
      undoRow(mark);
      const auto end = scan_sheet_row_tokens(xml, at, row_tokens_);
      if (!end) {
        return true;
      }
      if (!startRow(row_tokens_.number)) {
        return false;
      }
      cells_.expectRowCells(row_tokens_.cells.size());
      for (const SheetCellTokens& cell : row_tokens_.cells) {
        if (!startCell(cell.reference, cell.style, cell.type, cell.row, cell.col, cell.styleNumber)) {
          return false;
        }
        inCell_ = false;
        hasValue_ = cell.hasValue;
        hasInline_ = cell.hasInline;
        if (!finishCell(cell.value, cell.inlineText, cell.valueDigits)) {
          return false;
        }
      }
      cells_.expectRowCells(0);
      at = *end;
    }
  }

  bool text(std::string_view text) override {
    if (capture_ == Capture::Value) {
      value_.append(text);
    } else if (capture_ == Capture::Inline) {
      inline_.append(text);
    }
    return true;
  }

private:
  enum class Capture { None, Value, Inline };
  enum class CellKind { Number, Shared, Inline, FormulaString, Boolean, Error, Date };

  bool attributesRead() {
    return !badAttribute_ || stop("an attribute of the sheet holds an unknown entity reference");
  }

  bool stop(std::string message) {
    // What it held before, for a plain row forgotten after its fault.
    errorBefore_ = std::exchange(error_, std::move(message));
    failed_ = true;
    return false;
  }

  // Where the sheet's reading stood before a row, to go back to.
  struct RowMark {
    SheetCells::Mark cells;
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::uint64_t cellsRead = 0;
  };
  RowMark markRow() const { return RowMark{cells_.mark(), row_, col_, cellsRead_}; }
  // The row's cells forgotten, and any fault they stopped at. The texts
  // of its cells stay in the table, unused.
  void undoRow(const RowMark& mark) {
    cells_.undo(mark.cells);
    row_ = mark.row;
    col_ = mark.col;
    cellsRead_ = mark.cellsRead;
    if (failed_) {
      failed_ = false;
      error_ = std::move(errorBefore_);
    }
  }

  // The plain row scan's row and cells, stored as they come; after a fault
  // the rest of the row is only scanned (see skim).
  struct PlainRows {
    XlSheetScan& scan;
    [[gnu::always_inline]] void row(std::string_view number) {
      if (!scan.failed_) {
        (void)scan.startRow(number);
      }
    }
    [[gnu::always_inline]] void cell(const SheetPlainCell& cell) {
      if (!scan.failed_) {
        (void)scan.plainCell(cell);
      }
    }
  };

  [[gnu::always_inline]] bool plainCell(const SheetPlainCell& cell) {
    if (!countCell()) {
      return false;
    }
    if (cell.col >= 0) {
      cellRow_ = cell.row;
      col_ = cell.col;
    } else {
      cellRow_ = row_;
      if (!nextColumn()) {
        return false;
      }
    }
    const std::uint32_t style = cell.style >= 0 && cell.style < 65536 ? static_cast<std::uint32_t>(cell.style) : 0;
    const CellKind kind = cellKind(cell.type);
    if (cell.hasValue && cell.digits >= 0 && kind != CellKind::Inline) {
      // A value of digits alone, most cells of a sheet: stored as
      // finishCell stores it, from the cell's own, without the members
      // finishCell reads (the next cell sets them again before any read).
      switch (kind) {
      case CellKind::Number:
        cells_.addNumber(cellRow_, col_, static_cast<double>(cell.digits), style);
        return true;
      case CellKind::Shared:
        if (static_cast<std::uint64_t>(cell.digits) < sharedCount_) {
          cells_.addString(cellRow_, col_, static_cast<std::uint32_t>(cell.digits), style);
          return true;
        }
        break;
      case CellKind::Boolean:
        cells_.addBoolean(cellRow_, col_, cell.digits != 0, style);
        return true;
      default:
        break;
      }
    }
    style_ = style;
    type_ = kind;
    hasValue_ = cell.hasValue;
    hasInline_ = cell.hasInline;
    return finishCell(cell.text, cell.text, cell.digits);
  }

  // One more cell, within the reader's limit.
  [[gnu::always_inline]] bool countCell() {
    if (++cellsRead_ > maxCells_) {
      return stop(fmt::format("the workbook holds more than {} cells{}, beyond the reader's limit", maxCells_,
                              sharedCount_ != 0 ? " and shared strings" : ""));
    }
    return true;
  }

  // The column after the row's cell before, for a cell without reference.
  [[gnu::always_inline]] bool nextColumn() {
    if (++col_ >= max_columns) {
      return stop(fmt::format("a row of the sheet has more than {} columns", max_columns));
    }
    return true;
  }

  // An attribute's value, its entities replaced (into `storage` when it has
  // any); none when absent.
  std::optional<std::string_view> attribute(const std::vector<XmlAttribute>& attributes, std::string_view name,
                                            std::string& storage) {
    for (const auto& a : attributes) {
      if (a.name == name) {
        if (a.raw.find('&') == std::string_view::npos) {
          return a.raw;
        }
        if (!xml_unescape(a.raw, storage)) {
          badAttribute_ = true;
          return std::nullopt;
        }
        return std::string_view(storage);
      }
    }
    return std::nullopt;
  }

  bool startRow(std::optional<std::string_view> number) {
    if (number) {
      double value = 0;
      if (!xl_number(*number, value) || value < 1 || value > max_rows || value != static_cast<std::int32_t>(value)) {
        return stop(fmt::format("the row number '{}' lies outside the sheet's {} rows", *number, max_rows));
      }
      row_ = static_cast<std::int32_t>(value) - 1;
    } else if (++row_ >= max_rows) {
      return stop(fmt::format("the sheet has more than {} rows", max_rows));
    }
    col_ = -1;
    return true;
  }

  // A cell's kind by its type attribute; any type the format does not name
  // reads as a number.
  [[gnu::always_inline]] static CellKind cellKind(std::string_view type) {
    switch (type.size()) {
    case 1:
      switch (type[0]) {
      case 's':
        return CellKind::Shared;
      case 'b':
        return CellKind::Boolean;
      case 'e':
        return CellKind::Error;
      case 'd':
        return CellKind::Date;
      default:
        return CellKind::Number;
      }
    case 3:
      return xl_is(type, "str") ? CellKind::FormulaString : CellKind::Number;
    case 9:
      return xl_is(type, "inlineStr") ? CellKind::Inline : CellKind::Number;
    default:
      return CellKind::Number;
    }
  }

  // `knownRow`, `knownCol` and `knownStyle`: the reference and style read
  // already, when not -1. Inline, as finishCell: a sheet holds millions.
  [[gnu::always_inline]] bool startCell(std::optional<std::string_view> reference, std::optional<std::string_view> style,
                 std::optional<std::string_view> type, std::int32_t knownRow = -1, std::int32_t knownCol = -1,
                 std::int32_t knownStyle = -1) {
    if (!countCell()) {
      return false;
    }
    cellRow_ = row_;
    if (reference && knownCol >= 0) {
      cellRow_ = knownRow;
      col_ = knownCol;
    } else if (reference) {
      const auto position = parse_cell_reference(*reference);
      if (!position) {
        return stop(fmt::format("the cell reference '{}' is malformed or lies outside {} columns and {} rows",
                                *reference, max_columns, max_rows));
      }
      cellRow_ = position->row;
      col_ = position->col;
    } else if (!nextColumn()) {
      return false;
    }
    style_ = 0;
    if (knownStyle >= 0) {
      style_ = knownStyle < 65536 ? static_cast<std::uint32_t>(knownStyle) : 0;
    } else if (style) {
      double value = 0;
      style_ = xl_number(*style, value) && value >= 0 && value < 65536 ? static_cast<std::uint32_t>(value) : 0;
    }
    type_ = type ? cellKind(*type) : CellKind::Number;
    inCell_ = true;
    hasValue_ = false;
    hasInline_ = false;
    return true;
  }

  // The cell read, from its value or inline string text; `digits`: the
  // value's number read already, when not -1.
  [[gnu::always_inline]] bool finishCell(std::string_view value, std::string_view inlineText,
                                         std::int64_t digits = -1) {
    if (type_ == CellKind::Inline) {
      if (!hasInline_) {
        cells_.addKind(cellRow_, col_, CellType::Blank, style_);
        return true;
      }
      cells_.addString(cellRow_, col_, keep(inlineText), style_);
      return true;
    }
    if (!hasValue_) {
      cells_.addKind(cellRow_, col_, CellType::Blank, style_);
      return true;
    }
    if (digits >= 0 && (type_ == CellKind::Number || type_ == CellKind::Shared || type_ == CellKind::Boolean)) {
      return finishDigits(value, digits);
    }
    if (type_ == CellKind::Shared) {
      double index = 0;
      if (!xl_number(value, index) || index < 0 || index >= static_cast<double>(sharedCount_) ||
          index != static_cast<std::uint32_t>(index)) {
        return missingSharedString(value);
      }
      cells_.addString(cellRow_, col_, static_cast<std::uint32_t>(index), style_);
    } else if (type_ == CellKind::FormulaString) {
      cells_.addString(cellRow_, col_, keep(value), style_);
    } else if (type_ == CellKind::Boolean) {
      double flag = 0;
      cells_.addBoolean(cellRow_, col_, xl_number(value, flag) && flag != 0, style_);
    } else if (type_ == CellKind::Error) {
      cells_.addKind(cellRow_, col_, CellType::Error, style_);
    } else if (type_ == CellKind::Date) {
      if (const auto serial = xl_iso_serial(value, date1904_)) {
        cells_.addNumber(cellRow_, col_, *serial, style_);
      } else {
        cells_.addKind(cellRow_, col_, CellType::Error, style_);
      }
    } else if (double number = 0; xl_number(value, number)) {
      cells_.addNumber(cellRow_, col_, number, style_);
    } else {
      cells_.addKind(cellRow_, col_, CellType::Error, style_);
    }
    return true;
  }

  // A number, shared string or boolean cell whose value is digits alone,
  // read as finishCell reads their text. Inline: most cells of a sheet.
  [[gnu::always_inline]] bool finishDigits(std::string_view value, std::int64_t digits) {
    if (type_ == CellKind::Number) {
      cells_.addNumber(cellRow_, col_, static_cast<double>(digits), style_);
    } else if (type_ == CellKind::Boolean) {
      cells_.addBoolean(cellRow_, col_, digits != 0, style_);
    } else if (static_cast<std::uint64_t>(digits) >= sharedCount_) {
      return missingSharedString(value);
    } else {
      cells_.addString(cellRow_, col_, static_cast<std::uint32_t>(digits), style_);
    }
    return true;
  }

  // The cell's shared string index `value` names none: out of line, as
  // the cells' reads that find it are inline.
  [[gnu::noinline]] bool missingSharedString(std::string_view value) {
    return stop(fmt::format("the cell {}{} names a shared string '{}' that the workbook lacks", column_letters(col_),
                            cellRow_ + 1, value));
  }

  // A cell's own text, its escapes replaced, kept in the table.
  std::uint32_t keep(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
      return strings_.add(text);
    }
    unescaped_.clear();
    xl_append_unescaped(unescaped_, text);
    return strings_.add(unescaped_);
  }

  SheetCells& cells_;
  StringTable& strings_;
  const std::size_t sharedCount_;
  // The workbook's count, counted here at each cell rather than through a
  // reference, and handed back once the sheet is read.
  std::uint64_t cellsRead_;
  const std::uint64_t maxCells_;
  const bool date1904_;
  std::string& error_;
  bool failed_ = false;
  bool badAttribute_ = false;

  std::vector<std::string> stack_;
  std::int32_t row_ = -1;
  std::int32_t col_ = -1;
  std::int32_t cellRow_ = 0;
  std::uint32_t style_ = 0;
  CellKind type_ = CellKind::Number;
  std::string storage_;
  std::string styleStorage_;
  std::string typeStorage_;
  SheetRowTokens row_tokens_;
  std::string plainDecoded_;
  std::string errorBefore_;
  bool inCell_ = false;
  bool hasValue_ = false;
  bool hasInline_ = false;
  Capture capture_ = Capture::None;
  std::string value_;
  std::string inline_;
  std::string unescaped_;
};

} // namespace

namespace {

// The shared string items: each item's plain text, or the texts of its
// runs; phonetic runs are left out. Every item counts against the reader's
// limit of cells, as the cells that could show it do.
class XlSharedStringsScan final : public XmlScanHandler {
public:
  XlSharedStringsScan(StringTable& strings, std::uint64_t& itemsRead, std::uint64_t maxItems, std::string& error) :
      strings_(strings), itemsRead_(itemsRead), maxItems_(maxItems), error_(error) {}

  bool failed() const { return failed_; }

  bool startElement(std::string_view name, const std::vector<XmlAttribute>&) override {
    stack_.emplace_back(name);
    const std::size_t depth = stack_.size();
    if (depth == 2 && xl_is(name, "si")) {
      if (++itemsRead_ > maxItems_) {
        error_ = fmt::format("the workbook holds more than {} cells and shared strings, beyond the reader's limit",
                             maxItems_);
        failed_ = true;
        return false;
      }
      text_.clear();
    } else if (xl_is(name, "t") && (depth == 3 || (depth == 4 && xl_is(stack_[2], "r"))) && xl_is(stack_[1], "si")) {
      capture_ = true;
    }
    return true;
  }

  bool endElement(std::string_view name) override {
    stack_.pop_back();
    capture_ = false;
    if (stack_.size() == 1 && xl_is(name, "si")) {
      if (text_.find("_x") == std::string::npos) {
        strings_.add(text_);
      } else {
        unescaped_.clear();
        xl_append_unescaped(unescaped_, text_);
        strings_.add(unescaped_);
      }
    }
    return true;
  }

  bool text(std::string_view text) override {
    if (capture_) {
      text_.append(text);
    }
    return true;
  }

private:
  StringTable& strings_;
  std::uint64_t& itemsRead_;
  const std::uint64_t maxItems_;
  std::string& error_;
  bool failed_ = false;
  // Copies: the scanner's window moves on.
  std::vector<std::string> stack_;
  bool capture_ = false;
  std::string text_;
  std::string unescaped_;
};

} // namespace

namespace {

// Scans the part as it is inflated; false with `error` set when it is
// damaged (which comes first: what a damaged part holds says nothing), is
// malformed, or the handler stopped (which sets its own).
template <class Scan>
bool xl_scan_part(const ZipArchive& archive, const std::string& part, PartInflation inflation, Scan& scan,
                  std::string& error) {
  const std::unique_ptr<ZipPartReader> reader = archive.readInPieces(part, error);
  if (!reader) {
    return false;
  }
  const std::unique_ptr<PartSource> source = make_part_source(*reader, inflation);
  std::string scanError;
  if (scan_xml(*source, scan, scanError)) {
    return true;
  }
  const auto rest = std::make_unique_for_overwrite<char[]>(std::size_t{1} << 16);
  while (source->more(rest.get(), std::size_t{1} << 16) != 0) {
  }
  if (!source->error().empty()) {
    error = source->error();
  } else if (!scan.failed()) {
    error = fmt::format("the part '{}' {}", part, scanError);
  }
  return false;
}

} // namespace

bool WorkbookReader::readSharedStrings(const std::string& part, std::string& error) {
  // Like the worksheets, scanned rather than built as a tree: a small
  // package may inflate to a part of millions of items.
  XlSharedStringsScan scan(strings_, cellsRead_, limits_.maxCells, error);
  return xl_scan_part(archive_, part, inflation_, scan, error);
}

bool WorkbookReader::readSheet(SheetEntry& entry, std::string& error) {
  // Worksheets can hold millions of cells: scanned as they are inflated,
  // never held whole, and not built as a tree.
  auto cells = std::make_unique<SheetCells>(strings_, formats_);
  XlSheetScan scan(*cells, strings_, cellsRead_, limits_.maxCells, date1904_, error);
  const bool read = xl_scan_part(archive_, entry.part, inflation_, scan, error);
  cellsRead_ = scan.cellsRead();
  if (!read) {
    return false;
  }
  cells->finish();
  entry.cells = std::move(cells);
  return true;
}

} // namespace tvx::xl
