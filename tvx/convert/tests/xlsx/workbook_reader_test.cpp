/*
 * Builds xlsx archives in memory, opens them through WorkbookReader and checks the cells, dates,
 * limits and error messages that come back. Row XML goes through sheet_xml, workbook_parts and
 * build_zip, and the resulting bytes through open and then sheet, whose Sheet pointer gives the
 * reads. Reads count rows and columns from 0 while the XML counts rows from 1, and lastRow and
 * lastCol are one past the last cell. Where two ways to the same result exist, such as parts
 * inflated inline or ahead, or cells read singly or by the row, the tests hold them to the same
 * answer. The last test goes through files and the book interface instead.
 */
#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"
#include "zip_builder.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <span>
#include <tuple>
#include <vector>

namespace {

using tvx::testing::build_zip;
using tvx::testing::sheet_xml;
using tvx::testing::workbook_parts;
using tvx::xl::CellType;
using tvx::xl::PartInflation;
using tvx::xl::WorkbookReader;

// Item 0 is plain text. Item 1 is made of two formatted runs that must be joined, with a phonetic
// reading that must stay out of the text. Item 2 holds an _x000D_ escape, which reads as a
// carriage return, next to an XML entity.
constexpr const char* rich_shared_strings =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>Plain</t></si>"
    "<si><r><rPr><b/></rPr><t>Bold </t></r><r><t xml:space=\"preserve\">and plain</t></r>"
    "<rPh sb=\"0\" eb=\"1\"><t>PHONETIC</t></rPh></si>"
    "<si><t>Line_x000D_break &amp; more</t></si>"
    "</sst>";

TEST(WorkbookReader, ReadsSharedInlineFormulaAndPositionlessCells) {
  // A cell without a reference takes the column after the cell before it, and a row without a
  // number follows the row before it. So the cells after B3 are C3 and D3, and the second row is
  // row 4, its seven cells running from A4 to G4.
  const std::string rows =
      "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"inlineStr\"><is><t> In line "
      "</t></is></c></row>"
      "<row><c><v>4.5</v></c><c t=\"str\"><f>A1&amp;\"x\"</f><v>cached</v></c><c><f>1+1</f><v>2</v></c>"
      "<c t=\"b\"><v>1</v></c><c t=\"e\"><v>#DIV/0!</v></c><c s=\"0\"/><c t=\"s\"><v>2</v></c></row>";
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml(rows), rich_shared_strings)), error)) << error;
  ASSERT_EQ(reader.sheetCount(), 1u);
  EXPECT_EQ(reader.sheetName(0), "Plan");
  tvx::xl::Sheet* sheet = reader.sheet(0, error);
  ASSERT_NE(sheet, nullptr);
  // Used range over the cells present: rows 3 and 4 (from 0: 2 and 3),
  // columns A to H.
  EXPECT_EQ(sheet->firstRow(), 2);
  // Both ends are one past the last cell: G4 is at row 3, column 6 counted from 0, which gives 4
  // and 7.
  EXPECT_EQ(sheet->lastRow(), 4);
  EXPECT_EQ(sheet->firstCol(), 0);
  EXPECT_EQ(sheet->lastCol(), 7);

  ASSERT_EQ(sheet->cellType(2, 1), CellType::String);
  EXPECT_EQ(*sheet->readStr(2, 1), "Plain");
  EXPECT_EQ(*sheet->readStr(2, 2), "Bold and plain");
  EXPECT_EQ(*sheet->readStr(2, 3), " In line ");
  // A3 was never written, so it is Empty. F4, written with a style but no value, is Blank instead,
  // and the two kinds must stay apart.
  EXPECT_EQ(sheet->cellType(2, 0), CellType::Empty);

  // A read that succeeds sets the format pointer, even for a cell such as A4 that names no style.
  // Callers can therefore tell a real 0 or false from a failed read.
  const tvx::xl::Format* format = nullptr;
  EXPECT_EQ(sheet->readNum(3, 0, &format), 4.5);
  EXPECT_NE(format, nullptr);
  EXPECT_EQ(*sheet->readStr(3, 1), "cached");
  // A formula cell gives its stored result, here 2 for 1+1, and not the formula's text.
  EXPECT_EQ(sheet->readNum(3, 2, &format), 2.0);
  EXPECT_NE(format, nullptr);
  EXPECT_EQ(sheet->cellType(3, 3), CellType::Boolean);
  EXPECT_TRUE(sheet->readBool(3, 3, &format));
  EXPECT_EQ(sheet->cellType(3, 4), CellType::Error);
  EXPECT_EQ(sheet->cellType(3, 5), CellType::Blank);
  EXPECT_EQ(*sheet->readStr(3, 6), "Line\rbreak & more");

  // Reads of the wrong kind fail by giving no format.
  sheet->readNum(2, 1, &format);
  EXPECT_EQ(format, nullptr);
  sheet->readBool(3, 0, &format);
  EXPECT_EQ(format, nullptr);
  EXPECT_FALSE(sheet->readStr(3, 0));
}

