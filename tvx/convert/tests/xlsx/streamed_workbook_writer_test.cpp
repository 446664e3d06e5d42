/*
 * Fills workbooks through StreamedWorkbookWriter, or through the book of create_xml_book, saves
 * them into a temporary folder and checks them in two ways: by reading the cells back, and by
 * opening the zip archive and looking at its XML parts. Tables of cell writes go through both the
 * streamed writer and the libxlsxwriter-based WorkbookWriter, so that the answers, log lines and
 * cells of one are the expectation for the other. Within a sheet, rows have to be written in
 * ascending order, while the cells of the current row may come in any column order. Texts and
 * numbers can also be kept by a sheet first and then written by the number it hands out; those
 * tests set the result beside that of plain writes. Tests share helpers but no state, and each one
 * works in a folder of its own.
 */
#include "tvx/convert/xlsx/streamed_workbook_writer.hpp"

#include "tvx/convert/xlsx/shared_string_writer.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"
#include "tvx/convert/xlsx/workbook_writer.hpp"
#include "tvx/convert/xlsx/zip_archive.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <unistd.h>
#include <variant>

namespace tvx::xl {
namespace {


// The check is an EXPECT because ASSERT macros only work in functions that return void. After a
// failed load the book still comes back, with the failure recorded against the running test.
BookPtr streamed_test_load(const std::filesystem::path& path) {
  BookPtr book = create_xml_book();
  EXPECT_TRUE(book->load(path)) << book->errorMessage();
  return book;
}

// One cell write of a table: a text, a number or a boolean, in one of the
// formats made for the table (-1 none).
struct CellWrite {
  // Row and column count from zero, so row 4 and column 0 are cell A5. Values outside the sheet,
  // such as -1, are allowed, because the tables also hold writes that are to be refused.
  std::int32_t row;
  std::int32_t col;
  // The tables spell their texts as std::string(...). Under the older conversion rules of
  // std::variant a bare literal would become a bool, and the cell would silently test writeBool
  // instead.
  std::variant<std::string, double, bool> value;
  // An index into the vector of streamed_test_formats, so adding a format in the middle there
  // shifts what the tables mean.
  std::int32_t format = -1;
};

// The cells are written in the order they stand here, with no sorting. The order is part of what
// is tested, and so are repeated and out-of-range cells.
struct SheetTable {
  std::string name;
  std::vector<CellWrite> cells;
};

// Formats 14, 7, 9 and a text of the book's own.
template <class Writer>
std::vector<Format*> streamed_test_formats(Writer& writer) {
  // The position in this vector is what CellWrite::format refers to: 0 is id 14, 1 is id 7, 2 is
  // id 9 and 3 is the text format. The writer hands out the pointers, and nothing here frees them.
  std::vector<Format*> formats;
  for (const std::int32_t id : {14, 7, 9}) {
    formats.push_back(writer.addFormat());
    formats.back()->setNumFormat(id);
  }
  formats.push_back(writer.addFormat());
  formats.back()->setNumFormatText("mmm-yy");
  return formats;
}

// Writes the sheets; the answer of each write, in order.
template <class Writer>
std::vector<bool> streamed_test_write(Writer& writer, const std::vector<SheetTable>& sheets) {
  // Each writer gets formats of its own, made before its first sheet, so a comparison of two
  // writers never passes the Format of one to the other.
  const std::vector<Format*> formats = streamed_test_formats(writer);
  std::vector<bool> answers;
  for (const SheetTable& table : sheets) {
    Sheet* sheet = writer.addSheet(table.name);
    EXPECT_NE(sheet, nullptr) << table.name;
    if (!sheet) {
      // A refused sheet adds no answers at all. If only one of two compared writers refused it,
      // their answer lists would differ in length and the comparison would fail.
      continue;
    }
    for (const CellWrite& cell : table.cells) {
      // The index is checked for -1 before the cast, since -1 as a std::size_t would be a huge
      // index. A null format stands for none.
      const Format* format = cell.format >= 0 ? formats[static_cast<std::size_t>(cell.format)] : nullptr;
      if (const auto* text = std::get_if<std::string>(&cell.value)) {
        answers.push_back(sheet->writeStr(cell.row, cell.col, *text, format));
      } else if (const auto* number = std::get_if<double>(&cell.value)) {
        answers.push_back(sheet->writeNum(cell.row, cell.col, *number, format));
      } else {
        // writeBool takes no format, so a format given to a boolean in a table has no effect.
        answers.push_back(sheet->writeBool(cell.row, cell.col, std::get<bool>(cell.value)));
      }
    }
  }
  return answers;
}

// Alternates the one-byte "a" with a two-byte character, so that characters and bytes differ:
// 32,767 characters are 16,384 + 2 * 16,383 = 49,150 bytes. A limit counted in bytes would cut
// such a text too early. A shorter result is a prefix of a longer one, so the 40,000 character
// text cut to the limit equals streamed_test_long(32'767).
std::string streamed_test_long(std::size_t characters) {
  std::string text;
  for (std::size_t k = 0; k < characters; ++k) {
    text += k % 2 ? "\xC3\xA9" : "a";
  }
  return text;
}

// Sheets whose cells both writers write alike.
std::vector<SheetTable> streamed_test_tables() {
  // The third sheet is about order. Row index 4 comes first, so the write to index 2 is refused,
  // while two more writes to index 4 are taken and the second text in A5 replaces the first. The
  // next three cells lie outside the sheet: a row equal to max_rows, a column equal to max_columns
  // and a negative row. The boolean at index 6 shows that refused writes don't stop later ones.
  // The last sheet has no cells and must still appear in the saved book.
  return {
      {"Texts",
       {
           {0, 0, std::string("Id")},
           {0, 1, std::string("Description")},
           {0, 3, std::string("")}, // no cell
           {1, 0, std::string("A & B <c> \"d\" 'e'")},
           {1, 1, std::string("tab\tline\nend")},
           {1, 2, std::string("  spaced  ")},
           {1, 3, std::string("'=1+1")},
           {1, 4, std::string("=SUM(A1:A2)")},
           {2, 0, std::string("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")},
           {2, 1, std::string("bell\x07 and \x1F unit")},
           {2, 2, streamed_test_long(32'767)},
           {2, 3, streamed_test_long(40'000)}, // cut to 32,767 characters
           {3, 5, std::string("far")},
       }},
      {"Numbers",
       {
           {0, 0, 1.0},
           {0, 1, -2.5},
           {0, 2, 0.1},
           {0, 3, 1e22},
           {0, 4, 1e-300},
           {0, 5, 0.0},
           {0, 6, 123456789012.0},
           {1, 0, 45'000.0, 0},
           {1, 1, 12.345, 1},
           {1, 2, 1.5, 2},
           {1, 3, 45'292.0, 3},
           {1, 4, 7.0, 0},
           {2, 0, true},
           {2, 1, false},
       }},
      {"Order 'q' x",
       {
           {4, 0, std::string("row five")},
           {2, 0, std::string("refused: an earlier row")},
           {4, 1, 3.0},
           {4, 0, std::string("same row again")},
           {max_rows, 0, std::string("outside")},
           {5, max_columns, 1.0},
           {-1, 0, true},
           {6, 2, true},
       }},
      {"Empty", {}},
  };
}

// Every cell of the used range of both books alike, and the used ranges.
void streamed_test_compare(Book& expected, Book& actual, std::size_t sheets) {
  // The caller passes the number of sheets, so a sheet missing from either book fails the null
  // checks below instead of going unnoticed.
  for (std::int32_t s = 0; s < static_cast<std::int32_t>(sheets); ++s) {
    const Sheet* a = expected.getSheet(s);
    const Sheet* b = actual.getSheet(s);
    // A failed ASSERT leaves this helper only, and the test that called it goes on with its next
    // line.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->firstRow(), b->firstRow()) << s;
    EXPECT_EQ(a->lastRow(), b->lastRow()) << s;
    EXPECT_EQ(a->firstCol(), b->firstCol()) << s;
    EXPECT_EQ(a->lastCol(), b->lastCol()) << s;
    // lastRow and lastCol are one past the last used index, so the loops are half-open and an
    // empty sheet, whose lastRow is 0, has no cells to visit.
    for (std::int32_t r = a->firstRow(); r < a->lastRow(); ++r) {
      for (std::int32_t c = a->firstCol(); c < a->lastCol(); ++c) {
        // Names the cell as a user would see it: r = 4 and c = 1 give B5.
        const std::string where = fmt::format("sheet {} cell {}{}", s, column_letters(c), r + 1);
        ASSERT_EQ(a->cellType(r, c), b->cellType(r, c)) << where;
        const std::optional<std::string_view> ta = a->readStr(r, c);
        const std::optional<std::string_view> tb = b->readStr(r, c);
        // The optionals are compared for presence first, because dereferencing an empty one is
        // undefined.
        ASSERT_EQ(ta.has_value(), tb.has_value()) << where;
        if (ta) {
          EXPECT_EQ(*ta, *tb) << where;
        }
        const Format* fa = nullptr;
        const Format* fb = nullptr;
        const double na = a->readNum(r, c, &fa);
        const double nb = b->readNum(r, c, &fb);
        // Negative zero equals zero under ==, so the sign is compared on its own. Without this a
        // writer that dropped the sign of -0.0 would pass.
        EXPECT_EQ(std::signbit(na), std::signbit(nb)) << where;
        EXPECT_EQ(na, nb) << where;
        ASSERT_EQ(fa == nullptr, fb == nullptr) << where;
        if (fa) {
          // Only the number format id is compared. Fonts, fills and borders play no part here, and
          // the table formats set none.
          EXPECT_EQ(fa->numFormat(), fb->numFormat()) << where;
        }
        // readBool is asked of cells of every kind, so both books also have to agree on what it
        // answers for texts and numbers.
        EXPECT_EQ(a->readBool(r, c, nullptr), b->readBool(r, c, nullptr)) << where;
      }
    }
  }
}

// Sends the same tables through both writers and compares three things in turn: the answers of the
// writes, the log lines, and the cells of the saved files as the same reader sees them. The
// refused writes count as much as the accepted ones, since they show up in the answers and in the
// log.
TEST(StreamedWorkbookWriter, WritesWhatLibxlsxwriterWritesCellByCell) {
  tvx::testing::TemporaryFolder folder;
  const auto tables = streamed_test_tables();
  WorkbookWriter old(WriteMode::ConstantMemory);
  StreamedWorkbookWriter streamed;
  std::string error;
  std::vector<bool> oldAnswers;
  std::vector<bool> newAnswers;
  std::vector<std::string> oldLog;
  std::vector<std::string> newLog;
  {
    // The capture covers the writes alone and ends before the saves, so what a save might log is
    // not part of the comparison.
    tvx::testing::LogCapture log;
    oldAnswers = streamed_test_write(old, tables);
    oldLog = log.texts();
    // Without clearing, the lines of the first writer would stand in newLog as well and the two
    // lists could not match.
    log.clear();
    newAnswers = streamed_test_write(streamed, tables);
    newLog = log.texts();
  }
  EXPECT_EQ(oldAnswers, newAnswers);
  EXPECT_EQ(oldLog, newLog);
  ASSERT_TRUE(old.save(folder / "old.xlsx", error)) << error;
  ASSERT_TRUE(streamed.save(folder / "new.xlsx", error)) << error;
  BookPtr expected = streamed_test_load(folder / "old.xlsx");
  BookPtr actual = streamed_test_load(folder / "new.xlsx");
  streamed_test_compare(*expected, *actual, tables.size());
  // Sheets are numbered from zero, so the table count is the first index with no sheet; a surplus
  // sheet would be found here.
  EXPECT_EQ(actual->getSheet(static_cast<std::int32_t>(tables.size())), nullptr);
}

// Checks the streamed writer against fixed expectations instead of another writer, so a mistake
// common to both writers would still show. It reads the file once through WorkbookReader and once
// as raw XML parts.
TEST(StreamedWorkbookWriter, ReadsBackNamesKindsTextsAndFormats) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "book.xlsx";
  StreamedWorkbookWriter writer;
  std::vector<bool> answers;
  // Lives until the end of the test because the warnings of the writes are looked up further down,
  // after the file has been read.
  tvx::testing::LogCapture log;
  answers = streamed_test_write(writer, streamed_test_tables());
  std::string error;
  ASSERT_TRUE(writer.save(path, error)) << error;
  // The finished workbook is the one file in the folder, so a working file left beside it would
  // fail the test.
  EXPECT_EQ(tvx::testing::file_count(folder.path()), 1u);

  tvx::xl::WorkbookReader reader;
  ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
  // Four, because the sheet without cells counts too.
  ASSERT_EQ(reader.sheetCount(), 4u);
  EXPECT_EQ(reader.sheetName(0), "Texts");
  EXPECT_EQ(reader.sheetName(2), "Order 'q' x");

  const Sheet& texts = *reader.sheet(0, error);
  EXPECT_EQ(*texts.readStr(0, 0), "Id");
  // An empty text without a format leaves no cell behind, although the write came with a text.
  EXPECT_EQ(texts.cellType(0, 3), CellType::Empty);
  EXPECT_EQ(*texts.readStr(1, 0), "A & B <c> \"d\" 'e'");
  EXPECT_EQ(*texts.readStr(1, 1), "tab\tline\nend");
  EXPECT_EQ(*texts.readStr(1, 2), "  spaced  ");
  EXPECT_EQ(*texts.readStr(1, 4), "=SUM(A1:A2)"); // a text, never a formula
  EXPECT_EQ(*texts.readStr(2, 1), "bell\x07 and \x1F unit");
  EXPECT_EQ(*texts.readStr(2, 2), streamed_test_long(32'767));
  // Written with 40,000 characters and read back with the first 32,767, equal to the text in the
  // cell before it.
  EXPECT_EQ(*texts.readStr(2, 3), streamed_test_long(32'767));
  // The text "far" at row index 3 and column index 5 sets the used range, whose ends are one past
  // the last: 4 and 6.
  EXPECT_EQ(texts.lastRow(), 4);
  EXPECT_EQ(texts.lastCol(), 6);

  const Sheet& numbers = *reader.sheet(1, error);
  // Gives -1 when the cell has no format, which sets that case apart from the default format with
  // id 0.
  const auto format_of = [&](std::int32_t row, std::int32_t col) {
    const Format* format = nullptr;
    numbers.readNum(row, col, &format);
    return format ? format->numFormat() : -1;
  };
  // A number written with a null format reads back with the default format, id 0, and not with
  // none.
  EXPECT_EQ(format_of(0, 0), 0);
  EXPECT_EQ(format_of(1, 0), 14);
  EXPECT_EQ(format_of(1, 1), 7);
  EXPECT_EQ(format_of(1, 2), 9);
  // Ids below 164 are set aside for built-in formats, so the first format text of a book's own
  // gets 164.
  EXPECT_EQ(format_of(1, 3), 164);
  EXPECT_EQ(format_of(1, 4), 14);
  EXPECT_EQ(numbers.cellType(2, 0), CellType::Boolean);
  EXPECT_TRUE(numbers.readBool(2, 0, nullptr));
  EXPECT_FALSE(numbers.readBool(2, 1, nullptr));
  EXPECT_EQ(numbers.cellType(2, 1), CellType::Boolean);

  const Sheet& order = *reader.sheet(2, error);
  EXPECT_EQ(*order.readStr(4, 0), "same row again"); // the last write of a cell wins
  // The refused write to the earlier row must leave nothing in A3.
  EXPECT_EQ(order.cellType(2, 0), CellType::Empty);
  EXPECT_EQ(order.cellType(6, 2), CellType::Boolean);
  EXPECT_EQ(order.lastRow(), 7);
  // Messages name cells by column letter and one-based row: row index 2 is A3, and index max_rows,
  // 1,048,576, is A1048577.
  EXPECT_TRUE(log.contains(LogLevel::warning, "Excel: cell A3 of sheet 'Order 'q' x' not written: rows are written "
                                              "in ascending order"));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Excel: cell A1048577 of sheet 'Order 'q' x' not written: outside the "
                                              "sheet"));
  EXPECT_EQ(reader.sheet(3, error)->lastRow(), 0);

  // The used formats only, one entry each, after the default.
  ZipArchive archive;
  ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
  std::string styles;
  ASSERT_TRUE(archive.read("xl/styles.xml", styles, error)) << error;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(styles.data(), styles.size()), tinyxml2::XML_SUCCESS);
  // The formula-looking text has the default format with the quote prefix.
  const tinyxml2::XMLElement* xfs = document.RootElement()->FirstChildElement("cellXfs");
  // One default entry, four number formats and one entry with the quote prefix make 6.
  EXPECT_EQ(xfs->IntAttribute("count"), 6);
  int quoted = 0;
  for (const auto* xf = xfs->FirstChildElement("xf"); xf; xf = xf->NextSiblingElement("xf")) {
    // Counts style entries, not cells; cells that need the same marked style can name one entry.
    quoted += xf->BoolAttribute("quotePrefix") ? 1 : 0;
  }
  EXPECT_EQ(quoted, 1);
  EXPECT_STREQ(document.RootElement()->FirstChildElement("numFmts")->FirstChildElement("numFmt")->Attribute(
                   "formatCode"),
               "mmm-yy");
  // A row's cells in column order, each once, whatever order they came in.
  std::string orderXml;
  ASSERT_TRUE(archive.read("xl/worksheets/sheet3.xml", orderXml, error)) << error;
  // Finding A5 by its reference works because this row was written as A, B, A. A row whose cells
  // came out of column order has references on all its cells, while a tidy row would have left
  // this one out.
  const std::size_t a5 = orderXml.find("<c r=\"A5\"");
  ASSERT_NE(a5, std::string::npos);
  // Starting one character later skips the match just found. A5 was written twice, and a second
  // element for it would make the row invalid.
  EXPECT_EQ(orderXml.find("<c r=\"A5\"", a5 + 1), std::string::npos);
  EXPECT_LT(a5, orderXml.find("<c r=\"B5\""));
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                           "xl/_rels/workbook.xml.rels", "xl/workbook.xml", "xl/worksheets/sheet4.xml"}) {
    std::string xml;
    ASSERT_TRUE(archive.read(part, xml, error)) << part << ": " << error;
    tinyxml2::XMLDocument parsed;
    EXPECT_EQ(parsed.Parse(xml.data(), xml.size()), tinyxml2::XML_SUCCESS) << part;
  }
}

// Each value must survive the way through decimal text with the same bits. 0.1 + 0.2 is the double
// 0.30000000000000004, which takes 17 significant digits; written with 15 it would read back as
// 0.3, a different double. The ends of the range are covered too: the largest finite double, the
// smallest and the largest denormal, and negative zero.
TEST(StreamedWorkbookWriter, NumbersReadBackExactly) {
  const double values[] = {
      0.1,
      0.1 + 0.2,
      1.0 / 3.0,
      1e-300,
      -0.0,
      1e22,
      1.7976931348623157e308,
      std::numeric_limits<double>::denorm_min(),
      2.2250738585072009e-308, // the largest denormal
      9007199254740993.0,      // 2^53 + 1 rounds to 2^53
      9007199254740994.0,
      1152921504606846976.0, // 2^60
      -123456789.123456789,
      45'292.5,
  };
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "numbers.xlsx";
  StreamedWorkbookWriter writer;
  Sheet* sheet = writer.addSheet("Numbers");
  ASSERT_NE(sheet, nullptr);
  std::int32_t row = 0;
  for (const double value : values) {
    // After the loop row equals the number of values, 14, and so is also the first free row index.
    EXPECT_TRUE(sheet->writeNum(row++, 0, value, nullptr)) << value;
  }
  {
    tvx::testing::LogCapture log;
    // Both refused writes aim at the free row with index 14, which the warning calls A15. The last
    // row checked below shows that they left nothing there.
    EXPECT_FALSE(sheet->writeNum(row, 0, std::numeric_limits<double>::infinity(), nullptr));
    EXPECT_FALSE(sheet->writeNum(row, 0, std::nan(""), nullptr));
    EXPECT_TRUE(log.contains(LogLevel::warning,
                             fmt::format("Excel: cell A{} of sheet 'Numbers' not written: the number is not finite",
                                         row + 1)));
  }
  std::string error;
  ASSERT_TRUE(writer.save(path, error)) << error;
  BookPtr book = streamed_test_load(path);
  const Sheet* back = book->getSheet(0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->lastRow(), row);
  for (std::int32_t r = 0; r < row; ++r) {
    const double expected = values[r];
    const Format* format = nullptr;
    const double value = back->readNum(r, 0, &format);
    // The cell was written without a format, yet reading a number hands back the default one.
    EXPECT_NE(format, nullptr);
    // Compares bytes and not values, as == would take -0.0 for 0.0.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << "row " << r + 1 << ": " << expected;
  }
}

// In the file format _xHHHH_ inside a text stands for the character with that hexadecimal code, so
// "_x0041_" stored as it is would be read as "A". The other texts cover the pattern in the middle
// of a text, the code of the underscore itself, and extra underscores around the pattern.
TEST(StreamedWorkbookWriter, TextsThatLookEscapedReadBackAsWritten) {
  // libxlsxwriter by itself writes such texts as they are, and they read
  // back as the character they seem to name.
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "escapes.xlsx";
  const std::string texts[] = {"_x0041_", "a_x000D_b", "_x005F_", "__x1234__"};
  StreamedWorkbookWriter writer;
  Sheet* sheet = writer.addSheet("Escapes");
  ASSERT_NE(sheet, nullptr);
  for (std::int32_t k = 0; k < 4; ++k) {
    ASSERT_TRUE(sheet->writeStr(k, 0, texts[k], nullptr));
  }
  std::string error;
  ASSERT_TRUE(writer.save(path, error)) << error;
  BookPtr book = streamed_test_load(path);
  for (std::int32_t k = 0; k < 4; ++k) {
    // The optional is checked before the next line dereferences it.
    ASSERT_TRUE(book->getSheet(0)->readStr(k, 0));
    EXPECT_EQ(*book->getSheet(0)->readStr(k, 0), texts[k]);
  }
}

// Covers which names are taken and which are refused, what the accepted ones look like in the
// workbook part, and that a writer takes no more work once it has saved. Refused sheets and names
// must leave no trace, which the sheet count and the list of defined names confirm at the end.
TEST(StreamedWorkbookWriter, SheetNamesAndDefinedNames) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "names.xlsx";
  StreamedWorkbookWriter writer;
  Sheet* data = writer.addSheet("Data & more");
  ASSERT_NE(data, nullptr);
  // In turn: empty, a duplicate that differs only in case, three forbidden characters, an
  // apostrophe at either end, and 32 characters.
  for (const std::string_view refused : {"", "DATA & MORE", "a[b", "a:b", "a/b", "'lead", "trail'",
                                         "12345678901234567890123456789012"}) {
    EXPECT_EQ(writer.addSheet(refused), nullptr) << refused;
  }
  // With 31 characters this is the longest name allowed, one less than the last one refused above.
  EXPECT_NE(writer.addSheet("1234567890123456789012345678901"), nullptr);
  Sheet* quoted = writer.addSheet("It's");
  ASSERT_NE(quoted, nullptr);
  // The arguments are first row, last row, first column and last column, zero-based and inclusive:
  // 1, 9, 0, 2 becomes $A$2:$C$10.
  EXPECT_TRUE(data->setNamedRange("Zeta", 1, 9, 0, 2));
  // Column index 27 is AB, since Z is 25 and AA is 26. Row 0 becomes 1, and a range of one cell
  // still names both ends.
  EXPECT_TRUE(quoted->setNamedRange("alpha", 0, 0, 27, 27));
  EXPECT_FALSE(data->setNamedRange("ZETA", 1, 2, 0, 0)); // defined already
  // "A1" reads as a cell, and "R" and "c" alone mean a row and a column in R1C1 notation, in
  // either case. The others are empty, hold a space or begin with a digit.
  for (const std::string_view bad : {"", "A1", "has space", "1st", "R", "c"}) {
    EXPECT_FALSE(data->setNamedRange(bad, 1, 2, 0, 0)) << bad;
  }
  EXPECT_FALSE(data->setNamedRange("Backwards", 5, 2, 0, 0));
  // Row indexes end at max_rows - 1, so max_rows is the first one outside.
  EXPECT_FALSE(data->setNamedRange("Outside", 1, max_rows, 0, 0));
  std::string error;
  ASSERT_TRUE(writer.save(path, error)) << error;
  // A saved writer is finished: a new sheet is refused with null, and a second save fails with a
  // message and leaves the file to be read below.
  EXPECT_EQ(writer.addSheet("Late"), nullptr);
  EXPECT_FALSE(writer.save(path, error));
  EXPECT_EQ(error, "the workbook was saved already");

  ZipArchive archive;
  ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
  std::string workbook;
  ASSERT_TRUE(archive.read("xl/workbook.xml", workbook, error)) << error;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(workbook.data(), workbook.size()), tinyxml2::XML_SUCCESS);
  std::vector<std::pair<std::string, std::string>> names;
  for (auto* name = document.RootElement()->FirstChildElement("definedNames")->FirstChildElement("definedName"); name;
       name = name->NextSiblingElement("definedName")) {
    names.emplace_back(name->Attribute("name"), name->GetText());
  }
  // The order is alphabetical without regard to case, not the order of definition; by byte value
  // "Zeta" would come before "alpha". The sheet names are quoted, and the apostrophe in It's is
  // doubled inside the quotes.
  const std::vector<std::pair<std::string, std::string>> expected{{"alpha", "'It''s'!$AB$1:$AB$1"},
                                                                  {"Zeta", "'Data & more'!$A$2:$C$10"}};
  EXPECT_EQ(names, expected);
  tvx::xl::WorkbookReader reader;
  ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
  // Of all the names tried only three sheets remain: "Data & more", the one with 31 characters and
  // "It's".
  ASSERT_EQ(reader.sheetCount(), 3u);
  EXPECT_EQ(reader.sheetName(0), "Data & more");
  EXPECT_EQ(reader.sheetName(2), "It's");
}

// Saves to four targets that cannot be written and then checks that what stood there is unchanged
// and that no working file stays behind.
TEST(StreamedWorkbookWriter, AFailedSaveLeavesTheTargetAsItWas) {
  tvx::testing::TemporaryFolder folder;
  const auto locked = folder / "locked";
  std::filesystem::create_directory(locked);
  { std::ofstream(locked / "kept.xlsx") << "what was there"; }
  // Has to come after kept.xlsx is made, because a directory without write permission takes no new
  // entries. The file itself keeps its own permissions, so a save that overwrote it in place would
  // succeed and fail this test; what is refused here is creating or replacing entries in the
  // directory.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // A directory under the target's name, which a file cannot replace.
  std::filesystem::create_directory(folder / "folder.xlsx");
  struct Case {
    std::filesystem::path target;
    // Set for the targets that fail through permissions alone. The other two, a directory in the
    // way and a missing parent folder, fail for root as well.
    bool needsNonRoot;
  };
  const Case cases[] = {
      {locked / "kept.xlsx", true},
      {locked / "new.xlsx", true},
      {folder / "folder.xlsx", false},
      {folder / "missing" / "book.xlsx", false},
  };
  for (const Case& c : cases) {
    if (c.needsNonRoot && geteuid() == 0) {
      continue; // root writes anywhere
    }
    // A new book for each target, so no case depends on the state an earlier failed save left
    // behind.
    BookPtr book = create_xml_book();
    Sheet* sheet = book->addSheet("Data");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->writeStr(0, 0, "new", nullptr));
    EXPECT_FALSE(book->save(c.target)) << c.target;
    EXPECT_FALSE(book->errorMessage().empty()) << c.target;
  }
  // Write permission comes back before the test ends, since the entries of a directory without it
  // cannot be removed.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_EQ(tvx::testing::read_file_text(locked / "kept.xlsx"), "what was there");
  EXPECT_FALSE(std::filesystem::exists(locked / "new.xlsx"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.xlsx"));
  // Still empty, so nothing was put inside the directory that stood in the target's place.
  EXPECT_TRUE(std::filesystem::is_empty(folder / "folder.xlsx"));
  // Counts files of any name, so a leftover under a temporary name would be found too.
  EXPECT_EQ(tvx::testing::file_count(locked), 1u);
}

// Formats are told apart by what they set and not by their address: two Format objects with equal
// settings must end up as one style entry, and one that no cell uses as none. The counts, the
// entry's details and the style numbers in the cells are then checked in the XML.
TEST(StreamedWorkbookWriter, StylesHoldEachDistinctFormatOnce) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "styles.xlsx";
  BookPtr book = create_xml_book();
  Sheet* sheet = book->addSheet("Styled");
  ASSERT_NE(sheet, nullptr);
  // Each call makes a new Format object with the same settings, which is what makes first and twin
  // equal but separate.
  const auto dressed = [&] {
    Format* format = book->addFormat();
    format->setFontBold();
    format->setFontSize(14);
    // Black is the value 0 and must still be written out as a color, not taken for one that was
    // never set. The check for "FF000000" below depends on it.
    format->setFontColor(0);
    format->setBorder(BorderStyle::Thin);
    format->setBorderColor(0x808080);
    // Comes after the border of all sides, so that the top differs from the rest: medium and red
    // above, thin and grey at the left.
    format->setTopBorder(BorderStyle::Medium);
    format->setTopBorderColor(0xFF0000);
    format->setFillColor(0xC0C0C0);
    format->setTextWrap();
    format->setIndent(2);
    return format;
  };
  Format* first = dressed();
  Format* twin = dressed();
  Format* unused = dressed();
  // A different font size makes this format one of a kind, so if unused formats were written the
  // counts of cellXfs and fonts would rise to 3.
  unused->setFontSize(20);
  ASSERT_TRUE(sheet->writeStr(0, 0, "first", first));
  ASSERT_TRUE(sheet->writeStr(0, 1, "twin", twin));
  ASSERT_TRUE(book->save(path)) << book->errorMessage();

  ZipArchive archive;
  std::string error;
  ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
  std::string styles;
  ASSERT_TRUE(archive.read("xl/styles.xml", styles, error)) << error;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(styles.data(), styles.size()), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* root = document.RootElement();
  EXPECT_EQ(root->FirstChildElement("cellXfs")->IntAttribute("count"), 2);
  EXPECT_EQ(root->FirstChildElement("fonts")->IntAttribute("count"), 2);
  // The first two fills are reserved by the file format, so the first fill of a book's own is the
  // third, with fillId 2. Fonts and borders have a single default entry before the own one.
  EXPECT_EQ(root->FirstChildElement("fills")->IntAttribute("count"), 3);
  EXPECT_EQ(root->FirstChildElement("borders")->IntAttribute("count"), 2);
  const tinyxml2::XMLElement* xf = root->FirstChildElement("cellXfs")->LastChildElement("xf");
  EXPECT_EQ(xf->IntAttribute("fontId"), 1);
  EXPECT_EQ(xf->IntAttribute("fillId"), 2);
  EXPECT_EQ(xf->FirstChildElement("alignment")->IntAttribute("indent"), 2);
  EXPECT_TRUE(xf->FirstChildElement("alignment")->BoolAttribute("wrapText"));
  const tinyxml2::XMLElement* font = root->FirstChildElement("fonts")->LastChildElement("font");
  EXPECT_NE(font->FirstChildElement("b"), nullptr);
  EXPECT_EQ(font->FirstChildElement("sz")->DoubleAttribute("val"), 14);
  // Colors are stored with the opacity in front: FF followed by the six digits of the color.
  EXPECT_STREQ(font->FirstChildElement("color")->Attribute("rgb"), "FF000000");
  const tinyxml2::XMLElement* border = root->FirstChildElement("borders")->LastChildElement("border");
  EXPECT_STREQ(border->FirstChildElement("top")->Attribute("style"), "medium");
  EXPECT_STREQ(border->FirstChildElement("top")->FirstChildElement("color")->Attribute("rgb"), "FFFF0000");
  EXPECT_STREQ(border->FirstChildElement("left")->Attribute("style"), "thin");
  EXPECT_STREQ(border->FirstChildElement("left")->FirstChildElement("color")->Attribute("rgb"), "FF808080");
  EXPECT_STREQ(root->FirstChildElement("fonts")->FirstChildElement("font")->FirstChildElement("name")->Attribute("val"),
               "Calibri");

  // The cells name the one entry.
  std::string sheetXml;
  ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", sheetXml, error)) << error;
  // Style 1 is the entry after the default. Neither cell shows a reference, because A1 opens its
  // row in column A and B1 comes right after it.
  const std::size_t rowStart = sheetXml.find("<row r=\"1\"><c s=\"1\"");
  ASSERT_NE(rowStart, std::string::npos);
  EXPECT_NE(sheetXml.find("</c><c s=\"1\"", rowStart), std::string::npos);
}

// Numbers taking turns among more formats than the writer keeps at hand,
// in runs and one by one, a format of another book among them: each cell
// reads back with its own format, the other book's with none.
TEST(StreamedWorkbookWriter, CellsTakingTurnsAmongFormatsKeepTheirOwn) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "turns.xlsx";
  BookPtr book = create_xml_book();
  // The other book has to stay alive while its format is passed to this one, and its own sheets
  // are never written.
  BookPtr other = create_xml_book();
  Format* foreign = other->addFormat();
  foreign->setNumFormat(10);
  std::vector<Format*> formats;
  // Id 10 is in this list and is also the id of the foreign format. A foreign cell must still read
  // back as 0, so passing its number format on would be noticed.
  for (const std::int32_t id : {14, 7, 9, 2, 3, 4, 10, 11, 12}) {
    formats.push_back(book->addFormat());
    formats.back()->setNumFormat(id);
  }
  formats.push_back(foreign);
  // Row r, column c: a period of c + 1 formats, so that some columns run
  // through them all and others repeat a few.
  const auto format_at = [&](std::int32_t row, std::int32_t col) -> Format* {
    const auto period = static_cast<std::size_t>(col) + 1;
    // Column 2 has a period of 3 and takes formats 2, 3, 4, 2 and so on down the rows; column 0
    // stays with format 0; column 9 goes through all ten. Along a row there are short runs as
    // well: in row 3, columns 1 and 2 both get format 2.
    return formats[(static_cast<std::size_t>(row) % period + static_cast<std::size_t>(col)) % formats.size()];
  };
  const std::int32_t rows = 20;
  const auto columns = static_cast<std::int32_t>(formats.size());
  Sheet* sheet = book->addSheet("Turns");
  ASSERT_NE(sheet, nullptr);
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t col = 0; col < columns; ++col) {
      // The value row + col is checked together with the format, so a cell that kept its style but
      // lost its number is found too.
      ASSERT_TRUE(sheet->writeNum(row, col, row + col, format_at(row, col)));
    }
  }
  ASSERT_TRUE(book->save(path)) << book->errorMessage();

  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
  const Sheet& read = *reader.sheet(0, error);
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t col = 0; col < columns; ++col) {
      const Format* format = nullptr;
      EXPECT_EQ(read.readNum(row, col, &format), row + col);
      const Format* written = format_at(row, col);
      // A cell written with the other book's format counts as written without one, hence id 0 in
      // place of the foreign format's own 10.
      const std::int32_t expected = written == foreign ? 0 : written->numFormat();
      EXPECT_EQ(format ? format->numFormat() : 0, expected) << row << " " << col;
    }
  }
}

