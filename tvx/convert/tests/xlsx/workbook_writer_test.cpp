#include "tvx/convert/xlsx/workbook.hpp"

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

} // namespace
} // namespace tvx::xl