// A sheet and shared strings of several inflated megabytes, deflated: read
// a piece at a time, with a text longer than a piece, they read as a whole;
// a byte changed early, midway or late in the sheet's compressed data is
// reported as damage, whatever had been read of it; alike inflated inline
// and ahead.
TEST(WorkbookReader, LargeDeflatedPartsReadInPiecesAsWhole) {
  constexpr int rows = 60'000;
  std::string longText;
  // A fixed seed makes the text the same on each run. The letters hardly repeat, so they stay
  // large after deflating, and the unsigned arithmetic wraps by definition. The letter comes from
  // the upper bits because the low bits of such a generator cycle quickly.
  std::uint32_t seed = 7;
  for (int k = 0; k < 3'000'000; ++k) {
    seed = seed * 1'103'515'245u + 12'345u;
    longText += static_cast<char>('a' + (seed >> 16) % 26);
  }
  std::string xml;
  for (int r = 1; r <= rows; ++r) {
    xml += fmt::format("<row r=\"{0}\"><c r=\"A{0}\"><v>{0}</v></c><c r=\"B{0}\" t=\"inlineStr\"><is><t>text "
                       "{0}</t></is></c><c r=\"C{0}\" t=\"s\"><v>{1}</v></c></row>",
                       r, r % 1000);
    // Halfway through, a row numbered 60001 carries the long text, and row 30001 follows it. The
    // sheet thus goes back to lower row numbers after a text longer than one piece, and the rows
    // on both sides of it are checked below.
    if (r == rows / 2) {
      xml += fmt::format("<row r=\"{0}\"><c r=\"A{0}\" t=\"inlineStr\"><is><t>{1}</t></is></c></row>", rows + 1,
                         longText);
    }
  }
  std::string shared = "<?xml version=\"1.0\"?><sst>";
  for (int k = 0; k < 1000; ++k) {
    // Each item takes 500 letters starting 997 after those of the item before, so items do not
    // overlap. The last one starts at 999 * 997 = 996,003, well inside the 3,000,000 letters.
    shared += fmt::format("<si><t>shared {} {}</t></si>", k, longText.substr(static_cast<std::size_t>(k) * 997, 500));
  }
  shared += "</sst>";
  auto parts = workbook_parts(sheet_xml(xml), shared);
  for (auto& part : parts) {
    part.deflate = true;
  }
  const std::string good = build_zip(parts);
  for (const PartInflation inflation : {PartInflation::Inline, PartInflation::Ahead}) {
    WorkbookReader reader({}, inflation);
    std::string error;
    ASSERT_TRUE(reader.open(good, error)) << error;
    const tvx::xl::Sheet* sheet = reader.sheet(0, error);
    ASSERT_NE(sheet, nullptr) << error;
    // The long text's row is number 60001, index 60000, so the end is 60001 although that row is
    // not the last in the XML.
    EXPECT_EQ(sheet->lastRow(), rows + 1);
    // The first rows, the last rows and those around the long text are sampled. Row 30000 points
    // at shared item 0 and row 30001 at item 1, as the index is the row number modulo 1000.
    for (const int r : {1, 2, rows / 2, rows / 2 + 1, rows - 1, rows}) {
      EXPECT_EQ(sheet->readNum(r - 1, 0, nullptr), r);
      EXPECT_EQ(*sheet->readStr(r - 1, 1), fmt::format("text {}", r));
      const int k = r % 1000;
      EXPECT_EQ(*sheet->readStr(r - 1, 2),
                fmt::format("shared {} {}", k, longText.substr(static_cast<std::size_t>(k) * 997, 500)));
    }
    EXPECT_EQ(*sheet->readStr(rows, 0), longText);
  }
  // The sheet is the last part: its compressed data ends where the
  // directory starts.
  const auto u32 = [&](std::size_t at) {
    // Zip stores its numbers with the lowest byte first, so the loop starts at the highest byte
    // and shifts each lower one in behind it.
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
      value = value << 8 | static_cast<unsigned char>(good[at + static_cast<std::size_t>(k)]);
    }
    return value;
  };
  // A zip without a comment ends in a record of 22 bytes, which holds the directory's offset 16
  // bytes from its start.
  const std::size_t directory = u32(good.size() - 22 + 16);
  // Deflating the last part's bytes again gives the length of its compressed data, from which
  // positions are counted back from the directory.
  const std::size_t compressed = tvx::testing::zip_raw_deflate(parts.back().bytes).size();
  // Counting back from the end, compressed - 200 lands 200 bytes after the data's start,
  // compressed / 2 in its middle and 100 near its end.
  for (const std::size_t back : {compressed - 200, compressed / 2, std::size_t{100}}) {
    std::string damaged = good;
    // An exclusive or with a value other than zero changes the byte whatever it was, so the damage
    // is certain.
    damaged[directory - back] = static_cast<char>(damaged[directory - back] ^ 0x5A);
    // Declared outside the loop over the two ways: the inline pass comes first and stores its
    // message, and the pass ahead is then compared with it. Turning the order round would compare
    // against an empty string.
    std::string inlineError;
    for (const PartInflation inflation : {PartInflation::Inline, PartInflation::Ahead}) {
      WorkbookReader reader({}, inflation);
      std::string error;
      EXPECT_FALSE(reader.open(damaged, error)) << back;
      EXPECT_NE(error.find("the zip part 'xl/worksheets/sheet1.xml' is damaged"), std::string::npos)
          << back << ": " << error;
      if (inflation == PartInflation::Inline) {
        inlineError = error;
      } else {
        EXPECT_EQ(error, inlineError) << back;
      }
    }
  }
}

