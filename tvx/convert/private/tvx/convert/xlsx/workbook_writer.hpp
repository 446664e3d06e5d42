#pragma once

// Writes an .xlsx workbook through libxlsxwriter, streaming rows to
// temporary files (the constant-memory and formatted-rows modes) or keeping
// every cell until the save (the normal mode); the file at the path is
// replaced only when the whole package was written.

#include "tvx/convert/xlsx/workbook.hpp"

#include <memory>

namespace tvx::xl {

class WorkbookWriter {
public:
  explicit WorkbookWriter(WriteMode mode = WriteMode::ConstantMemory);
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  Sheet* addSheet(std::string_view name);
  Format* addFormat();
  // Writes the workbook once; false with `error` set, the file at the path
  // then what it was.
  bool save(const std::filesystem::path& path, std::string& error);

private:
  bool start();
  struct State;
  std::unique_ptr<State> state_;
  WriteMode mode_;
  bool saved_ = false;
};

} // namespace tvx::xl
