// The import makes the same project, messages and log whichever way its
// rows are staged: the rows kept out of staging are read as the staged ones.

#include "tvx/convert/xer/xer_import_staged.hpp"

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Whether a UUID's text ("8-4-4-4-12" hex digits) starts at `at`.
bool uuid_at(std::string_view text, std::size_t at) {
  if (text.size() - at < 36) {
    return false;
  }
  for (std::size_t i = 0; i < 36; ++i) {
    const char c = text[at + i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

// The text with each UUID replaced by the number of its first appearance
// (or by nothing, with `numbered` off).
std::string without_uuids(const std::string& text, bool numbered) {
  std::string out;
  out.reserve(text.size());
  std::map<std::string, std::size_t, std::less<>> numbers;
  for (std::size_t at = 0; at < text.size();) {
    if (uuid_at(text, at)) {
      const auto [found, added] = numbers.emplace(text.substr(at, 36), numbers.size());
      out += numbered ? fmt::format("<uuid {}>", found->second) : "<uuid>";
      at += 36;
    } else {
      out += text[at++];
    }
  }
  return out;
}

// The text with its runs of elements that start with `tag` (one line each,
// in the order of their random UUIDs) sorted by their text without UUIDs.
std::string sorted_runs(const std::string& text, std::string_view tag) {
  std::vector<std::string> elements;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find("><", at);
    const std::size_t end = next == std::string::npos ? text.size() : next + 1;
    elements.push_back(text.substr(at, end - at));
    at = end;
  }
  const auto in_run = [tag](const std::string& element) { return element.starts_with(tag); };
  for (auto run = elements.begin(); run != elements.end();) {
    if (!in_run(*run)) {
      ++run;
      continue;
    }
    const auto end = std::find_if_not(run, elements.end(), in_run);
    std::stable_sort(run, end, [](const std::string& a, const std::string& b) {
      return without_uuids(a, false) < without_uuids(b, false);
    });
    run = end;
  }
  std::string sorted;
  sorted.reserve(text.size());
  for (const std::string& element : elements) {
    sorted += element;
  }
  return sorted;
}

// The saved file's text with its UUIDs numbered (two imports draw other
// random UUIDs for the same things) and the runs in the order of UUIDs
// sorted: user-defined fields by name (which numbers them), then values of
// fields and code assignments by the numbers of their fields, codes and
// values.
std::string saved_text(const Project& project) {
  std::string bytes;
  const std::error_code error = write_project_file(project, false, [&bytes](std::string_view chunk) {
    bytes += chunk;
    return ProjectFileWriteResult(std::error_code(), chunk.size());
  });
  EXPECT_FALSE(error) << error.message();
  const std::string numbered = without_uuids(sorted_runs(bytes, "<field "), true);
  return sorted_runs(sorted_runs(numbered, "<field "), "<code_assignment ");
}

struct Outcome {
  std::string saved;
  std::string message;
  std::vector<std::string> log;
};

Outcome import_text(const std::string& text, XerMultipleProjectAction action, XerScope scope) {
  Outcome outcome;
  std::unique_ptr<Project> project;
  {
    testing::LogCapture log;
    std::istringstream stream(text);
    try {
      project = import_xer_staged(
          stream, [action](const XerProjectList&) -> XerImportChoice { return XerImportOptions{1, action}; },
          [](double, std::string_view) {}, scope);
    } catch (const xer_user_error& error) {
      outcome.message = error.what();
    }
    for (std::string& line : log.texts()) {
      if (!line.starts_with("Time to ")) {
        outcome.log.push_back(std::move(line));
      }
    }
  }
  if (project) {
    outcome.saved = saved_text(*project);
  }
  return outcome;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The text with the lines of a table's rows changed by `change`, given each
// row line and its number among them.
template <typename Change>
std::string with_rows(const std::string& text, std::string_view table, Change change) {
  std::istringstream in(text);
  std::string out;
  std::string line;
  bool inside = false;
  std::size_t row = 0;
  while (std::getline(in, line)) {
    if (line.starts_with("%T")) {
      inside = line.substr(std::min<std::size_t>(3, line.size())) == table;
    } else if (inside && line.starts_with("%R")) {
      line = change(line, row++);
    }
    out += line;
    out += '\n';
  }
  return out;
}

// The line with its field `field` (0 the "%R") replaced.
std::string with_field(const std::string& line, std::size_t field, std::string_view value) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < field && start != std::string::npos; ++i) {
    start = line.find('\t', start);
    start = start == std::string::npos ? start : start + 1;
  }
  if (start == std::string::npos) {
    return line;
  }
  const std::size_t end = line.find_first_of("\t\r", start);
  return line.substr(0, start) + std::string(value) + (end == std::string::npos ? "" : line.substr(end));
}

TEST(XerImportStaged, RowsKeptOrStagedMakeTheSameProjectAndMessages) {
  TVX_REQUIRE_TEST_DATA();
  const testing::ScopedFixedClock clock(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 6),
                                                                 boost::posix_time::hours(9)));
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& path : testing::test_data_files("xer", ".xer")) {
    texts.emplace_back(path.filename().string(), read_file(path));
  }
  ASSERT_FALSE(texts.empty());
  // Damaged variants of a sample's TASK rows (its fields: task_id, proj_id,
  // wbs_id, clndr_id, ...): a key out of order, a clndr_id in part, a
  // quoted proj_id, an empty key, a date beyond the years, a second section.
  const auto sample = std::find_if(texts.begin(), texts.end(),
                                   [](const auto& named) { return named.first == "percent-complete-8.4.xer"; });
  ASSERT_NE(sample, texts.end());
  const std::string base = sample->second;
  const auto changed_field = [&base](std::size_t changed, std::size_t field, std::string_view value) {
    return with_rows(base, "TASK", [=](const std::string& line, std::size_t row) {
      return row == changed ? with_field(line, field, value) : line;
    });
  };
  std::string field_line;
  {
    const std::size_t table = base.find("%T\tTASK\n");
    const std::size_t fields = base.find("%F", table);
    field_line = base.substr(fields, base.find('\n', fields) - fields);
  }
  // A second project: the project and its root node copied under new ids,
  // the later half of the tasks moved to it.
  std::string two_projects = with_rows(base, "PROJECT", [](const std::string& line, std::size_t row) {
    return row == 0 ? line + "\n" + with_field(line, 1, "4600") : line;
  });
  two_projects = with_rows(two_projects, "PROJWBS", [](const std::string& line, std::size_t row) {
    return row == 0 ? line + "\n" + with_field(with_field(line, 1, "26999"), 2, "4600") : line;
  });
  two_projects = with_rows(two_projects, "TASK", [](const std::string& line, std::size_t row) {
    return row >= 6 ? with_field(with_field(line, 2, "4600"), 3, "26999") : line;
  });
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"two projects", two_projects},
      {"a key out of order", changed_field(3, 1, "1")},
      {"a clndr_id in part", changed_field(4, 4, "5.0")},
      {"a quoted proj_id", changed_field(5, 2, "\"1\"")},
      {"an empty key", changed_field(6, 1, "")},
      {"a damaged date", with_rows(base, "TASK", [](const std::string& line, std::size_t row) {
         const std::size_t date = line.find("\t20");
         return row == 7 && date != std::string::npos ? line.substr(0, date + 1) + "2400" + line.substr(date + 5)
                                                      : line;
       })},
      {"a second section", with_rows(base, "TASK", [&field_line](const std::string& line, std::size_t row) {
         return row == 8 ? "%T\tTASK\n" + field_line + "\n" + line : line;
       })},
  };
  texts.insert(texts.end(), damaged.begin(), damaged.end());
  for (const auto& [name, text] : texts) {
    for (const XerMultipleProjectAction action :
         {XerMultipleProjectAction::None, XerMultipleProjectAction::Combine,
          XerMultipleProjectAction::StorepointPerProject}) {
      SCOPED_TRACE(fmt::format("{}, action {}", name, static_cast<int>(action)));
      const Outcome staged = import_text(text, action, XerScope::ImportedColumnsRowsKept);
      const Outcome kept = import_text(text, action, XerScope::ImportedColumnsTasksKept);
      EXPECT_EQ(kept.message, staged.message);
      EXPECT_EQ(kept.log, staged.log);
      EXPECT_TRUE(kept.saved == staged.saved) << "the saved projects differ";
      EXPECT_TRUE(!staged.saved.empty() || !staged.message.empty());
      if (name == "two projects") {
        std::size_t storepoints = 0;
        for (std::size_t at = staged.saved.find("<storepoint "); at != std::string::npos;
             at = staged.saved.find("<storepoint ", at + 1)) {
          ++storepoints;
        }
        EXPECT_EQ(storepoints, action == XerMultipleProjectAction::StorepointPerProject ? 2u : 1u);
      }
    }
  }
}

} // namespace
} // namespace tvx
