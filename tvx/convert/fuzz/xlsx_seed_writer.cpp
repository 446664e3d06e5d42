// Writes the seed workbooks of xlsx_import_fuzz into a folder: one written by
// libxlsxwriter (texts, numbers, dates, booleans, formulas, a code column,
// predecessors) and small stored archives of what other programs write
// (rich-text shared strings, inline strings, the 1904 date system, cells
// without positions, cached formula values, typed dates).
//   xlsx_seed_writer <output folder>

#include "../tests/xlsx/zip_builder.hpp"

#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Binary mode keeps the archive bytes unchanged on every platform; an existing file of the same
// name is replaced.
void seed_write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void seed_libxlsxwriter(const std::filesystem::path& path) {
  lxw_workbook_options options{};
  // In this mode each row is flushed once a later one begins, so cells must be written in row
  // order; strings go inline, not into a shared table.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Plan");
  // Datetimes are stored as plain serial numbers; only this format marks column 3 as dates.
  lxw_format* date = workbook_add_format(workbook);
  format_set_num_format_index(date, 14);
  const char* headers[] = {"Id", "Description", "Duration", "Start", "Predecessors", "Activity Code Phase",
                           "% Complete", "Cost To Date Calculated"};
  for (lxw_col_t c = 0; c < 8; ++c) {
    worksheet_write_string(sheet, 0, c, headers[c], nullptr);
  }
  lxw_datetime start = {2024, 3, 4, 8, 0, 0};
  // Row indexes count from zero below the header: r = 1 to 4 are sheet rows 2 to 5, the range that
  // the defined name must cover.
  for (lxw_row_t r = 1; r <= 4; ++r) {
    worksheet_write_string(sheet, r, 0, ("A" + std::to_string(r)).c_str(), nullptr);
    worksheet_write_string(sheet, r, 1, "Work", nullptr);
    worksheet_write_number(sheet, r, 2, 2.5 * r, nullptr);
    worksheet_write_datetime(sheet, r, 3, &start, date);
    // The first activity has none before it; r = 2 gives "A1SS+1d*".
    if (r > 1) {
      worksheet_write_string(sheet, r, 4, ("A" + std::to_string(r - 1) + "SS+1d*").c_str(), nullptr);
    }
    worksheet_write_string(sheet, r, 5, r % 2 ? "Design" : "<none>", nullptr);
    // The library does not calculate formulas, so the result 0.5 is stored beside the formula.
    worksheet_write_formula_num(sheet, r, 6, "=0.25*2", nullptr, 0.5);
    worksheet_write_boolean(sheet, r, 7, r % 2, nullptr);
  }
  workbook_define_name(workbook, "Activities", "='Plan'!$A$2:$H$5");
  // Closing writes the file and frees the workbook with its sheet and format; none of these
  // pointers may be used afterwards.
  workbook_close(workbook);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: xlsx_seed_writer <output folder>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  seed_libxlsxwriter(out / "libxlsxwriter.xlsx");

  using tvx::testing::build_zip;
  using tvx::testing::sheet_xml;
  using tvx::testing::workbook_parts;
  // Cells refer to these by position: 0 is "Id", 1 is "Start" split into two runs plus a phonetic
  // text, 2 has outer spaces and an escaped carriage return.
  const std::string strings =
      "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<si><t>Id</t></si><si><r><rPr><b/></rPr><t>Star</t></r><r><t>t</t></r><rPh><t>x</t></rPh></si>"
      "<si><t xml:space=\"preserve\"> A1_x000D_ </t></si></sst>";
  // Cells without a position follow the previous one: after B2 come C2 and D2, and the unnumbered
  // row is row 3, starting at A3.
  const std::string rows =
      "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"inlineStr\"><is><t>Notes</t></is>"
      "</c></row><row><c/><c t=\"s\"><v>2</v></c><c><v>43895.5</v></c><c t=\"str\"><f>B3</f><v>cached</v></c></row>"
      "<row r=\"9\"><c r=\"C9\" t=\"d\"><v>2024-03-04T08:00:00</v></c><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v>"
      "</c><c s=\"1\"><f>1/0</f><v>7</v></c></row>";
  seed_write(out / "stored-1904.xlsx",
             build_zip(workbook_parts(sheet_xml(rows), strings, "<workbookPr date1904=\"1\"/>")));
  // Same cells without the 1904 setting, under which a date serial such as 43895.5 falls 1462 days
  // later.
  auto deflated = workbook_parts(sheet_xml(rows), strings);
  for (auto& part : deflated) {
    part.deflate = true;
  }
  seed_write(out / "deflated-1900.xlsx", build_zip(deflated));
  seed_write(out / "empty-sheet.xlsx", build_zip(workbook_parts(sheet_xml(""))));
  return 0;
}
