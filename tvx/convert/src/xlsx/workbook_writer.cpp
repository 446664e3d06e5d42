#include "tvx/convert/xlsx/workbook_writer.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/xlsx/cell_text_limit.hpp"
#include "tvx/convert/xlsx/package_file.hpp"
#include "tvx/convert/xlsx/platform/file_sync.hpp"
#include "tvx/convert/xlsx/platform/xlsxwriter_library.hpp"
#include "tvx/convert/xlsx/range_formula.hpp"
#include "tvx/convert/xlsx/sheet_write_order.hpp"
#include "tvx/convert/xlsx/workbook_styles.hpp"
#include "tvx/convert/xlsx/xml_text_escape.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tvx::xl {

// The longest start of the UTF-8 text of at most that many characters.
static std::string_view lxw_cut_to_characters(std::string_view text, std::size_t most) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Each byte that is not a continuation byte starts a character.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      if (characters == most) {
        return text.substr(0, at);
      }
      ++characters;
    }
  }
  return text;
}

std::string_view cut_counted_to_cell_limit(std::string_view text) {
  return lxw_cut_to_characters(text, max_cell_characters);
}

std::size_t text_characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

// A cell's text as the library takes it: cut to what a cell holds, with
// each literal "_xHHHH_" and each NUL marked so that it reads back as it was
// (the library makes the entities and the escapes of the other control
// characters). The library counts the marks against the cell's limit, so a
// text near the limit that holds them loses as many characters more at its
// end.
static std::string lxw_cell_text(std::string_view text) {
  return mark_literal_escapes(cut_to_cell_limit(text), max_cell_characters);
}

// The library's objects behind the layer's interface.
class LxwFormat final : public Format {
public:
  // `book` holds the book's formats, this one among them.
  LxwFormat(const XlsxwriterLibrary& lxw, lxw_format* format, const std::vector<std::unique_ptr<LxwFormat>>& book)
      : lxw_(lxw), format_(format), book_(book) {}
  void setNumFormat(std::int32_t id) override {
    id_ = id;
    properties_.numFormat = id;
    lxw_.format_set_num_format_index(format_, static_cast<std::uint8_t>(id));
  }
  std::int32_t numFormat() const override { return id_; }
  void setNumFormatText(std::string_view text) override {
    const std::string code(text);
    properties_.numFormatText = code;
    lxw_.format_set_num_format(format_, code.c_str());
    shownWidth_ = static_cast<std::int32_t>(code.size());
  }
  void setFontBold() override {
    properties_.bold = true;
    lxw_.format_set_bold(format_);
  }
  void setFontSize(double size) override {
    properties_.fontSize = size;
    lxw_.format_set_font_size(format_, size);
  }
  void setFontColor(std::uint32_t rgb) override {
    properties_.fontColor = rgb;
    lxw_.format_set_font_color(format_, lxw_color_of(rgb));
  }
  void setBorder(BorderStyle style) override {
    std::fill(std::begin(properties_.border), std::end(properties_.border), style);
    lxw_.format_set_border(format_, lxw_border_of(style));
  }
  void setBorderColor(std::uint32_t rgb) override {
    std::fill(std::begin(properties_.borderColor), std::end(properties_.borderColor), rgb);
    lxw_.format_set_border_color(format_, lxw_color_of(rgb));
  }
  void setTopBorder(BorderStyle style) override {
    properties_.border[2] = style;
    lxw_.format_set_top(format_, lxw_border_of(style));
  }
  void setTopBorderColor(std::uint32_t rgb) override {
    properties_.borderColor[2] = rgb;
    lxw_.format_set_top_color(format_, lxw_color_of(rgb));
  }
  void setFillColor(std::uint32_t rgb) override {
    properties_.fill = rgb;
    lxw_.format_set_pattern(format_, LXW_PATTERN_SOLID);
    lxw_.format_set_fg_color(format_, lxw_color_of(rgb));
  }
  void setTextWrap() override {
    properties_.wrap = true;
    lxw_.format_set_text_wrap(format_);
  }
  void setIndent(std::int32_t level) override {
    properties_.indent = std::clamp(level, 0, 250);
    lxw_.format_set_indent(format_, static_cast<std::uint8_t>(properties_.indent));
  }
  // The library's format that cells of this one use: the first of the book
  // with the same properties. The library looks the index of a format equal
  // to an earlier one up anew for every cell it writes (a hash of all its
  // properties), so cells use one format for each set of properties. A
  // format is not changed once cells use it.
  lxw_format* get() const {
    if (canonical_ == nullptr) {
      for (const auto& format : book_) {
        if (format->properties_ == properties_) {
          canonical_ = format->format_;
          break;
        }
      }
    }
    return canonical_ != nullptr ? canonical_ : format_;
  }
  // The characters a number in this format shows at most, when the format
  // says (dates); 0 when the number's own text decides.
  std::int32_t shownWidth() const { return id_ == 14 ? 10 : shownWidth_; }

private:
  // The library reads 0 as "no colour"; black has a value of its own.
  static lxw_color_t lxw_color_of(std::uint32_t rgb) { return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; }
  static std::uint8_t lxw_border_of(BorderStyle style) {
    switch (style) {
    case BorderStyle::Thin:
      return LXW_BORDER_THIN;
    case BorderStyle::Medium:
      return LXW_BORDER_MEDIUM;
    case BorderStyle::None:
      break;
    }
    return LXW_BORDER_NONE;
  }
  const XlsxwriterLibrary& lxw_;
  lxw_format* format_;
  const std::vector<std::unique_ptr<LxwFormat>>& book_;
  FormatProperties properties_;
  mutable lxw_format* canonical_ = nullptr;
  std::int32_t id_ = 0;
  std::int32_t shownWidth_ = 0;
};