// The cell references a sheet's XML holds, row by row: "" for a cell
// without one.
std::vector<std::vector<std::string>> streamed_test_references(std::string_view xml) {
  std::vector<std::vector<std::string>> rows;
  // Visits each "<" in turn. Text inside cells cannot be mistaken for a tag, since a "<" in XML
  // text is stored as an entity.
  for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
    // The space after the name is part of the match, so only a row element with attributes starts
    // a new list.
    if (xml.substr(at, 5) == "<row ") {
      // Compares with what follows the letter as well, so that tags such as <cols> are not taken
      // for cells.
      rows.emplace_back();
    } else if (xml.substr(at, 3) == "<c " || xml.substr(at, 3) == "<c>") {
      std::string reference;
      // The reference is found only where r is the first attribute; a cell that begins with
      // another one is listed as "".
      if (xml.substr(at, 6) == "<c r=\"") {
        // In <c r="B2"> the text starts 6 characters after the "<" and runs to the next quote, so
        // the length is the quote's position minus at minus 6, here 2.
        reference = std::string(xml.substr(at + 6, xml.find('"', at + 6) - at - 6));
      }
      // Needs a row to have started before; back() of an empty vector is undefined.
      rows.back().push_back(reference);
    }
  }
  return rows;
}

// A cell right after the one before it in its row (or first in the row and
// in column A) goes without its reference; any other names its place, and
// so does every cell of a row whose cells came out of column order. Every
// cell reads back where it was written.
TEST(StreamedWorkbookWriter, CellsThatFollowTheirNeighbourGoWithoutReference) {
  struct Case {
    std::vector<std::int32_t> columns; // written in this order in row 2
    std::vector<std::string> references;
  };
  // With columns 0, 2, 3, 5 the first cell opens the row in column A and needs no reference, C2
  // skips a column and names itself, D2 follows C2 and goes without, and F2 skips again. With 5,
  // 27, 28, 3, 4 the write to column 3 steps back, so the row is put in order and all five cells
  // name their place, including those written before the step back.
  const std::vector<Case> cases{
      {{0, 1, 2}, {"", "", ""}},
      {{1, 2}, {"B2", ""}},
      {{0, 2, 3, 5}, {"", "C2", "", "F2"}},
      {{27, 28}, {"AB2", ""}},
      {{0, 16383}, {"", "XFD2"}}, // the last column
      {{2, 0, 1}, {"A2", "B2", "C2"}},
      {{0, 1, 1}, {"A2", "B2"}}, // the last write of a cell wins
      // Out of order after cells that followed their neighbours and cells
      // that named their place.
      {{0, 1, 3, 2}, {"A2", "B2", "C2", "D2"}},
      {{1, 2, 0}, {"A2", "B2", "C2"}},
      {{5, 27, 28, 3, 4}, {"D2", "E2", "F2", "AB2", "AC2"}},
      {{0, 1, 2, 1, 0}, {"A2", "B2", "C2"}},
  };
  for (const Case& c : cases) {
    tvx::testing::TemporaryFolder folder;
    const auto path = folder / "references.xlsx";
    BookPtr book = create_xml_book();
    Sheet* sheet = book->addSheet("Cells");
    ASSERT_NE(sheet, nullptr);
    // Puts a row above the tested one that ends in column D, so the tested row must not count on
    // from there.
    ASSERT_TRUE(sheet->writeStr(0, 3, "above", nullptr));
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
      // The value is the position of the write, counted from 1, which shows the write a cell came
      // from: columns 0, 1, 1 must leave 3 in B2.
      ASSERT_TRUE(sheet->writeNum(1, c.columns[k], static_cast<double>(k + 1), nullptr));
    }
    // A tidy row after the tested one. Its cell in column A must go without a reference again,
    // even if the row before it had to be put in order.
    ASSERT_TRUE(sheet->writeBool(2, 0, true));
    ASSERT_TRUE(book->save(path)) << book->errorMessage();

    ZipArchive archive;
    std::string error;
    ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
    std::string xml;
    ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", xml, error)) << error;
    const auto rows = streamed_test_references(xml);
    ASSERT_EQ(rows.size(), 3u) << xml;
    EXPECT_EQ(rows[0], std::vector<std::string>{"D1"});
    EXPECT_EQ(rows[1], c.references) << xml;
    EXPECT_EQ(rows[2], std::vector<std::string>{""});

    WorkbookReader reader;
    ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
    const Sheet& read = *reader.sheet(0, error);
    EXPECT_EQ(*read.readStr(0, 3), "above");
    std::map<std::int32_t, double> written;
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
      // Assigning to the map replaces an earlier value for the same column, the same rule the
      // writer has to follow.
      written[c.columns[k]] = static_cast<double>(k + 1);
    }
    for (std::int32_t col = 0; col < 30; ++col) {
      const auto found = written.find(col);
      if (found == written.end()) {
        // Catches cells that slipped into a neighbouring column, which the check of the written
        // columns alone could miss.
        EXPECT_EQ(read.cellType(1, col), CellType::Empty) << col;
        continue;
      }
      const Format* format = nullptr;
      EXPECT_EQ(read.readNum(1, col, &format), found->second) << col;
      EXPECT_NE(format, nullptr) << col;
    }
    EXPECT_TRUE(read.readBool(2, 0, nullptr));
  }
}