// A cell's type attribute names its kind exactly; any other type, however
// near one (a letter's case, one more or less), reads the value as a number.
TEST(WorkbookReader, CellKindFromItsTypeAttribute) {
  const struct {
    const char* type;
    CellType kind;
  } cases[] = {
      {"s", CellType::String},       {"str", CellType::String},    {"inlineStr", CellType::String},
      {"b", CellType::Boolean},      {"e", CellType::Error},       {"d", CellType::Error},
      {"n", CellType::Number},       {"S", CellType::Number},      {"ss", CellType::Number},
      {"st", CellType::Number},      {"sts", CellType::Number},    {"strs", CellType::Number},
      {"inlinestr", CellType::Number}, {"inlineStrs", CellType::Number}, {"B", CellType::Number},
      {"", CellType::Number},
  };
  for (const auto& c : cases) {
    // The value is a shared string's index, a flag and a number alike; as
    // a date it is no ISO date, and as an inline string no text.
    const std::string rows = fmt::format("<row r=\"1\"><!-- g --><c r=\"A1\" t=\"{0}\"><v>0</v></c></row>"
                                         "<row r=\"2\"><c r=\"A2\" t=\"{0}\"><v>0</v></c></row>",
                                         c.type);
    WorkbookReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml(rows), rich_shared_strings)), error)) << error;
    tvx::xl::Sheet* sheet = reader.sheet(0, error);
    ASSERT_NE(sheet, nullptr) << c.type;
    // Row 1 as the general scanner reads it (a comment), row 2 as the
    // short row scan does.
    const CellType expected = std::string_view(c.type) == "inlineStr" ? CellType::Blank : c.kind;
    EXPECT_EQ(sheet->cellType(0, 0), expected) << c.type;
    EXPECT_EQ(sheet->cellType(1, 0), expected) << c.type;
  }
}

// Rows holding a cell of every kind, then a gap, then a row of one cell.
constexpr const char* every_kind_rows =
    "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>x</t></is></c><c s=\"1\"><v>-2.5</v></c>"
    "<c t=\"b\"><v>0</v></c><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c><c s=\"0\"/>"
    "<c t=\"str\"><v></v></c><c t=\"inlineStr\"/></row><row r=\"3\"><c r=\"C3\"><v>7</v></c></row>";

// Compares the fields one by one with EXPECT, so a cell that differs in several shows them
// together. The text is optional, which keeps a cell with empty text apart from one with none.
// Callers set a trace first, as the messages here do not name the position.
void expect_same_cell(const tvx::xl::Sheet::Cell& read, const tvx::xl::Sheet::Cell& expected) {
  EXPECT_EQ(read.type, expected.type);
  EXPECT_EQ(read.text, expected.text);
  EXPECT_EQ(read.numberFormatted, expected.numberFormatted);
  EXPECT_EQ(read.number, expected.number);
  EXPECT_EQ(read.flagFormatted, expected.flagFormatted);
  EXPECT_EQ(read.flag, expected.flag);
}

// A cell found once gives what the four reads give, for every kind of
// cell and for the positions around them that hold none.
TEST(WorkbookReader, OneCellReadMatchesTheFourReads) {
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml(every_kind_rows), rich_shared_strings)), error)) << error;
  const tvx::xl::Sheet* sheet = reader.sheet(0, error);
  ASSERT_NE(sheet, nullptr);
  // The ranges go past the cells on each side. Row 0 fills columns 0 to 8, row 1 is the gap, row 2
  // holds only C3, and rows -1 and 3 and columns -1, 9 and 10 hold nothing.
  for (std::int32_t row = -1; row <= 3; ++row) {
    for (std::int32_t col = -1; col <= 10; ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
      // The qualified call runs Sheet's own readCell even where the sheet's class overrides it, so
      // the two implementations are compared with each other.
      expect_same_cell(sheet->readCell(row, col), sheet->Sheet::readCell(row, col));
    }
  }
  // Two implementations could agree on a wrong answer, so a few values are also checked against
  // the XML itself. Column 7 has an empty v element, which must give empty text and not an absent
  // one.
  EXPECT_EQ(sheet->readCell(0, 2).number, -2.5);
  EXPECT_TRUE(sheet->readCell(0, 4).flag);
  EXPECT_EQ(sheet->readCell(0, 7).text, std::optional<std::string_view>(""));
}

