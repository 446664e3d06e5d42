#include "tvx/convert/xlsx/sheet_row_scan.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"
#include "zip_builder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <regex>

namespace {

using tvx::testing::build_zip;
using tvx::testing::sheet_xml;
using tvx::testing::workbook_parts;
using tvx::xl::CellType;
using tvx::xl::WorkbookReader;

constexpr const char* row_scan_shared_strings =
    "<?xml version=\"1.0\"?><sst><si><t>Plain</t></si><si><r><rPr><b/></rPr><t>Bold </t></r><r><t>rich</t></r>"
    "</si></sst>";

// Every cell of the first sheet, with its kind and value, or the error.
std::string row_scan_read(const std::string& rows, bool date1904) {
  auto parts = workbook_parts(sheet_xml(rows), row_scan_shared_strings, date1904 ? "<workbookPr date1904=\"1\"/>" : "");
  // Styles 0 to 2: the general, a date and a percent format.
  for (auto& part : parts) {
    if (part.name == "xl/_rels/workbook.xml.rels") {
      part.bytes.insert(part.bytes.rfind("</Relationships>"),
                        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/styles\" Target=\"styles.xml\"/>");
    }
  }
  parts.push_back({"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                                    "<xf numFmtId=\"9\"/></cellXfs></styleSheet>"});
  WorkbookReader reader;
  std::string error;
  if (!reader.open(build_zip(parts), error)) {
    // Where the general scanner stopped depends on the prefixes.
    static const std::regex offset(" at byte [0-9]+");
    return "error: " + std::regex_replace(error, offset, "");
  }
  const tvx::xl::Sheet* sheet = reader.sheet(0, error);
  if (!sheet) {
    return "no sheet: " + error;
  }
  std::string out = fmt::format("range {}:{} {}:{}\n", sheet->firstRow(), sheet->lastRow(), sheet->firstCol(),
                                sheet->lastCol());
  for (std::int32_t row = sheet->firstRow(); row < sheet->lastRow(); ++row) {
    for (std::int32_t col = sheet->firstCol(); col < sheet->lastCol(); ++col) {
      const tvx::xl::Format* format = nullptr;
      switch (sheet->cellType(row, col)) {
      case CellType::Empty:
        continue;
      case CellType::Blank:
        out += fmt::format("{},{} blank", row, col);
        break;
      case CellType::Error:
        out += fmt::format("{},{} error", row, col);
        break;
      case CellType::String:
        out += fmt::format("{},{} '{}'", row, col, *sheet->readStr(row, col));
        break;
      case CellType::Boolean:
        out += fmt::format("{},{} {}", row, col, sheet->readBool(row, col, &format));
        break;
      case CellType::Number: {
        const double value = sheet->readNum(row, col, &format);
        out += fmt::format("{},{} {:a}", row, col, value);
        break;
      }
      default:
        out += "?";
      }
      out += fmt::format(" fmt {}\n", format ? format->numFormat() : -1);
    }
  }
  return out;
}

// The rows with every element of the sheet's data given a prefix: a shape
// the short way leaves to the general scanner.
std::string row_scan_prefixed(const std::string& rows) {
  static const std::regex tag("<(/?)(row|c|v|is|t|r)([ />])");
  return std::regex_replace(rows, tag, "<$1x:$2$3");
}

TEST(SheetRowScan, RowsReadAsTheGeneralScannerReadsThem) {
  const char* const cases[] = {
      // References: two and three letters, the last cell of a sheet, none.
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"AA1\"><v>2</v></c><c r=\"XFD1\"><v>3</v></c></row>",
      "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"b\"><v>1</v></c></row>",
      "<row><c><v>1</v></c><c t=\"s\"><v>0</v></c><c/></row><row><c><v>4</v></c></row>",
      "<row r=\"2\"><c r=\"C2\"/><c><v>7</v></c></row><row r=\"5\"><c r=\"B9\"><v>8</v></c></row>",
      // Malformed or out of range references and rows.
      "<row r=\"1\"><c r=\"a1\"><v>1</v></c></row>",
      "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>",
      "<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>",
      "<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>",
      "<row r=\"0\"><c><v>1</v></c></row>",
      "<row r=\"1.5\"/>",
      "<row r=\"1e1\"><c><v>1</v></c></row>",
      // Numbers: exponents, negatives, specials and texts.
      "<row><c><v>-2.5e3</v></c><c><v>1E-7</v></c><c><v>-0</v></c><c><v>12345678901234567</v></c>"
      "<c><v> 42 </v></c><c><v>+3</v></c><c><v>inf</v></c><c><v>nan</v></c><c><v>abc</v></c><c><v></v></c>"
      "<c><v/></c></row>",
      // Styles, booleans, errors, dates and formula strings.
      "<row><c s=\"1\"><v>45295</v></c><c s=\"2.7\"><v>1</v></c><c s=\"-1\"><v>1</v></c><c s=\"x\"><v>1</v></c>"
      "<c t=\"b\"><v>0</v></c><c t=\"e\"><v>#N/A</v></c><c t=\"d\"><v>2024-03-10T08:00:00</v></c>"
      "<c t=\"d\"><v>1903-01-01</v></c><c t=\"str\"><v>x_x0041_y</v></c><c t=\"q\"><v>9</v></c>"
      "<c s=\"2\" t=\"n\"><v>0.4</v></c><c s=\"9\"><v>1</v></c><c s=\"1\" t=\"b\"><v>1</v></c></row>",
      // Inline strings: plain, with entities and escapes, empty, missing,
      // with an attribute on the text, rich text runs.
      "<row><c t=\"inlineStr\"><is><t>Activity &amp; &lt;1&gt; &#65;</t></is></c>"
      "<c t=\"inlineStr\"><is><t xml:space=\"preserve\"> spaced </t></is></c><c t=\"inlineStr\"><is><t/></is></c>"
      "<c t=\"inlineStr\"><is/></c><c t=\"inlineStr\"/><c t=\"inlineStr\"><v>1</v></c>"
      "<c t=\"inlineStr\"><is><r><t>Bold </t></r><r><t>run</t></r></is></c></row>",
      // Shared strings: plain, rich, missing.
      "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>",
      "<row><c t=\"s\"><v>2</v></c></row>",
      // Whitespace, repeated attributes and cells, unknown attributes.
      "\n  <row r=\"3\" spans=\"1:2\" >\n    <c r=\"A3\" r=\"B3\" t='s' >\n <v>0</v>\n </c >\n  </row >\n",
      "<row r=\"1\"><c r=\"B1\"><v>2</v></c><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>3</v></c></row>",
      ("<row><c r=\"B1\" s=\"1\" t=\"s\" r=\"C1\" t=\"b\"><v>0</v></c><c t=\"inlineStr\" r=\"D1\"><is><t>x</t> </is>"
       "</c><c t=\"inlineStr\"><is><t>a</t><t>b</t></is></c></row>"),
      "<row><c r=\"A'1\"><v>1</v></c></row>", "<row><c r='A1' s=\"1\"><v>1</v></c></row>",
      "<row><c r=\"A1\"><v>1</v ></c ></row ><row><c t=\"inlineStr\"><is><t>y</t ></is ></c></row>",
      // The writers' own shape, with entities, every cell kind, a style
      // and type of their own, and references the sheet cannot hold.
      "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>a &amp; b</t></is></c><c r=\"B4\" s=\"1\"><v>45295</v></c>"
      "<c r=\"C4\" t=\"s\"><v>1</v></c><c r=\"D4\" t=\"b\"><v>1</v></c><c r=\"E4\" s=\"2\" t=\"str\"><v>&lt;x</v></c>"
      "<c r=\"F4\" t=\"e\"><v>#N/A</v></c><c r=\"G4\"/><c r=\"H4\" s=\"1\"></c><c r=\"I4\" t=\"inlineStr\"><v>1</v></c>"
      "<c r=\"J4\" s=\"65536\"><v>1</v></c><c r=\"K4\" t=\"s\"><v>00001</v></c><c r=\"L5\"><v>2</v></c></row>",
      // Cells that follow the one before them without their reference, as
      // the streamed export writes them, up to the last column and past it.
      "<row r=\"3\"><c t=\"inlineStr\"><is><t>a</t></is></c><c s=\"1\"><v>45295</v></c><c t=\"s\"><v>1</v></c>"
      "<c/><c r=\"F3\" s=\"2\"><v>0.5</v></c><c s=\"1\" t=\"b\"><v>1</v></c><c></c></row>",
      "<row r=\"1\"><c r=\"XFC1\"><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>",
      "<row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"A1\"><v>2</v></c><c><v>3</v></c></row>",
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"AAAA1\"><v>2</v></c></row>",
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A12345678\"><v>2</v></c></row>",
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" s=\"1\" t=\"s\"><v>9</v></c></row>",
      // Values of digits alone: beyond nine, with leading zeros, as flags
      // and indexes; a style past the largest.
      "<row r=\"1\"><c r=\"A1\"><v>1234567890</v></c><c><v>007</v></c><c t=\"b\"><v>2</v></c><c t=\"b\"><v>00</v></c>"
      "<c s=\"99999\"><v>1</v></c><c s=\"00002\" t=\"s\"><v>0001</v></c><c><v>999999999</v></c></row>",
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0002</v></c></row>",
      // Values of one to eight digits and more, and digits that another
      // byte ends; one-digit and longer styles, one-letter and longer types.
      "<row r=\"1\"><c><v>7</v></c><c><v>1234567</v></c><c><v>12345678</v></c><c><v>00000000</v></c><c><v>12.5</v></c>"
      "<c><v>7 </v></c><c><v>9e</v></c><c t=\"b\"><v>1234567</v></c><c s=\"1\" t=\"inlineStr\"><is><t>x</t></is></c>"
      "<c s=\"12\" t=\"str\"><v>a</v></c><c t=\"inlineStrs\"><v>1</v></c><c s=\"2\"/><c t=\"s\"/><c s=\"1\">"
      "</c></row>",
      "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\"><f>1</f><v>3</v></c></row>",
      // The commonest cells, without reference, a one-letter type or a
      // one-digit style and a value of digits, beside near misses: other
      // letters and digits in their places, longer values, other end tags,
      // a shared string the book lacks.
      "<row><c><v>1</v></c><c t=\"s\"><v>1</v></c><c s=\"1\"><v>1234567</v></c><c t=\"b\"><v>0</v></c>"
      "<c t=\"B\"><v>1</v></c><c t=\"e\"><v>7</v></c><c t=\"d\"><v>45295</v></c><c t=\"n\"><v>3</v></c>"
      "<c s=\"0\"><v>0000001</v></c><c s=\"9\"><v>5</v></c><c><v>12345678</v></c><c t=\"s\"><v>00000001</v></c>"
      "<c s=\"2\"><v>1.5</v></c><c t=\"1\"><v>1</v></c><c s=\"a\"><v>1</v></c><c t=\"s\"><v></v></c></row>",
      "<row><c t=\"s\"><v>2</v></c></row>", "<row><c><v>1</v></c ></row>", "<row><c><v>1</v></x></row>",
      "<row><c s=\"1\"><v>1</v ></c></row>", "<row><c t=\"s\" ><v>1</v></c></row>",
      "<row><c><v>1</v></c><c t=\"@\"><v>1</v></c></row>", "<row><c><v>1</v></c><c s=\"1\"><w>1</w></c></row>",
      // Shapes left to the general scanner inside an otherwise plain sheet.
      "<row><c><v>1</v></c></row><row><c><f>1+1</f><v>2</v></c><!-- c --></row><row><c><v>3</v></c></row>",
      "<row><c><v>1</v><v>2</v></c></row>", "<row><c r=\"A1\"s=\"1\"><v>1</v></c></row>",
      "<row><c r=\"A&amp;1\"><v>1</v></c></row>", "<row><c><v>&bad;</v></c></row>",
      "<row><c><v><![CDATA[5]]></v></c></row>", "<row><c><v>1</v></c>text</row>",
      // Rows found in another shape after some of their cells: those are
      // forgotten, with the rows they made and any fault they met.
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f>1</f><v>2</v></c></row><row r=\"2\"><c><v>3</v></c></row>",
      "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c r=\"A5\"><v>4</v></c><c r=\"B2\"><v>5</v></c>"
      "<c r=\"C1\"><v>6</v></c><c><v>7</v></c><x/></row><row><c><v>8</v></c></row>",
      "<row r=\"1\"><c t=\"s\"><v>7</v></c><c><f>1</f></c></row>",
      "<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c><c><f>1</f></c></row>",
      "<row r=\"1\"><c t=\"inlineStr\"><is><t>a &amp; b</t></is></c><c><v>1</v></c><c><f>1</f></c></row>",
  };
  for (const bool date1904 : {false, true}) {
    for (const char* rows : cases) {
      const std::string general = row_scan_read(row_scan_prefixed(rows), date1904);
      EXPECT_EQ(row_scan_read(rows, date1904), general) << rows;
    }
  }
}

// A row found in another shape part way is read again whole: its cells
// count once against the reader's limit, and cells of a row before it that
// it added to stay as they were, however many it added.
TEST(SheetRowScan, RowsLeftPartWayAreReadOnce) {
  struct Case {
    std::string rows;
    std::uint64_t maxCells;
    std::string expected;
  };
  const std::string part = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"C1\"><f>1</f></c></row>";
  std::string repeated = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\">";
  for (int k = 0; k < 70'000; ++k) {
    repeated += fmt::format("<c r=\"B1\"><v>{}</v></c>", k);
  }
  repeated += "<c r=\"C2\"><f>1</f><v>9</v></c></row><row r=\"3\"><c><v>3</v></c></row>";
  // Rows that fill the sheet's first block of cells but for a few, then a
  // row that adds to the row before it past the block's end.
  std::string crossing;
  for (int row = 1; row <= 655; ++row) {
    crossing += fmt::format("<row r=\"{}\">", row);
    for (int col = 0; col < 100; ++col) {
      crossing += fmt::format("<c r=\"{}{}\"><v>{}</v></c>", tvx::xl::column_letters(col), row, col);
    }
    crossing += "</row>";
  }
  crossing += "<row r=\"656\">";
  for (int col = 0; col < 30; ++col) {
    crossing += fmt::format("<c><v>{}</v></c>", col);
  }
  crossing += "</row><row r=\"657\">";
  for (int col = 30; col < 50; ++col) {
    crossing += fmt::format("<c r=\"{}656\"><v>{}</v></c>", tvx::xl::column_letters(col), col);
  }
  crossing += "<c r=\"A657\"><f>1</f></c></row><row r=\"658\"><c><v>1</v></c></row>";
  const Case cases[] = {
      {crossing, 100'000, "cells 65552"},
      {part, 3, "cells 3"},
      {part, 2, "error: the workbook holds more than 2 cells, beyond the reader's limit"},
      {part + "<row r=\"2\"><c><v>3</v></c></row>", 4, "cells 4"},
      {repeated, 70'003, "cells 4"},
      {repeated, 70'002, "error: the workbook holds more than 70002 cells, beyond the reader's limit"},
  };
  for (const Case& c : cases) {
    tvx::xl::ReaderLimits limits;
    limits.maxCells = c.maxCells;
    WorkbookReader reader(limits);
    std::string error;
    std::string read;
    if (!reader.open(build_zip(workbook_parts(sheet_xml(c.rows))), error)) {
      read = "error: " + error;
    } else {
      read = fmt::format("cells {}", reader.sheet(0, error)->cellCount());
    }
    EXPECT_EQ(read, c.expected) << c.rows.substr(0, 200);
  }
  for (const std::string* rows : {&repeated, &crossing}) {
    EXPECT_EQ(row_scan_read(*rows, false), row_scan_read(row_scan_prefixed(*rows), false));
  }
}

TEST(SheetRowScan, TakesPlainRowsAndLeavesOthers) {
  const std::pair<const char*, bool> cases[] = {
      {"<row r=\"1\"><c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>", true},
      {"<row r=\"1\"/>", true},
      {"<row r=\"7\"><c r=\"A7\" t=\"inlineStr\"><is><t>&amp;</t></is></c><c r=\"B7\"/></row>", true},
      {"<row r=\"7\"><c r=\"A7\"><v>1</v></c><c r=\"B7\"><v>1</v></c ><c r=\"C7\"><v>1</v></c></row>", true},
      {"<row r=\"7\"><c><v>1</v></c><c s=\"1\"/><c r=\"D7\" t=\"s\"><v>0</v></c><c><v>2</v></c></row>", true},
      {"<row><c/></row>", true},
      {"<row><c><f>1</f><v>1</v></c></row>", false},
      {"<row><x:c/></row>", false},
      {"<row><c x:r=\"A1\"/></row>", false},
      {"<row><c><v>1</v></c>", false},
      {"<row><c><v>1</v></c></rows>", false},
      {"<rows/>", false},
  };
  tvx::xl::SheetRowTokens tokens;
  for (const auto& [xml, taken] : cases) {
    const std::string text = std::string(xml) + "<after/>";
    const auto end = tvx::xl::scan_sheet_row(text, 0, tokens);
    EXPECT_EQ(end.has_value(), taken) << xml;
    if (end && taken) {
      EXPECT_EQ(*end, std::string_view(xml).size()) << xml;
    }
  }
}

} // namespace