// A row put back in column order keeps the texts of its cells, those that
// read like cells' XML too (long enough to stay in their cells).
TEST(StreamedWorkbookWriter, TextsLikeCellsSurviveARowPutInOrder) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "order.xlsx";
  // As long as the longest text that is shared, so with anything in front of it a text is too long
  // for the string table and stays in its cell. The last text, a lone "<", is short enough to be
  // shared.
  const std::string unshared(SharedStringWriter::max_bytes, '.');
  // Column 4 is written before 2 and 3, so the row has to be rearranged after long texts were
  // written to it. The texts imitate the start and the end of cells, which a search for plain tags
  // could stumble over if they were not escaped.
  const std::vector<std::pair<std::int32_t, std::string>> cells{{0, "<c r=\"Z1\">" + unshared},
                                                                {1, "<c" + unshared},
                                                                {4, "a<c>b" + unshared},
                                                                {2, "</c><c r=\"B1\"/>" + unshared},
                                                                {3, "<"}};
  BookPtr book = create_xml_book();
  Sheet* sheet = book->addSheet("Order");
  ASSERT_NE(sheet, nullptr);
  for (const auto& [col, text] : cells) {
    ASSERT_TRUE(sheet->writeStr(0, col, text, nullptr));
  }
  ASSERT_TRUE(book->save(path)) << book->errorMessage();
  WorkbookReader reader;
  std::string error;
  ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
  const Sheet& read = *reader.sheet(0, error);
  EXPECT_EQ(read.lastCol(), 5);
  for (const auto& [col, text] : cells) {
    // A missing cell becomes "(none)" and fails as an ordinary mismatch, where dereferencing an
    // empty optional would be undefined.
    EXPECT_EQ(read.readStr(0, col).value_or("(none)"), text) << col;
  }
}

