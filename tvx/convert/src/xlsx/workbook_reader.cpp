#include "tvx/convert/xlsx/workbook_reader.hpp"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <charconv>
#include <cstring>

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

void xl_append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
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
      xl_append_utf8(out, code);
      at = mark + 7;
    } else {
      out.append("_x");
      at = mark + 2;
    }
  }
}

// The text of every text node below an element, in document order.
void xl_append_text(std::string& out, const XMLNode* node) {
  for (const XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    if (const auto* text = child->ToText()) {
      xl_append_unescaped(out, text->Value() ? text->Value() : "");
    }
  }
}

// A string item (shared string or inline string): its plain text, or the
// texts of its runs; phonetic runs are left out.
std::string xl_string_item(const XMLElement* item) {
  std::string text;
  for (const XMLElement* child = item->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const std::string_view name = xl_local_name(child->Name());
    if (name == "t") {
      xl_append_text(text, child);
    } else if (name == "r") {
      if (const XMLElement* t = xl_child(child, "t")) {
        xl_append_text(text, t);
      }
    }
  }
  return text;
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

std::optional<double> xl_number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.remove_suffix(1);
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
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
      const auto seconds = xl_number(text.substr(at + 1));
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
      XMLDocument shared(true, tinyxml2::PRESERVE_WHITESPACE);
      if (!parts.parse(r.target, shared)) {
        return false;
      }
      for (const XMLElement* si = xl_first(shared.RootElement(), "si"); si; si = xl_next(si, "si")) {
        strings_.push_back(xl_string_item(si));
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

bool WorkbookReader::readSheet(SheetEntry& entry, std::string& error) {
  XlPartReader parts(archive_, error);
  XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (!parts.parse(entry.part, document)) {
    return false;
  }
  auto cells = std::make_unique<SheetCells>(strings_, formats_);
  const std::uint32_t sharedCount = static_cast<std::uint32_t>(strings_.size());
  std::int32_t row = -1;
  for (const XMLElement* r = xl_first(xl_child(document.RootElement(), "sheetData"), "row"); r;
       r = xl_next(r, "row")) {
    if (const char* number = r->Attribute("r")) {
      const auto value = xl_number(number);
      if (!value || *value < 1 || *value > max_rows || *value != static_cast<std::int32_t>(*value)) {
        error = fmt::format("the row number '{}' lies outside the sheet's {} rows", number, max_rows);
        return false;
      }
      row = static_cast<std::int32_t>(*value) - 1;
    } else if (++row >= max_rows) {
      error = fmt::format("the sheet has more than {} rows", max_rows);
      return false;
    }
    std::int32_t col = -1;
    for (const XMLElement* c = xl_first(r, "c"); c; c = xl_next(c, "c")) {
      if (++cellsRead_ > limits_.maxCells) {
        error = fmt::format("the workbook holds more than {} cells, beyond the reader's limit", limits_.maxCells);
        return false;
      }
      std::int32_t cellRow = row;
      if (const char* reference = c->Attribute("r")) {
        const auto position = parse_cell_reference(reference);
        if (!position) {
          error = fmt::format("the cell reference '{}' is malformed or lies outside {} columns and {} rows",
                              reference, max_columns, max_rows);
          return false;
        }
        cellRow = position->row;
        col = position->col;
      } else if (++col >= max_columns) {
        error = fmt::format("a row of the sheet has more than {} columns", max_columns);
        return false;
      }
      const auto style = static_cast<std::uint32_t>(std::max(c->IntAttribute("s", 0), 0));
      const char* typeText = c->Attribute("t");
      const std::string_view type = typeText ? typeText : "n";
      const XMLElement* v = xl_child(c, "v");
      std::string value;
      if (v) {
        xl_append_text(value, v);
      }
      if (type == "inlineStr") {
        const XMLElement* is = xl_child(c, "is");
        if (!is) {
          cells->addKind(cellRow, col, CellType::Blank, style);
          continue;
        }
        strings_.push_back(xl_string_item(is));
        cells->addString(cellRow, col, static_cast<std::uint32_t>(strings_.size() - 1), style);
        continue;
      }
      if (!v) {
        cells->addKind(cellRow, col, CellType::Blank, style);
        continue;
      }
      if (type == "s") {
        const auto index = xl_number(value);
        if (!index || *index < 0 || *index >= sharedCount || *index != static_cast<std::uint32_t>(*index)) {
          error = fmt::format("the cell {}{} names a shared string '{}' that the workbook lacks", column_letters(col),
                              cellRow + 1, value);
          return false;
        }
        cells->addString(cellRow, col, static_cast<std::uint32_t>(*index), style);
      } else if (type == "str") {
        strings_.push_back(std::move(value));
        cells->addString(cellRow, col, static_cast<std::uint32_t>(strings_.size() - 1), style);
      } else if (type == "b") {
        cells->addBoolean(cellRow, col, xl_number(value).value_or(0) != 0, style);
      } else if (type == "e") {
        cells->addKind(cellRow, col, CellType::Error, style);
      } else if (type == "d") {
        if (const auto serial = xl_iso_serial(value, date1904_)) {
          cells->addNumber(cellRow, col, *serial, style);
        } else {
          cells->addKind(cellRow, col, CellType::Error, style);
        }
      } else if (const auto number = xl_number(value)) {
        cells->addNumber(cellRow, col, *number, style);
      } else {
        cells->addKind(cellRow, col, CellType::Error, style);
      }
    }
  }
  cells->finish();
  entry.cells = std::move(cells);
  return true;
}

} // namespace tvx::xl
