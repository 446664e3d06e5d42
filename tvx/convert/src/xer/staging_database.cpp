#include "tvx/convert/xer/staging_database.hpp"

#include "tvx/convert/project_file/byte_search.hpp"
#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/xer_field_cuts.hpp"
#include "tvx/convert/xer/xer_kept_resource_assignments.hpp"
#include "tvx/convert/xer/xer_kept_task_table.hpp"
#include "tvx/convert/xer/xer_kept_tasks.hpp"
#include "tvx/convert/xer/xer_kept_user_values.hpp"
#include "tvx/convert/xer/xer_kept_wbs_nodes.hpp"
#include "tvx/convert/xer/xer_link_rows.hpp"
#include "tvx/convert/xer/xer_lines.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "tvx/core/utilities/huge_pages.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/monotonic_clock.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace tvx {
namespace {


constexpr std::string_view header_tag = "ERMHDR";
constexpr int staging_page_size = 16384;
constexpr std::string_view rate_table = "RSRCRATE";
constexpr std::string_view link_table = "TASKPRED";
constexpr std::string_view assignment_table = "TASKACTV";
constexpr std::string_view resource_assignment_table = "TASKRSRC";
constexpr std::string_view user_value_table = "UDFVALUE";
constexpr std::string_view wbs_table = "PROJWBS";
constexpr std::string_view staged_task_table = "TASK";
// The largest whole number a double holds exactly with room to spare: a
// udf_number up to it reads back from its REAL column as this very number.
constexpr std::int64_t exact_real_integer = 999'999'999'999'999;
// The reports the staging of a file makes at most: a thousandth of the
// staging is a two-thousandth of an import's bar, the finest change
// FileProgress::share passes on and finer than a progress dialog's gauge
// draws.
constexpr std::size_t staging_progress_reports = 1000;
// What a parameter bound to NULL for a field the row lacks is bound to: the
// same as an empty field.
constexpr std::string_view missing_field = "";

bool has_header(const std::vector<std::string_view>& lines) {
  return !lines.empty() && lines.front().starts_with(header_tag);
}

// The tag's letter of a line of a table ('T', 'F' or 'R' of "%T", "%F" or
// "%R"); none ('\0') for another line. Asked of every line of a file.
char line_tag(std::string_view line) { return line.size() >= 2 && line[0] == '%' ? line[1] : '\0'; }

// The table name of a "%T" line: the text after "%T" and its separator.
std::string_view table_name_of(std::string_view line) { return line.size() >= 3 ? line.substr(3) : std::string_view(); }

std::string lower_case(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool is_reserved_sql_name(std::string_view name) { return lower_case(name).starts_with("sqlite_"); }

// A whole number written plainly: an optional "-", then 1 to 18 digits
// without leading zeros. SQLite stores such a text in an INTEGER column as
// this very number, so binding the number keeps what is stored and spares
// SQLite the conversion.
// Inlined: it runs for millions of fields.
[[gnu::always_inline]] inline bool plain_integer(std::string_view text, std::int64_t& value) {
  const bool negative = !text.empty() && text.front() == '-';
  const char* digits = text.data() + (negative ? 1 : 0);
  const std::size_t count = text.size() - (negative ? 1 : 0);
  if (count == 0 || count > 18 || (digits[0] == '0' && (count > 1 || negative))) {
    return false;
  }
  std::int64_t number = 0;
  for (std::size_t at = 0; at < count; ++at) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(digits[at])) - unsigned{'0'};
    if (digit > 9) {
      return false;
    }
    number = number * 10 + static_cast<std::int64_t>(digit);
  }
  value = negative ? -number : number;
  return true;
}

// What an INTEGER column holds of a text that is not a plain whole number
// ("8.5", "16.0", "1e3", "x"), as SQLite converts it: found by SQLite itself
// in a one-row table of its own, so that a kept value is the stored one.
class IntegerColumnText {
public:
  // The value, or none when SQLite could not say; a text is added to
  // `texts`, which must have room for it.
  std::optional<XerKeptTaskValue> convert(std::string_view text, XerKeptTexts& texts) {
    if (!store_ && !open()) {
      return std::nullopt;
    }
    const bool stored = store_.bindText(1, text) && store_.step() == SqliteStep::Done;
    store_.reset();
    if (!stored || read_.step() != SqliteStep::Row) {
      read_.reset();
      return std::nullopt;
    }
    std::optional<XerKeptTaskValue> value;
    sqlite3_stmt* const row = read_.handle();
    switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER:
      value = XerKeptTaskValue{sqlite3_column_int64(row, 0), XerKeptTaskValue::Kind::Integer};
      break;
    case SQLITE_FLOAT:
      value = XerKeptTaskValue::of_real(sqlite3_column_double(row, 0));
      break;
    case SQLITE_TEXT:
      // As bound: the text was not a number.
      value = XerKeptTaskValue::of_text(text, texts);
      break;
    default:
      break;
    }
    read_.reset();
    return value;
  }

private:
  bool open() {
    try {
      database_ = SqliteDatabase::open(":memory:", SqliteDurability::Fast);
    } catch (const SqliteError&) {
      return false;
    }
    if (!database_.execute("CREATE TABLE converted (value INTEGER);")) {
      return false;
    }
    store_ = database_.prepare("REPLACE INTO converted (rowid, value) VALUES (1, ?);");
    read_ = database_.prepare("SELECT value FROM converted WHERE rowid = 1;");
    if (!store_ || !read_) {
      store_.finalize();
      return false;
    }
    return true;
  }

  SqliteDatabase database_;
  SqliteStatement store_;
  SqliteStatement read_;
};

// The numbers a REAL column holds of plain decimal texts ("2935.0773162"),
// as SQLite makes them: found by SQLite itself, a batch of texts a step. A
// cast reads a text as the column's affinity does; a zero, which the column
// holds as the whole number 0, reads back without a sign.
class RealColumnTexts {
public:
  // The number of each text (a plain decimal, which SQLite surely reads as
  // a number) put in `numbers`; false when SQLite could not say.
  bool convert(SqliteDatabase& database, const std::vector<std::string_view>& texts, std::vector<double>& numbers) {
    numbers.clear();
    numbers.reserve(texts.size());
    if (!cast_ && !prepare(database)) {
      return false;
    }
    sqlite3_stmt* const handle = cast_.handle();
    for (std::size_t first = 0; first < texts.size(); first += batch) {
      const std::size_t count = std::min(batch, texts.size() - first);
      bool ok = true;
      for (std::size_t i = 0; i < batch; ++i) {
        const int parameter = static_cast<int>(i) + 1;
        ok = (i < count ? sqlite3_bind_text64(handle, parameter, texts[first + i].data(), texts[first + i].size(),
                                              SQLITE_STATIC, SQLITE_UTF8)
                        : sqlite3_bind_null(handle, parameter)) == SQLITE_OK &&
             ok;
      }
      ok = ok && cast_.step() == SqliteStep::Row;
      for (std::size_t i = 0; ok && i < count; ++i) {
        const int column = static_cast<int>(i);
        ok = sqlite3_column_type(handle, column) == SQLITE_FLOAT;
        const double number = sqlite3_column_double(handle, column);
        numbers.push_back(number == 0.0 ? 0.0 : number);
      }
      cast_.reset();
      sqlite3_clear_bindings(handle);
      if (!ok) {
        numbers.clear();
        return false;
      }
    }
    return true;
  }

private:
  static constexpr std::size_t batch = 32;

  bool prepare(SqliteDatabase& database) {
    std::string casts;
    for (std::size_t i = 1; i <= batch; ++i) {
      casts += fmt::format("{}CAST(?{} AS REAL)", i == 1 ? "" : ", ", i);
    }
    cast_ = database.prepare(fmt::format("SELECT {};", casts));
    return cast_.isValid();
  }

  SqliteStatement cast_;
};

// The tables whose rows staging keeps while it can.
struct KeptTables {
  bool links = false;
  bool assignments = false;
  bool resourceAssignments = false;
  bool userValues = false;
  bool wbsNodes = false;
  bool tasks = false;
};

// One table section of the file being staged: its schema, its insert
// statement and which fields of a row feed the statement's parameters.
class SectionWriter {
  // What a parameter is bound to, if known: a field, and the number it was
  // bound as, if it was.
  struct BoundField {
    std::string_view field;
    std::int64_t number = 0;
    bool integer = false;
    // Of a checked text: the row's date its judging gave.
    DateTime date = DateTime();

    // Bound to `bound`, if it is (else bound again by the next row); the
    // date is kept apart, being set only where it is read.
    void keep(bool ok, std::string_view bound, std::int64_t boundNumber = 0, bool boundInteger = false) {
      field = ok ? bound : std::string_view();
      number = ok ? boundNumber : 0;
      integer = ok && boundInteger;
    }
  };

public:
  // `schemas`, when the tables staged leave columns of them out, are the
  // tables they leave them out of. `keptDates`, when given, is the TASK
  // table whose date columns the staged one leaves out while the check
  // keeps them: they are judged, not bound. With `keepsLinks` the rows of
  // TASKPRED, TASKACTV, UDFVALUE, PROJWBS and TASKRSRC that `kept` names are
  // kept while they can be (XerScope::ImportedColumnsRowsKept).
  SectionWriter(SqliteDatabase& database, XerStagingReport* report, XerBindingCheck* check, std::size_t batchRows,
                const std::vector<SupportedTable>* schemas, const SupportedTable* keptDates = nullptr,
                KeptTables kept = {})
      : database_(database), report_(report), check_(check), batchRows_(std::max<std::size_t>(batchRows, 1)),
        schemas_(schemas), keptDates_(check ? keptDates : nullptr), linksMayBeKept_(check && kept.links),
        assignmentsMayBeKept_(check && kept.assignments),
        resourceAssignmentsMayBeKept_(check && kept.resourceAssignments),
        userValuesMayBeKept_(check && kept.userValues),
        wbsNodesMayBeKept_(check && kept.wbsNodes), tasksMayBeKept_(check && kept.tasks) {}

  // Ends the current section, if any.
  void end() {
    // The target quantities kept are converted at once, or the rows stored
    // after all.
    if (keeping_ == KeptRows::ResourceAssignments && !convertKeptTargets()) {
      storeKeptRows();
    }
    // The section's rows kept are all its rows.
    linksKept_ = linksKept_ || keeping_ == KeptRows::Links;
    assignmentsKept_ = assignmentsKept_ || keeping_ == KeptRows::Assignments;
    resourceAssignmentsKept_ = resourceAssignmentsKept_ || keeping_ == KeptRows::ResourceAssignments;
    userValuesKept_ = userValuesKept_ || keeping_ == KeptRows::UserValues;
    wbsNodesKept_ = wbsNodesKept_ || keeping_ == KeptRows::WbsNodes;
    if (keeping_ == KeptRows::Tasks) {
      // The check's verdict on TASK is final with its one section: a table
      // it must read back, or one that cannot be served, gets its rows.
      judgeKeptTasks();
      // The texts' room beyond them is given back.
      keptTasks_.texts.bytes.shrink_to_fit();
      const XerKeptTasks* served =
          check_->judged(checkedTable_) ? serve_kept_tasks(database_, table_->name(), keptTasks_) : nullptr;
      if (served) {
        check_->keepServedTasks(served);
      } else {
        storeKeptTasks();
      }
    }
    keeping_ = KeptRows::None;
    decltype(keptLines_)().swap(keptLines_);
    flush();
    releaseStatements();
    if (inTransaction_) {
      runCached(commit_, "END TRANSACTION;");
      inTransaction_ = false;
    }
    if (table_) {
      lastRowids_[table_] = lastRowid_;
    }
    table_ = nullptr;
    checkedTable_ = XerBindingCheck::no_table;
    parameters_.clear();
    checkedParameters_.clear();
    unbound_.clear();
    failure_.clear();
  }