// Texts a column repeats are kept once in the string table and named by
// their cells; texts of a column of mostly different ones, and long texts,
// stay in their cells. Either way every cell reads back as written, with
// its format and the text mark of a text that looks like a formula.
TEST(StreamedWorkbookWriter, RepeatedTextsAreSharedAndReadBackAsWritten) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "shared.xlsx";
  const std::vector<std::string> kinds{"Task", " spaced ", "A & <B>", "=1+1", "bell\x07", "_x0041_"};
  // One byte more than the 64 that a shared text may have, so it stays in its cells even though
  // each row repeats it.
  const std::string long_text(65, 'L');
  // Divisible by the 6 kinds, 250 cells each, and beyond the 1,024 different texts after which
  // column B stops sharing.
  const std::int32_t rows = 1500;
  const auto text_at = [&](std::int32_t row, std::int32_t col) -> std::string {
    switch (col) {
    case 0:
      return kinds[static_cast<std::size_t>(row) % kinds.size()];
    case 1:
      return fmt::format("Activity {}", row); // all different
    default:
      return long_text;
    }
  };
  StreamedWorkbookWriter writer;
  Format* bold = writer.addFormat();
  bold->setFontBold();
  for (const char* name : {"One", "Two"}) {
    Sheet* sheet = writer.addSheet(name);
    ASSERT_NE(sheet, nullptr);
    for (std::int32_t row = 0; row < rows; ++row) {
      for (std::int32_t col = 0; col < 3; ++col) {
        // Even rows are bold. The text "=1+1" falls on rows 3, 9, 15 and so on, all odd, so its
        // marked cells have no other format.
        ASSERT_TRUE(sheet->writeStr(row, col, text_at(row, col), row % 2 == 0 ? bold : nullptr));
      }
    }
  }
  std::string error;
  ASSERT_TRUE(writer.save(path, error)) << error;

  WorkbookReader reader;
  ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
  // Both sheets are read in full, since the second one also refers to texts that the first one put
  // in the table.
  for (std::size_t s = 0; s < 2; ++s) {
    const Sheet& sheet = *reader.sheet(s, error);
    for (std::int32_t row = 0; row < rows; ++row) {
      for (std::int32_t col = 0; col < 3; ++col) {
        const std::optional<std::string_view> text = sheet.readStr(row, col);
        ASSERT_TRUE(text) << s << " " << row << " " << col;
        ASSERT_EQ(*text, text_at(row, col)) << s << " " << row << " " << col;
      }
    }
  }

  ZipArchive archive;
  ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
  std::string sheetXml;
  ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", sheetXml, error)) << error;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(sheetXml.data(), sheetXml.size()), tinyxml2::XML_SUCCESS);
  std::map<std::string, std::size_t> held; // column letter and form -> cells
  for (auto* row = document.RootElement()->FirstChildElement("sheetData")->FirstChildElement("row"); row;
       row = row->NextSiblingElement("row")) {
    // A cell without its reference follows the one before it.
    char letter = 'A' - 1;
    for (auto* c = row->FirstChildElement("c"); c; c = c->NextSiblingElement("c")) {
      // A reference gives its first letter, which is enough for columns A to C; without one the
      // letter moves on by one. Starting from the character before "A" makes an unnamed first cell
      // column A.
      letter = c->Attribute("r") ? c->Attribute("r")[0] : static_cast<char>(letter + 1);
      const std::string column(1, letter);
      // Attribute with a second argument answers null unless the value matches, so a cell counts
      // as shared only when its t is "s".
      ++held[column + (c->Attribute("t", "s") ? " shared" : " inline")];
    }
  }
  const std::map<std::string, std::size_t> expected{
      {"A shared", 1500}, {"B shared", 1024}, {"B inline", 476}, {"C inline", 1500}};
  EXPECT_EQ(held, expected);
  // The shared formula-like text keeps its mark, and only it.
  std::string stylesXml;
  ASSERT_TRUE(archive.read("xl/styles.xml", stylesXml, error)) << error;
  tinyxml2::XMLDocument stylesDocument;
  ASSERT_EQ(stylesDocument.Parse(stylesXml.data(), stylesXml.size()), tinyxml2::XML_SUCCESS);
  std::vector<bool> quoted;
  for (auto* xf = stylesDocument.RootElement()->FirstChildElement("cellXfs")->FirstChildElement("xf"); xf;
       xf = xf->NextSiblingElement("xf")) {
    // The position of an entry in cellXfs is the number that cells give in their s attribute, so
    // this vector can be indexed by style.
    quoted.push_back(xf->BoolAttribute("quotePrefix"));
  }
  std::size_t marked = 0;
  for (auto* row = document.RootElement()->FirstChildElement("sheetData")->FirstChildElement("row"); row;
       row = row->NextSiblingElement("row")) {
    const auto* a = row->FirstChildElement("c");
    // The r attribute counts rows from 1. Row 4 gives (4 - 1) % 6 = 3, the place of "=1+1" in
    // kinds.
    if ((row->IntAttribute("r") - 1) % 6 == 3) {
      const auto style = static_cast<std::size_t>(a->IntAttribute("s"));
      // The bound is checked before the index, so a style number past the table fails the test and
      // does not read outside the vector. A cell without an s attribute gives 0, the default
      // style.
      EXPECT_TRUE(style < quoted.size() && quoted[style]) << row->IntAttribute("r");
      ++marked;
    } else {
      const auto style = static_cast<std::size_t>(a->IntAttribute("s"));
      EXPECT_FALSE(style < quoted.size() && quoted[style]) << row->IntAttribute("r");
    }
  }
  EXPECT_EQ(marked, 250u);
  // The table holds each shared text once over both sheets: the second
  // sheet's column adds the rest of its texts, its first 1,024 found there.
  std::string strings;
  ASSERT_TRUE(archive.read("xl/sharedStrings.xml", strings, error)) << error;
  tinyxml2::XMLDocument stringsDocument;
  ASSERT_EQ(stringsDocument.Parse(strings.data(), strings.size()), tinyxml2::XML_SUCCESS);
  // 6 kinds, 1,024 activities from the first sheet and 476 more from the second make 1,506.
  EXPECT_EQ(stringsDocument.RootElement()->UnsignedAttribute("uniqueCount"), kinds.size() + 1500);
}

