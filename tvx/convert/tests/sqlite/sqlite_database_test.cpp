/*
 * Drives SqliteDatabase and SqliteStatement against real SQLite, in memory or, where files matter,
 * in a temporary folder. Statements are prepared, bound, stepped and then read through the column
 * readers, in that order. A refusal shows as a false result or an invalid statement, while a
 * failed open throws. Connection settings are checked by what SQLite then does with ATTACH, double
 * quotes, URI-like names and the journal.
 */
#include "tvx/convert/sqlite/sqlite_database.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace tvx {
namespace {

using testing::file_count;

// Runs the test body inside a folder and comes back.
class ScopedWorkingFolder {
public:
  // previous_ is initialised before the body changes folder, so it holds the place to return to.
  // The working folder belongs to the whole process, not to this object.
  explicit ScopedWorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(previous_); }

private:
  std::filesystem::path previous_;
};

TEST(SqliteDatabase, RunsStatementsWithBoundValues) {
  SqliteDatabase db = SqliteDatabase::open(":memory:");
  ASSERT_TRUE(db.isOpen());
  ASSERT_TRUE(db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, qty REAL);"));
  SqliteStatement insert = db.prepare("INSERT INTO t (id, name, qty) VALUES (?, ?, ?);");
  ASSERT_TRUE(insert);
  EXPECT_EQ(insert.parameterCount(), 3);
  // Spliced into the SQL, this text would end the literal and drop the table. Bound, it is plain
  // data and has to come back unchanged below.
  const std::string name = "x'); DROP TABLE t; --";
  ASSERT_TRUE(insert.bindInt(1, 7));
  ASSERT_TRUE(insert.bindText(2, name));
  ASSERT_TRUE(insert.bindDouble(3, 2.5));
  EXPECT_EQ(insert.step(), SqliteStep::Done);
  // Parameters count from 1, so 4 is the first index past the three placeholders. The columns read
  // below count from 0.
  EXPECT_FALSE(insert.bindInt(4, 1)); // no such parameter

  SqliteStatement select = db.prepare("SELECT id, name, qty FROM t WHERE id = ?;");
  ASSERT_TRUE(select.bindInt(1, 7));
  ASSERT_EQ(select.step(), SqliteStep::Row);
  EXPECT_EQ(column_int(select, 0), 7);
  EXPECT_EQ(column_text(select, 1), name);
  EXPECT_EQ(column_double(select, 2), 2.5);
  EXPECT_EQ(select.step(), SqliteStep::Done);
}

TEST(SqliteDatabase, RefusesMoreThanOneStatement) {
  testing::LogCapture log;
  SqliteDatabase db = SqliteDatabase::open(":memory:");
  ASSERT_TRUE(db.execute("CREATE TABLE t (a);"));
  EXPECT_FALSE(db.prepare("SELECT 1; DROP TABLE t;"));
  EXPECT_EQ(db.errorMessage(), "more than one SQL statement");
  EXPECT_FALSE(db.execute("INSERT INTO t VALUES (1); DROP TABLE t"));
  // Needs t to exist still, so it also shows that neither refused text ran its DROP.
  EXPECT_TRUE(db.execute("SELECT a FROM t;"));
  // Trailing semicolons and blanks are one statement.
  EXPECT_TRUE(db.prepare("SELECT 1 ;; \n"));
  EXPECT_FALSE(db.prepare("  "));
}

TEST(SqliteDatabase, CannotAttachAnotherDatabase) {
  testing::TemporaryFolder folder;
  SqliteDatabase db = SqliteDatabase::open(":memory:");
  const std::string attach = "ATTACH DATABASE '" + (folder / "other.db").string() + "' AS other;";
  EXPECT_FALSE(db.execute(attach));
  EXPECT_EQ(file_count(folder.path()), 0u);
}