// More cells than a block of the sheet's storage holds, in the shapes that
// store them differently: plain rows, whose cells are counted first, and
// rows in another shape, stored a cell at a time, some out of order and one
// a long run of one cell written again and again (the last one winning).
TEST(WorkbookReader, CellsPastABlockOfStorageReadBack) {
  // 3000 rows of 30 columns make 90,000 cells. A cell's value is r * 100 + c, and with c below 30
  // no two cells share a value, so a cell stored in the wrong place shows.
  constexpr int rows = 3000;
  constexpr int cols = 30;
  std::string xml;
  for (int r = 1; r <= rows; ++r) {
    // Every third row plain, the others in another shape, their elements
    // prefixed; one of these runs past the first block.
    const std::string_view prefix = r % 3 == 0 ? "" : "x:";
    xml += fmt::format("<{}row r=\"{}\">", prefix, r);
    for (int c = 0; c < cols; ++c) {
      xml += fmt::format("<{0}c><{0}v>{1}</{0}v></{0}c>", prefix, r * 100 + c);
    }
    xml += fmt::format("</{}row>", prefix);
  }
  // Row 2 again, out of order: a cell after its others, and one in place of
  // its first.
  xml += "<x:row r=\"2\"><x:c r=\"AK2\"><x:v>-1</x:v></x:c><x:c r=\"A2\"><x:v>-2</x:v></x:c></x:row>";
  xml += "<x:row r=\"3001\">";
  // 70,000 writes go to B3001 alone. They must leave one cell, holding the last value, 69,999.
  for (int k = 0; k < 70'000; ++k) {
    xml += fmt::format("<x:c r=\"B3001\"><x:v>{}</x:v></x:c>", k);
  }
  xml += "</x:row>";
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml(xml))), error)) << error;
  const tvx::xl::SheetCells* sheet = reader.sheet(0, error);
  ASSERT_NE(sheet, nullptr) << error;
  // The two cells beyond the grid are AK2 and B3001. The second A2 replaces the first, and the
  // repeated writes to B3001 count once.
  EXPECT_EQ(sheet->cellCount(), std::size_t{rows} * cols + 2);
  EXPECT_EQ(sheet->firstRow(), 0);
  EXPECT_EQ(sheet->lastRow(), rows + 1);
  EXPECT_EQ(sheet->firstCol(), 0);
  // AK is the 37th letter column (26 + 11), index 36, so the end is 37 although the other rows
  // stop at column 29.
  EXPECT_EQ(sheet->lastCol(), 37);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const double expected = r == 2 && c == 0 ? -2 : r * 100 + c;
      // ASSERT stops at the first wrong cell, where EXPECT could print up to 90,000 failures.
      ASSERT_EQ(sheet->readNum(r - 1, c, nullptr), expected) << r << ", " << c;
    }
  }
  EXPECT_EQ(sheet->readNum(1, 36, nullptr), -1);
  // Column 35 lies in the gap that AK2 leaves after column 29, and must not pick up a neighbour's
  // cell.
  EXPECT_EQ(sheet->cellType(1, 35), CellType::Empty);
  EXPECT_EQ(sheet->readNum(rows, 1, nullptr), 69'999);
  EXPECT_EQ(sheet->cellType(rows, 0), CellType::Empty);
}

// A row's cells read together are the cells read one by one, the sheet's
// own way and the general one alike: columns in any order, repeated, of no
// cell or outside the sheet, in rows with and without cells; only as many
// as there are places for are written.
TEST(WorkbookReader, RowCellsReadTogetherMatchOneByOne) {
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml(every_kind_rows), rich_shared_strings)), error)) << error;
  const tvx::xl::Sheet* sheet = reader.sheet(0, error);
  ASSERT_NE(sheet, nullptr);
  // Mixes columns out of order, column 2 twice, 9 just past the last cell, and -1 and 20000, which
  // lie outside the 16384 columns of a sheet.
  const std::vector<std::int32_t> columns{8, 0, 2, 2, -1, 4, 1, 9, 20000, 7, 3, 6, 5};
  // And in order, as an import asks for them.
  const std::vector<std::int32_t> ordered = [&columns] {
    std::vector<std::int32_t> sorted = columns;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  for (const std::vector<std::int32_t>* asked : {&columns, &ordered}) {
    for (std::int32_t row = -1; row <= 4; ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row << (asked == &ordered ? " in order" : ""));
      std::vector<tvx::xl::Sheet::Cell> together(asked->size());
      std::vector<tvx::xl::Sheet::Cell> general(asked->size());
      sheet->readCells(row, *asked, together);
      // Sheet's own version, called by its qualified name, must fill the same places as the
      // sheet's override. Result k belongs to column k of those asked for, so both are checked by
      // index against readCell.
      sheet->Sheet::readCells(row, *asked, general);
      for (std::size_t k = 0; k < asked->size(); ++k) {
        SCOPED_TRACE(testing::Message() << "column " << (*asked)[k]);
        expect_same_cell(together[k], sheet->readCell(row, (*asked)[k]));
        expect_same_cell(general[k], sheet->readCell(row, (*asked)[k]));
      }
    }
  }
  // The number 99 marks places that must stay untouched, as no cell of the sheet holds it. The
  // first call asks for one column with two places, so the second place keeps its mark.
  tvx::xl::Sheet::Cell marked;
  marked.number = 99;
  std::vector<tvx::xl::Sheet::Cell> fewer(2, marked);
  const std::vector<std::int32_t> one{7};
  sheet->readCells(0, one, fewer);
  EXPECT_EQ(fewer[0].text, std::optional<std::string_view>(""));
  EXPECT_EQ(fewer[1].number, 99);
  // Thirteen columns are asked for with one place, so only the first, column 8, is read. Its Blank
  // replaces the empty text left there by the call before, and the mark behind it survives.
  sheet->readCells(0, columns, std::span(fewer).first(1));
  EXPECT_EQ(fewer[0].type, CellType::Blank);
  EXPECT_EQ(fewer[1].number, 99);
}