  // Ends the current section and finalizes every statement kept for later
  // sections.
  void finish() {
    end();
    if (linksKept_) {
      check_->keepLinks(std::move(keptLinks_));
    }
    if (assignmentsKept_) {
      check_->keepAssignments(std::move(keptAssignments_));
    }
    if (resourceAssignmentsKept_) {
      check_->keepResourceAssignments(std::move(keptResourceAssignments_));
    }
    if (userValuesKept_) {
      check_->keepUserValues(std::move(keptUserValues_));
    }
    if (wbsNodesKept_) {
      check_->keepWbsNodes(std::move(keptWbsNodes_));
    }
    kept_.clear();
    begin_.finalize();
    commit_.finalize();
  }

  // Begins a section of the table, of about `rows` rows (0: not known).
  void begin(const SupportedTable* table, std::size_t rows = 0) {
    end();
    table_ = table;
    sectionRows_ = rows;
    // The table's largest rowid as the last section of it left it.
    const auto known = lastRowids_.find(table);
    lastRowid_ = known == lastRowids_.end() ? std::nullopt : known->second;
    if (check_) {
      checkedTable_ = check_->table(table->name());
    }
    keepable_ = linksMayBeKept_ && table->name() == link_table                   ? KeptRows::Links
                : assignmentsMayBeKept_ && table->name() == assignment_table ? KeptRows::Assignments
                : resourceAssignmentsMayBeKept_ && table->name() == resource_assignment_table
                    ? KeptRows::ResourceAssignments
                : userValuesMayBeKept_ && table->name() == user_value_table  ? KeptRows::UserValues
                : wbsNodesMayBeKept_ && table->name() == wbs_table           ? KeptRows::WbsNodes
                : tasksMayBeKept_ && table->name() == staged_task_table      ? KeptRows::Tasks
                                                                              : KeptRows::None;
    failure_ = "the table has no field line";
  }

  bool hasTable() const { return table_ != nullptr; }

  // Stores the kept dates of the rows after all, as their rows' inserts
  // would have bound them, in columns added to the table: for a check that
  // must read the table back. The lines must still be alive.
  bool storeKeptDates() {
    if (!keptDates_) {
      return true;
    }
    const std::string table = quote_sql_identifier(keptDates_->name());
    bool ok = database_.execute("BEGIN TRANSACTION;");
    for (const XerColumn& column : keptDates_->columns()) {
      ok = database_.execute(fmt::format("ALTER TABLE {} ADD COLUMN {};", table,
                                         column_definition(column.name, column.spec))) &&
           ok;
    }
    std::vector<SqliteStatement> updates;
    for (const auto& dates : unboundLines_) {
      std::string sets;
      for (const auto& [position, column] : dates) {
        sets += fmt::format("{}{} = ?", sets.empty() ? "" : ", ", quote_sql_identifier(column->name));
      }
      updates.push_back(database_.prepare(fmt::format("UPDATE {} SET {} WHERE rowid = ?;", table, sets)));
    }
    for (const UnboundRow& row : unboundRows_) {
      SqliteStatement& update = updates[row.fieldLine];
      const auto& dates = unboundLines_[row.fieldLine];
      if (!update) {
        ok = false;
        continue;
      }
      std::size_t last = 0;
      for (const auto& date : dates) {
        last = std::max(last, date.first);
      }
      cuts_.cut(row.line, last);
      int parameter = 1;
      for (const auto& date : dates) {
        const std::size_t position = date.first;
        const std::string_view field = cuts_.has(position) ? cuts_.field(position) : missing_field;
        if (field.empty()) {
          ok = update.bindNull(parameter) && ok;
        } else if (cuts_.quoted(position)) {
          ok = update.bindText(parameter, xer_field_text(field, unquoted_)) && ok;
        } else {
          ok = update.bindTextNoCopy(parameter, field) && ok;
        }
        ++parameter;
      }
      ok = update.bindInt64(parameter, row.rowid) && update.step() == SqliteStep::Done && ok;
      update.reset();
    }
    updates.clear();
    ok = database_.execute("END TRANSACTION;") && ok;
    if (!ok) {
      TVX_LOG_ERROR("Could not store the dates of table {}: {}", keptDates_->name(), database_.errorMessage());
    }
    return ok;
  }

  void readFieldLine(std::string_view line) {
    // A second field line in one section replaces the first one's statement
    // but stays in the section's transaction.
    storeKeptRows();
    flush();
    releaseStatements();
    parameters_.clear();
    unbound_.clear();
    std::vector<const XerColumn*> columns;
    std::unordered_set<const XerColumn*> named;
    const std::vector<std::string_view> fields = split_xer_fields(line);
    const auto parameter = [&](const XerColumn* column, std::size_t position) {
      const std::optional<XerBindingCheck::Column> checked =
          checkedTable_ == XerBindingCheck::no_table ? std::nullopt : check_->column(checkedTable_, column->name);
      const std::optional<XerSoundIntegers> sound = checked ? sound_integers(checked->kind) : std::nullopt;
      return Parameter{column,  position,          column->spec.type == XerColumnType::Integer,
                       column->spec.type, checked, sound.has_value(),
                       sound.value_or(XerSoundIntegers{0, 0})};
    };
    const bool keeps_dates = keptDates_ && table_->name() == keptDates_->name();
    for (std::size_t position = 1; position < fields.size(); ++position) {
      const XerColumn* column = table_->findColumn(fields[position]);
      if (column && named.insert(column).second) {
        columns.push_back(column);
        parameters_.push_back(parameter(column, position));
      } else if (!column && keeps_dates) {
        const XerColumn* date = keptDates_->findColumn(fields[position]);
        if (date && named.insert(date).second) {
          unbound_.push_back(parameter(date, position));
        }
      }
    }
    lastPosition_ = 0;
    checkedParameters_.clear();
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      lastPosition_ = std::max(lastPosition_, parameters_[i].position);
      if (parameters_[i].checked) {
        checkedParameters_.push_back(i);
      }
    }
    for (const Parameter& date : unbound_) {
      lastPosition_ = std::max(lastPosition_, date.position);
    }
    unboundKept_.assign(unbound_.size(), BoundField{});
    if (!unbound_.empty()) {
      std::vector<std::pair<std::size_t, const XerColumn*>> dates;
      for (const Parameter& date : unbound_) {
        dates.emplace_back(date.position, date.column);
      }
      unboundLines_.push_back(std::move(dates));
    }
    // The check hears the proj_id bound for each TASK row, and of a field
    // line without one, so that a project's rows are counted without a query.
    projectParameter_ = no_parameter;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      if (parameters_[i].checked && parameters_[i].checked->taskProject) {
        projectParameter_ = i;
      }
    }
    if (projectParameter_ == no_parameter && checkedTable_ != XerBindingCheck::no_table) {
      if (const auto project = check_->column(checkedTable_, "proj_id"); project && project->taskProject) {
        check_->noteTaskProject(nullptr);
      }
    }
    if (columns.empty()) {
      if (!namesLeftOutColumn(fields)) {
        failure_ = "the field line names no column of the table";
        return;
      }
      // Its rows are stored all the same, as rows of nothing but NULLs
      // (the key the next rowid), as the whole schema would store them but
      // for the fields left out.
      columns.push_back(nullptr);
    }
    // Sections of a table with the same fields share their statements: a
    // file may split a table into many sections, and compiling a batch's
    // statement costs far more than staging a row.
    SectionKey key{table_, columns};
    if (const auto found = kept_.find(key); found != kept_.end()) {
      KeptStatements& kept = found->second;
      insert_ = std::move(kept.insert);
      batch_ = std::move(kept.batch);
      nextBatch_ = std::move(kept.nextBatch);
      failure_ = kept.failure;
      kept_.erase(found);
    } else if (columns.front() == nullptr) {
      insert_ = database_.prepare(fmt::format("INSERT INTO {} DEFAULT VALUES;", quote_sql_identifier(table_->name())));
      failure_ = insert_ ? std::string() : database_.errorMessage();
    } else {
      insert_ = database_.prepare(insertStatement(columns, 1));
      failure_ = insert_ ? std::string() : database_.errorMessage();
      if (insert_ && chooseBatching()) {
        batch_ = database_.prepare(insertStatement(columns, batchRows_));
        if (batch_ && keyParameter_ && columns.size() > 1) {
          // For rows whose keys are each the table's next rowid, the key
          // left out: SQLite gives every row the next rowid without the
          // key's copy, check and search for it in the table.
          nextBatch_ = database_.prepare(insertStatement(columns, batchRows_, parameters_[*keyParameter_].column));
        }
      }
    }
    sectionKey_ = std::move(key);
    insertBound_.assign(parameters_.size(), BoundField{});
    if (!insert_) {
      return;
    }
    // Decided again for the section: it finds the key's parameter.
    if (!parameters_.empty() && chooseBatching()) {
      batchBound_.assign(parameters_.size() * batchRows_, BoundField{});
      batching_ = batch_.isValid();
      if (nextBatch_) {
        nextBound_.assign(parameters_.size() * batchRows_, BoundField{});
      }
    }
    if (!inTransaction_) {
      inTransaction_ = runCached(begin_, "BEGIN TRANSACTION;");
    }
    if (keepable_ != KeptRows::None) {
      const bool found = keepable_ == KeptRows::Links         ? findLinkFields()
                         : keepable_ == KeptRows::Assignments ? findAssignmentFields()
                         : keepable_ == KeptRows::ResourceAssignments ? findResourceAssignmentFields()
                         : keepable_ == KeptRows::UserValues  ? findUserValueFields()
                         : keepable_ == KeptRows::WbsNodes    ? findWbsFields()
                                                              : findTaskFields(columns);
      keeping_ = found ? keepable_ : KeptRows::None;
      keepable_ = KeptRows::None;
    }
  }

  void readRow(std::string_view line, std::size_t lineNumber) {
    if (keeping_ != KeptRows::None && keepRow(line, lineNumber)) {
      return;
    }
    if (!insert_) {
      if (checkedTable_ != XerBindingCheck::no_table) {
        check_->stored(checkedTable_, std::nullopt);
      }
      TVX_LOG_ERROR("Error inserting into table {}: {}", table_->name(), failure_);
      noteFailure(lineNumber, failure_);
      return;
    }
    if (!batching_) {
      insertRow(line, lineNumber);
      return;
    }
    if (keyParameter_) {
      // A key not above every rowid could repeat one, and an empty or
      // other key takes or needs SQLite's own rowid: such a row goes alone.
      const std::optional<std::int64_t> key = plainKey(line);
      const std::optional<std::int64_t> largest = pendingKeys_.empty() ? largestRowid() : pendingKeys_.back();
      if (!key || !largest || *key <= *largest) {
        flush();
        insertRow(line, lineNumber);
        return;
      }
      pendingKeys_.push_back(*key);
    }
    pending_.emplace_back(line, lineNumber);
    if (pending_.size() == batchRows_) {
      insertBatch();
    }
  }

  // Stores the section's rows kept so far as they would have been stored,
  // and every later row of the table with them.
  void storeKeptRows() {
    if (keeping_ == KeptRows::None) {
      return;
    }
    if (keeping_ == KeptRows::Tasks) {
      storeKeptTasks();
      keeping_ = KeptRows::None;
      decltype(keptLines_)().swap(keptLines_);
      return;
    }
    if (keeping_ == KeptRows::Links) {
      keptLinks_.clear();
    } else if (keeping_ == KeptRows::Assignments) {
      keptAssignments_.clear();
    } else if (keeping_ == KeptRows::ResourceAssignments) {
      keptResourceAssignments_.clear();
      keptTargets_.clear();
    } else if (keeping_ == KeptRows::UserValues) {
      keptUserValues_ = XerKeptUserValues();
    } else {
      keptWbsNodes_ = XerKeptWbsNodes();
    }
    keeping_ = KeptRows::None;
    for (const auto& [line, lineNumber] : keptLines_) {
      readRow(line, lineNumber);
    }
    decltype(keptLines_)().swap(keptLines_);
  }

  // Inserts the rows still waiting for a batch one by one.
  void flush() {
    for (const auto& [line, lineNumber] : pending_) {
      insertRow(line, lineNumber);
    }
    pending_.clear();
    pendingKeys_.clear();
  }

