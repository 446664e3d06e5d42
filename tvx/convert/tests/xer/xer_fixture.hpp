#pragma once

// Small hand-written XER files for the importer tests: tables with real tab
// characters between fields, the "ERMHDR" header and the "%E" end.

#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/staging_database.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::testing {

struct XerTable {
  std::string name;
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
};

inline const std::string xer_header =
    "ERMHDR\t8.2.0\t2020-03-17\tProject\tadmin\tPrimavera Admin\tdbxDatabaseNoName\tProject Management\tUSD";

inline std::string join_fields(std::string_view tag, const std::vector<std::string>& fields) {
  std::string line(tag);
  for (const std::string& field : fields) {
    line += '\t';
    line += field;
  }
  return line;
}

// The text of a file holding the tables in order.
inline std::string xer_text(const std::vector<XerTable>& tables) {
  std::string text = xer_header + "\r\n";
  for (const XerTable& table : tables) {
    text += "%T\t" + table.name + "\r\n";
    text += join_fields("%F", table.fields) + "\r\n";
    for (const auto& row : table.rows) {
      text += join_fields("%R", row) + "\r\n";
    }
  }
  text += "%E\r\n";
  return text;
}

// The tables staged in a database held in memory, as the import stages them.
inline SqliteDatabase stage_xer(const std::vector<XerTable>& tables) {
  const std::string text = xer_text(tables);
  return xer_to_sqlite3(text, ":memory:", XerScope::ImportedColumns, {});
}

// clndr_data of a calendar whose listed weekdays (1 Sunday ... 7 Saturday)
// work from `from` to `to`, with the given exception day numbers (empty:
// non-working).
inline std::string clndr_data(const std::vector<int>& workingDays, std::string_view from = "08:00",
                              std::string_view to = "16:00", const std::vector<int>& holidays = {}) {
  std::string text = "(0||CalendarData()((0||DaysOfWeek()(";
  for (int day = 1; day <= 7; ++day) {
    bool works = false;
    for (const int d : workingDays) {
      works = works || d == day;
    }
    text += "(0||" + std::to_string(day) + "()(";
    if (works) {
      text += "(0||0(s|" + std::string(from) + "|f|" + std::string(to) + ")())";
    }
    text += "))";
  }
  text += "))(0||Exceptions()(";
  int index = 0;
  for (const int day : holidays) {
    text += "(0||" + std::to_string(index++) + "(d|" + std::to_string(day) + ")())";
  }
  text += "))))";
  return text;
}

} // namespace tvx::testing