// Rows with gaps of every width, before, between and after their cells: each
// column finds its own cell or none.
TEST(WorkbookReader, FindsEachCellOfRowsWithGaps) {
  // The layouts cover close runs, a single cell, a long run with one distant cell, and a start
  // with small and large gaps before a run. Each cell's value is its own column number, so finding
  // the wrong cell gives a wrong number.
  const std::vector<std::vector<std::int32_t>> layouts{
      {0, 1, 2, 5, 30, 31, 60, 61, 62, 100},
      {3},
      {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
       35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 120},
      {0, 2, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64},
  };
  std::string rows;
  for (std::size_t row = 0; row < layouts.size(); ++row) {
    rows += fmt::format("<row r=\"{}\">", row + 1);
    for (const std::int32_t col : layouts[row]) {
      rows += fmt::format("<c r=\"{}{}\"><v>{}</v></c>", tvx::xl::column_letters(col), row + 1, col);
    }
    rows += "</row>";
  }
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml(rows))), error)) << error;
  const tvx::xl::Sheet* sheet = reader.sheet(0, error);
  ASSERT_NE(sheet, nullptr);
  for (std::size_t row = 0; row < layouts.size(); ++row) {
    // Runs from before the first column to past 120, the highest column used, so misses on both
    // sides are checked too.
    for (std::int32_t col = -1; col <= 130; ++col) {
      const auto& cells = layouts[row];
      const bool present = std::find(cells.begin(), cells.end(), col) != cells.end();
      const tvx::xl::Sheet::Cell cell = sheet->readCell(static_cast<std::int32_t>(row), col);
      EXPECT_EQ(cell.type, present ? CellType::Number : CellType::Empty) << "row " << row << ", column " << col;
      if (present) {
        EXPECT_EQ(cell.number, col);
      }
    }
  }
  // Read together, in order, as an import reads them: every column, and
  // columns a stride apart, which skip cells and gaps.
  for (const std::int32_t stride : {1, 3, 17, 41}) {
    std::vector<std::int32_t> all;
    for (std::int32_t col = -1; col <= 130; col += stride) {
      all.push_back(col);
    }
    // One buffer serves all the rows, so readCells must also overwrite the places whose column is
    // empty, or a cell of the row before would remain.
    std::vector<tvx::xl::Sheet::Cell> together(all.size());
    for (std::size_t row = 0; row < layouts.size(); ++row) {
      sheet->readCells(static_cast<std::int32_t>(row), all, together);
      for (std::size_t k = 0; k < all.size(); ++k) {
        const tvx::xl::Sheet::Cell cell = sheet->readCell(static_cast<std::int32_t>(row), all[k]);
        EXPECT_EQ(together[k].type, cell.type) << "stride " << stride << ", row " << row << ", column " << all[k];
        EXPECT_EQ(together[k].number, cell.number) << "stride " << stride << ", row " << row << ", column " << all[k];
      }
    }
  }
}

TEST(WorkbookReader, HonoursThe1904DateSystem) {
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(sheet_xml("<row r=\"1\"><c r=\"A1\"><v>0</v></c></row>"), {},
                                                   "<workbookPr date1904=\"1\"/>")),
                          error))
      << error;
  EXPECT_TRUE(reader.date1904());
  tvx::xl::DateParts parts;
  // Serial 0 is the first day of the 1904 system. The flag comes from the opened workbook, so this
  // covers both reading the setting and using it.
  ASSERT_TRUE(tvx::xl::unpack_date_serial(0, reader.date1904(), parts));
  EXPECT_EQ(parts.year, 1904);
  EXPECT_EQ(parts.month, 1);
  EXPECT_EQ(parts.day, 1);
}

TEST(WorkbookReader, DateSerials) {
  struct Case {
    double serial;
    bool ok;
    int year, month, day, hour, minute, second, microsecond;
  };
  // The 1900 system counts a 29 February 1900 that never existed: 59 is 28 February, 61 is 1
  // March, and 60 between them is refused. The fraction is the time of day, .5 being noon.
  // 0.0000115741 of a day is about 1.000002 seconds and must read as one second with 0
  // microseconds, while an added 2 milliseconds are kept as 2000 microseconds.
  const Case cases[] = {
      {1, true, 1900, 1, 1, 0, 0, 0, 0},         {59, true, 1900, 2, 28, 0, 0, 0, 0},
      {60, false, 0, 0, 0, 0, 0, 0, 0},          {61, true, 1900, 3, 1, 0, 0, 0, 0},
      {45361.5, true, 2024, 3, 10, 12, 0, 0, 0}, {45361.0000115741, true, 2024, 3, 10, 0, 0, 1, 0},
      {-1, false, 0, 0, 0, 0, 0, 0, 0},          {45361.25 + 0.002 / 86400, true, 2024, 3, 10, 6, 0, 0, 2000},
  };
  for (const Case& c : cases) {
    tvx::xl::DateParts parts;
    ASSERT_EQ(tvx::xl::unpack_date_serial(c.serial, false, parts), c.ok) << c.serial;
    if (!c.ok) {
      continue;
    }
    EXPECT_EQ(parts.year, c.year) << c.serial;
    EXPECT_EQ(parts.month, c.month) << c.serial;
    EXPECT_EQ(parts.day, c.day) << c.serial;
    EXPECT_EQ(parts.hour, c.hour) << c.serial;
    EXPECT_EQ(parts.minute, c.minute) << c.serial;
    EXPECT_EQ(parts.second, c.second) << c.serial;
    EXPECT_EQ(parts.microsecond, c.microsecond) << c.serial;
    // Only whole serials are packed again, since the time passed back is zero: 1, 59 and 61 must
    // return to themselves, on both sides of the refused 60.
    if (c.serial == static_cast<int>(c.serial)) {
      EXPECT_EQ(tvx::xl::pack_date_serial(c.year, c.month, c.day, 0, 0, 0, 0), c.serial);
    }
  }
  // The day before serial 1 has no serial.
  EXPECT_FALSE(tvx::xl::pack_date_serial(1899, 12, 31, 0, 0, 0, 0));
}