private:
  // A table and the columns its field line names, in their order.
  using SectionKey = std::pair<const SupportedTable*, std::vector<const XerColumn*>>;
  // A section's statements, kept for the next section of the same key; the
  // failure of the insert's preparation when it has none.
  struct KeptStatements {
    SqliteStatement insert;
    SqliteStatement batch;
    SqliteStatement nextBatch;
    std::string failure;
  };

  // Finds the parameters of the TASKPRED columns the relationship import
  // reads: false when the field line lacks one, or the rows could not be
  // stored as they come.
  bool findLinkFields() {
    return insert_ && findParameter("proj_id", linkFields_.project) &&
           findParameter("pred_proj_id", linkFields_.predecessorProject) &&
           findParameter("task_id", linkFields_.successor) && findParameter("pred_task_id", linkFields_.predecessor) &&
           findParameter("pred_type", linkFields_.type) && findParameter("lag_hr_cnt", linkFields_.lag);
  }

  // The same of the TASKACTV columns the code import reads.
  bool findAssignmentFields() {
    return insert_ && findParameter("proj_id", assignmentFields_.project) &&
           findParameter("actv_code_type_id", assignmentFields_.type) &&
           findParameter("actv_code_id", assignmentFields_.value) && findParameter("task_id", assignmentFields_.task);
  }

  // The same of the TASKRSRC columns the resource import reads, whose
  // values the check judges: its quantities REAL columns.
  bool findResourceAssignmentFields() {
    ResourceAssignmentFields& fields = resourceAssignmentFields_;
    const bool found = insert_ && findParameter("proj_id", fields.project) && findParameter("task_id", fields.task) &&
                       findParameter("rsrc_id", fields.resource) &&
                       findParameter("remain_qty", fields.remainingUnits) &&
                       findParameter("target_qty", fields.targetUnits) &&
                       findParameter("remain_qty_per_hr", fields.remainingUnitsPerHour) &&
                       findParameter("target_qty_per_hr", fields.targetUnitsPerHour);
    const auto checked_real = [this](std::size_t parameter) {
      return parameters_[parameter].checked && parameters_[parameter].type == XerColumnType::Real;
    };
    keptTargets_.clear();
    return found && parameters_[fields.project].checked && parameters_[fields.task].checked &&
           parameters_[fields.resource].checked && checked_real(fields.remainingUnits) &&
           checked_real(fields.targetUnits) && checked_real(fields.remainingUnitsPerHour) &&
           checked_real(fields.targetUnitsPerHour);
  }

  // The same of the UDFVALUE columns the user-defined field import reads.
  bool findUserValueFields() {
    return insert_ && findParameter("proj_id", userValueFields_.project) &&
           findParameter("udf_type_id", userValueFields_.field) && findParameter("fk_id", userValueFields_.task) &&
           findParameter("udf_date", userValueFields_.date) && findParameter("udf_number", userValueFields_.number) &&
           findParameter("udf_text", userValueFields_.text);
  }

  // The same of the PROJWBS columns the WBS and project imports read.
  bool findWbsFields() {
    lastKeptKey_.reset();
    keptRootSeqs_.clear();
    return insert_ && findParameter("wbs_id", wbsFields_.id) && findParameter("proj_id", wbsFields_.project) &&
           findParameter("parent_wbs_id", wbsFields_.parent) && findParameter("seq_num", wbsFields_.seq) &&
           findParameter("proj_node_flag", wbsFields_.flag) && findParameter("wbs_name", wbsFields_.name);
  }

  // Whether the TASK rows can be kept as they come: the section's rows go
  // in batches by their key (each kept row's key rises above the last, so
  // the kept rows are the rows the table would hold, in its order), and
  // the check judges the table. Maps each parameter to its column.
  bool findTaskFields(const std::vector<const XerColumn*>& columns) {
    if (!insert_ || !batching_ || !keyParameter_ || checkedTable_ == XerBindingCheck::no_table ||
        columns.front() == nullptr) {
      return false;
    }
    keptTasks_ = XerKeptTasks();
    keptTasks_.columns = table_->columns();
    keptTasks_.reserve(sectionRows_);
    taskColumnOf_.clear();
    for (const Parameter& used : parameters_) {
      taskColumnOf_.push_back(static_cast<std::size_t>(used.column - table_->columns().data()));
    }
    keptTaskBound_.assign(parameters_.size(), BoundField{});
    lastKeptTask_.reset();
    judgedTasks_ = 0;
    pendingCuts_.clear();
    pendingBounds_.clear();
    return true;
  }

  // The parameter of the column, if the field line names it.
  bool findParameter(std::string_view name, std::size_t& index) const {
    const auto found = std::find_if(parameters_.begin(), parameters_.end(),
                                    [name](const Parameter& used) { return used.column->name == name; });
    index = static_cast<std::size_t>(found - parameters_.begin());
    return found != parameters_.end();
  }

  // A field of the row just cut that the table would hold as the number it
  // writes, which its check (if any) finds sound by its range alone.
  // Inlined: the kept rows ask it for a million fields.
  [[gnu::always_inline]] bool soundNumber(std::size_t parameter, std::int64_t& number) const {
    const Parameter& used = parameters_[parameter];
    return cuts_.has(used.position) && plain_integer(cuts_.field(used.position), number) &&
           (!used.checked || (used.judgedByRange && number >= used.sound.lowest && number <= used.sound.highest));
  }

  // Keeps the row of the section's kept table: false (nothing kept) for a
  // row the table must hold.
  bool keepRow(std::string_view line, std::size_t lineNumber) {
    switch (keeping_) {
    case KeptRows::Links:
      return keepLink(line, lineNumber);
    case KeptRows::Assignments:
      return keepAssignment(line, lineNumber);
    case KeptRows::ResourceAssignments:
      return keepResourceAssignment(line, lineNumber);
    case KeptRows::UserValues:
      return keepUserValue(line, lineNumber);
    case KeptRows::WbsNodes:
      return keepWbsNode(line, lineNumber);
    case KeptRows::Tasks:
      return keepTask(line, lineNumber);
    case KeptRows::None:
      break;
    }
    return false;
  }

  // Keeps a TASKPRED row of plain values as the relationship import reads
  // it: false (nothing kept) for any other row.
  bool keepLink(std::string_view line, std::size_t lineNumber) {
    cuts_.cut(line, lastPosition_);
    XerKeptLink link;
    std::int64_t successor = 0;
    std::int64_t predecessor = 0;
    if (!soundNumber(linkFields_.project, link.project) ||
        !soundNumber(linkFields_.predecessorProject, link.predecessorProject) ||
        !soundNumber(linkFields_.successor, successor) || !soundNumber(linkFields_.predecessor, predecessor)) {
      storeKeptRows();
      return false;
    }
    const std::size_t lag_at = parameters_[linkFields_.lag].position;
    const std::string_view lag = cuts_.has(lag_at) ? cuts_.field(lag_at) : missing_field;
    std::int64_t lag_hours = 0;
    const std::size_t type_at = parameters_[linkFields_.type].position;
    const bool has_type = cuts_.has(type_at);
    if ((!lag.empty() && !soundNumber(linkFields_.lag, lag_hours)) || (has_type && cuts_.quoted(type_at))) {
      storeKeptRows();
      return false;
    }
    // As the table's values read: whole ids (which the check holds to a
    // 32-bit id's range), a lag as a number of hours, a type as its text.
    XerLinkRow& row = link.row;
    row.idsPresent = true;
    const std::optional<std::int32_t> successor_id = int32_in_range(successor);
    const std::optional<std::int32_t> predecessor_id = int32_in_range(predecessor);
    row.successorKnown = successor_id.has_value();
    row.predecessorKnown = predecessor_id.has_value();
    row.successor = successor_id.value_or(0);
    row.predecessor = predecessor_id.value_or(0);
    row.hasLag = !lag.empty();
    row.lagHours = static_cast<double>(lag_hours);
    set_xer_link_type(row, has_type ? std::optional(cuts_.field(type_at)) : std::nullopt);
    keptLinks_.push_back(link);
    keptLines_.emplace_back(line, lineNumber);
    return true;
  }

  // Keeps a TASKACTV row of whole ids (within a 32-bit id's range) as the
  // code import reads it: false (nothing kept) for any other row.
  bool keepAssignment(std::string_view line, std::size_t lineNumber) {
    cuts_.cut(line, lastPosition_);
    XerKeptAssignment assignment;
    std::int64_t type = 0;
    std::int64_t value = 0;
    std::int64_t task = 0;
    std::optional<std::int32_t> type_id;
    std::optional<std::int32_t> value_id;
    std::optional<std::int32_t> task_id;
    if (!soundNumber(assignmentFields_.project, assignment.project) || !soundNumber(assignmentFields_.type, type) ||
        !soundNumber(assignmentFields_.value, value) || !soundNumber(assignmentFields_.task, task) ||
        !(type_id = int32_in_range(type)) || !(value_id = int32_in_range(value)) ||
        !(task_id = int32_in_range(task))) {
      storeKeptRows();
      return false;
    }
    assignment.typeId = *type_id;
    assignment.valueId = *value_id;
    assignment.taskId = *task_id;
    keptAssignments_.push_back(assignment);
    keptLines_.emplace_back(line, lineNumber);
    return true;
  }

  // Whether a quantity of the row just cut is one its check finds sound as
  // bound: none, or an unquoted plain decimal (which its REAL column surely
  // holds as a number). `field` is its field, empty for none.
  bool keptQuantity(std::size_t parameter, std::string_view& field) const {
    const Parameter& used = parameters_[parameter];
    field = keptField(parameter);
    return field.empty() ||
           (!cuts_.quoted(used.position) &&
            bound_value_damage(field, nullptr, used.type, used.checked->kind) == XerDamage::None);
  }

  // Keeps a TASKRSRC row of sound whole ids (a task and resource id or
  // none) and plain quantities (or none) as the resource import reads it:
  // false (nothing kept) for any other row. The target quantity's number is
  // found as the section ends.
  bool keepResourceAssignment(std::string_view line, std::size_t lineNumber) {
    cuts_.cut(line, lastPosition_);
    const ResourceAssignmentFields& fields = resourceAssignmentFields_;
    XerKeptResourceAssignment row;
    std::optional<std::int32_t> task_id;
    std::optional<std::int32_t> resource_id;
    std::string_view remaining;
    std::string_view target;
    std::string_view remaining_per_hour;
    std::string_view target_per_hour;
    if (!soundNumber(fields.project, row.project) || !keptId(fields.task, task_id) ||
        !keptId(fields.resource, resource_id) || !keptQuantity(fields.remainingUnits, remaining) ||
        !keptQuantity(fields.targetUnits, target) || !keptQuantity(fields.remainingUnitsPerHour, remaining_per_hour) ||
        !keptQuantity(fields.targetUnitsPerHour, target_per_hour)) {
      storeKeptRows();
      return false;
    }
    keptLines_.emplace_back(line, lineNumber);
    if (!task_id) {
      // Skipped by the import.
      return true;
    }
    row.taskId = *task_id;
    row.hasResource = resource_id.has_value();
    row.resourceId = resource_id.value_or(0);
    row.hasRemainingUnits = !remaining.empty();
    row.hasTargetUnits = !target.empty();
    row.hasRemainingUnitsPerHour = !remaining_per_hour.empty();
    row.hasTargetUnitsPerHour = !target_per_hour.empty();
    if (row.hasTargetUnits) {
      keptTargets_.emplace_back(keptResourceAssignments_.size(), target);
    }
    keptResourceAssignments_.push_back(row);
    return true;
  }

  // Gives the kept rows their target quantities: false when SQLite could
  // not convert them.
  bool convertKeptTargets() {
    std::vector<std::string_view> texts;
    texts.reserve(keptTargets_.size());
    for (const auto& [row, text] : keptTargets_) {
      texts.push_back(text);
    }
    std::vector<double> numbers;
    if (!realColumnTexts_.convert(database_, texts, numbers)) {
      return false;
    }
    for (std::size_t i = 0; i < keptTargets_.size(); ++i) {
      keptResourceAssignments_[keptTargets_[i].first].targetUnits = numbers[i];
    }
    keptTargets_.clear();
    return true;
  }

  // The field of the parameter in the row just cut; empty when the row
  // lacks it (both are bound as NULL).
  std::string_view keptField(std::size_t parameter) const {
    const std::size_t at = parameters_[parameter].position;
    return cuts_.has(at) ? cuts_.field(at) : missing_field;
  }

  // An id of a UDFVALUE or TASKRSRC row as a 32-bit reader takes it from the table
  // (none for NULL or a number out of the range): false for a field the
  // table would hold as other than a whole number.
  bool keptId(std::size_t parameter, std::optional<std::int32_t>& id) const {
    std::int64_t number = 0;
    if (keptField(parameter).empty()) {
      id.reset();
      return true;
    }
    if (!soundNumber(parameter, number)) {
      return false;
    }
    id = int32_in_range(number);
    return true;
  }

  // A text of the row just cut as bound (none for a NULL), which must fit
  // in the kept texts: false when it does not.
  bool keptText(std::size_t parameter, const XerKeptTexts& texts, std::optional<std::string_view>& text) {
    const std::string_view field = keptField(parameter);
    if (field.empty()) {
      text.reset();
      return true;
    }
    text = cuts_.quoted(parameters_[parameter].position) ? xer_field_text(field, unquoted_) : field;
    return texts.fits(*text);
  }

  // Keeps a UDFVALUE row as the user-defined field import reads it: a row
  // of whole ids and a whole udf_number (or none), its texts copied (the
  // file's text is freed before the import reads them). False (nothing
  // kept) for any other row.
  bool keepUserValue(std::string_view line, std::size_t lineNumber) {
    cuts_.cut(line, lastPosition_);
    XerKeptUserValue value;
    std::optional<std::int32_t> field_id;
    std::optional<std::int32_t> task_id;
    std::int64_t number = 0;
    value.hasNumber = !keptField(userValueFields_.number).empty();
    std::optional<std::string_view> date;
    if (!soundNumber(userValueFields_.project, value.project) || !keptId(userValueFields_.field, field_id) ||
        !keptId(userValueFields_.task, task_id) ||
        (value.hasNumber && (!soundNumber(userValueFields_.number, number) || number > exact_real_integer ||
                             number < -exact_real_integer)) ||
        !keptText(userValueFields_.date, keptUserValues_.texts, date)) {
      storeKeptRows();
      return false;
    }
    // The date's text stays in the unquoting scratch only until the next
    // text is cut: it is added first.
    value.hasDate = date.has_value();
    if (date) {
      value.date = keptUserValues_.texts.add(*date);
    }
    std::optional<std::string_view> text;
    if (!keptText(userValueFields_.text, keptUserValues_.texts, text)) {
      storeKeptRows();
      return false;
    }
    value.hasText = text.has_value();
    if (text) {
      value.text = keptUserValues_.texts.add(*text);
    }
    keptLines_.emplace_back(line, lineNumber);
    if (!field_id || !task_id) {
      // Skipped by the import.
      return true;
    }
    value.fieldId = *field_id;
    value.taskId = *task_id;
    value.number = static_cast<double>(number);
    keptUserValues_.rows.push_back(value);
    return true;
  }

  // Keeps a PROJWBS row as the WBS and project imports read it: whole ids
  // in their sound ranges, its key above the last one kept, a whole
  // seq_num or none, and a project node whose seq_num no other project
  // node of its project has. Its texts are copied. False (nothing kept) for
  // any other row.
  bool keepWbsNode(std::string_view line, std::size_t lineNumber) {
    cuts_.cut(line, lastPosition_);
    XerKeptWbsNode node;
    std::int64_t id = 0;
    std::int64_t parent = 0;
    node.hasParent = !keptField(wbsFields_.parent).empty();
    node.hasSeq = !keptField(wbsFields_.seq).empty();
    std::optional<std::string_view> flag;
    if (!soundNumber(wbsFields_.id, id) || (lastKeptKey_ && id <= *lastKeptKey_) ||
        !soundNumber(wbsFields_.project, node.project) ||
        (node.hasParent && !soundNumber(wbsFields_.parent, parent)) ||
        (node.hasSeq && !soundNumber(wbsFields_.seq, node.seq)) ||
        !keptText(wbsFields_.flag, keptWbsNodes_.texts, flag)) {
      storeKeptRows();
      return false;
    }
    node.root = flag == "Y";
    std::optional<std::string_view> name;
    if ((node.root && !keptRootSeqs_.emplace(node.project, node.hasSeq, node.seq).second) ||
        !keptText(wbsFields_.name, keptWbsNodes_.texts, name)) {
      storeKeptRows();
      return false;
    }
    node.hasName = name.has_value();
    if (name) {
      node.name = keptWbsNodes_.texts.add(*name);
    }
    // Within the 32-bit range: the check holds ids to it.
    node.id = static_cast<std::int32_t>(id);
    node.parent = static_cast<std::int32_t>(parent);
    lastKeptKey_ = id;
    keptWbsNodes_.rows.push_back(node);
    keptLines_.emplace_back(line, lineNumber);
    return true;
  }

  // Keeps a TASK row as the table would store it: its key a plain number
  // above the last kept, each field as bound and as its column stores it
  // (an INTEGER column's text that is not a plain number as SQLite converts
  // it), texts copied. Its values are judged as the bound ones are, and the
  // check hears it stored under its key. False (nothing kept, the rows kept
  // so far stored) for any other row.
  bool keepTask(std::string_view line, std::size_t lineNumber) {
    cuts_.cut(line, lastPosition_);
    const std::size_t key_at = parameters_[*keyParameter_].position;
    std::int64_t key = 0;
    // The row's texts, each with its end, take less room than its line.
    if (!cuts_.has(key_at) || !plain_integer(cuts_.field(key_at), key) || (lastKeptTask_ && key <= *lastKeptTask_) ||
        line.size() >= std::numeric_limits<std::uint32_t>::max() - keptTasks_.texts.bytes.size()) {
      storeKeptRows();
      return false;
    }
    // A text holds zero bytes only where its line does (a quoted one's
    // unquoted text holds those of its field).
    const bool zeros = std::memchr(line.data(), 0, line.size()) != nullptr;
    const std::size_t first = keptTasks_.addValues();
    // Whether each whole number kept is a field written plainly: then its
    // judging takes the number kept instead of reading the digits again.
    bool plainNumbers = true;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      const Parameter& used = parameters_[i];
      const std::string_view field = cuts_.has(used.position) ? cuts_.field(used.position) : missing_field;
      if (field.empty()) {
        continue;
      }
      std::int64_t number = 0;
      if (used.integer && plain_integer(field, number)) {
        keptTasks_.set(first, taskColumnOf_[i], XerKeptTaskValue{number, XerKeptTaskValue::Kind::Integer});
        continue;
      }
      const std::string_view bound = cuts_.quoted(used.position) ? xer_field_text(field, unquoted_) : field;
      if (!used.integer) {
        keptTasks_.set(first, taskColumnOf_[i], XerKeptTaskValue::of_text(bound, keptTasks_.texts, zeros));
        continue;
      }
      const std::optional<XerKeptTaskValue> converted = integerColumnText_.convert(bound, keptTasks_.texts);
      if (!converted) {
        keptTasks_.dropValues(first);
        storeKeptRows();
        return false;
      }
      keptTasks_.set(first, taskColumnOf_[i], *converted);
      plainNumbers = plainNumbers && converted->kind != XerKeptTaskValue::Kind::Integer;
    }
    keptTasks_.rowids.push_back(key);
    lastKeptTask_ = key;
    keptLines_.emplace_back(line, lineNumber);
    // Judged a batch at a time, as the batches of stored rows are: what
    // the judging logs (a damaged date) comes where it would. The row's
    // cut is kept for it.
    pendingCuts_.push_back(PendingTask{cuts_.keep(pendingBounds_), plainNumbers});
    if (keptTasks_.rows() - judgedTasks_ == batchRows_) {
      judgeKeptTasks();
    }
    return true;
  }

  // Judges the kept rows not judged yet as their rows' binding would, each
  // from the cut kept of it, and each stored under its key.
  void judgeKeptTasks() {
    for (const PendingTask& pending : pendingCuts_) {
      cuts_.takeUp(keptLines_[judgedTasks_].first, pendingBounds_, pending.cut);
      judgeUnbound();
      if (pending.plainNumbers) {
        const KeptNumbers kept{keptTasks_.numbers.data() + judgedTasks_ * keptTasks_.columns.size(),
                               keptTasks_.kinds.data() + judgedTasks_ * keptTasks_.columns.size(),
                               taskColumnOf_.data()};
        bindFields<false, true>(insert_, keptTaskBound_.data(), 0, 0, parameters_.size(), &kept);
      } else {
        bindFields<false>(insert_, keptTaskBound_.data(), 0, 0, parameters_.size());
      }
      noteProject(keptTaskBound_.data());
      check_->stored(checkedTable_, keptTasks_.rowids[judgedTasks_]);
      ++judgedTasks_;
    }
    pendingCuts_.clear();
    pendingBounds_.clear();
  }

  // Stores the TASK rows kept so far, one by one, with the values kept
  // (judged once: as they are stored, those not judged yet).
  void storeKeptTasks() {
    judgeKeptTasks();
    judgedTasks_ = 0;
    sqlite3_stmt* const handle = insert_.handle();
    for (std::size_t row = 0; row < keptTasks_.rows(); ++row) {
      for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const XerKeptTaskValue value = keptTasks_.value(row, taskColumnOf_[i]);
        const int parameter = static_cast<int>(i) + 1;
        if (value.kind == XerKeptTaskValue::Kind::Null) {
          sqlite3_bind_null(handle, parameter);
        } else if (value.kind == XerKeptTaskValue::Kind::Integer) {
          sqlite3_bind_int64(handle, parameter, value.number);
        } else if (value.kind == XerKeptTaskValue::Kind::Real) {
          sqlite3_bind_double(handle, parameter, value.real());
        } else {
          // Of either kind of text, the text alone.
          const std::string_view text = keptTasks_.texts.text(value.text());
          sqlite3_bind_text64(handle, parameter, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
      }
      const auto& [line, lineNumber] = keptLines_[row];
      const bool done = insert_.step() == SqliteStep::Done;
      if (!done) {
        const std::string message = database_.errorMessage();
        TVX_LOG_ERROR("Error inserting into table {}: {}", table_->name(), message);
        noteFailure(lineNumber, message);
        // Heard stored when it was kept: the check reads the table back.
        check_->distrust(checkedTable_);
      }
      const bool stored = done && database_.changes() > 0;
      if (stored && lastRowid_) {
        lastRowid_ = std::max<std::int64_t>(*lastRowid_, sqlite3_last_insert_rowid(database_.handle()));
      }
      if (stored && !unbound_.empty()) {
        unboundRows_.push_back(
            UnboundRow{sqlite3_last_insert_rowid(database_.handle()), line, unboundLines_.size() - 1});
      }
      insert_.reset();
    }
    // The next row binds every parameter afresh: the kept texts are freed.
    sqlite3_clear_bindings(handle);
    insertBound_.assign(parameters_.size(), BoundField{});
    std::vector<XerColumn> columns = std::move(keptTasks_.columns);
    keptTasks_ = XerKeptTasks();
    keptTasks_.columns = std::move(columns);
  }

  // Whether a field of the field line names a column of the table's whole
  // schema that the staged table leaves out.
  bool namesLeftOutColumn(const std::vector<std::string_view>& fields) const {
    const SupportedTable* schema = schemas_ ? find_xer_table(*schemas_, table_->name()) : nullptr;
    return schema && std::any_of(fields.begin() + 1, fields.end(),
                                 [schema](std::string_view field) { return schema->findColumn(field) != nullptr; });
  }

  // Keeps the section's statements for a later section of the same table
  // and fields (each stands reset after its last row).
  void releaseStatements() {
    if (sectionKey_) {
      kept_[std::move(*sectionKey_)] =
          KeptStatements{std::move(insert_), std::move(batch_), std::move(nextBatch_), failure_};
      sectionKey_.reset();
    }
    insert_.finalize();
    batch_.finalize();
    nextBatch_.finalize();
    batching_ = false;
  }

  // Steps a statement kept across sections, prepared on first use.
  bool runCached(SqliteStatement& statement, std::string_view sql) {
    if (!statement) {
      statement = database_.prepare(sql);
    }
    if (!statement) {
      return false;
    }
    const bool done = statement.step() == SqliteStep::Done;
    statement.reset();
    return done;
  }

  // Decides whether the section's rows go in batches, and finds the key's
  // parameter: they do when the table has no constraint but an integer key
  // (its rowid) and ignores no row. A batch then holds only rows none of
  // which can fail (keyless ones, or ones whose key is a plain number above
  // every rowid of the table), so it stores exactly what the rows one by
  // one would, with the same rowids, one statement's overhead shared by all.
  bool chooseBatching() {
    keyParameter_.reset();
    const auto variables = static_cast<std::size_t>(
        std::max(sqlite3_limit(database_.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1), 0));
    if (batchRows_ < 2 || table_->name() == rate_table || parameters_.size() * batchRows_ > variables) {
      return false;
    }
    const XerColumn* key = nullptr;
    for (const XerColumn& column : table_->columns()) {
      if (column.spec.constraint == XerColumnConstraint::None) {
        continue;
      }
      if (key || column.spec != XerColumnSpec{XerColumnType::Integer, XerColumnConstraint::PrimaryKey}) {
        return false;
      }
      key = &column;
    }
    if (key) {
      const auto named = std::find_if(parameters_.begin(), parameters_.end(),
                                      [key](const Parameter& parameter) { return parameter.column == key; });
      // Without the key every row gets the next free rowid, one by one.
      if (named == parameters_.end()) {
        return false;
      }
      keyParameter_ = static_cast<std::size_t>(named - parameters_.begin());
    }
    return true;
  }

  // The key of a row of a keyed table when its field is a plain number.
  std::optional<std::int64_t> plainKey(std::string_view line) {
    const std::size_t wanted = parameters_[*keyParameter_].position;
    cuts_.cut(line, wanted);
    std::int64_t key = 0;
    if (!cuts_.has(wanted) || !plain_integer(cuts_.field(wanted), key)) {
      return std::nullopt;
    }
    return key;
  }

  // Binds the row's fields to the statement's parameters from `first` on.
  // A parameter still bound to a field of the same bytes keeps its value:
  // the text stays alive and unchanged while it is staged, so a text bound
  // without a copy still reads the same, and a copied or converted one was
  // made from the same bytes. The key's parameter, when `nextRowid` gives
  // the row's key, is bound as NULL instead (the key is judged as ever):
  // the caller has found the key to be the table's next rowid.
  void bindRow(SqliteStatement& statement, std::vector<BoundField>& bound, int first, std::string_view line,
               const std::int64_t* nextRowid = nullptr) {
    if (parameters_.empty() && unbound_.empty()) {
      return;
    }
    // Fields the row lacks are bound as NULL, and nothing past the row's
    // end is read.
    cuts_.cut(line, lastPosition_);
    judgeUnbound();
    const std::size_t count = parameters_.size();
    BoundField* const kept_fields = bound.data() + first;
    if (!nextRowid) {
      bindFields(statement, kept_fields, first, 0, count);
      noteProject(kept_fields);
      return;
    }
    const std::size_t key = *keyParameter_;
    bindFields(statement, kept_fields, first, 0, key);
    BoundField& kept = kept_fields[key];
    // Kept as an empty field is: bound as NULL.
    const bool bound_null = kept.field.data() && kept.field.empty();
    const bool ok = bound_null || statement.bindNull(first + static_cast<int>(key) + 1);
    kept.keep(ok, missing_field);
    const Parameter& used = parameters_[key];
    if (used.checked) {
      check_->judge(checkedTable_, *used.checked, cuts_.field(used.position), nextRowid, used.type);
    }
    bindFields(statement, kept_fields, first, key + 1, count);
    noteProject(kept_fields);
  }

  // Tells the check the proj_id a TASK row was just bound (a field bound
  // as anything but a number, or not bound, as none).
  void noteProject(const BoundField* kept_fields) {
    if (projectParameter_ != no_parameter) {
      const BoundField& project = kept_fields[projectParameter_];
      check_->noteTaskProject(project.integer ? &project.number : nullptr);
    }
  }

  // Judges the kept dates of the row just cut as bindFields judges a bound
  // date: a text the same as the last row's is judged the same.
  void judgeUnbound() {
    for (std::size_t i = 0; i < unbound_.size(); ++i) {
      const Parameter& used = unbound_[i];
      BoundField& kept = unboundKept_[i];
      const bool present = cuts_.has(used.position);
      const std::string_view field = present ? cuts_.field(used.position) : missing_field;
      if (kept.field.data() && kept.field.size() == field.size() &&
          same_bytes(kept.field.data(), field.data(), field.size())) {
        if (present) {
          check_->judgeSame(*used.checked, kept.date);
        }
        continue;
      }
      if (present) {
        const std::string_view text = cuts_.quoted(used.position) ? xer_field_text(field, unquoted_) : field;
        check_->judge(checkedTable_, *used.checked, text, nullptr, used.type);
      }
      kept.keep(true, field.empty() ? missing_field : field);
      kept.date = check_->judgedDate(*used.checked);
    }
  }

  // The values kept of a TASK row whose whole numbers are each a field
  // written plainly: an INTEGER column's field is a plain whole number
  // exactly when its kept value is a whole number.
  struct KeptNumbers {
    const std::int64_t* numbers;
    const XerKeptTaskValue::Kind* kinds;
    const std::size_t* columnOf;

    bool plain(std::size_t parameter, std::int64_t& number) const {
      const std::size_t column = columnOf[parameter];
      number = numbers[column];
      return kinds[column] == XerKeptTaskValue::Kind::Integer;
    }
  };

  // Binds parameters [from, to) of the row just cut; without `Bind` only
  // judges them as binding does. With `Known` the row's plain whole
  // numbers are taken from `known`, not read from their fields again.
  template <bool Bind = true, bool Known = false>
  [[gnu::always_inline]] void bindFields(SqliteStatement& statement, BoundField* const kept_fields, int first,
                                         std::size_t from, std::size_t to, const KeptNumbers* known = nullptr) {
    static_assert(!(Bind && Known), "only a judging takes the kept numbers");
    // Held in locals: the binds, calls elsewhere, could otherwise change
    // the members for all the compiler knows, which would be read again.
    const XerFieldCuts::Fields cut = cuts_.fields();
    const Parameter* const parameters = parameters_.data();
    XerBindingCheck* const check = check_;
    const std::size_t checkedTable = checkedTable_;
    [[maybe_unused]] sqlite3_stmt* const handle = statement.handle();
    // A judging goes over the checked parameters alone: an unchecked field
    // has nothing to judge, and what a parameter is bound to matters only
    // to binding.
    const std::size_t* const checked_parameters = checkedParameters_.data();
    const std::size_t steps = Bind ? to - from : checkedParameters_.size();
    for (std::size_t step = 0; step < steps; ++step) {
      const std::size_t next = Bind ? from + step : checked_parameters[step];
      if constexpr (!Bind) {
        if (next < from || next >= to) {
          continue;
        }
      }
      const Parameter& used = parameters[next];
      [[maybe_unused]] const int parameter = first + static_cast<int>(next) + 1;
      BoundField& kept = kept_fields[next];
      const bool present = cut.has(used.position);
      const std::string_view field = present ? cut.field(used.position) : missing_field;
      const bool same = kept.field.data() && kept.field.size() == field.size() &&
                        same_bytes(kept.field.data(), field.data(), field.size());
      if (same) {
        // The same number is judged again without reading its digits, unless
        // its kind's range alone judged it: then the verdict already given
        // for it in this section stands, as it does for the same text.
        if (used.checked && present) {
          if (!kept.integer) {
            check->judgeSame(*used.checked, kept.date);
          } else if (!used.judgedByRange) {
            check->judge(checkedTable, *used.checked, field, &kept.number, used.type);
          }
        }
        continue;
      }
      std::int64_t number = 0;
      const std::int64_t* bound_number = nullptr;
      std::string_view bound_text = field;
      bool ok = true;
      // SQLite's own binds, on the valid statement of the section: millions
      // of values.
      if (field.empty()) {
        if constexpr (Bind) {
          ok = sqlite3_bind_null(handle, parameter) == SQLITE_OK;
        }
      } else if (used.integer && (Known ? known->plain(next, number) : plain_integer(field, number))) {
        if constexpr (Bind) {
          ok = sqlite3_bind_int64(handle, parameter, number) == SQLITE_OK;
        }
        bound_number = &number;
      } else if (cuts_.quoted(used.position)) {
        bound_text = xer_field_text(field, unquoted_);
        if constexpr (Bind) {
          ok = statement.bindText(parameter, bound_text);
        }
      } else if constexpr (Bind) {
        ok = sqlite3_bind_text64(handle, parameter, field.data(), field.size(), SQLITE_STATIC, SQLITE_UTF8) ==
             SQLITE_OK;
      }
      // A parameter whose binding failed is bound again by the next row.
      kept.keep(ok, field.empty() ? missing_field : field, number, bound_number != nullptr);
      if (used.checked) {
        if (bound_number && used.judgedByRange) {
          // Judged here by the range, as the check's judge would judge it,
          // without a call per number.
          if (number < used.sound.lowest || number > used.sound.highest) {
            check->distrust(checkedTable);
          }
        } else if (present) {
          check->judge(checkedTable, *used.checked, bound_text, bound_number, used.type);
        }
        // Also for a field the row lacks: its date is none.
        if (used.checked->date) {
          kept.date = check->judgedDate(*used.checked);
        }
      }
    }
  }

  // The insert of `rows` rows into the section's table, its columns but
  // `leftOut` given by parameters in their order.
  std::string insertStatement(const std::vector<const XerColumn*>& columns, std::size_t rows,
                              const XerColumn* leftOut = nullptr) const {
    std::string names;
    std::string parameters;
    for (const XerColumn* column : columns) {
      if (column == leftOut) {
        continue;
      }
      if (!names.empty()) {
        names += ", ";
        parameters += ", ";
      }
      names += quote_sql_identifier(column->name);
      parameters += '?';
    }
    // Of several rate rows of one resource only the first is kept, quietly.
    const char* verb = table_->name() == rate_table ? "INSERT OR IGNORE INTO" : "INSERT INTO";
    std::string sql = fmt::format("{} {} ( {} ) VALUES ", verb, quote_sql_identifier(table_->name()), names);
    for (std::size_t row = 0; row < rows; ++row) {
      sql += fmt::format("{}( {} )", row == 0 ? "" : ", ", parameters);
    }
    sql += ';';
    return sql;
  }

  // Binds row `row` of a batch for the statement without the key (whose
  // parameters skip it); the key, the row's next rowid, is judged as ever.
  void bindRowWithoutKey(std::size_t row, std::string_view line, const std::int64_t* key) {
    cuts_.cut(line, lastPosition_);
    judgeUnbound();
    const std::size_t count = parameters_.size();
    const std::size_t keyAt = *keyParameter_;
    BoundField* const kept_fields = nextBound_.data() + row * count;
    const int first = static_cast<int>(row * (count - 1));
    bindFields(nextBatch_, kept_fields, first, 0, keyAt);
    const Parameter& used = parameters_[keyAt];
    if (used.checked) {
      check_->judge(checkedTable_, *used.checked, cuts_.field(used.position), key, used.type);
    }
    bindFields(nextBatch_, kept_fields, first - 1, keyAt + 1, count);
    noteProject(kept_fields);
  }

  // Inserts one row with its own statement.
  void insertRow(std::string_view line, std::size_t lineNumber) {
    bindRow(insert_, insertBound_, 0, line);
    const bool done = insert_.step() == SqliteStep::Done;
    if (!done) {
      const std::string message = database_.errorMessage();
      TVX_LOG_ERROR("Error inserting into table {}: {}", table_->name(), message);
      noteFailure(lineNumber, message);
    }
    const bool stored = done && database_.changes() > 0;
    if (stored && lastRowid_) {
      lastRowid_ = std::max<std::int64_t>(*lastRowid_, sqlite3_last_insert_rowid(database_.handle()));
    }
    if (stored && !unbound_.empty()) {
      unboundRows_.push_back(UnboundRow{sqlite3_last_insert_rowid(database_.handle()), line, unboundLines_.size() - 1});
    }
    if (checkedTable_ != XerBindingCheck::no_table) {
      // A row the table ignored (a repeated rate) is not stored.
      check_->stored(checkedTable_,
                     stored ? std::optional(sqlite3_last_insert_rowid(database_.handle())) : std::nullopt);
    }
    // The bindings stay: the next row binds only the parameters whose field
    // differs.
    insert_.reset();
  }

  // The table's largest rowid: the rows of a batch come after it.
  std::optional<std::int64_t> largestRowid() {
    if (!lastRowid_) {
      SqliteStatement largest =
          database_.prepare(fmt::format("SELECT max(rowid) FROM {};", quote_sql_identifier(table_->name())));
      if (largest && largest.step() == SqliteStep::Row) {
        lastRowid_ = sqlite3_column_int64(largest.handle(), 0);
      }
    }
    return lastRowid_;
  }

  // Inserts the waiting rows with one statement. Should it fail after all,
  // what it stored is taken out again, the check reads the table back and
  // the rows go one by one, each failure reported as it always is.
  // Kept out of line: it runs once a batch, and inlined into the row loop
  // it cost the row loop more instructions per row.
  [[gnu::noinline]] void insertBatch() {
    const std::optional<std::int64_t> before = largestRowid();
    if (!before) {
      flush();
      return;
    }
    const int width = static_cast<int>(parameters_.size());
    // A key one above the largest rowid before it is left to SQLite, which
    // takes the same next rowid: given, the key would cost a search of the
    // table for it, where the next rowid is at hand.
    const auto next_rowid = [&](std::size_t row) {
      return keyParameter_ && pendingKeys_[row] - 1 == (row == 0 ? *before : pendingKeys_[row - 1]);
    };
    bool all_next = nextBatch_.isValid();
    for (std::size_t row = 0; all_next && row < pending_.size(); ++row) {
      all_next = next_rowid(row);
    }
    SqliteStatement& batch = all_next ? nextBatch_ : batch_;
    for (std::size_t row = 0; row < pending_.size(); ++row) {
      if (all_next) {
        bindRowWithoutKey(row, pending_[row].first, &pendingKeys_[row]);
      } else {
        // Bound as NULL, the key takes the next rowid too.
        bindRow(batch_, batchBound_, static_cast<int>(row) * width, pending_[row].first,
                next_rowid(row) ? &pendingKeys_[row] : nullptr);
      }
      if (checkedTable_ != XerBindingCheck::no_table) {
        // A keyless row gets the next rowid, a keyed one its key.
        check_->stored(checkedTable_,
                       keyParameter_ ? pendingKeys_[row] : *before + 1 + static_cast<std::int64_t>(row));
      }
    }
    // The rows left to take the next rowid took their keys, so the last
    // row's rowid is its key (a safeguard: else the rows go one by one).
    const bool done = batch.step() == SqliteStep::Done &&
                      (!keyParameter_ || sqlite3_last_insert_rowid(database_.handle()) == pendingKeys_.back());
    batch.reset();
    if (!done) {
      if (checkedTable_ != XerBindingCheck::no_table) {
        check_->distrust(checkedTable_);
      }
      database_.execute(
          fmt::format("DELETE FROM {} WHERE rowid > {};", quote_sql_identifier(table_->name()), *before));
      flush();
      return;
    }
    lastRowid_ = keyParameter_ ? pendingKeys_.back() : sqlite3_last_insert_rowid(database_.handle());
    if (!unbound_.empty()) {
      for (std::size_t row = 0; row < pending_.size(); ++row) {
        unboundRows_.push_back(UnboundRow{keyParameter_ ? pendingKeys_[row] : *before + 1 + static_cast<std::int64_t>(row),
                                          pending_[row].first, unboundLines_.size() - 1});
      }
    }
    pending_.clear();
    pendingKeys_.clear();
  }

  void noteFailure(std::size_t lineNumber, const std::string& message) {
    if (!report_) {
      return;
    }
    if (report_->failedRows++ == 0) {
      report_->firstFailure = fmt::format("table {}, line {}: {}", table_->name(), lineNumber, message);
    }
  }

  SqliteDatabase& database_;
  XerStagingReport* report_ = nullptr;
  // Judges the checked columns as they are bound; null when not asked.
  XerBindingCheck* check_ = nullptr;
  std::size_t checkedTable_ = XerBindingCheck::no_table;
  const SupportedTable* table_ = nullptr;
  SqliteStatement insert_;
  // Per parameter of each statement: what it is bound to.
  std::vector<BoundField> insertBound_;
  std::vector<BoundField> batchBound_;
  // The rows a batch holds, its statement and whether the section uses it.
  std::size_t batchRows_ = 1;
  SqliteStatement batch_;
  bool batching_ = false;
  // Of a keyed table: the batch statement without the key, for batches
  // whose every key is the next rowid (invalid when there is none), and what
  // its parameters are bound to, per parameter of the other statements.
  SqliteStatement nextBatch_;
  std::vector<BoundField> nextBound_;
  // The rows waiting for a batch: their text and line number.
  std::vector<std::pair<std::string_view, std::size_t>> pending_;
  // The table's largest rowid, once known.
  std::optional<std::int64_t> lastRowid_;
  // Of a keyed table: the parameter of its key, and the keys of the
  // waiting rows (rising).
  std::optional<std::size_t> keyParameter_;
  std::vector<std::int64_t> pendingKeys_;
  // Per parameter: its column, the field it takes, and how it is bound and
  // checked.
  struct Parameter {
    const XerColumn* column = nullptr;
    std::size_t position = 0;
    // Whether the column is an INTEGER column.
    bool integer = false;
    XerColumnType type = XerColumnType::None;
    // How the value is checked; none: not.
    std::optional<XerBindingCheck::Column> checked;
    // Whether a number bound for it is judged by its kind's range alone,
    // and that range.
    bool judgedByRange = false;
    XerSoundIntegers sound{0, 0};
  };
  std::vector<Parameter> parameters_;
  // The parameters whose values are checked, in their order.
  std::vector<std::size_t> checkedParameters_;
  // The kept dates of the field line, judged but not bound, and what each
  // last judged.
  std::vector<Parameter> unbound_;
  std::vector<BoundField> unboundKept_;
  // The last field a parameter, bound or not, takes.
  std::size_t lastPosition_ = 0;
  // Per field line with kept dates: their fields and columns; per row
  // stored with them: its rowid, its line and its field line's.
  std::vector<std::vector<std::pair<std::size_t, const XerColumn*>>> unboundLines_;
  struct UnboundRow {
    std::int64_t rowid;
    std::string_view line;
    std::size_t fieldLine;
  };
  // Grown row by row to megabytes: on huge pages.
  std::vector<UnboundRow, HugePageAllocator<UnboundRow>> unboundRows_;
  // The parameter of TASK's proj_id, if the section has one.
  static constexpr std::size_t no_parameter = static_cast<std::size_t>(-1);
  std::size_t projectParameter_ = no_parameter;
  // The fields of the row being bound.
  XerFieldCuts cuts_;
  bool inTransaction_ = false;
  std::string failure_;
  // The key of the section's statements (none without a field line), the
  // statements of earlier sections by key, and the two statements of each
  // section's transaction.
  std::optional<SectionKey> sectionKey_;
  std::map<SectionKey, KeptStatements> kept_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  // Per table: its largest rowid as its last section left it, if known.
  std::unordered_map<const SupportedTable*, std::optional<std::int64_t>> lastRowids_;
  const std::vector<SupportedTable>* schemas_ = nullptr;
  const SupportedTable* keptDates_ = nullptr;
  // The text of a field with quotes (bound as a copy).
  std::string unquoted_;
  // Whether TASKPRED's and TASKACTV's rows may be kept, those the section
  // is one whose field line may let be kept, those being kept, and whether
  // a section's were.
  enum class KeptRows { None, Links, Assignments, ResourceAssignments, UserValues, WbsNodes, Tasks };
  bool linksMayBeKept_ = false;
  bool assignmentsMayBeKept_ = false;
  bool resourceAssignmentsMayBeKept_ = false;
  bool userValuesMayBeKept_ = false;
  bool wbsNodesMayBeKept_ = false;
  bool tasksMayBeKept_ = false;
  KeptRows keepable_ = KeptRows::None;
  KeptRows keeping_ = KeptRows::None;
  bool linksKept_ = false;
  bool assignmentsKept_ = false;
  bool resourceAssignmentsKept_ = false;
  bool userValuesKept_ = false;
  bool wbsNodesKept_ = false;
  // The parameters of the columns a kept row is read from.
  struct LinkFields {
    std::size_t project = 0;
    std::size_t predecessorProject = 0;
    std::size_t successor = 0;
    std::size_t predecessor = 0;
    std::size_t type = 0;
    std::size_t lag = 0;
  };
  LinkFields linkFields_;
  struct AssignmentFields {
    std::size_t project = 0;
    std::size_t type = 0;
    std::size_t value = 0;
    std::size_t task = 0;
  };
  AssignmentFields assignmentFields_;
  struct ResourceAssignmentFields {
    std::size_t project = 0;
    std::size_t task = 0;
    std::size_t resource = 0;
    std::size_t remainingUnits = 0;
    std::size_t targetUnits = 0;
    std::size_t remainingUnitsPerHour = 0;
    std::size_t targetUnitsPerHour = 0;
  };
  ResourceAssignmentFields resourceAssignmentFields_;
  struct UserValueFields {
    std::size_t project = 0;
    std::size_t field = 0;
    std::size_t task = 0;
    std::size_t date = 0;
    std::size_t number = 0;
    std::size_t text = 0;
  };
  UserValueFields userValueFields_;
  struct WbsFields {
    std::size_t id = 0;
    std::size_t project = 0;
    std::size_t parent = 0;
    std::size_t seq = 0;
    std::size_t flag = 0;
    std::size_t name = 0;
  };
  WbsFields wbsFields_;
  // Of the PROJWBS rows kept: the last key, and the (project, whether it
  // has one, seq_num) of each project node.
  std::optional<std::int64_t> lastKeptKey_;
  std::set<std::tuple<std::int64_t, bool, std::int64_t>> keptRootSeqs_;
  // The rows kept, and the section's lines and line numbers (to store them
  // after all). Grown row by row to megabytes: on huge pages.
  XerKeptLinks keptLinks_;
  XerKeptAssignments keptAssignments_;
  XerKeptResourceAssignments keptResourceAssignments_;
  // Of the TASKRSRC rows kept: per row with a target quantity its place
  // and its text (in the file's text, alive while it is staged).
  std::vector<std::pair<std::size_t, std::string_view>> keptTargets_;
  RealColumnTexts realColumnTexts_;
  XerKeptUserValues keptUserValues_;
  XerKeptWbsNodes keptWbsNodes_;
  // Of the TASK rows kept: the rows, the column of each parameter, what
  // their judging last judged per parameter, and the last key.
  XerKeptTasks keptTasks_;
  std::vector<std::size_t> taskColumnOf_;
  std::vector<BoundField> keptTaskBound_;
  std::optional<std::int64_t> lastKeptTask_;
  // The rows the section holds, as its begin heard (0: not known).
  std::size_t sectionRows_ = 0;
  IntegerColumnText integerColumnText_;
  // The kept rows judged so far, and the cuts of those not judged yet.
  std::size_t judgedTasks_ = 0;
  // A kept row not judged yet: its cut, and whether its whole numbers
  // are all fields written plainly (none converted by SQLite).
  struct PendingTask {
    XerFieldCuts::Kept cut;
    bool plainNumbers = true;
  };
  std::vector<PendingTask> pendingCuts_;
  std::vector<std::size_t> pendingBounds_;
  std::vector<std::pair<std::string_view, std::size_t>,
              HugePageAllocator<std::pair<std::string_view, std::size_t>>>
      keptLines_;
};

