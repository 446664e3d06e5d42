#pragma once

// libxlsxwriter, loaded when a workbook is first written through it instead
// of with the program: it and the zip and crypto libraries it needs were
// loaded, relocated and initialised at every start, though most runs write
// no workbook.

#include <xlsxwriter.h>

#include <optional>
#include <string>

namespace tvx::xl {

// The run-time name of the library whose interface <xlsxwriter.h> declares.
inline constexpr const char* xlsxwriter_library_file_name = "libxlsxwriter.so.4";

// The functions of libxlsxwriter the workbook writer calls.
struct XlsxwriterLibrary {
  decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_add_format) workbook_add_format = nullptr;
  decltype(&::workbook_validate_sheet_name) workbook_validate_sheet_name = nullptr;
  decltype(&::workbook_define_name) workbook_define_name = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  decltype(&::lxw_workbook_free) workbook_free = nullptr;
  decltype(&::lxw_strerror) strerror = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
  decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
  decltype(&::worksheet_merge_range) worksheet_merge_range = nullptr;
  decltype(&::worksheet_set_row) worksheet_set_row = nullptr;
  decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
  decltype(&::format_set_num_format_index) format_set_num_format_index = nullptr;
  decltype(&::format_set_num_format) format_set_num_format = nullptr;
  decltype(&::format_set_bold) format_set_bold = nullptr;
  decltype(&::format_set_font_size) format_set_font_size = nullptr;
  decltype(&::format_set_font_color) format_set_font_color = nullptr;
  decltype(&::format_set_border) format_set_border = nullptr;
  decltype(&::format_set_border_color) format_set_border_color = nullptr;
  decltype(&::format_set_top) format_set_top = nullptr;
  decltype(&::format_set_top_color) format_set_top_color = nullptr;
  decltype(&::format_set_pattern) format_set_pattern = nullptr;
  decltype(&::format_set_fg_color) format_set_fg_color = nullptr;
  decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
  decltype(&::format_set_indent) format_set_indent = nullptr;
};

// Loads the library of that file name (searched for as the dynamic loader
// searches) and finds every function of XlsxwriterLibrary in it; empty,
// with the reason in `error`, when it does not load or lacks one. A library
// that loads stays loaded.
std::optional<XlsxwriterLibrary> load_xlsxwriter_library(const char* file_name, std::string& error);

// libxlsxwriter under its run-time name, loaded on the first call from any
// thread; null, with the reason in `error` (logged once), when it cannot
// be loaded.
const XlsxwriterLibrary* xlsxwriter_library(std::string& error);

} // namespace tvx::xl
