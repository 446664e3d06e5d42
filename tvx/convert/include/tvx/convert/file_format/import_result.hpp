#pragma once

// What an import of any format gives back: the new project and the notes
// for the user that the reader made on the way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvx {

class Project;

enum class ImportMessageKind : std::int32_t {
  Error = 0,   // the import failed
  Warning = 1, // a header or a cell value was skipped
  Info = 2,    // the column mapping
};

// A message without cell coordinates in its text; row and column are the
// file's table's (a sheet's), from 0 (0 for file and header messages).
struct ImportMessage {
  ImportMessageKind kind = ImportMessageKind::Info;
  std::string text;
  std::int32_t row = 0;
  std::int32_t column = 0;
};

struct ImportResult {
  // Null when the import failed or was cancelled.
  std::unique_ptr<Project> project;
  std::vector<ImportMessage> messages;
};

} // namespace tvx