// Writes `rows` rows of `columns` texts into one sheet of a new book at
// `path`, saves it and checks that every cell reads back its own text.
void expect_texts_read_back_as_written(const std::filesystem::path& path, const char* sheetName, std::int32_t rows,
                                       std::size_t columns,
                                       const std::function<std::string(std::int32_t, std::size_t)>& text_at) {
  // text_at is called once for writing and again for reading, so it must give the same text for
  // the same row and column each time. A failed ASSERT ends only this function; a caller that goes
  // on to use the file has to ask HasFatalFailure first.
  StreamedWorkbookWriter writer;
  Sheet* sheet = writer.addSheet(sheetName);
  ASSERT_NE(sheet, nullptr);
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::size_t col = 0; col < columns; ++col) {
      ASSERT_TRUE(sheet->writeStr(row, static_cast<std::int32_t>(col), text_at(row, col), nullptr));
    }
  }
  std::string error;
  ASSERT_TRUE(writer.save(path, error)) << error;

  WorkbookReader reader;
  ASSERT_TRUE(reader.open(tvx::testing::read_file_text(path), error)) << error;
  const Sheet& read = *reader.sheet(0, error);
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::size_t col = 0; col < columns; ++col) {
      const std::optional<std::string_view> text = read.readStr(row, static_cast<std::int32_t>(col));
      ASSERT_TRUE(text) << row << " " << col;
      EXPECT_EQ(*text, text_at(row, col)) << row << " " << col;
    }
  }
}

