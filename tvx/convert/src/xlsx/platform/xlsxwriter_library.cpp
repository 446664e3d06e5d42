/*
 * Loads the workbook writing library at run time and collects its functions in a table of
 * pointers, which is handed out only when every one was found. One function makes a single
 * attempt; the other makes that attempt once per process and shares its outcome, the table or the
 * error text, with all callers.
 */
#include "tvx/convert/xlsx/platform/xlsxwriter_library.hpp"

#include "tvx/app_utilities/platform/shared_library.hpp"
#include "tvx/core/utilities/log.hpp"

#include <mutex>

namespace tvx::xl {

std::optional<XlsxwriterLibrary> load_xlsxwriter_library(const char* file_name, std::string& error) {
  using app_utilities::find_shared_library_function;
  void* const handle = app_utilities::open_shared_library(file_name, error);
  if (handle == nullptr) {
    return std::nullopt;
  }
  XlsxwriterLibrary library;
  // Each function under its name in the library (lxw_workbook_free and
  // lxw_strerror keep their prefix there).
  const auto find = [&](const char* name, auto& function) {
    return find_shared_library_function(handle, name, function, error);
  };
  // The chain stops at the first name that is not found, so no later lookup runs that could touch
  // the error. A function added to the table needs its line here, or its pointer is never looked
  // up.
  const bool complete = find("workbook_new_opt", library.workbook_new_opt) &&
                        find("workbook_add_worksheet", library.workbook_add_worksheet) &&
                        find("workbook_add_format", library.workbook_add_format) &&
                        find("workbook_validate_sheet_name", library.workbook_validate_sheet_name) &&
                        find("workbook_define_name", library.workbook_define_name) &&
                        find("workbook_close", library.workbook_close) &&
                        find("lxw_workbook_free", library.workbook_free) && find("lxw_strerror", library.strerror) &&
                        find("worksheet_write_string", library.worksheet_write_string) &&
                        find("worksheet_write_number", library.worksheet_write_number) &&
                        find("worksheet_write_blank", library.worksheet_write_blank) &&
                        find("worksheet_write_boolean", library.worksheet_write_boolean) &&
                        find("worksheet_merge_range", library.worksheet_merge_range) &&
                        find("worksheet_set_row", library.worksheet_set_row) &&
                        find("worksheet_set_column", library.worksheet_set_column) &&
                        find("format_set_num_format_index", library.format_set_num_format_index) &&
                        find("format_set_num_format", library.format_set_num_format) &&
                        find("format_set_bold", library.format_set_bold) &&
                        find("format_set_font_size", library.format_set_font_size) &&
                        find("format_set_font_color", library.format_set_font_color) &&
                        find("format_set_border", library.format_set_border) &&
                        find("format_set_border_color", library.format_set_border_color) &&
                        find("format_set_top", library.format_set_top) &&
                        find("format_set_top_color", library.format_set_top_color) &&
                        find("format_set_pattern", library.format_set_pattern) &&
                        find("format_set_fg_color", library.format_set_fg_color) &&
                        find("format_set_text_wrap", library.format_set_text_wrap) &&
                        find("format_set_indent", library.format_set_indent);
  if (!complete) {
    // No pointer leaves this function on failure, so the library can be closed again. On success
    // it stays open, because the pointers in the table are valid only while it is loaded.
    app_utilities::close_shared_library(handle);
    return std::nullopt;
  }
  return library;
}

const XlsxwriterLibrary* xlsxwriter_library(std::string& error) {
  static std::once_flag once;
  static std::optional<XlsxwriterLibrary> library;
  static std::string failure;
  // Threads that arrive during the first call wait for it to finish; afterwards the three statics
  // are only read, so they need no lock. A failed load also counts as done: it is not tried again,
  // and the warning is logged once.
  std::call_once(once, [] {
    library = load_xlsxwriter_library(xlsxwriter_library_file_name, failure);
    if (!library) {
      TVX_LOG_WARN("The workbook writer could not load {}: {}", xlsxwriter_library_file_name, failure);
    }
  });
  if (!library) {
    // Later callers get the stored text of the one attempt as well. On success the caller's error
    // is left untouched.
    error = failure;
    return nullptr;
  }
  // The pointer refers to the static table, so callers share it and must not free it.
  return &*library;
}

} // namespace tvx::xl
