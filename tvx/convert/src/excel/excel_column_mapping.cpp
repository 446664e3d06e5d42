/*
 * Turns a sheet's header row into column mappings for an import, and reads single cells as text.
 * Each header is first translated through a table of short names, then looked up among the
 * activity targets open to import, and failing that taken as an activity code if it carries the
 * code prefix. These comparisons ignore case. A code header also adds its code to the storepoint,
 * so mapping changes the storepoint as well as reading the sheet. Each column leaves a message,
 * mapped or not.
 */
#include "tvx/convert/excel/excel_column_mapping.hpp"

#include "tvx/convert/excel/excel_cell_reading.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/activity_data_target_symbol.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/convert/excel/import_messages.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <locale>

namespace tvx {

namespace {

// Header comparisons fold case through the global locale's character types.
bool excel_header_equal(std::string_view a, std::string_view b) {
  // Different lengths never match, which also keeps the loop below within `b`.
  if (a.size() != b.size()) {
    return false;
  }
  const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (ctype.toupper(a[k]) != ctype.toupper(b[k])) {
      return false;
    }
  }
  return true;
}

bool excel_header_starts_with(std::string_view text, std::string_view prefix) {
  // The size test comes first: a shorter text could not yield a piece as long as the prefix.
  return text.size() >= prefix.size() && excel_header_equal(text.substr(0, prefix.size()), prefix);
}

struct ExcelHeaderAlias {
  std::string_view alias;
  std::string_view canonical;
};

// An alias must equal the whole header: "Start" becomes "Current Start", while "Start Date"
// matches none and stays as it is. The search stops at the first match, so a repeated alias would
// have no effect.
constexpr std::array excel_header_aliases{
    ExcelHeaderAlias{"uuid", "Activity Uuid"},
    ExcelHeaderAlias{"duration", "Original Duration"},
    ExcelHeaderAlias{"dur", "Original Duration"},
    ExcelHeaderAlias{"start", "Current Start"},
    ExcelHeaderAlias{"finish", "Current Finish"},
    ExcelHeaderAlias{"type", "Activity Type"},
    ExcelHeaderAlias{"budget", "Budgeted Cost"},
    ExcelHeaderAlias{"cost", "Cost To Date"},
    ExcelHeaderAlias{"percent complete", "At Completion Percent Complete"},
    ExcelHeaderAlias{"% complete", "At Completion Percent Complete"},
    ExcelHeaderAlias{"at completion % complete", "At Completion Percent Complete"},
    ExcelHeaderAlias{"original % complete", "Original Percent Complete"},
    ExcelHeaderAlias{"physical % complete", "Physical Percent Complete"},
    ExcelHeaderAlias{"comments", "Notes"},
    ExcelHeaderAlias{"comment", "Notes"},
    ExcelHeaderAlias{"critical", "Critical Path"},
};

// The trailing blank belongs to the prefix: "Activity Code Phase" leaves the name "Phase", and
// "Activity Codes" does not match.
constexpr std::string_view excel_code_prefix = "Activity Code ";

} // namespace

std::string excel_number_text(double value) {
  constexpr double exact = 9007199254740992.0; // 2^53
  // Whole numbers are printed as integers because the shortest form below would turn 100000 into
  // "1e+05". Up to 2^53 a double holds every integer exactly and the cast fits 64 bits; infinities
  // must be ruled out first, since they equal their own truncation.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= exact) {
    return fmt::format("{}", static_cast<std::int64_t>(value));
  }
  // Gives the shortest text that reads back as the same double, such as "0.1". That takes at most
  // 24 characters, so the buffer suffices and the error code is not consulted.
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::string(digits.data(), end);
}

std::optional<std::string> excel_read_string(const ExcelCellReader& reader, std::int32_t row, std::int32_t column) {
  auto value = reader(row, column, SpreadsheetCellType::String);
  // The reader may return nothing or a value of another kind; both count as no string, with no
  // conversion tried here.
  if (value && std::holds_alternative<std::string>(*value)) {
    return std::get<std::string>(std::move(*value));
  }
  return std::nullopt;
}

std::optional<std::string> excel_read_cell_text(const ExcelCellReader& reader, std::int32_t row,
                                                std::int32_t column) {
  // Kinds are tried in a fixed order, string, number, then boolean, and the first the reader
  // delivers decides the text. An empty string it delivers is still a result and ends the search.
  if (auto text = excel_read_string(reader, row, column)) {
    return text;
  }
  if (const auto number = reader(row, column, SpreadsheetCellType::Number);
      number && std::holds_alternative<double>(*number)) {
    return excel_number_text(std::get<double>(*number));
  }
  if (const auto flag = reader(row, column, SpreadsheetCellType::Boolean);
      flag && std::holds_alternative<bool>(*flag)) {
    return std::get<bool>(*flag) ? "TRUE" : "FALSE";
  }
  return std::nullopt;
}

std::string excel_header_alias(std::string_view header) {
  for (const auto& entry : excel_header_aliases) {
    if (excel_header_equal(header, entry.alias)) {
      return std::string(entry.canonical);
    }
  }
  return std::string(header);
}

