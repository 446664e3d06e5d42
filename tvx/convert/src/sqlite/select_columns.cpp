/*
 * Joins the columns, separated by commas, and the source into one SELECT statement; both go in
 * verbatim, so callers quote names beforehand.
 */
#include "tvx/convert/sqlite/select_columns.hpp"

namespace tvx {

std::string select_query(std::span<const std::string_view> columns, std::string_view source) {
  std::string query = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) {
      query += ", ";
    }
    query += columns[i];
  }
  query += " FROM ";
  query += source;
  query += ';';
  return query;
}

} // namespace tvx
