#pragma once

// The Excel export: a storepoint's activities, over every column the user
// could choose, and its relationships, as an .xlsx workbook of two sheets.

#include <filesystem>
#include <string>
#include <string_view>

namespace tvx {

class Storepoint;

// Writes and saves the workbook; true only when the file was saved. Only
// .xlsx workbooks are written (extension compared ignoring case): any other
// path gives false (logged). The file is replaced only when whole.
bool export_excel(Storepoint& storepoint, const std::filesystem::path& path);

// The storepoint's name shortened for the two sheet names (at most 17
// bytes, whole characters), with the characters sheet names may not hold
// replaced by "-".
std::string sheet_name_stem(std::string_view name);

} // namespace tvx