TEST(WorkbookReader, CellReferences) {
  EXPECT_EQ(tvx::xl::parse_cell_reference("A1")->col, 0);
  // Letters count in base 26 with A as 1: AB is 1 * 26 + 2 = 28, index 27. XFD is 24 * 676 + 6 *
  // 26 + 4 = 16384, the last column, so XFE is one too far.
  EXPECT_EQ(tvx::xl::parse_cell_reference("AB12")->col, 27);
  EXPECT_EQ(tvx::xl::parse_cell_reference("AB12")->row, 11);
  EXPECT_EQ(tvx::xl::parse_cell_reference("XFD1048576")->col, 16383);
  EXPECT_FALSE(tvx::xl::parse_cell_reference("XFE1"));
  // Rows run from 1 to 1048576, so 0 and 1048577 are refused, as is a reference whose digits come
  // before its letters.
  EXPECT_FALSE(tvx::xl::parse_cell_reference("A1048577"));
  EXPECT_FALSE(tvx::xl::parse_cell_reference("A0"));
  EXPECT_FALSE(tvx::xl::parse_cell_reference("1A"));
  EXPECT_EQ(tvx::xl::column_letters(0), "A");
  EXPECT_EQ(tvx::xl::column_letters(26), "AA");
  EXPECT_EQ(tvx::xl::column_letters(16383), "XFD");
}

// One archive that open must refuse: a label for the test output, the archive's bytes, and a piece
// of text that must appear in the error.
struct HostileWorkbook {
  const char* what;
  std::string bytes;
  std::string message;
};

std::vector<HostileWorkbook> hostile_workbooks() {
  std::vector<HostileWorkbook> cases;
  const std::string good = build_zip(workbook_parts(sheet_xml("<row><c><v>1</v></c></row>")));
  cases.push_back({"not a zip", "PK\x03\x04 this is no archive at all, just some text", "not a zip archive"});
  std::string cut = good;
  cut[cut.size() - 10] ^= 0x55; // the directory offset
  cases.push_back({"corrupt directory", cut, "damaged"});
  // A sheet's bytes changed after its checksum was taken: whether they
  // still read as a sheet or not, the damage is what is reported.
  for (const auto& [what, from, to] : {std::tuple{"changed value", "<v>1</v>", "<v>2</v>"},
                                       std::tuple{"changed tag", "</row>", "</rov>"}}) {
    std::string changed = good;
    changed.replace(changed.find(from), std::string_view(from).size(), to);
    cases.push_back({what, changed, "its checksum does not match"});
  }
  // Twenty million spaces deflate to a tiny part, so a small archive would inflate to about 20 MB.
  auto bomb = workbook_parts(sheet_xml("<row><c><v>1</v></c></row>" + std::string(20'000'000, ' ')));
  bomb.back().deflate = true;
  cases.push_back({"zip bomb", build_zip(bomb), "beyond the reader's limit"});
  auto missing = workbook_parts(sheet_xml(""));
  // Relies on workbook_parts placing xl/workbook.xml second. If that order changes, another part
  // is removed and the expected message no longer fits.
  missing.erase(missing.begin() + 1);
  cases.push_back({"missing workbook", build_zip(missing), "'xl/workbook.xml' is missing"});
  cases.push_back({"doctype",
                   build_zip(workbook_parts("<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY lol \"lol\">]>"
                                            "<worksheet><sheetData/></worksheet>")),
                   "not"});
  cases.push_back({"plain doctype",
                   build_zip(workbook_parts("<?xml version=\"1.0\"?><!DOCTYPE worksheet>"
                                            "<worksheet><sheetData/></worksheet>")),
                   "document type declaration"});
  std::string deep;
  // 300 levels, opened and closed properly, so the text is well-formed and only its depth is at
  // fault.
  for (int k = 0; k < 300; ++k) {
    deep += "<a>";
  }
  for (int k = 0; k < 300; ++k) {
    deep += "</a>";
  }
  cases.push_back({"deep nesting", build_zip(workbook_parts(sheet_xml("<row><c><is>" + deep + "</is></c></row>"))),
                   "deeper than 100 levels"});
  cases.push_back({"unclosed", build_zip(workbook_parts("<worksheet><sheetData><row>")), "not well-formed"});
  cases.push_back({"huge column", build_zip(workbook_parts(sheet_xml("<row><c r=\"XFE1\"><v>1</v></c></row>"))),
                   "outside 16384 columns"});
  cases.push_back({"huge row", build_zip(workbook_parts(sheet_xml("<row r=\"1048577\"><c><v>1</v></c></row>"))),
                   "outside"});
  // Adds a second sheet part whose name differs in case alone. The same list is then reused with
  // the exact name, which must give a different message.
  auto twice = workbook_parts(sheet_xml("<row><c><v>1</v></c></row>"));
  twice.push_back({"XL/Worksheets/Sheet1.xml", sheet_xml("")});
  cases.push_back({"names differing in case", build_zip(twice),
                   "holds the parts 'xl/worksheets/sheet1.xml' and 'XL/Worksheets/Sheet1.xml', whose names differ only "
                   "in case"});
  twice.back().name = "xl/worksheets/sheet1.xml";
  cases.push_back({"one name twice", build_zip(twice), "holds two parts named 'xl/worksheets/sheet1.xml'"});
  cases.push_back({"missing shared string",
                   build_zip(workbook_parts(sheet_xml("<row><c t=\"s\"><v>7</v></c></row>"))), "shared string"});
  return cases;
}