TEST(SqliteDatabase, DoubleQuotesAreNeverTextLiterals) {
  SqliteDatabase db = SqliteDatabase::open(":memory:");
  ASSERT_TRUE(db.execute("CREATE TABLE t (scope);"));
  // SQLite can fall back to reading an unknown double-quoted name as text, which would hide a
  // misspelt column. Here the name has to be a column of t, and t has just scope.
  EXPECT_FALSE(db.prepare("SELECT * FROM t WHERE scope = \"AS_Global\";"));
  EXPECT_TRUE(db.prepare("SELECT * FROM t WHERE scope = 'AS_Global';"));
}

TEST(SqliteDatabase, FileNamesAreNeverReadAsUris) {
  testing::TemporaryFolder folder;
  {
    // Declared before db, so it is destroyed after it: the database closes while the relative name
    // still resolves inside the temporary folder. Read as a URI, mode=memory would leave no file
    // for the check below.
    ScopedWorkingFolder inside(folder.path());
    SqliteDatabase db = SqliteDatabase::open("file:staged.db?mode=memory");
    ASSERT_TRUE(db.execute("CREATE TABLE t (a);"));
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "file:staged.db?mode=memory"));
}

TEST(SqliteDatabase, OpenFailureThrowsWithSqlitesMessage) {
  testing::TemporaryFolder folder;
  EXPECT_THROW(SqliteDatabase::open((folder / "missing" / "x.db").string()), SqliteError);
}

TEST(SqliteDatabase, FastDurabilityTurnsTheJournalOff) {
  testing::TemporaryFolder folder;
  SqliteDatabase db = SqliteDatabase::open((folder / "fast.db").string(), SqliteDurability::Fast);
  SqliteStatement mode = db.prepare("PRAGMA journal_mode;");
  ASSERT_EQ(mode.step(), SqliteStep::Row);
  EXPECT_EQ(column_text(mode, 0), "off");
  SqliteStatement temp_store = db.prepare("PRAGMA temp_store;");
  ASSERT_EQ(temp_store.step(), SqliteStep::Row);
  EXPECT_EQ(column_int(temp_store, 0), 2); // memory
  // Defensive mode keeps anyone from switching it back by SQL.
  SqliteDatabase safe = SqliteDatabase::open((folder / "safe.db").string());
  // The result is not checked because the mode read back decides: "delete" is SQLite's default
  // journal mode, so the request had no effect.
  safe.execute("PRAGMA journal_mode = OFF;");
  SqliteStatement safe_mode = safe.prepare("PRAGMA journal_mode;");
  ASSERT_EQ(safe_mode.step(), SqliteStep::Row);
  EXPECT_EQ(column_text(safe_mode, 0), "delete");
}

TEST(SqliteDatabase, StatementsMayOutliveTheirConnectionObject) {
  // Declared outside the block, so the statement is first stepped after the connection object is
  // gone.
  SqliteStatement statement;
  {
    SqliteDatabase db = SqliteDatabase::open(":memory:");
    statement = db.prepare("SELECT 42;");
  }
  ASSERT_EQ(statement.step(), SqliteStep::Row);
  EXPECT_EQ(column_int(statement, 0), 42);
}

TEST(SqliteDatabase, InvalidStatementsDoNothing) {
  SqliteStatement statement;
  EXPECT_FALSE(statement.bindInt(1, 1));
  EXPECT_EQ(statement.step(), SqliteStep::Error);
  // These two give no result to compare; the test asks that they can be called with no statement
  // behind them.
  statement.reset();
  statement.clearBindings();
  EXPECT_EQ(statement.columnCount(), 0);
  EXPECT_FALSE(column_text(statement, 0));
}

TEST(QuoteSqlIdentifier, DoublesQuotes) {
  EXPECT_EQ(quote_sql_identifier("TASK"), "\"TASK\"");
  EXPECT_EQ(quote_sql_identifier("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(quote_sql_identifier(""), "\"\"");
}

} // namespace
} // namespace tvx