struct IndexSpec {
  std::string_view table;
  std::initializer_list<std::string_view> columns;
  // Narrows the lookups mainly by project: in a file of one project (nearly)
  // every row matches, and a scan in rowid order (the order such an index
  // gives within its key) spares building it and a table lookup per row.
  bool byProject = false;
};

// The lookups of the table importers: WBS roots and nodes per project,
// tasks, code types, code assignments and links per project, code values
// per type, resource assignments and user-defined values per project. Each
// index costs a sort of its table, so there is none that no importer reads
// by.
const IndexSpec staging_indexes[] = {
    {"PROJWBS", {"proj_id", "proj_node_flag"}, true},
    {"TASK", {"proj_id"}, true},
    {"ACTVTYPE", {"proj_id"}},
    {"ACTVTYPE", {"actv_code_type_scope"}},
    {"ACTVCODE", {"actv_code_type_id"}},
    {"TASKACTV", {"proj_id"}, true},
    {"CALENDAR", {"clndr_type"}},
    {"TASKPRED", {"proj_id", "pred_proj_id"}, true},
    {"TASKRSRC", {"proj_id"}, true},
    {"UDFVALUE", {"proj_id"}, true},
};

// The imported tables but TASK without its dates, and TASK's dates alone:
// the tables staged while the check keeps the dates, and the columns it
// keeps.
struct TablesWithoutDates {
  std::vector<SupportedTable> tables;
  SupportedTable dates{"TASK"};
};