// The characters a number shows with two decimals ("{:.2f}"), counted
// without making its text: the widths of fitted columns.
static std::int32_t lxw_two_decimals_width(double value) {
  const double magnitude = std::abs(value);
  if (!std::isfinite(value) || magnitude >= 1e15) {
    return static_cast<std::int32_t>(fmt::format("{:.2f}", value).size());
  }
  auto whole = static_cast<std::uint64_t>(magnitude + 0.005);
  std::int32_t digits = 1;
  while (whole >= 10) {
    whole /= 10;
    ++digits;
  }
  return digits + 3 + (std::signbit(value) ? 1 : 0);
}

static lxw_format* lxw_format_of(const Format* format) {
  const auto* own = dynamic_cast<const LxwFormat*>(format);
  return own ? own->get() : nullptr;
}

class LxwSheet final : public WrittenSheet {
public:
  LxwSheet(const XlsxwriterLibrary& lxw, lxw_workbook* workbook, lxw_worksheet* sheet, std::string name,
           WriteMode mode)
      : WrittenSheet(name, mode != WriteMode::Normal), lxw_(lxw), workbook_(workbook), sheet_(sheet),
        name_(std::move(name)), mode_(mode) {}


  bool writeStr(std::int32_t row, std::int32_t col, std::string_view text, const Format* format) override {
    if (!admit(row, col)) {
      return false;
    }
    if (text.empty()) {
      return true; // the format has no empty string cell
    }
    if (measures()) {
      noteWidth(col, static_cast<std::int32_t>(text_characters(cut_to_cell_limit(text))));
    }
    const std::string value = lxw_cell_text(text);
    return checked(lxw_.worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                          value.c_str(), lxw_format_of(format)));
  }
  bool writeNum(std::int32_t row, std::int32_t col, double value, const Format* format) override {
    if (!admit(row, col)) {
      return false;
    }
    if (measures()) {
      const auto* own = dynamic_cast<const LxwFormat*>(format);
      const std::int32_t shown = own != nullptr ? own->shownWidth() : 0;
      noteWidth(col, shown > 0 ? shown : lxw_two_decimals_width(value));
    }
    return checked(lxw_.worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value,
                                          lxw_format_of(format)));
  }
  bool writeBlank(std::int32_t row, std::int32_t col, const Format* format) override {
    return measures() && admit(row, col) &&
           checked(lxw_.worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                         lxw_format_of(format)));
  }
  bool mergeRange(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstCol, std::int32_t lastCol,
                  std::string_view text, const Format* format) override {
    // Streamed rows are gone once the next is started: a merge keeps to one.
    const bool oneRow = firstRow == lastRow;
    if (!measures() || (mode_ == WriteMode::FormattedRows && !oneRow) || firstRow > lastRow || firstCol > lastCol ||
        !admit(firstRow, firstCol) || !admit(lastRow, lastCol)) {
      return false;
    }
    // The library refuses a block of one cell.
    if (firstRow == lastRow && firstCol == lastCol) {
      return text.empty() ? writeBlank(firstRow, firstCol, format) : writeStr(firstRow, firstCol, text, format);
    }
    const std::string value = lxw_cell_text(text);
    return checked(lxw_.worksheet_merge_range(sheet_, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(firstCol),
                                         static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol),
                                         value.c_str(), lxw_format_of(format)));
  }
  bool setRowHeight(std::int32_t row, double points) override {
    // A streamed row takes its height before its first cell.
    return measures() && row >= 0 && row < max_rows &&
           (mode_ == WriteMode::Normal || !order_.rowStarted(row)) &&
           checked(lxw_.worksheet_set_row(sheet_, static_cast<lxw_row_t>(row), points, nullptr));
  }
  bool fitColumns(std::int32_t first, std::int32_t last) override {
    if (!measures() || first < 0 || last < first) {
      return false;
    }
    bool fitted = true;
    const auto known = static_cast<std::int32_t>(widths_.size());
    for (std::int32_t col = first; col <= last && col < known; ++col) {
      const std::int32_t longest = widths_[static_cast<std::size_t>(col)];
      if (longest > 0) {
        fitted = checked(lxw_.worksheet_set_column(sheet_, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                              std::min(longest + 2, 255), nullptr)) &&
                 fitted;
      }
    }
    return fitted;
  }
  bool writeBool(std::int32_t row, std::int32_t col, bool value) override {
    return admit(row, col) && checked(lxw_.worksheet_write_boolean(sheet_, static_cast<lxw_row_t>(row),
                                                              static_cast<lxw_col_t>(col), value ? 1 : 0, nullptr));
  }
  bool setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstCol,
                     std::int32_t lastCol) override {
    const auto range = range_formula(name_, firstRow, lastRow, firstCol, lastCol);
    if (!range) {
      return false;
    }
    const std::string formula = "=" + *range;
    const std::string key(name);
    return checked(lxw_.workbook_define_name(workbook_, key.c_str(), formula.c_str()));
  }

