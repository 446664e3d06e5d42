/*
 * Checks scan_rows, which hands the rows of a query to a visit callback as SqliteRowValues,
 * against plain prepare and step. The first test compares the two ways of reading value by value.
 * The others pin the row order and the result code, scans nested in a stepping statement, a visit
 * that throws, and a database that is not open. The visits collect what they see in a local
 * vector, so the tests can also tell which rows were handed over before a scan ended early.
 */
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"

#include "sqlite/stored_value_rows.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

// The fixture gives each test a new in-memory database with an empty t, so rows and indexes made
// by one test do not reach the next.
class SqliteRowScan : public testing::StoredValueTable {};

// The order has to match the SELECT lists below, because one column index addresses both the
// stepped and the scanned row.
constexpr std::string_view all_columns[] = {"i", "r", "s", "u"};

// Each reader of a scanned value against the column reader of its name on a
// stepped row of the same values.
TEST_F(SqliteRowScan, ValuesReadAsTheColumnsOfAStep) {
  // Pairs two readers of the same kind. Both return text, so results of different types, and
  // missing values, can be compared in one loop.
  struct Read {
    std::string_view name;
    std::function<std::string(const SqliteStatement&, int)> stepped;
    std::function<std::string(sqlite3_value*)> scanned;
  };
  const Read reads[] = {
      {"type", [](const SqliteStatement& s, int c) { return std::to_string(sqlite3_column_type(s.handle(), c)); },
       [](sqlite3_value* v) { return std::to_string(sqlite3_value_type(v)); }},
      {"text", [](const SqliteStatement& s, int c) { return testing::shown(column_text(s, c)); },
       [](sqlite3_value* v) { return testing::shown(value_text(v)); }},
      {"int", [](const SqliteStatement& s, int c) { return testing::shown(column_int(s, c)); },
       [](sqlite3_value* v) { return testing::shown(value_int(v)); }},
      {"stored int", [](const SqliteStatement& s, int c) { return testing::shown(column_stored_int(s, c)); },
       [](sqlite3_value* v) { return testing::shown(value_stored_int(v)); }},
      {"present int",
       [](const SqliteStatement& s, int c) {
         // Compares the flag and the value together, so a value that is present but does not read
         // as an int stays distinct from an absent one.
         const PresentInt read = column_present_int(s, c);
         return std::to_string(read.present) + testing::shown(read.value);
       },
       [](sqlite3_value* v) {
         const PresentInt read = value_present_int(v);
         return std::to_string(read.present) + testing::shown(read.value);
       }},
      {"present", [](const SqliteStatement& s, int c) { return std::to_string(column_present(s, c)); },
       [](sqlite3_value* v) { return std::to_string(value_present(v)); }},
      {"double", [](const SqliteStatement& s, int c) { return testing::shown(column_double(s, c)); },
       [](sqlite3_value* v) { return testing::shown(value_double(v)); }},
  };
  for (const std::string_view values : testing::stored_value_rows) {
    fill(values);
    for (int column = 0; column < 4; ++column) {
      for (const Read& read : reads) {
        // A new statement for each read, because SQLite may convert a column in place: after a
        // read as text, the type reported for the same row is no longer reliable.
        SqliteStatement step = db_.prepare("SELECT i, r, s, u FROM t;");
        ASSERT_EQ(step.step(), SqliteStep::Row);
        const std::string stepped = read.stepped(step, column);
        // A second statement keeps the read through SqliteRowValues away from conversions made by
        // the column reader above.
        SqliteStatement again = db_.prepare("SELECT i, r, s, u FROM t;");
        ASSERT_EQ(again.step(), SqliteStep::Row);
        EXPECT_EQ(read.scanned(SqliteRowValues(again)[column]), stepped)
            << read.name << " of stepped column " << column << " in (" << values << ")";
        std::vector<std::string> scanned;
        // Turns the value into text inside the visit, so nothing of the row is used after the
        // callback returns.
        const auto visit = [&](const SqliteRowValues& row) { scanned.push_back(read.scanned(row[column])); };
        ASSERT_EQ(scan_rows(db_, all_columns, "t", {}, SqliteRowOrder::Rowid, visit), SqliteRowScanResult::Scanned);
        // fill leaves a single row in t, so one visit is expected. The assertion also guards the
        // access to scanned[0] below.
        ASSERT_EQ(scanned.size(), 1u);
        EXPECT_EQ(scanned[0], stepped) << read.name << " of column " << column << " in (" << values << ")";
      }
    }
  }
}

// The rows scanned and how the scan ended, by the order asked for.
struct ScanCase {
  // The text that follows FROM, so it can carry an index hint and a WHERE clause besides the table
  // name.
  std::string_view source;
  std::vector<std::int32_t> parameters;
  SqliteRowOrder order;
  SqliteRowScanResult result;
  // The values of i in the order visited, including those handed over before a scan failed.
  std::vector<std::int32_t> rows;
};

