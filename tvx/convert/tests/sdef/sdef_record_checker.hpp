/*
 * Splits an SDEF text at CR LF, then walks each line through a table of field widths while a
 * cursor moves from column to column. A value longer than its field moves the cursor further, so
 * the fields after it are still checked at their shifted places. Findings gather in one
 * SdefRecordCheck that is passed down to the line check: errors as messages, widenings and record
 * names as counts. HOLI lines have a varying number of dates and are checked by separate code
 * instead of the table.
 */
#pragma once

// A reader's check of an SDEF text: every line ends in CR LF, starts with a
// known record name and holds that record's fields at their columns and
// widths, each after one blank. Values written whole (identifiers, codes,
// numbers) may widen a line; the checker follows them and reports each
// widened field, and any other departure as an error.

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::testing {

// The kind decides how the end of a field is found. Cut fields take their width unseen because
// blanks may be part of the value, while the other two are measured up to the next blank.
enum class SdefFieldKind {
  Cut,   // exactly its width; may hold blanks
  Left,  // a value without blanks, left-aligned; may widen
  Right, // a number right-aligned; may widen
};

struct SdefFieldSpec {
  const char* name;
  SdefFieldKind kind;
  std::size_t width;
};

// A widened field is counted in `widened` whether or not it is allowed; one that is not allowed
// also adds an error. An empty `errors` therefore does not mean that the lines kept their nominal
// length.
struct SdefRecordCheck {
  std::vector<std::string> errors;
  // "ACTV activity ID" and the like, with how often each widened.
  std::map<std::string, std::size_t> widened;
  std::map<std::string, std::size_t> records;
};

// The order of the specs is the order of the fields on the line, and the widths leave out the
// blank before each field. HOLI has no entry, so its branch in sdef_check_line must come before
// the lookup, or it would be reported as unknown.
inline const std::map<std::string, std::vector<SdefFieldSpec>>& sdef_record_layouts() {
  using K = SdefFieldKind;
  static const std::map<std::string, std::vector<SdefFieldSpec>> layouts{
      {"VOLM", {{"volume", K::Right, 2}}},
      {"PROJ",
       {{"data date", K::Left, 7},
        {"project identifier", K::Cut, 4},
        {"project name", K::Cut, 48},
        {"contractor name", K::Cut, 36},
        {"P", K::Left, 1},
        {"contract number", K::Cut, 6},
        {"project start", K::Left, 7},
        {"project end", K::Left, 7}}},
      {"CLDR", {{"calendar code", K::Left, 1}, {"workday mask", K::Left, 7}, {"calendar name", K::Cut, 30}}},
      {"ACTV",
       {{"activity ID", K::Left, 10},
        {"description", K::Cut, 30},
        {"duration", K::Right, 3},
        {"constraint date", K::Left, 7},
        {"constraint code", K::Left, 2},
        {"calendar code", K::Left, 1},
        {"hammock code", K::Left, 1},
        {"workers per day", K::Right, 3},
        {"responsibility code", K::Cut, 4},
        {"work area code", K::Cut, 4},
        {"mod/claim code", K::Cut, 6},
        {"bid item code", K::Cut, 6},
        {"phase of work code", K::Cut, 2},
        {"category of work code", K::Cut, 1},
        {"feature of work", K::Cut, 30}}},
      {"PRED",
       {{"successor ID", K::Left, 10}, {"predecessor ID", K::Left, 10}, {"type", K::Left, 1}, {"lag", K::Right, 4}}},
      {"UNIT",
       {{"activity ID", K::Left, 10},
        {"total quantity", K::Right, 13},
        {"cost per unit", K::Right, 13},
        {"quantity to date", K::Right, 13},
        {"unit of measure", K::Left, 3}}},
      {"PROG",
       {{"activity ID", K::Left, 10},
        {"actual start", K::Left, 7},
        {"actual finish", K::Left, 7},
        {"remaining duration", K::Left, 3},
        {"activity cost", K::Right, 12},
        {"cost to date", K::Right, 12},
        {"stored material", K::Right, 12},
        {"early start", K::Left, 7},
        {"early finish", K::Left, 7},
        {"late start", K::Left, 7},
        {"late finish", K::Left, 7},
        {"float sign", K::Left, 1},
        {"total float", K::Left, 3}}},
      {"END", {}},
  };
  return layouts;
}

// The fields that the format lets widen a line (values written whole).
inline bool sdef_documented_widening(const std::string& record, const std::string& field) {
  // Names are matched whatever the record, so "activity ID" covers ACTV, UNIT and PROG alike. A
  // field renamed in the layouts must be renamed here too, or its widening turns into an error.
  static const std::array<std::string_view, 9> fields{"activity ID",  "successor ID", "predecessor ID",
                                                      "calendar code", "duration",    "lag",
                                                      "remaining duration", "total float", "workers per day"};
  (void)record;
  for (std::string_view documented : fields) {
    if (field == documented) {
      return true;
    }
  }
  return false;
}

// Without a further blank the line's end is returned, so callers can subtract positions without a
// test for npos.
inline std::size_t sdef_next_blank(std::string_view line, std::size_t from) {
  const std::size_t at = line.find(' ', from);
  return at == std::string_view::npos ? line.size() : at;
}

// An empty text counts as blank, which lets a value that fills its field exactly pass the padding
// check.
inline bool sdef_all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Checks one line (without its CR LF); `number` names it in messages.
inline void sdef_check_line(std::string_view line, std::size_t number, SdefRecordCheck& check) {
  // The lambda returns void, so `return error(...)` records the message and leaves the line; a
  // plain `error(...)` records it and goes on.
  const auto error = [&](const std::string& what) {
    check.errors.push_back(fmt::format("line {}: {}: '{}'", number, what, line));
  };
  const std::string record(line.substr(0, std::min<std::size_t>(4, line.size())));
  const std::string name = record == "END" || line == "END" ? "END" : record;
  // Counted before any check, so malformed lines and unknown names are included.
  ++check.records[name];
  if (name == "HOLI") {
    // "HOLI", a blank, the calendar code, then 1 to 15 blank-and-date fields.
    if (line.size() < 6 || line[4] != ' ') {
      return error("HOLI without a calendar code");
    }
    // The calendar code starts at column 5 and runs to the next blank. In "HOLI 1 05JAN24" that
    // blank is at 6, so the code is one column wide; a longer code is counted as widened but is no
    // error.
    std::size_t at = sdef_next_blank(line, 5);
    if (at - 5 > 1) {
      ++check.widened["HOLI calendar code"];
    }
    std::size_t dates = 0;
    // Each round takes eight columns, a blank and seven for the date. With `at` 6 in a line of 14
    // bytes, the date is columns 7 to 13 and the loop ends at 14. If fewer than eight columns are
    // left, the date stays empty and fails the size test, so a yearless date needs its two
    // trailing blanks.
    for (; at < line.size(); at += 8, ++dates) {
      // A dated text "05JAN24" or a yearless one "25DEC" and two blanks.
      const std::string_view date = at + 8 <= line.size() ? line.substr(at + 1, 7) : std::string_view();
      if (line[at] != ' ' || date.size() != 7 || date.substr(0, 5).find(' ') != std::string_view::npos ||
          (date.substr(5) != "  " && date.substr(5).find(' ') != std::string_view::npos)) {
        return error("HOLI date field out of place");
      }
    }
    if (dates < 1 || dates > 15) {
      error(fmt::format("HOLI with {} dates", dates));
    }
    return;
  }
  const auto layout = sdef_record_layouts().find(name);
  if (layout == sdef_record_layouts().end()) {
    return error("unknown record");
  }
  if (name == "END") {
    if (line != "END") {
      error("END with fields");
    }
    return;
  }
  // At the top of each round `at` is the column of the blank before the next field; it starts
  // right after the four letters of the record name.
  std::size_t at = 4;
  for (const SdefFieldSpec& field : layout->second) {
    if (at >= line.size() || line[at] != ' ') {
      return error(fmt::format("no blank before {}", field.name));
    }
    ++at;
    // Only Cut fields are tested for length here, since their content is not looked at later. A
    // short line in the other kinds is caught by their own checks or by the final position.
    if (at + field.width > line.size() && field.kind == SdefFieldKind::Cut) {
      return error(fmt::format("{} cut short", field.name));
    }
    std::size_t used = field.width;
    // A value that begins in the first column either widens the field or must be followed by
    // blanks up to its width. If the line stops before the padding does, `at` moves past its end,
    // and the next blank check or the last comparison reports it.
    if (field.kind == SdefFieldKind::Left && at < line.size() && line[at] != ' ') {
      const std::size_t token = sdef_next_blank(line, at) - at;
      if (token > field.width) {
        used = token;
      } else if (!sdef_all_blank(line.substr(at + token, field.width - token))) {
        return error(fmt::format("{} not left-aligned", field.name));
      }
    } else if (field.kind == SdefFieldKind::Left) {
      // A left-aligned field may be empty, but then its whole width must be there as blanks; a
      // value after a leading blank is an error.
      if (at + field.width > line.size() || !sdef_all_blank(line.substr(at, field.width))) {
        return error(fmt::format("{} starts with a blank", field.name));
      }
    } else if (field.kind == SdefFieldKind::Right) {
      const std::size_t first = line.find_first_not_of(' ', at);
      const std::size_t end = first == std::string_view::npos ? line.size() : sdef_next_blank(line, first);
      // A number counts as widened only if it starts in the first column. For a lag of four
      // columns, "12345" uses five, while "    0" also ends at five but starts with a blank and is
      // an error.
      if (end - at > field.width && first == at) {
        used = end - at;
      } else if (end - at != field.width) {
        return error(fmt::format("{} not right-aligned in {} columns", field.name, field.width));
      }
    }
    if (used > field.width) {
      // The key joins record and field, such as "PRED lag", and tests look it up in this form.
      const std::string key = name + " " + field.name;
      ++check.widened[key];
      if (!sdef_documented_widening(name, field.name)) {
        error(fmt::format("{} widened beyond its {} columns", field.name, field.width));
      }
    }
    // Moving by the used width keeps later fields aligned after a widened one: a five-digit lag
    // moves the cursor by five, not four.
    at += used;
  }
  // Also catches a line that ends too early inside its last field, because the cursor then stands
  // beyond the end.
  if (at != line.size()) {
    error("bytes after the last field");
  }
}

// Checks a whole SDEF text.
inline SdefRecordCheck sdef_check_records(std::string_view text) {
  SdefRecordCheck check;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++number;
    const std::size_t end = text.find("\r\n", start);
    // Without a CR LF the end of the line is unknown, so the rest is not checked; the tests on the
    // whole text below still run.
    if (end == std::string_view::npos) {
      check.errors.push_back(fmt::format("line {} does not end in CR LF", number));
      break;
    }
    const std::string_view line = text.substr(start, end - start);
    // The search stopped at the first CR LF pair, so what is found here is a lone CR or LF. The
    // line is still checked and may add further errors.
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      check.errors.push_back(fmt::format("line {} holds a line break", number));
    }
    sdef_check_line(line, number, check);
    start = end + 2;
  }
  if (!text.starts_with("VOLM")) {
    check.errors.push_back("the text does not start with VOLM");
  }
  // The CR LF before END makes sure that it is a line of its own and not the tail of another, and
  // that some line precedes it.
  if (!text.ends_with("\r\nEND\r\n")) {
    check.errors.push_back("the text does not end with the END line");
  }
  return check;
}

} // namespace tvx::testing