private:
  // Whether the sheet keeps the widths of what is written and takes the
  // formatting calls: not in the plain constant-memory mode.
  bool measures() const { return mode_ != WriteMode::ConstantMemory; }
  void noteWidth(std::int32_t col, std::int32_t characters) {
    if (!measures()) {
      return;
    }
    if (static_cast<std::size_t>(col) >= widths_.size()) {
      widths_.resize(static_cast<std::size_t>(col) + 1, 0);
    }
    auto& longest = widths_[static_cast<std::size_t>(col)];
    longest = std::max(longest, characters);
  }
  bool admit(std::int32_t row, std::int32_t col) { return order_.admit(row, col); }
  bool checked(lxw_error error) {
    if (error != LXW_NO_ERROR) {
      TVX_LOG_WARN("Excel: a cell of sheet '{}' not written: {}", name_, lxw_.strerror(error));
      return false;
    }
    return true;
  }

  const XlsxwriterLibrary& lxw_;
  lxw_workbook* workbook_;
  lxw_worksheet* sheet_;
  std::string name_;
  WriteMode mode_;
  // The longest shown text of each column, in characters (not in the plain
  // constant-memory mode).
  std::vector<std::int32_t> widths_;
};

struct WorkbookWriter::State {
  // The library, once a workbook was made through it; why it could not be
  // loaded when it was not.
  const XlsxwriterLibrary* library = nullptr;
  std::string libraryError;
  lxw_workbook* workbook = nullptr;
  std::vector<std::unique_ptr<LxwSheet>> sheets;
  std::vector<std::unique_ptr<LxwFormat>> formats;
};

WorkbookWriter::WorkbookWriter(WriteMode mode) : state_(std::make_unique<State>()), mode_(mode) {}

WorkbookWriter::~WorkbookWriter() {
  if (state_->workbook) {
    state_->library->workbook_free(state_->workbook);
  }
}

bool WorkbookWriter::start() {
  if (state_->workbook) {
    return true;
  }
  if (saved_) {
    return false;
  }
  if (state_->library == nullptr) {
    state_->library = xlsxwriter_library(state_->libraryError);
    if (state_->library == nullptr) {
      return false;
    }
  }
  // Rows go to temporary files as they are written, unless the normal mode
  // keeps them; the name is set when the workbook is saved.
  lxw_workbook_options options{};
  options.constant_memory = mode_ != WriteMode::Normal ? LXW_TRUE : LXW_FALSE;
  state_->workbook = state_->library->workbook_new_opt("unsaved.xlsx", &options);
  return state_->workbook != nullptr;
}

Sheet* WorkbookWriter::addSheet(std::string_view name) {
  if (!start()) {
    return nullptr;
  }
  const std::string key(name);
  if (state_->library->workbook_validate_sheet_name(state_->workbook, key.c_str()) != LXW_NO_ERROR) {
    return nullptr;
  }
  lxw_worksheet* sheet = state_->library->workbook_add_worksheet(state_->workbook, key.c_str());
  if (!sheet) {
    return nullptr;
  }
  return state_->sheets.emplace_back(std::make_unique<LxwSheet>(*state_->library, state_->workbook, sheet, key, mode_)).get();
}

Format* WorkbookWriter::addFormat() {
  if (!start()) {
    return nullptr;
  }
  lxw_format* format = state_->library->workbook_add_format(state_->workbook);
  if (!format) {
    return nullptr;
  }
  return state_->formats.emplace_back(std::make_unique<LxwFormat>(*state_->library, format, state_->formats)).get();
}

bool WorkbookWriter::save(const std::filesystem::path& path, std::string& error) {
  if (!start()) {
    error = saved_                          ? "the workbook was saved already"
            : state_->library == nullptr ? fmt::format("the spreadsheet library could not be loaded: {}",
                                                       state_->libraryError)
                                         : "the workbook could not be made";
    return false;
  }
  AtomicFile file = create_package_file(path, error);
  if (!file.isOpen()) {
    return false;
  }
  if (const std::error_code code = file.finish()) {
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
  const lxw_error result = state_->library->workbook_close(state_->workbook);
  state_->workbook = nullptr;
  state_->sheets.clear();
  state_->formats.clear();
  saved_ = true;
  if (result != LXW_NO_ERROR) {
    error = state_->library->strerror(result);
    return false; // the temporary file goes with `file`
  }
  // Every byte on the disk before the name moves.
  if (const std::error_code code = tvx::platform::sync_file_data(file.temporaryPath())) {
    error = package_sync_error(code);
    return false;
  }
  return replace_with_package(file, path, error);
}

} // namespace tvx::xl