// Columns repeating a few texts in turn, as many as a column's recent texts
// and more, each column its own period: every cell reads back its own text,
// every cell is shared, and the table holds each text once.
TEST(StreamedWorkbookWriter, TextsRepeatedInTurnReadBackAsWritten) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "turns.xlsx";
  // In row 5 the columns hold texts 0, 1, 2, 1, 0 and 5, so neighbouring columns fall out of step
  // and each has a different run of recent texts.
  const std::vector<std::size_t> periods{1, 2, 3, 4, 5, 7};
  const std::int32_t rows = 60;
  // Columns share their texts: column c's texts are those of every column
  // of a longer period.
  const auto text_at = [&](std::int32_t row, std::size_t col) {
    return fmt::format("text {}", static_cast<std::size_t>(row) % periods[col]);
  };
  expect_texts_read_back_as_written(path, "Turns", rows, periods.size(), text_at);
  // After a fatal failure in the helper the file may not exist, and opening it below would only
  // add a second, misleading failure.
  if (HasFatalFailure()) {
    return;
  }
  std::string error;
  ZipArchive archive;
  ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
  std::string strings;
  ASSERT_TRUE(archive.read("xl/sharedStrings.xml", strings, error)) << error;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(strings.data(), strings.size()), tinyxml2::XML_SUCCESS);
  // The longest period is 7 and covers the texts of all shorter ones, so the table holds "text 0"
  // to "text 6".
  EXPECT_EQ(document.RootElement()->UnsignedAttribute("uniqueCount"), periods.back());
  // count is the number of cells that use the table, 60 * 6 = 360. A single text kept in its cell
  // would lower it.
  EXPECT_EQ(document.RootElement()->UnsignedAttribute("count"), rows * periods.size());
}

