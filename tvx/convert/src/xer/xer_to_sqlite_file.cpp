/*
 * Converts XER text into an SQLite database at the given path, with every table in scope.
 */
#include "tvx/convert/xer/xer_to_sqlite_file.hpp"

#include "tvx/convert/xer/staging_database.hpp"

namespace tvx {

void xer_text_to_sqlite3_file(std::string_view utf8_text, const std::filesystem::path& database) {
  SqliteDatabase staged = xer_to_sqlite3(utf8_text, database.string(), XerScope::AllTables, FileProgress{});
  (void)staged;
}

} // namespace tvx