// The same message whether the parts are inflated inline or ahead.
TEST(WorkbookReader, RefusesHostileWorkbooksWithOneMessage) {
  for (const auto& c : hostile_workbooks()) {
    WorkbookReader reader({}, PartInflation::Inline);
    std::string error;
    EXPECT_FALSE(reader.open(c.bytes, error)) << c.what;
    // The expected text may be any part of the error, but the two ways of inflating must agree on
    // the whole message below.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    WorkbookReader ahead({}, PartInflation::Ahead);
    std::string aheadError;
    EXPECT_FALSE(ahead.open(c.bytes, aheadError)) << c.what;
    EXPECT_EQ(aheadError, error) << c.what;
  }
}

TEST(WorkbookReader, UsedRangeComesFromTheCellsNotTheDeclaredDimension) {
  // The declared dimension claims the whole grid, while the one cell, C2, gives rows 1 to 2 and
  // columns 2 to 3. Believing the declaration would have callers walk billions of empty positions.
  const std::string xml =
      "<worksheet><dimension ref=\"A1:XFD1048576\"/><sheetData><row r=\"2\"><c r=\"C2\"><v>1</v></c></row>"
      "</sheetData></worksheet>";
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(build_zip(workbook_parts(xml)), error)) << error;
  const tvx::xl::Sheet* sheet = reader.sheet(0, error);
  EXPECT_EQ(sheet->firstRow(), 1);
  EXPECT_EQ(sheet->lastRow(), 2);
  EXPECT_EQ(sheet->firstCol(), 2);
  EXPECT_EQ(sheet->lastCol(), 3);

  WorkbookReader empty;
  ASSERT_TRUE(empty.open(build_zip(workbook_parts(sheet_xml(""))), error)) << error;
  const tvx::xl::Sheet* none = empty.sheet(0, error);
  // A sheet without cells has an empty used range, its four bounds adding up to 0.
  EXPECT_EQ(none->firstRow() + none->lastRow() + none->firstCol() + none->lastCol(), 0);

  WorkbookReader bad;
  EXPECT_FALSE(bad.open(build_zip(workbook_parts(sheet_xml("<row><c r=\"A&x;1\"/></row>"))), error));
  EXPECT_EQ(error, "an attribute of the sheet holds an unknown entity reference");
}

TEST(WorkbookReader, RefusesMoreCellsThanItsLimit) {
  tvx::xl::ReaderLimits limits;
  // Cells without a value count as well: the fourth empty c element is the one refused.
  limits.maxCells = 3;
  WorkbookReader reader(limits);
  std::string error;
  EXPECT_FALSE(reader.open(build_zip(workbook_parts(sheet_xml("<row><c/><c/><c/><c/></row>"))), error));
  EXPECT_EQ(error, "the workbook holds more than 3 cells, beyond the reader's limit");
}