const TablesWithoutDates& tables_without_task_dates() {
  static const TablesWithoutDates split = [] {
    TablesWithoutDates made;
    for (const SupportedTable& table : imported_xer_tables()) {
      if (table.name() != made.dates.name()) {
        made.tables.push_back(table);
        continue;
      }
      SupportedTable& undated = made.tables.emplace_back(table.name());
      for (const XerColumn& column : table.columns()) {
        (xer_task_date_of_column(column.name) ? made.dates : undated).addColumn(column);
      }
    }
    return made;
  }();
  return split;
}

// Whether the staged PROJECT table holds more than one project.
bool has_several_projects(SqliteDatabase& database, const std::vector<SupportedTable>& tables) {
  if (!find_xer_table(tables, "PROJECT")) {
    return false;
  }
  SqliteStatement count = database.prepare("SELECT COUNT(*) FROM (SELECT 1 FROM PROJECT LIMIT 2);");
  return count && count.step() == SqliteStep::Row && column_int(count, 0).value_or(0) > 1;
}

// The "%T" lines of each of the tables, counted in one pass: the pass
// reads the start of every line of the text.
template <std::size_t N>
std::array<std::size_t, N> sections_of(const std::vector<std::string_view>& lines,
                                       const std::array<std::string_view, N>& tables) {
  std::array<std::size_t, N> counts{};
  for (const std::string_view line : lines) {
    if (line_tag(line) == 'T') {
      const std::string_view name = table_name_of(line);
      for (std::size_t i = 0; i < N; ++i) {
        counts[i] += name == tables[i] ? 1 : 0;
      }
    }
  }
  return counts;
}

