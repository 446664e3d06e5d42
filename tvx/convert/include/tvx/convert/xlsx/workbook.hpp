#pragma once

// The spreadsheet layer: workbooks written by a package writer of our own
// (streamed) or through libxlsxwriter (the normal mode) and read by a reader
// of our own, behind one small interface that the Excel import and export
// (and fakes in tests) use. Rows and columns count from 0.
//
// Writing streams rows, deflated as they come, to temporary files (constant
// memory): the rows of one sheet must be written in ascending order. A book
// made in the formatted-rows mode streams its rows too, and also takes
// blanks, merges within a row, row heights and fitted widths. A book made
// in the normal mode keeps every cell in memory instead, so that cells may
// be written in any order and ranges merged. Reading keeps every cell of the
// first sheet, compactly, for reading by position any number of times.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::xl {

// A cell's kind as the reader sees it.
enum class CellType : std::int32_t {
  Empty = 0,   // no cell
  Number = 1,  // a number, a date or a formula's cached number
  String = 2,  // a shared, inline or formula string
  Boolean = 3,
  Blank = 4,   // a cell without value (a styled empty cell)
  Error = 5,
};

// The largest sheet the format allows.
inline constexpr std::int32_t max_columns = 16'384;
inline constexpr std::int32_t max_rows = 1'048'576;

// Border styles of a cell format.
enum class BorderStyle : std::int32_t {
  None = 0,
  Thin = 1,
  Medium = 2,
};

// A cell format; made by a book, owned by it. Colours are 0xRRGGBB. The
// properties beyond the number format are for writing; formats read back
// ignore them.
class Format {
public:
  virtual ~Format() = default;
  // A built-in number format (14 short date, 7 currency, 9 whole percent).
  virtual void setNumFormat(std::int32_t id) = 0;
  virtual std::int32_t numFormat() const = 0;
  // A number format of the book's own, by its format text ("mmm-yy").
  virtual void setNumFormatText(std::string_view) {}
  virtual void setFontBold() {}
  virtual void setFontSize(double) {}
  virtual void setFontColor(std::uint32_t) {}
  virtual void setBorder(BorderStyle) {}
  virtual void setBorderColor(std::uint32_t) {}
  virtual void setTopBorder(BorderStyle) {}
  virtual void setTopBorderColor(std::uint32_t) {}
  // A solid fill of the colour.
  virtual void setFillColor(std::uint32_t) {}
  virtual void setTextWrap() {}
  virtual void setIndent(std::int32_t) {}
};

// One sheet; owned by its book.
class Sheet {
public:
  virtual ~Sheet() = default;

  // The used range: first row and column, one past the last row and column;
  // all 0 for an empty sheet.
  virtual std::int32_t firstRow() const = 0;
  virtual std::int32_t lastRow() const = 0;
  virtual std::int32_t firstCol() const = 0;
  virtual std::int32_t lastCol() const = 0;

  virtual CellType cellType(std::int32_t row, std::int32_t col) const = 0;
  // The UTF-8 text of a string cell; none for any other cell. Valid while
  // the book lives.
  virtual std::optional<std::string_view> readStr(std::int32_t row, std::int32_t col) const = 0;
  // The number of a number cell with its format in `format`; for any other
  // cell 0 with `format` set to null. Only a set format means success.
  virtual double readNum(std::int32_t row, std::int32_t col, const Format** format) const = 0;
  // The same for a boolean cell.
  virtual bool readBool(std::int32_t row, std::int32_t col, const Format** format) const = 0;

  // What the four reads above give of one cell, found once: its kind, its
  // text (a string cell whose text the book lacks has none), its number or
  // flag with whether a format came with it.
  struct Cell {
    CellType type = CellType::Empty;
    std::optional<std::string_view> text;
    double number = 0;
    bool numberFormatted = false;
    bool flag = false;
    bool flagFormatted = false;
  };
  // This default asks the four reads; a sheet that finds a cell once for
  // all of them gives the same in one look-up.
  virtual Cell readCell(std::int32_t row, std::int32_t col) const;
  // readCell of each of the row's columns, into `cells` at the same place
  // (as many as both hold). This default asks readCell for each; a sheet
  // that finds a row once gives the same with one look-up of the row.
  virtual void readCells(std::int32_t row, std::span<const std::int32_t> columns, std::span<Cell> cells) const;