TEST_F(SqliteRowScan, RowsComeInTheOrderAskedForOrFail) {
  // Rowids 1 to 5 get i = 3, 1, 2, 5, 4 and s = a, b, a, b, a. Since i is not the primary key,
  // order by i and order by rowid differ, which the cases rely on.
  ASSERT_TRUE(db_.execute("INSERT INTO t (i, s) VALUES (3, 'a'), (1, 'b'), (2, 'a'), (5, 'b'), (4, 'a');"));
  ASSERT_TRUE(db_.execute("CREATE INDEX t_i ON t (i);"));
  ASSERT_TRUE(db_.execute("CREATE INDEX t_s ON t (s);"));
  using enum SqliteRowOrder;
  using enum SqliteRowScanResult;
  // Entries in the index of s with equal text follow the rowid: 'a' gives rowids 1, 3, 5 (i = 3,
  // 2, 4), then 'b' starts at rowid 2, which breaks rowid order after three rows. For "s=?"
  // without parameters the placeholder stays NULL and matches no row, which still counts as
  // Scanned.
  const ScanCase cases[] = {
      {"t NOT INDEXED", {}, Rowid, Scanned, {3, 1, 2, 5, 4}},
      // A scan of the covering index of i, in its order.
      {"t", {}, Rowid, Failed, {1, 2}},
      {"t WHERE s=?", {}, Rowid, Scanned, {}},
      {"t INDEXED BY t_s WHERE s='a'", {}, Rowid, Scanned, {3, 2, 4}},
      {"t NOT INDEXED WHERE i>?", {1}, Rowid, Scanned, {3, 2, 5, 4}},
      // The index of i gives the rows by i: the third is out of rowid order,
      // after the first two were handed over.
      {"t INDEXED BY t_i WHERE i>0", {}, Rowid, Failed, {1, 2}},
      {"t INDEXED BY t_i WHERE i>0", {}, AsScanned, Scanned, {1, 2, 3, 4, 5}},
      {"t INDEXED BY t_s WHERE s>''", {}, Rowid, Failed, {3, 2, 4}},
      {"t INDEXED BY t_s WHERE s>''", {}, AsScanned, Scanned, {3, 2, 4, 1, 5}},
      {"t NOT INDEXED WHERE i=? OR i=?", {5, 1}, AsScanned, Scanned, {1, 5}},
      {"missing", {}, AsScanned, NotRun, {}},
      {"t WHERE", {}, Rowid, NotRun, {}},
  };
  for (const ScanCase& c : cases) {
    std::vector<std::int32_t> rows;
    // No row of this test holds -1, so it marks a value that did not read as an int instead of
    // dropping the row.
    const auto visit = [&rows](const SqliteRowValues& values) { rows.push_back(value_int(values[0]).value_or(-1)); };
    const std::string_view columns[] = {"i"};
    EXPECT_EQ(scan_rows(db_, columns, c.source, c.parameters, c.order, visit), c.result) << c.source;
    // Compared after a failure too: rows visited before the order broke have already reached the
    // caller, who must be ready to discard them.
    EXPECT_EQ(rows, c.rows) << c.source;
  }
  // The functions are gone after the scans: no statement ran beside them.
  EXPECT_FALSE(db_.prepare("SELECT tvx_row_scan_0(rowid, i) FROM t;"));
}

// The importers scan inside the loop over the projects' rows: each scan
// runs, however many came before with as many columns.
TEST_F(SqliteRowScan, ScansRunWhileAnotherStatementSteps) {
  ASSERT_TRUE(db_.execute("INSERT INTO t (i) VALUES (1), (2), (3);"));
  // Left standing on its first row while the scans run on the same connection.
  SqliteStatement outer = db_.prepare("SELECT i FROM t;");
  ASSERT_EQ(outer.step(), SqliteStep::Row);
  for (int scan = 0; scan < 3; ++scan) {
    std::vector<std::int32_t> rows;
    const auto visit = [&rows](const SqliteRowValues& values) { rows.push_back(value_int(values[0]).value_or(-1)); };
    const std::string_view columns[] = {"i"};
    // The bound moves with the loop: i>0 gives three rows, i>1 two and i>2 one, so a stale
    // parameter from the scan before would show in the count.
    const std::int32_t parameters[] = {scan};
    EXPECT_EQ(scan_rows(db_, columns, "t WHERE i>?", parameters, SqliteRowOrder::Rowid, visit),
              SqliteRowScanResult::Scanned);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(3 - scan));
  }
  // The outer statement goes on to its second row, undisturbed by the three scans.
  EXPECT_EQ(outer.step(), SqliteStep::Row);
  EXPECT_EQ(column_int(outer, 0), 2);
}

// A visit that throws must not unwind through SQLite: the scan stops at
// that row, and the exception comes out of scan_rows with the database
// ready for the next statement.
TEST_F(SqliteRowScan, AnExceptionOfAVisitLeavesTheScanWhole) {
  ASSERT_TRUE(db_.execute("INSERT INTO t (i) VALUES (1), (2), (3);"));
  std::vector<std::int32_t> rows;
  const auto visit = [&rows](const SqliteRowValues& values) {
    rows.push_back(value_int(values[0]).value_or(-1));
    // Throws after recording the second row, so a third entry in rows would mean that the scan
    // went on after the exception.
    if (rows.size() == 2) {
      throw std::runtime_error("a row refused");
    }
  };
  const std::string_view columns[] = {"i"};
  EXPECT_THROW(scan_rows(db_, columns, "t", {}, SqliteRowOrder::Rowid, visit), std::runtime_error);
  EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 2}));
  rows.clear();
  const auto all = [&rows](const SqliteRowValues& values) { rows.push_back(value_int(values[0]).value_or(-1)); };
  EXPECT_EQ(scan_rows(db_, columns, "t", {}, SqliteRowOrder::Rowid, all), SqliteRowScanResult::Scanned);
  EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 2, 3}));
  // A write after both scans shows that the connection still accepts changes.
  EXPECT_TRUE(db_.execute("INSERT INTO t (i) VALUES (4);"));
}

TEST_F(SqliteRowScan, AClosedDatabaseIsNotScanned) {
  // Default-constructed and never opened, so there is no connection to prepare a query on.
  SqliteDatabase closed;
  int visits = 0;
  const auto visit = [&visits](const SqliteRowValues&) { ++visits; };
  EXPECT_EQ(scan_rows(closed, all_columns, "t", {}, SqliteRowOrder::AsScanned, visit), SqliteRowScanResult::NotRun);
  EXPECT_EQ(visits, 0);
}

} // namespace
} // namespace tvx