bool is_read_only_target(ActivityDataTarget target) {
  const auto n = static_cast<std::int32_t>(target);
  switch (target) {
  case ActivityDataTarget::RemainingCurrentStart:
  case ActivityDataTarget::CompletedFinish:
  case ActivityDataTarget::CompletedNext:
  case ActivityDataTarget::Unstarted:
  case ActivityDataTarget::InProgress:
  case ActivityDataTarget::Completed:
  case ActivityDataTarget::RemainingEarlyStart:
  case ActivityDataTarget::RemainingLateStart:
  case ActivityDataTarget::Scheduled:
  case ActivityDataTarget::CostToComplete:
  case ActivityDataTarget::Resources:
  case ActivityDataTarget::Predecessors:
  case ActivityDataTarget::Successors:
  case ActivityDataTarget::CriticalPath:
  case ActivityDataTarget::LongestPath:
  case ActivityDataTarget::TopologicalIndex:
  case ActivityDataTarget::Storepoint:
    return true;
  default:
    // Targets not named above are judged by their enum number, so renumbering the enum or
    // inserting into it shifts what these two inclusive ranges cover.
    return (n >= 41 && n <= 56) || (n >= 65 && n <= 72);
  }
}

void excel_import_targets(std::vector<std::pair<ActivityDataTarget, std::string>>& targets) {
  for (std::int32_t n = 0; n < activity_data_target_count; ++n) {
    const auto target = static_cast<ActivityDataTarget>(n);
    // Predecessors count as read-only yet are accepted as an import column, so they are let back
    // in here. The list is appended to, not cleared, and runs in enum order.
    if (!is_read_only_target(target) || target == ActivityDataTarget::Predecessors) {
      targets.emplace_back(target, std::string(activity_data_target_symbol_name(target)));
    }
  }
}

std::vector<ExcelColumnMapping> map_excel_columns(const ExcelCellReader& reader, std::int32_t headerRow,
                                                  std::int32_t firstColumn, std::int32_t endColumn,
                                                  Storepoint& storepoint, std::vector<ImportMessage>& messages) {
  std::vector<std::pair<std::int32_t, std::string>> headers;
  // `endColumn` is exclusive. A header that is not a string is dropped with a warning, and the
  // remaining columns keep their own sheet numbers.
  for (std::int32_t column = firstColumn; column < endColumn; ++column) {
    if (auto text = excel_read_string(reader, headerRow, column)) {
      headers.emplace_back(column, std::move(*text));
    } else {
      TVX_LOG_WARN("Header column {} could not be read as a string. Skipping.", column);
      add_import_message(messages, ImportMessageKind::Warning, "Header column could not be read as a string. Skipping.", 0, column);
    }
  }

  std::vector<std::pair<ActivityDataTarget, std::string>> targets;
  excel_import_targets(targets);
  std::vector<ExcelColumnMapping> mappings;
  for (const auto& [column, header] : headers) {
    const std::string aliased = excel_header_alias(header);
    // The aliased text is compared, and the first target in enum order wins. Two headers naming
    // one target each get a mapping, as nothing here removes duplicates.
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const auto& target) { return excel_header_equal(aliased, target.second); });
    if (found != targets.end()) {
      ExcelColumnMapping& mapping = mappings.emplace_back();
      mapping.target.emplace<ActivityDataTarget>(found->first);
      mapping.column = column;
      std::string text = fmt::format("Mapped column {} '{}' to activity target {}.", column, header, found->second);
      TVX_LOG_INFO("{}", text);
      add_import_message(messages, ImportMessageKind::Info, std::move(text), 0, column);
      continue;
    }
    // Tested on the header as read, not on its alias. Something other than white space must follow
    // the prefix, so a bare "Activity Code " falls through to the unmapped case.
    const bool codeHeader =
        excel_header_starts_with(header, excel_code_prefix) &&
        header.find_first_not_of(" \t\n\v\f\r", excel_code_prefix.size()) != std::string::npos;
    if (codeHeader) {
      // The name keeps the header's own case and spacing after the prefix. It is moved into the
      // mapping only at the end, since the new code and the message still read it.
      std::string name = header.substr(excel_code_prefix.size());
      // A second column of one code finds it there already; the refusal is
      // of no concern.
      (void)storepoint.addActivityCode(ActivityCode(name, generate_uuid()));
      std::string text = fmt::format("Mapped column {} '{}' to activity code target {}.", column, header, name);
      TVX_LOG_WARN("{}", text);
      add_import_message(messages, ImportMessageKind::Info, std::move(text), 0, column);
      ExcelColumnMapping& mapping = mappings.emplace_back();
      mapping.target.emplace<std::string>(std::move(name));
      mapping.column = column;
      continue;
    }
    // An unmatched header is reported and gets no mapping, so the result can hold fewer entries
    // than there are columns; use each mapping's `column`, not its position.
    std::string text = fmt::format("Could not find target mapping for column {} (column '{}'). Skipping.", header,
                                   column);
    TVX_LOG_WARN("{}", text);
    add_import_message(messages, ImportMessageKind::Info, std::move(text), 0, column);
  }
  return mappings;
}

} // namespace tvx