  // Writing. A text is always written as a string, never as a formula; in
  // the constant-memory mode a text a spreadsheet would run (a leading "=",
  // "+", "-", "@", tab or carriage return) is also marked as text (the quote
  // prefix, which leaves the text as it is), so that it
  // stays text when the user edits the cell (libxlsxwriter 1.1.4, behind the
  // other modes, has no such mark). An empty text writes no cell; a text
  // longer than a cell holds is cut at a character boundary (logged). False
  // when the cell was refused.
  virtual bool writeStr(std::int32_t row, std::int32_t col, std::string_view text, const Format* format) = 0;
  virtual bool writeNum(std::int32_t row, std::int32_t col, double value, const Format* format) = 0;
  virtual bool writeBool(std::int32_t row, std::int32_t col, bool value) = 0;
  // A text for many cells of the sheet, made ready once (cut and escaped),
  // by the number keepText gives: writeKept writes a cell of it as
  // writeStr(row, col, text, nullptr) would, the same bytes, by copy. The
  // sheet keeps its own copy of the text. This base keeps the texts and
  // writes them through writeStr.
  virtual std::uint32_t keepText(std::string_view text);
  virtual bool writeKept(std::int32_t row, std::int32_t col, std::uint32_t kept);
  // The same for a number in a format (null for none), by the number
  // keepNumber gives: writeKeptNumber writes a cell of it as
  // writeNum(row, col, value, format) would, the same bytes. The format
  // counts as used from the keep on, so a number is kept where its first
  // cell is written. This base keeps the numbers and writes them through
  // writeNum.
  virtual std::uint32_t keepNumber(double value, const Format* format);
  virtual bool writeKeptNumber(std::int32_t row, std::int32_t col, std::uint32_t kept);
  // A workbook-wide name for the block of cells of this sheet.
  virtual bool setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow,
                             std::int32_t firstCol, std::int32_t lastCol) = 0;

  // Writing in the normal and formatted-rows modes only (false elsewhere).
  // A formatted cell without value.
  virtual bool writeBlank(std::int32_t, std::int32_t, const Format*) { return false; }
  // Merges the block into one cell showing the text in the format; a block
  // of one cell is not merged (the cell is written as it is). Formatted
  // rows merge within one row only.
  virtual bool mergeRange(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::string_view,
                          const Format*) {
    return false;
  }
  // A row's height in points; formatted rows take it before the row's first
  // cell.
  virtual bool setRowHeight(std::int32_t, double) { return false; }
  // Fits the widths of the columns to what was written in them: the longest
  // text in characters (numbers and dates at their shown width) plus 2, at
  // most 255.
  virtual bool fitColumns(std::int32_t, std::int32_t) { return false; }

private:
  std::vector<std::string> keptTexts_;
  std::vector<std::pair<double, const Format*>> keptNumbers_;
};

// The decomposed parts of a date serial; the last is in microseconds.
struct DateParts {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t microsecond = 0;
};

class Book {
public:
  virtual ~Book() = default;

  // Reads the file; false with errorMessage() set when it is no workbook of
  // this kind or breaks the reader's limits. Never throws.
  virtual bool load(const std::filesystem::path& path) = 0;
  // The sheet of that index in workbook order; null when there is none.
  virtual Sheet* getSheet(std::int32_t index) = 0;
  // The text of the last error, UTF-8.
  virtual const std::string& errorMessage() const = 0;
  // A serial of the book's date system; false when the number is no date.
  virtual bool dateUnpack(double serial, DateParts& parts) const = 0;

  // Writing: sheets in the order added (null for a name the format refuses
  // or a second sheet of one name), formats, and the save, which replaces
  // the file at the path only when the whole workbook was written.
  virtual Sheet* addSheet(std::string_view name) = 0;
  virtual Format* addFormat() = 0;
  // The serial of a date of the 1900 system; none before 1 January 1900.
  virtual std::optional<double> datePack(std::int32_t year, std::int32_t month, std::int32_t day,
                                         std::int32_t hour, std::int32_t minute, std::int32_t second,
                                         std::int32_t millisecond) const = 0;
  virtual bool save(const std::filesystem::path& path) = 0;
};

using BookPtr = std::unique_ptr<Book>;

// Whether the path names an .xlsx workbook: its extension is ".xlsx" in any
// case.
bool is_xlsx_path(const std::filesystem::path& path);

// How a book writes: rows streamed in ascending order; rows streamed in
// ascending order with blanks, merges within a row, row heights and fitted
// widths (libxlsxwriter's constant-memory mode); or every cell kept until
// the save (any order, merges, fitted widths).
enum class WriteMode : std::int32_t {
  ConstantMemory = 0,
  Normal = 1,
  FormattedRows = 2,
};

// An Office Open XML (.xlsx) workbook, empty, for loading or writing.
BookPtr create_xml_book(WriteMode mode = WriteMode::ConstantMemory);
// A binary (.xls) workbook: this build reads and writes none, so its load
// and save fail with binary_book_error.
BookPtr create_binary_book();

inline constexpr std::string_view binary_book_error =
    "binary .xls workbooks are not supported; save the workbook as .xlsx";

// The date systems' serials, shared by both book kinds and the tests: the
// 1900 system counts 1 January 1900 as 1 with the non-existent 29 February
// 1900 as 60; the 1904 system counts 1 January 1904 as 0.
bool unpack_date_serial(double serial, bool date1904, DateParts& parts);
std::optional<double> pack_date_serial(std::int32_t year, std::int32_t month, std::int32_t day,
                                       std::int32_t hour, std::int32_t minute, std::int32_t second,
                                       std::int32_t millisecond);

// A cell reference such as "AB12" as row and column; none when malformed or
// outside the format's limits.
struct CellReference {
  std::int32_t row = 0;
  std::int32_t col = 0;
};
std::optional<CellReference> parse_cell_reference(std::string_view text);
// The column letters of a column index: 0 "A", 26 "AA".
std::string column_letters(std::int32_t col);

} // namespace tvx::xl
