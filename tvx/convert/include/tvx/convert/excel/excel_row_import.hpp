#pragma once

// The data rows of an imported sheet. The mappings fall into five passes
// of dependence: identity, dates and durations, other fields,
// relationships, codes. The first three are applied to each row's activity
// in turn before it is stored once; relationships and codes, which name
// other rows' activities, follow over the stored activities.

#include "tvx/convert/excel/excel_column_mapping.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/activity_data/activity_data_parser.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/utilities/source_location.hpp"

#include <boost/uuid/uuid.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

class Activity;
class ActivityCode;
class ExcelDateMemo;
class Project;

// What the import left out or changed of the sheet, each also named in a
// message of its own: the import's summary counts them.
struct ExcelImportTally {
  std::size_t renamed = 0;          // an ID or activity UUID taken by an earlier row
  std::size_t droppedRows = 0;      // an activity the storepoint refused
  std::size_t droppedLinks = 0;     // a predecessor of no activity, or a link refused
  std::size_t refusedDurations = 0; // a negative duration
};

// The links of every row, made at once after the relationship pass, each
// with the cell (row, column) that named it.
struct ExcelLinkBatch {
  std::vector<Relationship> links;
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
};

// A code column's code, found by its name once, and the value UUID of each
// cell text met so far, so that a column of many rows looks each text up
// once.
struct ExcelCodeColumn {
  const ActivityCode* code = nullptr;
  // Looked up by the cell's text as the sheet holds it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, boost::uuids::uuid, TextHash, std::equal_to<>> values;
  // The text and value of the column's last cell resolved: neighbouring
  // rows often share a value.
  std::optional<std::pair<std::string, boost::uuids::uuid>> last;
  // That cell's text as the book holds it, where the import reads a sheet
  // and the cell is a string (the book's texts stay in place while the
  // import runs); empty otherwise.
  std::string_view lastText;
  // Whether another column of the sheet fills the same code, so that the
  // row's activity may hold a value of it already.
  bool codeShared = true;
};

// The warnings of one of the first three passes over every row, held until
// the last row is done so that the messages come pass by pass. Past the
// number of a place's messages that an import keeps, only their count is
// held.
class ExcelHeldMessages {
public:
  void add(const SourceLocation& site, std::string text, std::int32_t row, std::int32_t column);
  // Whether one more of the place would only be counted (an empty text
  // then serves).
  bool holdsOnlyCount(const SourceLocation& site);
  // Adds them to the list, in the order made, as if made now.
  void moveInto(std::vector<ImportMessage>& messages);

private:
  struct Message {
    SourceLocation site;
    std::string text;
    std::int32_t row = 0;
    std::int32_t column = 0;
  };
  struct Place {
    SourceLocation site;
    std::size_t held = 0;
    std::size_t notHeld = 0;
  };
  Place* find(const SourceLocation& site);

  std::vector<Message> held_;
  std::vector<Place> places_;
};

// What the passes share: the cell reader, the project being built, its
// storepoint and the result's messages.
struct ExcelRowImport {
  const ExcelCellReader& reader;
  Project& project;
  Storepoint& storepoint;
  std::vector<ImportMessage>& messages;
  // The workbook's sheet behind `reader`, when the import reads one: its
  // cells are then found directly, once for every kind a cell is read in,
  // and texts are viewed where the book holds them. Both or neither.
  const xl::Book* book = nullptr;
  const xl::Sheet* sheet = nullptr;
  // By sheet column.
  std::unordered_map<std::int32_t, ExcelCodeColumn> codeColumns{};
  ExcelImportTally tally{};
  // Where warnings go instead of `messages` while set.
  ExcelHeldMessages* held = nullptr;
  // The code values of the code pass, stored together after its last row,
  // and where the row's own begin among them.
  std::vector<CodeAssignment> codeAssignments{};
  std::size_t rowCodeAssignments = 0;
  // The dates of the sheet's last serials, read as the cells' values are.
  ExcelDateMemo* dates = nullptr;
};

// The pass (0 to 4) in which a mapping is applied.
std::int32_t excel_import_pass(const ExcelColumnMapping& mapping);

// The kind in which a field's cells are read, and whether the field is
// text-only (a refused write of a read value is then not reported).
struct ExcelTargetCell {
  SpreadsheetCellType kind = SpreadsheetCellType::None;
  bool textOnly = false;
};
ExcelTargetCell excel_cell_type_for_target(ActivityDataTarget target);

// How a field column's cells are read and written, chosen once for all its
// rows.
struct ExcelTargetColumn {
  ActivityDataTarget target{};
  std::int32_t column = 0;
  ExcelTargetCell cell{};
  // Read as the cell's text (the identity and text fields).
  bool text = false;
  // A duration an activity cannot hold negative (a negative value is
  // refused and reported).
  bool duration = false;
  // The variant index of the value the field holds.
  int valueIndex = 0;
  std::string_view name;
  // The field's parser of user text, for the cell's text.
  ActivityDataParser parser;
  // Whether the parser reads the activity (the parse context's).
  bool parserReadsActivity = true;
  // Whether the parser gives none for an empty text: an empty cell is then
  // not parsed, which would change nothing.
  bool emptyParsesToNone = false;
  // Whether a cell without a value of the column's kind and without text
  // (none there, or an empty one) sets nothing: its text is empty, which
  // the parser gives none for (see excel_cell_sets_nothing).
  bool emptyCellSetsNothing = false;
  // Where the column's cell lies among its row's cells read together.
  std::size_t slot = 0;
};
ExcelTargetColumn excel_target_column(const ExcelColumnMapping& mapping);

// Each function below reads its cell from the import's sheet, or takes
// `read`, the cell as the sheet gave it with the other cells of its row,
// when set; through the reader where the import reads no sheet.

// Sets one field of the working activity from its cell, falling back to the
// cell's text; `stored` is the row's activity as stored (null in pass 0).
// Whether the field was written.
bool apply_target_column(ExcelRowImport& import, const ExcelTargetColumn& target, std::int32_t row,
                         Activity& working, const Activity* stored, const xl::Sheet::Cell* read = nullptr);
// Appends the relationships of a Predecessors cell into the stored activity
// (the storepoint's own) to those the relationship pass creates after its
// last row; a predecessor that names no activity is reported and left out.
void apply_predecessors_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, std::int32_t row,
                               Activity& stored, ExcelLinkBatch& batch, const xl::Sheet::Cell* read = nullptr);
// The code value of a code cell, created in the code when missing, for the
// code pass to assign (a value the activity holds already is refused).
// `cached` is the column's entry of the import's code columns, found once
// for all its rows.
void apply_code_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, ExcelCodeColumn& cached,
                       std::int32_t row, const Activity& stored, const xl::Sheet::Cell* read = nullptr);

// Imports the rows after the header row and before the end row.
void run_excel_row_passes(ExcelRowImport& import, const std::vector<ExcelColumnMapping>& mappings,
                          std::int32_t headerRow, std::int32_t endRow);

} // namespace tvx
