#include "tvx/convert/xlsx/workbook_writer.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/xlsx/cell_text_limit.hpp"
#include "tvx/convert/xlsx/platform/file_sync.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <cstring>

namespace tvx::xl {

std::string_view cut_to_cell_limit(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Each byte that is not a continuation byte starts a character.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      if (characters == max_cell_characters) {
        return text.substr(0, at);
      }
      ++characters;
    }
  }
  return text;
}

// The library's objects behind the layer's interface.
class LxwFormat final : public Format {
public:
  explicit LxwFormat(lxw_format* format) : format_(format) {}
  void setNumFormat(std::int32_t id) override {
    id_ = id;
    format_set_num_format_index(format_, static_cast<std::uint8_t>(id));
  }
  std::int32_t numFormat() const override { return id_; }
  lxw_format* get() const { return format_; }

private:
  lxw_format* format_;
  std::int32_t id_ = 0;
};

static lxw_format* lxw_format_of(const Format* format) {
  const auto* own = dynamic_cast<const LxwFormat*>(format);
  return own ? own->get() : nullptr;
}

// The sheet name inside a formula: quoted, inner apostrophes doubled.
static std::string lxw_quoted_sheet(std::string_view name) {
  std::string quoted = "'";
  for (const char c : name) {
    quoted += c;
    if (c == '\'') {
      quoted += '\'';
    }
  }
  return quoted + "'";
}

class LxwSheet final : public Sheet {
public:
  LxwSheet(lxw_workbook* workbook, lxw_worksheet* sheet, std::string name)
      : workbook_(workbook), sheet_(sheet), name_(std::move(name)) {}

  std::int32_t firstRow() const override { return 0; }
  std::int32_t lastRow() const override { return 0; }
  std::int32_t firstCol() const override { return 0; }
  std::int32_t lastCol() const override { return 0; }
  CellType cellType(std::int32_t, std::int32_t) const override { return CellType::Empty; }
  const std::string* readStr(std::int32_t, std::int32_t) const override { return nullptr; }
  double readNum(std::int32_t, std::int32_t, const Format** format) const override {
    if (format) {
      *format = nullptr;
    }
    return 0;
  }
  bool readBool(std::int32_t, std::int32_t, const Format** format) const override {
    if (format) {
      *format = nullptr;
    }
    return false;
  }

  bool writeStr(std::int32_t row, std::int32_t col, std::string_view text, const Format* format) override {
    if (!admit(row, col)) {
      return false;
    }
    if (text.empty()) {
      return true; // the format has no empty string cell
    }
    const std::string value(cut_to_cell_limit(text));
    return checked(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                          value.c_str(), lxw_format_of(format)));
  }
  bool writeNum(std::int32_t row, std::int32_t col, double value, const Format* format) override {
    return admit(row, col) && checked(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row),
                                                             static_cast<lxw_col_t>(col), value,
                                                             lxw_format_of(format)));
  }
  bool writeBool(std::int32_t row, std::int32_t col, bool value) override {
    return admit(row, col) && checked(worksheet_write_boolean(sheet_, static_cast<lxw_row_t>(row),
                                                              static_cast<lxw_col_t>(col), value ? 1 : 0, nullptr));
  }
  bool setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstCol,
                     std::int32_t lastCol) override {
    if (firstRow < 0 || lastRow < firstRow || lastRow >= max_rows || firstCol < 0 || lastCol < firstCol ||
        lastCol >= max_columns) {
      return false;
    }
    const std::string formula =
        fmt::format("={}!${}${}:${}${}", lxw_quoted_sheet(name_), column_letters(firstCol), firstRow + 1,
                    column_letters(lastCol), lastRow + 1);
    const std::string key(name);
    return checked(workbook_define_name(workbook_, key.c_str(), formula.c_str()));
  }

private:
  // Rows are streamed: a row before the last one written is gone.
  bool admit(std::int32_t row, std::int32_t col) {
    if (row < 0 || row >= max_rows || col < 0 || col >= max_columns || row < lastWritten_) {
      TVX_LOG_WARN("Excel: cell {}{} of sheet '{}' not written: rows are written in ascending order",
                   column_letters(std::max(col, 0)), row + 1, name_);
      return false;
    }
    lastWritten_ = row;
    return true;
  }
  bool checked(lxw_error error) {
    if (error != LXW_NO_ERROR) {
      TVX_LOG_WARN("Excel: a cell of sheet '{}' not written: {}", name_, lxw_strerror(error));
      return false;
    }
    return true;
  }

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_;
  std::string name_;
  std::int32_t lastWritten_ = 0;
};

struct WorkbookWriter::State {
  lxw_workbook* workbook = nullptr;
  std::vector<std::unique_ptr<LxwSheet>> sheets;
  std::vector<std::unique_ptr<LxwFormat>> formats;
};

WorkbookWriter::WorkbookWriter() : state_(std::make_unique<State>()) {}

WorkbookWriter::~WorkbookWriter() {
  if (state_->workbook) {
    lxw_workbook_free(state_->workbook);
  }
}

bool WorkbookWriter::start() {
  if (state_->workbook) {
    return true;
  }
  if (saved_) {
    return false;
  }
  // Rows go to temporary files as they are written; the name is set when the
  // workbook is saved.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  state_->workbook = workbook_new_opt("unsaved.xlsx", &options);
  return state_->workbook != nullptr;
}

Sheet* WorkbookWriter::addSheet(std::string_view name) {
  if (!start()) {
    return nullptr;
  }
  const std::string key(name);
  if (workbook_validate_sheet_name(state_->workbook, key.c_str()) != LXW_NO_ERROR) {
    return nullptr;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(state_->workbook, key.c_str());
  if (!sheet) {
    return nullptr;
  }
  return state_->sheets.emplace_back(std::make_unique<LxwSheet>(state_->workbook, sheet, key)).get();
}

Format* WorkbookWriter::addFormat() {
  if (!start()) {
    return nullptr;
  }
  lxw_format* format = workbook_add_format(state_->workbook);
  if (!format) {
    return nullptr;
  }
  return state_->formats.emplace_back(std::make_unique<LxwFormat>(format)).get();
}

bool WorkbookWriter::save(const std::filesystem::path& path, std::string& error) {
  if (!start()) {
    error = saved_ ? "the workbook was saved already" : "the workbook could not be made";
    return false;
  }
  std::error_code code;
  AtomicFile file = AtomicFile::create(path, code);
  if (code || (code = file.finish())) {
    error = fmt::format("the file could not be created in its folder: {}", code.message());
    return false;
  }
  // The library writes the whole package at close, into the temporary file.
  char* name = static_cast<char*>(std::malloc(file.temporaryPath().native().size() + 1));
  if (!name) {
    error = "out of memory";
    return false;
  }
  std::strcpy(name, file.temporaryPath().c_str());
  std::free(state_->workbook->filename);
  state_->workbook->filename = name;
  const lxw_error result = workbook_close(state_->workbook);
  state_->workbook = nullptr;
  state_->sheets.clear();
  state_->formats.clear();
  saved_ = true;
  if (result != LXW_NO_ERROR) {
    error = lxw_strerror(result);
    return false; // the temporary file goes with `file`
  }
  // Every byte on the disk before the name moves.
  if ((code = tvx::platform::sync_file_data(file.temporaryPath()))) {
    error = fmt::format("the file could not be written to the disk: {}", code.message());
    return false;
  }
  if ((code = file.replaceTarget())) {
    error = fmt::format("the file could not replace '{}': {}", path.string(), code.message());
    return false;
  }
  return true;
}

} // namespace tvx::xl