// The "%R" lines of the section whose "%T" line is lines[at].
std::size_t rows_of_section(const std::vector<std::string_view>& lines, std::size_t at) {
  std::size_t rows = 0;
  for (std::size_t i = at + 1; i < lines.size() && line_tag(lines[i]) != 'T'; ++i) {
    rows += line_tag(lines[i]) == 'R' ? 1 : 0;
  }
  return rows;
}

[[noreturn]] void refuse(std::string_view reason) {
  TVX_LOG_ERROR("XER import error: {}", reason);
  throw xer_user_error(xer_import_failed_because(reason));
}

// A table name that is one of the tables but for control characters is a
// damaged line, not a table of its own: skipped, it would lose the table.
void refuse_damaged_table_name(const std::vector<SupportedTable>& tables, std::string_view name,
                               std::size_t lineNumber) {
  const std::string cleaned = remove_cntrl(std::string(name));
  if (cleaned.size() == name.size()) {
    return;
  }
  if (const SupportedTable* meant = find_xer_table(tables, cleaned)) {
    refuse(fmt::format("the table name '{}' on line {} is {} damaged by control characters", escape_cntrl(name),
                       lineNumber, meant->name()));
  }
}

} // namespace

std::vector<SupportedTable> create_supported_tables_from_xer_lines(const std::vector<std::string_view>& lines) {
  std::vector<SupportedTable> tables = supported_xer_tables();
  // Lower-case names per table and of all tables: SQL names ignore case, so
  // two names that differ only in case would clash in the database.
  std::unordered_set<std::string> table_names;
  std::vector<std::unordered_set<std::string>> column_names;
  for (const SupportedTable& table : tables) {
    table_names.insert(lower_case(table.name()));
    auto& names = column_names.emplace_back();
    for (const XerColumn& column : table.columns()) {
      names.insert(lower_case(column.name));
    }
  }
  std::optional<std::size_t> current;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.starts_with("%T")) {
      const std::string_view name = table_name_of(line);
      TVX_LOG_INFO("Checking if {} is supported", name);
      current.reset();
      const auto found = std::find_if(tables.begin(), tables.end(),
                                      [name](const SupportedTable& table) { return table.name() == name; });
      if (found != tables.end()) {
        current = static_cast<std::size_t>(found - tables.begin());
      } else if (!is_plain_xer_name(name)) {
        TVX_LOG_WARN("Table name '{}' is not a plain name (skipping)", name);
      } else if (is_reserved_sql_name(name)) {
        TVX_LOG_WARN("Table name '{}' is reserved by SQLite (skipping)", name);
      } else if (!table_names.insert(lower_case(name)).second) {
        TVX_LOG_WARN("Table name '{}' differs from another table's only in case (skipping)", name);
      } else {
        TVX_LOG_INFO("Found unknown table {} (adding)", name);
        tables.emplace_back(name);
        column_names.emplace_back();
        current = tables.size() - 1;
      }
    } else if (line.starts_with("%F") && current) {
      SupportedTable& table = tables[*current];
      const std::vector<std::string_view> fields = split_xer_fields(line);
      for (std::size_t f = 1; f < fields.size(); ++f) {
        const std::string_view name = fields[f];
        if (table.findColumn(name)) {
          continue;
        }
        if (!is_plain_xer_name(name)) {
          TVX_LOG_WARN("Column name '{}' of table {} is not a plain name (skipping)", name, table.name());
        } else if (!column_names[*current].insert(lower_case(name)).second) {
          TVX_LOG_WARN("Column name '{}' of table {} differs from another column's only in case (skipping)", name,
                       table.name());
        } else {
          table.addColumn(XerColumn{name, XerColumnSpec{}});
        }
      }
    }
  }
  return tables;
}

