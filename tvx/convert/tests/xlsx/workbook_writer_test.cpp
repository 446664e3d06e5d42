#include "tvx/convert/xlsx/workbook.hpp"

#include "tvx/convert/xlsx/cell_text_limit.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace tvx::xl {
namespace {

// The normal mode keeps every cell until the save: cells in any order,
// blanks, merges, row heights and fitted widths; the streaming mode refuses
// what it cannot do.
TEST(WorkbookWriterModes, TheNormalModeTakesCellsInAnyOrderAndMerges) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "normal.xlsx";
  BookPtr book = create_xml_book(WriteMode::Normal);
  Sheet* sheet = book->addSheet("Data");
  ASSERT_NE(sheet, nullptr);
  Format* format = book->addFormat();
  ASSERT_NE(format, nullptr);
  format->setNumFormatText("yyyy");
  format->setBorder(BorderStyle::Thin);
  format->setFillColor(0xC0C0C0);
  EXPECT_TRUE(sheet->writeNum(5, 3, 1.5, nullptr));
  EXPECT_TRUE(sheet->writeStr(2, 0, "=1+1", nullptr));
  EXPECT_TRUE(sheet->writeBlank(1, 1, format));
  EXPECT_TRUE(sheet->mergeRange(0, 0, 0, 3, "Title", format));
  // A block of one cell is written as a cell.
  EXPECT_TRUE(sheet->mergeRange(3, 3, 2, 2, "Alone", nullptr));
  EXPECT_TRUE(sheet->setRowHeight(5, 40));
  EXPECT_TRUE(sheet->fitColumns(0, 3));
  EXPECT_EQ(sheet->lastRow(), 6);
  EXPECT_EQ(sheet->lastCol(), 4);
  EXPECT_FALSE(sheet->writeNum(max_rows, 0, 1, nullptr));
  EXPECT_FALSE(sheet->mergeRange(2, 1, 0, 0, "backwards", nullptr));
  ASSERT_TRUE(book->save(path)) << book->errorMessage();

  BookPtr read = create_xml_book();
  ASSERT_TRUE(read->load(path)) << read->errorMessage();
  Sheet* back = read->getSheet(0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->cellType(5, 3), CellType::Number);
  EXPECT_EQ(back->readNum(5, 3, nullptr), 1.5);
  ASSERT_TRUE(back->readStr(2, 0));
  EXPECT_EQ(*back->readStr(2, 0), "=1+1"); // a text, never a formula
  EXPECT_EQ(back->cellType(1, 1), CellType::Blank);
  ASSERT_TRUE(back->readStr(0, 0));
  EXPECT_EQ(*back->readStr(0, 0), "Title");
  ASSERT_TRUE(back->readStr(3, 2));
  EXPECT_EQ(*back->readStr(3, 2), "Alone");
}

TEST(WorkbookWriterModes, TheStreamingModeRefusesWhatNeedsEveryCell) {
  BookPtr book = create_xml_book();
  Sheet* sheet = book->addSheet("Data");
  ASSERT_NE(sheet, nullptr);
  tvx::testing::LogCapture log;
  EXPECT_TRUE(sheet->writeNum(4, 0, 1, nullptr));
  EXPECT_FALSE(sheet->writeNum(2, 0, 1, nullptr));
  EXPECT_FALSE(sheet->writeBlank(5, 0, nullptr));
  EXPECT_FALSE(sheet->mergeRange(5, 5, 0, 2, "x", nullptr));
  EXPECT_FALSE(sheet->setRowHeight(5, 40));
  EXPECT_FALSE(sheet->fitColumns(0, 2));
}

// Texts that hold what reads as an escape ("_xHHHH_"), or control
// characters that are written as one, read back as they were from both
// modes of the library writer (shared strings in the normal mode, inline
// strings in the formatted-rows mode), in plain and merged cells.
TEST(WorkbookWriterTexts, TextsThatLookEscapedReadBackAsWritten) {
  const std::string texts[] = {
      "plain",
      "_x0041_",
      "_x005f_",
      "_x005F_",
      "_X0041_",
      "_x00",
      "a_x00e9_b and _x000D_",
      "__x1234__",
      std::string("tab\tline\ncr\rbell\x07nul\0end", 24),
      "\x01_x0001_",
      "a & b < c > d",
  };
  for (const WriteMode mode : {WriteMode::Normal, WriteMode::FormattedRows}) {
    tvx::testing::TemporaryFolder folder;
    const auto path = folder / "texts.xlsx";
    BookPtr book = create_xml_book(mode);
    Sheet* sheet = book->addSheet("Texts");
    ASSERT_NE(sheet, nullptr);
    std::int32_t row = 0;
    for (const std::string& text : texts) {
      EXPECT_TRUE(sheet->writeStr(row, 0, text, nullptr)) << text;
      EXPECT_TRUE(sheet->mergeRange(row, row, 1, 2, text, nullptr)) << text;
      ++row;
    }
    ASSERT_TRUE(book->save(path)) << book->errorMessage();

    BookPtr read = create_xml_book();
    ASSERT_TRUE(read->load(path)) << read->errorMessage();
    const Sheet* back = read->getSheet(0);
    ASSERT_NE(back, nullptr);
    row = 0;
    for (const std::string& text : texts) {
      for (const std::int32_t col : {0, 1}) {
        const auto shown = back->readStr(row, col);
        ASSERT_TRUE(shown) << text;
        EXPECT_EQ(*shown, text) << "mode " << static_cast<int>(mode) << " column " << col;
      }
      ++row;
    }
  }
}

// The marks count against what a cell holds: a text at the limit that
// holds a literal escape is cut by the mark's length, never refused.
TEST(WorkbookWriterTexts, ALiteralEscapeInATextAtTheCellLimitCostsCharactersAtItsEnd) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "long.xlsx";
  std::string text = "_x0041_" + std::string(max_cell_characters - 7 - 3, 'a') + "xyz";
  ASSERT_EQ(text.size(), max_cell_characters);
  BookPtr book = create_xml_book(WriteMode::Normal);
  Sheet* sheet = book->addSheet("Long");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->writeStr(0, 0, text, nullptr));
  EXPECT_TRUE(sheet->writeStr(1, 0, text + "tail", nullptr));
  ASSERT_TRUE(book->save(path)) << book->errorMessage();

  BookPtr read = create_xml_book();
  ASSERT_TRUE(read->load(path)) << read->errorMessage();
  // The mark, "_x005F_" in place of the underscore, is six characters more.
  const std::string expected = text.substr(0, text.size() - 6);
  for (const std::int32_t row : {0, 1}) {
    const auto shown = read->getSheet(0)->readStr(row, 0);
    ASSERT_TRUE(shown) << row;
    EXPECT_EQ(shown->size(), expected.size()) << row;
    EXPECT_TRUE(*shown == expected) << row << ": begins " << shown->substr(0, 10) << ", ends "
                                    << shown->substr(shown->size() - std::min<std::size_t>(shown->size(), 10));
  }
}

} // namespace
} // namespace tvx::xl