// A column's recent texts of one size that differ in a single byte (the
// first, one in the middle, the last) are told apart, at every size up to
// the longest shared: each cell reads back its own text.
TEST(StreamedWorkbookWriter, RecentTextsOfOneSizeAreToldApartByAnyByte) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "alike.xlsx";
  // Sizes lie on both sides of 4, 8 and 16 bytes, where a comparison that works on blocks of bytes
  // changes its path, and go up to 64.
  const std::vector<std::size_t> sizes{1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 64};
  // Row r of column c: the size's base text with one byte changed, or none.
  const auto text_at = [&](std::int32_t row, std::size_t col) {
    const std::size_t size = sizes[col];
    std::string text(size, 'a');
    for (std::size_t k = 0; k < size; ++k) {
      // The letters start again after z, so texts longer than 26 bytes repeat the alphabet.
      text[k] = static_cast<char>('a' + k % 26);
    }
    // For size 3 the rows give "#bc", "a#c", "ab#" and "abc". With size 1 all three positions are
    // the same byte, so there are just two texts, "#" and "a".
    const std::size_t changed[] = {0, size / 2, size - 1};
    if (const auto turn = static_cast<std::size_t>(row) % 4; turn < 3) {
      text[changed[turn]] = '#';
    }
    return text;
  };
  // Three rounds of the four variants, so each text comes back after the others have been seen in
  // between.
  const std::int32_t rows = 12;
  expect_texts_read_back_as_written(path, "Alike", rows, sizes.size(), text_at);
}