bool create_xer_database(SqliteDatabase& database, const std::vector<SupportedTable>& tables) {
  // Before the first table, while the page size can still change: larger
  // pages make the staged tables and indexes shallower, so staging and the
  // importers' reads step through fewer pages (measured faster than 4 KiB
  // and 64 KiB pages on a 100,000-activity file). Ignored for a database
  // that already holds tables.
  database.execute(fmt::format("PRAGMA page_size = {};", staging_page_size));
  // Space that the staged tables free or move within their pages is not
  // overwritten with zeros (some SQLite builds do so by default): the
  // staged rows are the file's own, and only their pages are read.
  database.execute("PRAGMA secure_delete = OFF;");
  if (!database.execute("BEGIN TRANSACTION;")) {
    TVX_LOG_ERROR("Could not begin sqlite transaction");
    return false;
  }
  for (const SupportedTable& table : tables) {
    if (table.columns().empty()) {
      TVX_LOG_INFO("Table {} has no columns (not created)", table.name());
      continue;
    }
    std::string definitions;
    for (const XerColumn& column : table.columns()) {
      if (!definitions.empty()) {
        definitions += ", ";
      }
      definitions += column_definition(column.name, column.spec);
    }
    if (!database.execute(fmt::format("CREATE TABLE {} ({});", quote_sql_identifier(table.name()), definitions))) {
      TVX_LOG_ERROR("Could not create sqlite table '{}': {}", table.name(), database.errorMessage());
      // The tables created so far are kept: left open, the transaction would
      // swallow every later one and a database file would lose all rows.
      database.execute("END TRANSACTION;");
      return false;
    }
  }
  if (!database.execute("END TRANSACTION;")) {
    TVX_LOG_ERROR("Could not end sqlite transaction");
    return false;
  }
  database.execute("PRAGMA synchronous = OFF;");
  database.execute("PRAGMA journal_mode = OFF;");
  return true;
}

