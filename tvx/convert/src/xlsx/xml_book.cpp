/*
 * Puts reading and writing of workbooks behind one Book interface and adds the parts of Sheet that
 * rest on its virtual calls. XmlBook sends writes to the one writer its mode chose and reads to
 * the reader that a successful load made, so the two sides share nothing but the error text.
 * BinaryBook refuses files and only converts dates. The Sheet methods build on the typed reads and
 * writes of each concrete sheet, and is_xlsx_path judges a path by its extension.
 */
#include "tvx/convert/platform/file.hpp"
#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"
#include "tvx/convert/xlsx/streamed_workbook_writer.hpp"
#include "tvx/convert/xlsx/workbook_writer.hpp"

#include <fmt/format.h>

namespace tvx::xl {

namespace {

class XmlBook final : public Book {
public:
  // Streamed books are written by our own package writer; formatted rows
  // and the normal mode (merges, row heights, fitted widths) by
  // libxlsxwriter.
  explicit XmlBook(WriteMode mode) {
    // Exactly one of the two writers is set, for the life of the book. The calls below rely on it:
    // they test only normal_ and use streamed_ without a check.
    if (mode == WriteMode::ConstantMemory) {
      streamed_ = std::make_unique<StreamedWorkbookWriter>();
    } else {
      normal_ = std::make_unique<WorkbookWriter>(mode);
    }
  }

  bool load(const std::filesystem::path& path) override {
    try {
      // The earlier book goes first, and reader_ is set again only after open succeeded. After a
      // failed load getSheet therefore returns null instead of a sheet of the old file.
      reader_.reset();
      platform::File file(path);
      std::uint64_t size = 0;
      std::string bytes;
      if (!file.isOpen() || !file.size(size) || !file.readAll(bytes, size)) {
        error_ = fmt::format("the file could not be read: {}", file.lastErrorText());
        return false;
      }
      auto reader = std::make_unique<WorkbookReader>();
      if (!reader->open(std::move(bytes), error_)) {
        return false;
      }
      reader_ = std::move(reader);
      return true;
    } catch (const std::bad_alloc&) {
      // bad_alloc derives from std::exception, so its handler has to stand first to give this
      // message.
      error_ = "the workbook does not fit in memory";
    } catch (const std::exception& exception) {
      error_ = exception.what();
    }
    return false;
  }

  Sheet* getSheet(std::int32_t index) override {
    // Tested before the cast, which would turn -1 into a huge index.
    if (!reader_ || index < 0) {
      return nullptr;
    }
    return reader_->sheet(static_cast<std::size_t>(index), error_);
  }

  const std::string& errorMessage() const override { return error_; }

  bool dateUnpack(double serial, DateParts& parts) const override {
    // The same serial means another day in a book that counts from 1904, so the loaded book's flag
    // goes along. Without a loaded book it is false.
    return unpack_date_serial(serial, reader_ && reader_->date1904(), parts);
  }

  Sheet* addSheet(std::string_view name) override {
    return normal_ ? normal_->addSheet(name) : streamed_->addSheet(name);
  }
  Format* addFormat() override { return normal_ ? normal_->addFormat() : streamed_->addFormat(); }
  std::optional<double> datePack(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                 std::int32_t minute, std::int32_t second, std::int32_t millisecond) const override {
    return pack_date_serial(year, month, day, hour, minute, second, millisecond);
  }
  bool save(const std::filesystem::path& path) override {
    return normal_ ? normal_->save(path, error_) : streamed_->save(path, error_);
  }

private:
  std::unique_ptr<WorkbookReader> reader_;
  std::unique_ptr<WorkbookWriter> normal_;
  std::unique_ptr<StreamedWorkbookWriter> streamed_;
  // Shared by load, getSheet and save. Nothing in this class clears it, so read it only after a
  // failure.
  std::string error_;
};

// Date conversion works here because it needs no file. getSheet and addFormat return null without
// setting a message.
class BinaryBook final : public Book {
public:
  bool load(const std::filesystem::path&) override {
    error_ = binary_book_error;
    return false;
  }
  Sheet* getSheet(std::int32_t) override { return nullptr; }
  const std::string& errorMessage() const override { return error_; }
  bool dateUnpack(double serial, DateParts& parts) const override { return unpack_date_serial(serial, false, parts); }
  Sheet* addSheet(std::string_view) override {
    error_ = binary_book_error;
    return nullptr;
  }
  Format* addFormat() override { return nullptr; }
  std::optional<double> datePack(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                 std::int32_t minute, std::int32_t second, std::int32_t millisecond) const override {
    return pack_date_serial(year, month, day, hour, minute, second, millisecond);
  }
  bool save(const std::filesystem::path&) override {
    error_ = binary_book_error;
    return false;
  }

private:
  std::string error_;
};

} // namespace

Sheet::Cell Sheet::readCell(std::int32_t row, std::int32_t col) const {
  Cell cell;
  cell.type = cellType(row, col);
  cell.text = readStr(row, col);
  const Format* format = nullptr;
  cell.number = readNum(row, col, &format);
  cell.numberFormatted = format != nullptr;
  // Reset, or a format found by readNum would count for the flag too when readBool leaves the
  // pointer alone.
  format = nullptr;
  cell.flag = readBool(row, col, &format);
  cell.flagFormatted = format != nullptr;
  return cell;
}

// The result is the text's place in the list: 0 for the first, 1 for the second. Equal texts are
// not merged, and writeKept takes the number back.
std::uint32_t Sheet::keepText(std::string_view text) {
  keptTexts_.emplace_back(text);
  return static_cast<std::uint32_t>(keptTexts_.size() - 1);
}

// A number that keepText has not given out yet on this sheet is refused, not read past the end.
bool Sheet::writeKept(std::int32_t row, std::int32_t col, std::uint32_t kept) {
  return kept < keptTexts_.size() && writeStr(row, col, keptTexts_[kept], nullptr);
}

// Only the pointer to the format is kept, so the format must still exist when writeKeptNumber uses
// it.
std::uint32_t Sheet::keepNumber(double value, const Format* format) {
  keptNumbers_.emplace_back(value, format);
  return static_cast<std::uint32_t>(keptNumbers_.size() - 1);
}

bool Sheet::writeKeptNumber(std::int32_t row, std::int32_t col, std::uint32_t kept) {
  return kept < keptNumbers_.size() && writeNum(row, col, keptNumbers_[kept].first, keptNumbers_[kept].second);
}

// cells[k] receives the cell at columns[k], in the order given. The shorter span decides: three
// columns and two cells read two.
void Sheet::readCells(std::int32_t row, std::span<const std::int32_t> columns, std::span<Cell> cells) const {
  for (std::size_t k = 0; k < columns.size() && k < cells.size(); ++k) {
    cells[k] = readCell(row, columns[k]);
  }
}

// Letter case does not matter for ASCII: "a.XLSX" passes, "a.xlsx.bak" does not. A file named just
// ".xlsx" has no extension by the rules of std::filesystem and fails.
bool is_xlsx_path(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  static constexpr std::string_view xlsx = ".xlsx";
  if (extension.size() != xlsx.size()) {
    return false;
  }
  for (std::size_t k = 0; k < xlsx.size(); ++k) {
    const char c = extension[k];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != xlsx[k]) {
      return false;
    }
  }
  return true;
}

BookPtr create_xml_book(WriteMode mode) { return std::make_unique<XmlBook>(mode); }
BookPtr create_binary_book() { return std::make_unique<BinaryBook>(); }

} // namespace tvx::xl
