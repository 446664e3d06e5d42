#pragma once

// The kept TASK rows served as the staged table: a virtual table of the
// staged table's name and columns hands them to every query as the table
// would have, so the importers read them with their queries unchanged.

#include "tvx/convert/xer/xer_kept_tasks.hpp"

#include <string_view>

namespace tvx {

class SqliteDatabase;

// Drops the staged table of that name, which must hold no rows, and
// creates a virtual table of the name in its place, with the same columns
// and declared types, over the rows (which it takes, leaving `rows` empty).
// Queries read from it the values, rowids and order (rising rowid) the
// staged table would give. Once per database. The rows served, which the
// database holds as long as it lives (empty once the table is released),
// for readers that read them in place; null, with the staged table and
// `rows` as they were, when the table cannot be replaced.
const XerKeptTasks* serve_kept_tasks(SqliteDatabase& database, std::string_view table, XerKeptTasks& rows);

// Whether the table of that name is one serve_kept_tasks made.
bool is_serving_kept_tasks(SqliteDatabase& database, std::string_view table);

// Drops the table serve_kept_tasks made, freeing its rows, when it is one
// (a staged table stays): for an import that reads it no more.
void release_kept_tasks(SqliteDatabase& database, std::string_view table);

} // namespace tvx