bool create_xer_indexes(SqliteDatabase& database, const std::vector<SupportedTable>& tables) {
  const bool several_projects = has_several_projects(database, tables);
  bool ok = database.execute("BEGIN TRANSACTION;");
  for (const IndexSpec& index : staging_indexes) {
    if (index.byProject && !several_projects) {
      continue;
    }
    const SupportedTable* table = find_xer_table(tables, index.table);
    if (!table || !std::all_of(index.columns.begin(), index.columns.end(),
                               [table](std::string_view column) { return table->findColumn(column) != nullptr; }) ||
        is_serving_kept_tasks(database, index.table)) {
      continue;
    }
    std::string name = fmt::format("xer_{}", index.table);
    std::string columns;
    for (const std::string_view column : index.columns) {
      name += fmt::format("_{}", column);
      if (!columns.empty()) {
        columns += ", ";
      }
      columns += quote_sql_identifier(column);
    }
    if (!database.execute(fmt::format("CREATE INDEX IF NOT EXISTS {} ON {} ({});", quote_sql_identifier(name),
                                      quote_sql_identifier(index.table), columns))) {
      TVX_LOG_WARN("Could not create sqlite index '{}': {}", name, database.errorMessage());
      ok = false;
    }
  }
  return database.execute("END TRANSACTION;") && ok;
}

SqliteDatabase xer_to_sqlite3(std::string_view text, const std::string& path, XerScope scope,
                              const FileProgress& progress, XerStagingReport* report, XerBindingCheck* check,
                              std::size_t batchRows) {
  const auto split_start = monotonic_ns();
  const std::vector<std::string_view> lines = split_xer_lines(text);
  TVX_LOG_INFO("Time to split into lines: {}ms", milliseconds_since(split_start));

  // The header is checked before the database is opened, so a file that is
  // not XER leaves no database file behind.
  if (!has_header(lines)) {
    TVX_LOG_ERROR("XER import error: Mising XER format file header");
    throw xer_user_error("Missing XER format file header. Contact Tarvena Support for assistance.");
  }

  SqliteDatabase database;
  try {
    database = SqliteDatabase::open(path, SqliteDurability::Fast);
  } catch (const SqliteError& error) {
    TVX_LOG_ERROR("Could not open the sqlite database '{}': {}", path, error.what());
    throw xer_user_error(fmt::format("Could not open the database '{}': {}", path, error.what()));
  }

  // Without a check to keep them, the dates are staged.
  const bool keeps_tasks = scope == XerScope::ImportedColumnsTasksKept;
  const bool keeps_rows = scope == XerScope::ImportedColumnsRowsKept || keeps_tasks;
  const bool keeps_dates = (scope == XerScope::ImportedColumnsDatesKept || keeps_rows) && check;
  const bool imported = scope == XerScope::ImportedColumns || scope == XerScope::ImportedColumnsDatesKept || keeps_rows;
  const std::vector<SupportedTable> tables = scope == XerScope::AllTables ? create_supported_tables_from_xer_lines(lines)
                                             : keeps_dates ? tables_without_task_dates().tables
                                             : imported    ? imported_xer_tables()
                                                           : supported_xer_tables();
  create_xer_database(database, tables);

  const auto populate_start = monotonic_ns();
  const double line_count = static_cast<double>(lines.size());
  std::size_t handled = 0;
  // Reported after every step of lines: a report that moves no gauge costs
  // the caller's callback all the same.
  const std::size_t report_step =
      std::max<std::size_t>((lines.size() + staging_progress_reports - 1) / staging_progress_reports, 1);
  std::size_t next_report = report_step;
  // Rows are kept of a table of one section.
  const std::array<std::size_t, 6> kept_sections =
      keeps_rows ? sections_of(lines, std::array{link_table, assignment_table, resource_assignment_table,
                                                 user_value_table, wbs_table, staged_task_table})
                 : std::array<std::size_t, 6>{};
  SectionWriter section(database, report, check, batchRows, imported ? &supported_xer_tables() : nullptr,
                        keeps_dates ? &tables_without_task_dates().dates : nullptr,
                        KeptTables{kept_sections[0] == 1, kept_sections[1] == 1, kept_sections[2] == 1,
                                   kept_sections[3] == 1, kept_sections[4] == 1,
                                   keeps_tasks && kept_sections[5] == 1});
  bool in_table = false;
  // The sections of each table name.
  std::map<std::string_view, std::size_t> sections;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) {
      continue;
    }
    const char tag = line_tag(line);
    if (tag == 'T') {
      const std::string_view name = table_name_of(line);
      const SupportedTable* table = find_xer_table(tables, name);
      // The first section of a table is logged; a file that splits a table
      // into many sections gets one line for the rest.
      const bool first_section = sections[name]++ == 0;
      if (table) {
        if (first_section) {
          TVX_LOG_INFO("{} supported", name);
        }
        section.begin(table, keeps_tasks && name == staged_task_table ? rows_of_section(lines, i) : 0);
      } else {
        refuse_damaged_table_name(tables, name, i + 1);
        if (first_section) {
          TVX_LOG_INFO("{} unsupported (skipping)", name);
        }
        section.end();
      }
      in_table = true;
    } else if (tag == 'F') {
      if (section.hasTable()) {
        section.readFieldLine(line);
      }
    } else if (tag == 'R') {
      if (!in_table) {
        refuse(fmt::format("line {} is a row outside any table", i + 1));
      }
      if (section.hasTable()) {
        section.readRow(line, i + 1);
      }
    }
    ++handled;
    if (progress && handled >= next_report) {
      progress(static_cast<double>(handled) / line_count, "Reading file");
      next_report = handled + report_step;
    }
  }
  section.finish();
  // A check that cannot vouch for TASK reads it back whole, dates and all.
  if (keeps_dates && !check->judged(check->table(tables_without_task_dates().dates.name()))) {
    section.storeKeptDates();
  }
  for (const auto& [name, count] : sections) {
    if (count > 1) {
      TVX_LOG_INFO("{}: {} more sections (not logged one by one)", name, count - 1);
    }
  }
  create_xer_indexes(database, tables);
  TVX_LOG_INFO("Time to populate DB: {}ms", milliseconds_since(populate_start));
  return database;
}

} // namespace tvx