// The limit is the workbook's: each sheet read later counts its cells after
// those of the sheets read before it.
TEST(WorkbookReader, TheCellLimitCountsTheCellsOfEverySheetRead) {
  auto parts = workbook_parts(sheet_xml("<row><c/><c/><c/></row>"));
  for (auto& part : parts) {
    if (part.name == "xl/workbook.xml") {
      // Must match the text that workbook_parts writes, character for character. Otherwise find
      // returns npos and replace throws.
      const std::string one = "<sheet name=\"Plan\" sheetId=\"1\" r:id=\"rId1\"/>";
      part.bytes.replace(part.bytes.find(one), one.size(), one + "<sheet name=\"More\" sheetId=\"2\" r:id=\"rId9\"/>");
    } else if (part.name == "xl/_rels/workbook.xml.rels") {
      const std::string end = "</Relationships>";
      // The identifier rId9 ties the new sheet element to its file, so it must be the same in both
      // parts and differ from the identifiers already used.
      part.bytes.insert(part.bytes.find(end),
                        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>");
    }
  }
  parts.push_back({"xl/worksheets/sheet2.xml", sheet_xml("<row><c/><c/></row><row><c/></row>")});
  const std::string bytes = build_zip(parts);
  struct Case {
    std::uint64_t maxCells;
    bool secondRead;
  };
  // Each sheet holds three cells. A limit of 6 admits both, 5 runs out within the second, and 3 is
  // used up exactly by the first, so open still succeeds and the second sheet fails.
  for (const Case c : {Case{6, true}, Case{5, false}, Case{3, false}}) {
    SCOPED_TRACE(c.maxCells);
    tvx::xl::ReaderLimits limits;
    limits.maxCells = c.maxCells;
    WorkbookReader reader(limits);
    std::string error;
    ASSERT_TRUE(reader.open(bytes, error)) << error;
    ASSERT_EQ(reader.sheetCount(), 2u);
    EXPECT_EQ(reader.sheet(1, error) != nullptr, c.secondRead) << error;
    if (!c.secondRead) {
      EXPECT_EQ(error, fmt::format("the workbook holds more than {} cells, beyond the reader's limit", c.maxCells));
    }
  }
}

std::string many_shared_strings(std::size_t count) {
  std::string xml = "<?xml version=\"1.0\"?><sst>";
  // An item takes 17 characters and its digits, so at most 23 for up to a million items, and the
  // reserve of 24 each avoids growing the string.
  xml.reserve(xml.size() + count * 24);
  for (std::size_t k = 0; k < count; ++k) {
    xml += "<si><t>s" + std::to_string(k) + "</t></si>";
  }
  return xml + "</sst>";
}

// Shared strings are scanned like the sheets, not built into a document
// tree, and each item counts against the cell limit: the time grows with
// the items, and a part of more items than the limit is refused before its
// cells are read.
TEST(WorkbookReader, SharedStringsGrowLinearlyUpToTheCellLimit) {
  // Opens a workbook of count shared strings and two cells, which point at the first and the last
  // of them, and returns whether it opened and how long that took. The count must be at least 1,
  // as the second cell uses count - 1.
  const auto read = [](std::size_t count, tvx::xl::ReaderLimits limits, std::string& error) {
    auto parts = workbook_parts(sheet_xml("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>" +
                                          std::to_string(count - 1) + "</v></c></row>"),
                                many_shared_strings(count));
    for (auto& part : parts) {
      part.deflate = true;
    }
    const std::string bytes = build_zip(parts);
    WorkbookReader reader(limits);
    // The clock starts once the archive is built, so only the reader's work is measured.
    const auto start = std::chrono::steady_clock::now();
    const bool opened = reader.open(bytes, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (opened) {
      EXPECT_EQ(*reader.sheet(0, error)->readStr(0, 1), "s" + std::to_string(count - 1));
    }
    return std::pair{opened, seconds};
  };
  std::string error;
  const auto [smallRead, small] = read(100'000, {}, error);
  const auto [largeRead, large] = read(1'000'000, {}, error);
  ASSERT_TRUE(smallRead && largeRead) << error;
  // Ten times the items, at most about ten times the time (generously).
  EXPECT_LT(large, 40 * small + 0.05) << small << " s, then " << large << " s";

  tvx::xl::ReaderLimits limits;
  limits.maxCells = 1'000;
  // 998 items and two cells come to exactly 1000, which the limit still admits. One more item
  // makes 1001.
  EXPECT_TRUE(read(998, limits, error).first) << error; // and two cells
  EXPECT_FALSE(read(999, limits, error).first);
  EXPECT_EQ(error, "the workbook holds more than 1000 cells and shared strings, beyond the reader's limit");
  // Cleared so that the next check cannot pass on the message left by the call before.
  error.clear();
  EXPECT_FALSE(read(1'001, limits, error).first);
  EXPECT_EQ(error, "the workbook holds more than 1000 cells and shared strings, beyond the reader's limit");
}

TEST(WorkbookReader, BooksByKind) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "plan.xlsx";
  {
    // The inner block closes the stream, so the bytes are written out before the book loads the
    // file.
    std::ofstream out(path, std::ios::binary);
    out << build_zip(workbook_parts(sheet_xml("<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>")));
  }
  auto book = tvx::xl::create_xml_book();
  ASSERT_TRUE(book->load(path)) << book->errorMessage();
  ASSERT_NE(book->getSheet(0), nullptr);
  EXPECT_EQ(book->getSheet(1), nullptr);
  EXPECT_EQ(*book->getSheet(0)->readStr(0, 0), "x");

  auto binary = tvx::xl::create_binary_book();
  // The binary book refuses a valid xlsx file, and it refuses to save as well.
  EXPECT_FALSE(binary->load(path));
  EXPECT_EQ(binary->errorMessage(), tvx::xl::binary_book_error);
  EXPECT_FALSE(binary->save(folder / "out.xls"));

  // The same book was loaded before, so this also checks that a later failure is reported after a
  // success.
  EXPECT_FALSE(book->load(folder / "absent.xlsx"));
  EXPECT_NE(book->errorMessage().find("could not be read"), std::string::npos);
}

} // namespace
