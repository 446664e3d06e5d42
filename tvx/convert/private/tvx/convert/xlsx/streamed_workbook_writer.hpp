#pragma once

// Writes an .xlsx workbook of our own package writer, streaming each sheet's
// rows (ascending) as deflated XML into a spool as the cells come, so that
// memory stays flat whatever the sheet's size. The save puts the parts
// together into a temporary file beside the target, which replaces the
// target only when the whole package was written and synced. Texts that a
// column repeats go into the workbook's shared string table
// (shared_string_writer.hpp), the others into their cells.

#include "tvx/convert/xlsx/workbook.hpp"

#include <memory>
#include <string>

namespace tvx::xl {

class StreamedWorkbookWriter {
public:
  StreamedWorkbookWriter();
  ~StreamedWorkbookWriter();
  StreamedWorkbookWriter(const StreamedWorkbookWriter&) = delete;
  StreamedWorkbookWriter& operator=(const StreamedWorkbookWriter&) = delete;

  // Null for a name the format refuses or one already used.
  Sheet* addSheet(std::string_view name);
  Format* addFormat();
  // Writes the workbook once; false with `error` set, the file at the path
  // then what it was.
  bool save(const std::filesystem::path& path, std::string& error);

  struct State;

private:
  std::unique_ptr<State> state_;
};

} // namespace tvx::xl
