/*
 * Loads a written workbook into plain structs that tests can query by row and column.
 * probe_workbook() reads the shared strings and the style table before the sheets; a shared text
 * is resolved while its cell is read, whereas a cell keeps only a style index that
 * ProbeBook::style() looks up later. Row heights and column widths are keyed from zero, although
 * the XML counts from one. A part that cannot be read or parsed ends the run early, and the book
 * then holds what was gathered up to that point.
 */
#pragma once

// Reads a written workbook part by part, with the spreadsheet layer's own zip
// reader and tinyxml2: sheets in order, cells with their types and styles,
// merges, row heights and column widths, and the style table.

#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/convert/xlsx/zip_archive.hpp"

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tvx::app::testing {

// One cellXfs entry with its font, fill and border ids already replaced by the values they point
// to.
struct ProbeStyle {
  int numFmt = 0;
  // Filled only from the codes that the style part itself defines; a built-in number format leaves
  // it empty and shows in numFmt alone.
  std::string numFmtCode;
  bool bold = false;
  double size = 0;
  // Colours are the raw rgb attribute. One given in another way, such as by theme, reads as empty.
  std::string fontColor;
  std::string fill;       // pattern type
  std::string fillColor;  // foreground colour
  std::string border;     // left side's style
  std::string borderColor;
  std::string top;
  std::string topColor;
  int indent = 0;
  bool wrap = false;
};

struct ProbeCell {
  // A cell with a value and some other t attribute keeps that attribute here unchanged, for
  // example "b" for a boolean.
  std::string type; // "n", "s" (its text in value) or "blank"
  std::string value;
  // Index into ProbeBook::styles; a cell without an s attribute has 0, the first entry.
  int style = 0;
};

struct ProbeSheet {
  std::string name;
  // Keyed by row, then column. A reference that does not parse lands at {-1, -1}, so several of
  // them would share one entry.
  std::map<std::pair<int, int>, ProbeCell> cells;
  // References as written, such as "A1:C1".
  std::set<std::string> merges;
  // Holds just the rows that state a height; a row left at the default has no entry.
  std::map<int, double> rowHeights;
  std::map<int, double> widths;

  // Null when the sheet has no such cell. The pointer leads into the map, so it must not outlive
  // the sheet.
  const ProbeCell* at(int row, int col) const {
    const auto found = cells.find({row, col});
    return found == cells.end() ? nullptr : &found->second;
  }
  // A missing cell, a number and an empty text all give an empty string; use at() to tell them
  // apart.
  std::string text(int row, int col) const {
    const ProbeCell* cell = at(row, col);
    return cell != nullptr && cell->type == "s" ? cell->value : std::string();
  }
  // Texts, blanks and missing cells give nullopt, so a test can tell them from a real 0.
  std::optional<double> number(int row, int col) const {
    const ProbeCell* cell = at(row, col);
    if (cell == nullptr || cell->type != "n") {
      return std::nullopt;
    }
    return std::stod(cell->value);
  }
  // Returns -1 for a sheet without cells. Blank cells that carry only a style count too.
  int lastRow() const {
    int last = -1;
    for (const auto& [key, cell] : cells) {
      last = std::max(last, key.first);
    }
    return last;
  }
  int lastCol() const {
    int last = -1;
    for (const auto& [key, cell] : cells) {
      last = std::max(last, key.second);
    }
    return last;
  }
};

struct ProbeBook {
  std::vector<ProbeSheet> sheets;
  // In cellXfs order, which is what the s attribute of a cell refers to.
  std::vector<ProbeStyle> styles;
  std::string error;

  const ProbeStyle& style(const ProbeCell* cell) const {
    // Stands in for a null cell or an index outside the table, so that the result of at() can be
    // passed on unchecked. It is static because a reference to it is returned.
    static const ProbeStyle none;
    return cell != nullptr && cell->style >= 0 && static_cast<std::size_t>(cell->style) < styles.size()
               ? styles[static_cast<std::size_t>(cell->style)]
               : none;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const ProbeSheet& sheet : sheets) {
      result.push_back(sheet.name);
    }
    return result;
  }
};

