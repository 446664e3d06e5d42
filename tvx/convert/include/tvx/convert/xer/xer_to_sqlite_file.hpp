#pragma once

// Every table and column of an XER file stored in a SQLite database file,
// for developers who look into a file with SQL.

#include <filesystem>
#include <string_view>

namespace tvx {

// Stages the UTF-8 XER text in the database at the path (created when
// absent). Throws xer_user_error as the import's staging does (no "ERMHDR"
// header, a database that cannot be opened).
void xer_text_to_sqlite3_file(std::string_view utf8_text, const std::filesystem::path& database);

} // namespace tvx