// Texts for cells written both ways: each kind writeStr treats apart
// (escapes, marks, a space kept, a quote prefix, empty, cut to the limit,
// shared or not), in a column that keeps sharing short texts and in one
// that stops after many different texts.
std::vector<std::string> streamed_test_kept_texts() {
  // The 65 byte text is one over the length that is shared, and the last text is 3 characters over
  // the limit of a cell. There are 13 texts, a prime number, which the steps in
  // streamed_test_write_texts rely on to reach all of them.
  return {"Task",     " spaced ",  "A & <B>", "=1+1",  "-2d",         "bell\x07", "_x0041_",
          "",         "\ttab",     "line\n",  "caf\xC3\xA9", std::string(65, 'L'), streamed_test_long(32'770)};
}

// Writes rows of the texts into a sheet of the writer, by writeStr or by
// keepText and writeKept; the last two columns of each row in reverse.
template <class Writer>
void streamed_test_write_texts(Writer& writer, bool kept, std::int32_t rows) {
  const std::vector<std::string> texts = streamed_test_kept_texts();
  Sheet* sheet = writer.addSheet("Texts");
  ASSERT_NE(sheet, nullptr);
  std::vector<std::string> names;
  std::vector<std::uint32_t> keptTexts;
  std::vector<std::uint32_t> keptNames;
  for (std::int32_t row = 0; row < rows; ++row) {
    names.push_back(fmt::format("Activity {}", row));
  }
  if (kept) {
    for (const std::string& text : texts) {
      // Texts are kept before the first cell is written, and the numbers are stored in the order
      // of the texts, so one index serves both the plain and the kept way.
      keptTexts.push_back(sheet->keepText(text));
    }
    for (const std::string& name : names) {
      keptNames.push_back(sheet->keepText(name));
    }
  }
  for (std::int32_t row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // Column 1 has a new text in each row, and the others step through the 13 texts at different
    // paces. Row 1 takes texts 1, 7 and 8 in columns 0, 2 and 3. Neither 7 nor 5 shares a factor
    // with 13, so these columns also pass through all the texts.
    const std::size_t cells[] = {r % texts.size(), r, (r * 7) % texts.size(), (r * 5 + 3) % texts.size()};
    // Writing column 3 before column 2 has each row put back in order, so kept texts go through
    // that path as well.
    for (const std::int32_t col : {0, 1, 3, 2}) {
      const std::size_t at = cells[col];
      const std::string& text = col == 1 ? names[at] : texts[at];
      const bool written = kept ? sheet->writeKept(row, col, col == 1 ? keptNames[at] : keptTexts[at])
                                : sheet->writeStr(row, col, text, nullptr);
      ASSERT_TRUE(written) << row << " " << col;
    }
  }
}

// The sheet, shared strings and styles of two workbooks byte for byte.
void expect_same_sheet_parts(const std::filesystem::path& expectedBook, const std::filesystem::path& actualBook) {
  std::string error;
  ZipArchive expected;
  ZipArchive actual;
  ASSERT_TRUE(expected.open(tvx::testing::read_file_text(expectedBook), error)) << error;
  ASSERT_TRUE(actual.open(tvx::testing::read_file_text(actualBook), error)) << error;
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml"}) {
    std::string expectedPart;
    std::string actualPart;
    ASSERT_TRUE(expected.read(part, expectedPart, error)) << part << ": " << error;
    ASSERT_TRUE(actual.read(part, actualPart, error)) << part << ": " << error;
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both parts in
    // full.
    EXPECT_TRUE(expectedPart == actualPart) << part;
  }
}

TEST(StreamedWorkbookWriter, KeptTextsWriteTheBytesTheirTextsWrite) {
  tvx::testing::TemporaryFolder folder;
  // More than the 1,024 different texts after which a column stops sharing, so the column of
  // activities is written in both ways within one run.
  constexpr std::int32_t rows = 1500;
  for (const bool kept : {false, true}) {
    StreamedWorkbookWriter writer;
    streamed_test_write_texts(writer, kept, rows);
    std::string error;
    ASSERT_TRUE(writer.save(folder / (kept ? "kept.xlsx" : "texts.xlsx"), error)) << error;
  }
  expect_same_sheet_parts(folder / "texts.xlsx", folder / "kept.xlsx");
}

// A kept text a column shared is named by its number in the other columns
// that share, and held in the cells of a column that stopped sharing (after
// many different texts), as its text written there would be.
TEST(StreamedWorkbookWriter, KeptTextsSharedInOneColumnFollowEachColumnsSharing) {
  tvx::testing::TemporaryFolder folder;
  const std::vector<std::string> words = {"Finish to Start", "=Start", "Done"};
  for (const bool kept : {false, true}) {
    StreamedWorkbookWriter writer;
    Sheet* sheet = writer.addSheet("Shared");
    ASSERT_NE(sheet, nullptr);
    std::vector<std::uint32_t> numbers;
    for (const std::string& text : words) {
      // The texts are kept in both runs, though only one writes by their numbers. Keeping a text
      // must therefore leave no mark of its own in the file.
      numbers.push_back(sheet->keepText(text));
    }
    const auto put = [&](std::int32_t row, std::int32_t col, std::size_t text) {
      // The ASSERT leaves only this lambda, so a failed write is recorded while the loops go on.
      ASSERT_TRUE(kept ? sheet->writeKept(row, col, numbers[text]) : sheet->writeStr(row, col, words[text], nullptr));
    };
    std::int32_t row = 0;
    // Column 0 shares the texts first; column 1 shares them by number.
    for (; row < 6; ++row) {
      put(row, 0, static_cast<std::size_t>(row) % words.size());
      put(row, 1, static_cast<std::size_t>(row + 1) % words.size());
    }
    // Column 0 stops sharing; column 1 goes on.
    for (std::int32_t k = 0; k < 1100; ++k, ++row) {
      ASSERT_TRUE(sheet->writeStr(row, 0, fmt::format("Activity {}", k), nullptr));
    }
    // row is 1,106 here and the end is fixed at 1,112 before the loop moves row on.
    for (const std::int32_t end = row + 6; row < end; ++row) {
      put(row, 0, static_cast<std::size_t>(row) % words.size());
      put(row, 1, static_cast<std::size_t>(row) % words.size());
    }
    std::string error;
    ASSERT_TRUE(writer.save(folder / (kept ? "kept.xlsx" : "texts.xlsx"), error)) << error;
  }
  expect_same_sheet_parts(folder / "texts.xlsx", folder / "kept.xlsx");
  std::string error;
  ZipArchive kept;
  ASSERT_TRUE(kept.open(tvx::testing::read_file_text(folder / "kept.xlsx"), error)) << error;
  std::string sheet;
  ASSERT_TRUE(kept.read("xl/worksheets/sheet1.xml", sheet, error)) << error;
  // An inline text stands in an <is> element. Byte equality alone would also hold if both runs had
  // shared the text, so this makes sure that column 0 had really stopped.
  EXPECT_NE(sheet.find("<is><t>Done</t></is>"), std::string::npos) << "held in the stopped column";
}

// Kept numbers write the bytes writeNum writes of them: whole and
// fractional, negative zero, in formats and none, a row's cells out of
// column order; a number that is not finite is refused, with its warning.
TEST(StreamedWorkbookWriter, KeptNumbersWriteTheBytesTheirNumbersWrite) {
  tvx::testing::TemporaryFolder folder;
  struct KeptCase {
    double value;
    std::int32_t format; // of streamed_test_formats, -1 none
  };
  // 45'123 appears under two formats, so a kept number has to carry its format and not the value
  // alone. The last case is not finite: it can be kept, but each attempt to write it fails.
  const std::vector<KeptCase> cases = {{45'123, 0}, {12.345, 1}, {0.015, 2}, {-0.0, -1},
                                       {1e300, 3},  {-7, -1},    {45'123, 1}, {std::nan(""), 0}};
  std::vector<std::string> warnings[2];
  for (const bool kept : {false, true}) {
    tvx::testing::LogCapture log;
    StreamedWorkbookWriter writer;
    const std::vector<Format*> formats = streamed_test_formats(writer);
    Sheet* sheet = writer.addSheet("Numbers");
    ASSERT_NE(sheet, nullptr);
    const auto format_of = [&](const KeptCase& c) { return c.format < 0 ? nullptr : formats[c.format]; };
    // Indexed by case and not by the order of keeping, since the last two cases are kept in
    // reverse.
    std::vector<std::uint32_t> numbers(cases.size());
    for (std::int32_t row = 0; row < 3; ++row) {
      for (std::size_t k = 0; k < cases.size(); ++k) {
        // The last two columns of each row in reverse.
        const std::size_t at = k + 2 < cases.size() ? k : cases.size() * 2 - 3 - k;
        const auto col = static_cast<std::int32_t>(at);
        const KeptCase& c = cases[at];
        // Numbers are kept during the first row, right before their first use, and the later rows
        // write them again without keeping them anew.
        if (kept && row == 0) {
          numbers[at] = sheet->keepNumber(c.value, format_of(c));
        }
        const bool written = kept ? sheet->writeKeptNumber(row, col, numbers[at])
                                  : sheet->writeNum(row, col, c.value, format_of(c));
        EXPECT_EQ(written, std::isfinite(c.value)) << row << " " << col;
      }
    }
    // Eight numbers were kept, so 8 is the first one not handed out and is refused. The refusal
    // happens in the kept run alone and must log no warning, or the two lists compared below would
    // differ.
    EXPECT_FALSE(kept && sheet->writeKeptNumber(4, 0, static_cast<std::uint32_t>(cases.size())));
    std::string error;
    ASSERT_TRUE(writer.save(folder / (kept ? "kept.xlsx" : "numbers.xlsx"), error)) << error;
    warnings[kept ? 1 : 0] = log.texts(LogLevel::warning);
  }
  EXPECT_EQ(warnings[0], warnings[1]);
  // One such case in three rows. A check made only while keeping the number would warn once.
  EXPECT_EQ(warnings[1].size(), 3u) << "the number that is not finite, each row";
  std::string error;
  ZipArchive numbers;
  ZipArchive kept;
  ASSERT_TRUE(numbers.open(tvx::testing::read_file_text(folder / "numbers.xlsx"), error)) << error;
  ASSERT_TRUE(kept.open(tvx::testing::read_file_text(folder / "kept.xlsx"), error)) << error;
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
    std::string expected;
    std::string actual;
    ASSERT_TRUE(numbers.read(part, expected, error)) << part << ": " << error;
    ASSERT_TRUE(kept.read(part, actual, error)) << part << ": " << error;
    EXPECT_TRUE(expected == actual) << part << "\n" << expected << "\n" << actual;
  }
}

// Kept numbers belong to the sheet interface, so the libxlsxwriter-based writer has to honour them
// too. One number is written to two cells, and its date format must come with it each time.
TEST(StreamedWorkbookWriter, KeptNumbersOfTheLibraryWriterReadBackAsWritten) {
  tvx::testing::TemporaryFolder folder;
  WorkbookWriter writer(WriteMode::Normal);
  Format* date = writer.addFormat();
  date->setNumFormat(14);
  Sheet* sheet = writer.addSheet("Numbers");
  ASSERT_NE(sheet, nullptr);
  const std::uint32_t serial = sheet->keepNumber(45'123, date);
  const std::uint32_t fraction = sheet->keepNumber(0.25, nullptr);
  ASSERT_TRUE(sheet->writeKeptNumber(0, 0, serial));
  ASSERT_TRUE(sheet->writeKeptNumber(0, 1, fraction));
  ASSERT_TRUE(sheet->writeKeptNumber(1, 0, serial));
  // Only two numbers were kept, so 2 is unknown. The write is refused, and B2 has to be empty when
  // read back.
  EXPECT_FALSE(sheet->writeKeptNumber(1, 1, 2));
  std::string error;
  ASSERT_TRUE(writer.save(folder / "kept.xlsx", error)) << error;
  BookPtr back = streamed_test_load(folder / "kept.xlsx");
  const Sheet& read = *back->getSheet(0);
  const Format* format = nullptr;
  EXPECT_EQ(read.readNum(1, 0, &format), 45'123);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->numFormat(), 14);
  EXPECT_EQ(read.readNum(0, 1, nullptr), 0.25);
  EXPECT_EQ(read.cellType(1, 1), CellType::Empty);
}

// Writes each text twice side by side, by its number in column A and plainly in column B, and
// expects both to read back alike. Comparing with the source texts would not do, since one of them
// is cut to the limit of a cell.
TEST(StreamedWorkbookWriter, KeptTextsOfTheLibraryWriterReadBackAsWritten) {
  tvx::testing::TemporaryFolder folder;
  WorkbookWriter writer(WriteMode::Normal);
  Sheet* sheet = writer.addSheet("Texts");
  ASSERT_NE(sheet, nullptr);
  const std::vector<std::string> texts = streamed_test_kept_texts();
  std::vector<std::uint32_t> kept;
  for (const std::string& text : texts) {
    kept.push_back(sheet->keepText(text));
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const auto row = static_cast<std::int32_t>(k);
    ASSERT_TRUE(sheet->writeKept(row, 0, kept[k])) << k;
    ASSERT_TRUE(sheet->writeStr(row, 1, texts[k], nullptr)) << k;
  }
  // One past the last number handed out, so nothing may be written to C1.
  EXPECT_FALSE(sheet->writeKept(0, 2, static_cast<std::uint32_t>(texts.size())));
  std::string error;
  ASSERT_TRUE(writer.save(folder / "kept.xlsx", error)) << error;
  BookPtr back = streamed_test_load(folder / "kept.xlsx");
  const Sheet& read = *back->getSheet(0);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const auto row = static_cast<std::int32_t>(k);
    // Compares the optionals themselves, so the empty text passes as long as both cells answer in
    // the same way, with or without a value.
    EXPECT_EQ(read.readStr(row, 0), read.readStr(row, 1)) << k;
  }
  EXPECT_EQ(read.cellType(0, 2), CellType::Empty);
}

// A workbook file needs at least one sheet, so saving a book that has none must add an empty one;
// otherwise the result could not be opened.
TEST(StreamedWorkbookWriter, ABookWithoutSheetsGetsAnEmptyOne) {
  tvx::testing::TemporaryFolder folder;
  BookPtr book = create_xml_book();
  ASSERT_TRUE(book->save(folder / "empty.xlsx")) << book->errorMessage();
  BookPtr back = streamed_test_load(folder / "empty.xlsx");
  ASSERT_NE(back->getSheet(0), nullptr);
  EXPECT_EQ(back->getSheet(0)->lastRow(), 0);
}

} // namespace
} // namespace tvx::xl