namespace probe_detail {

// Accepts null and passes it on, so calls can be nested along a path: if any element on the way is
// absent, the whole chain gives null.
inline const tinyxml2::XMLElement* child(const tinyxml2::XMLNode* node, const char* name) {
  return node != nullptr ? node->FirstChildElement(name) : nullptr;
}

// An absent element, an absent attribute and an empty attribute all read as "".
inline std::string attribute(const tinyxml2::XMLElement* element, const char* name) {
  const char* value = element != nullptr ? element->Attribute(name) : nullptr;
  return value != nullptr ? value : "";
}

inline std::pair<int, int> cell_position(const std::string& reference) {
  const auto parsed = xl::parse_cell_reference(reference);
  return parsed ? std::pair{parsed->row, parsed->col} : std::pair{-1, -1};
}

// On an XML error the comma expression stores the part's name in error and then yields false;
// after a successful parse its right side is not evaluated.
inline bool parse_part(const xl::ZipArchive& zip, const char* name, tinyxml2::XMLDocument& document,
                       std::string& error) {
  std::string bytes;
  if (!zip.read(name, bytes, error)) {
    return false;
  }
  return document.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS || (error = name, false);
}

} // namespace probe_detail

inline ProbeBook probe_workbook(const std::filesystem::path& path) {
  using namespace probe_detail;
  ProbeBook book;
  // A file that cannot be opened gives no bytes here; the decision is left to zip.open().
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  xl::ZipArchive zip;
  if (!zip.open(std::move(bytes), book.error)) {
    return book;
  }
  std::vector<std::string> strings;
  // This part is optional, since a workbook may have no shared texts or may keep its texts in the
  // cells.
  if (zip.contains("xl/sharedStrings.xml")) {
    tinyxml2::XMLDocument shared;
    if (!parse_part(zip, "xl/sharedStrings.xml", shared, book.error)) {
      return book;
    }
    for (auto* si = child(shared.RootElement(), "si"); si != nullptr; si = si->NextSiblingElement("si")) {
      const auto* t = child(si, "t");
      // An entry without a direct t child is still added, as an empty string. Skipping it would
      // shift the index of each later text.
      strings.push_back(t != nullptr && t->GetText() != nullptr ? t->GetText() : "");
    }
  }
  tinyxml2::XMLDocument styles;
  if (!parse_part(zip, "xl/styles.xml", styles, book.error)) {
    return book;
  }
  const auto* root = styles.RootElement();
  std::map<int, std::string> codes;
  for (auto* f = child(child(root, "numFmts"), "numFmt"); f != nullptr; f = f->NextSiblingElement("numFmt")) {
    codes[f->IntAttribute("numFmtId")] = attribute(f, "formatCode");
  }
  // These pointers belong to the styles document, which therefore has to stay alive until the loop
  // over cellXfs is done.
  std::vector<const tinyxml2::XMLElement*> fonts, fills, borders;
  for (auto* f = child(child(root, "fonts"), "font"); f != nullptr; f = f->NextSiblingElement("font")) {
    fonts.push_back(f);
  }
  for (auto* f = child(child(root, "fills"), "fill"); f != nullptr; f = f->NextSiblingElement("fill")) {
    fills.push_back(f);
  }
  for (auto* b = child(child(root, "borders"), "border"); b != nullptr; b = b->NextSiblingElement("border")) {
    borders.push_back(b);
  }
  for (auto* xf = child(child(root, "cellXfs"), "xf"); xf != nullptr; xf = xf->NextSiblingElement("xf")) {
    ProbeStyle style;
    style.numFmt = xf->IntAttribute("numFmtId");
    // The count() test comes first because operator[] would add an empty code for an unknown id.
    style.numFmtCode = codes.count(style.numFmt) != 0 ? codes[style.numFmt] : "";
    // A missing id reads as 0. A negative one becomes a huge number in the cast and fails the
    // bounds check, leaving the defaults in place.
    const auto fontId = static_cast<std::size_t>(xf->IntAttribute("fontId"));
    if (fontId < fonts.size()) {
      style.bold = child(fonts[fontId], "b") != nullptr;
      style.size = child(fonts[fontId], "sz") != nullptr ? child(fonts[fontId], "sz")->DoubleAttribute("val") : 0;
      style.fontColor = attribute(child(fonts[fontId], "color"), "rgb");
    }
    const auto fillId = static_cast<std::size_t>(xf->IntAttribute("fillId"));
    if (fillId < fills.size()) {
      const auto* pattern = child(fills[fillId], "patternFill");
      style.fill = attribute(pattern, "patternType");
      style.fillColor = attribute(child(pattern, "fgColor"), "rgb");
    }
    const auto borderId = static_cast<std::size_t>(xf->IntAttribute("borderId"));
    if (borderId < borders.size()) {
      style.border = attribute(child(borders[borderId], "left"), "style");
      style.borderColor = attribute(child(child(borders[borderId], "left"), "color"), "rgb");
      style.top = attribute(child(borders[borderId], "top"), "style");
      style.topColor = attribute(child(child(borders[borderId], "top"), "color"), "rgb");
    }
    if (const auto* alignment = child(xf, "alignment")) {
      style.indent = alignment->IntAttribute("indent");
      style.wrap = alignment->BoolAttribute("wrapText");
    }
    book.styles.push_back(style);
  }
  tinyxml2::XMLDocument workbook;
  if (!parse_part(zip, "xl/workbook.xml", workbook, book.error)) {
    return book;
  }
  // Parts are found by position, not through the relationship ids: the second sheet listed is
  // expected in sheet2.xml. This holds for a writer that numbers its parts in sheet order.
  int index = 1;
  for (auto* s = child(child(workbook.RootElement(), "sheets"), "sheet"); s != nullptr;
       s = s->NextSiblingElement("sheet"), ++index) {
    ProbeSheet sheet;
    sheet.name = attribute(s, "name");
    tinyxml2::XMLDocument part;
    const std::string name = "xl/worksheets/sheet" + std::to_string(index) + ".xml";
    if (!parse_part(zip, name.c_str(), part, book.error)) {
      return book;
    }
    const auto* worksheet = part.RootElement();
    for (auto* col = child(child(worksheet, "cols"), "col"); col != nullptr; col = col->NextSiblingElement("col")) {
      // One col element can cover a range: min 2, max 4 and width 12 set the keys 1, 2 and 3 to
      // 12.
      for (int c = col->IntAttribute("min"); c <= col->IntAttribute("max"); ++c) {
        sheet.widths[c - 1] = col->DoubleAttribute("width");
      }
    }
    for (auto* row = child(child(worksheet, "sheetData"), "row"); row != nullptr; row = row->NextSiblingElement("row")) {
      if (row->Attribute("ht") != nullptr) {
        sheet.rowHeights[row->IntAttribute("r") - 1] = row->DoubleAttribute("ht");
      }
      for (auto* c = child(row, "c"); c != nullptr; c = c->NextSiblingElement("c")) {
        ProbeCell cell;
        cell.style = c->IntAttribute("s");
        const auto* v = child(c, "v");
        const std::string type = attribute(c, "t");
        // This test has to come before the one for a missing v, because inline texts have no v
        // element and would otherwise count as blank.
        if (type == "inlineStr") {
          // Streamed rows hold their texts in the cells.
          const auto* t = child(child(c, "is"), "t");
          cell.type = "s";
          cell.value = t != nullptr && t->GetText() != nullptr ? t->GetText() : "";
        } else if (v == nullptr) {
          cell.type = "blank";
        } else if (type == "s") {
          cell.type = "s";
          // The value is an index into the shared texts: with 3 in v, the cell gets strings[3]. An
          // index past the end gives an empty text.
          const auto k = static_cast<std::size_t>(std::stoul(v->GetText()));
          cell.value = k < strings.size() ? strings[k] : "";
        } else if (type.empty() || type == "n") {
          // In the sheet XML a cell without a t attribute is a number.
          cell.type = "n";
          cell.value = v->GetText() != nullptr ? v->GetText() : "";
        } else {
          cell.type = type;
          cell.value = v->GetText() != nullptr ? v->GetText() : "";
        }
        sheet.cells[cell_position(attribute(c, "r"))] = cell;
      }
    }
    for (auto* m = child(child(worksheet, "mergeCells"), "mergeCell"); m != nullptr;
         m = m->NextSiblingElement("mergeCell")) {
      sheet.merges.insert(attribute(m, "ref"));
    }
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

} // namespace tvx::app::testing
