#include "tvx/convert/excel/excel_row_import.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_converter.hpp"
#include "tvx/core/activity_data/activity_data_parser.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/activity_data_target_symbol.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/convert/excel/import_messages.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

// The most of a relationship cell that is parsed; a longer text is reported
// as one that cannot be converted.
constexpr std::size_t excel_max_relationship_text = 64 * 1024;

// Logged and kept as the caller's own warning, so that each kind has its own
// repeat limit.
void excel_warn(ExcelRowImport& import, std::int32_t row, std::int32_t column, const std::string& logged,
                std::string recorded, const SourceLocation& site = SourceLocation::current()) {
  log_for_caller(LogLevel::warning, site, logged);
  add_import_message(import.messages, ImportMessageKind::Warning, std::move(recorded), row, column, site);
}

DataContext excel_parse_context(ExcelRowImport& import, const Activity* stored) {
  DataContext context;
  context.activity = stored;
  context.project = &import.project;
  context.storepoint = &import.storepoint;
  context.layout = import.project.layouts().empty() ? nullptr : import.project.layouts().front().get();
  return context;
}

bool excel_is_text_target(ActivityDataTarget target) {
  return target == ActivityDataTarget::Id || target == ActivityDataTarget::Description ||
         target == ActivityDataTarget::Notes;
}

} // namespace

std::int32_t excel_import_pass(const ExcelColumnMapping& mapping) {
  if (std::holds_alternative<std::string>(mapping.target)) {
    return 4;
  }
  switch (std::get<ActivityDataTarget>(mapping.target)) {
  case ActivityDataTarget::Uuid:
  case ActivityDataTarget::Id:
    return 0;
  case ActivityDataTarget::OriginalDuration:
  case ActivityDataTarget::DurationAtCompletion:
  case ActivityDataTarget::ActualDuration:
  case ActivityDataTarget::CurrentStart:
  case ActivityDataTarget::CurrentFinish:
  case ActivityDataTarget::ActualStart:
  case ActivityDataTarget::ActualFinish:
  case ActivityDataTarget::EarlyStart:
  case ActivityDataTarget::EarlyFinish:
    return 1;
  case ActivityDataTarget::Predecessors:
    return 3;
  default:
    return 2;
  }
}

ExcelTargetCell excel_cell_type_for_target(ActivityDataTarget target) {
  const auto n = static_cast<std::int32_t>(target);
  if (n == 1 || n == 4 || n == 84) {
    return {SpreadsheetCellType::String, true};
  }
  if (n == 3 || (n >= 8 && n <= 10) || (n >= 12 && n <= 15) || n == 17 || n == 18 || (n >= 22 && n <= 24) ||
      (n >= 26 && n <= 29) || (n >= 31 && n <= 34) || (n >= 36 && n <= 38)) {
    return {SpreadsheetCellType::Date, false};
  }
  if ((n >= 5 && n <= 7) || (n >= 41 && n <= 56) || n == 58 || n == 59 || n == 61 || (n >= 65 && n <= 76) ||
      n == 87) {
    return {SpreadsheetCellType::Number, false};
  }
  if (n == 40 || n == 60 || n == 85 || n == 86) {
    return {SpreadsheetCellType::Boolean, false};
  }
  if (n >= 77 && n <= 79) {
    return {SpreadsheetCellType::Percent, false};
  }
  if (n == 80 || n == 82 || n == 83) {
    return {SpreadsheetCellType::None, true};
  }
  return {SpreadsheetCellType::None, false};
}

void apply_target_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, std::int32_t row,
                         Activity& working, const Activity* stored) {
  const auto target = std::get<ActivityDataTarget>(mapping.target);
  const ActivityDataTag tag = target;
  const std::int32_t column = mapping.column;
  const ExcelTargetCell cell = excel_cell_type_for_target(target);
  const std::string_view name = activity_data_target_symbol_name(target);

  std::optional<ActivityData> value;
  if (excel_is_text_target(target)) {
    // Identity and text columns take number and boolean cells as their text.
    if (auto text = excel_read_cell_text(import.reader, row, column)) {
      value = std::move(*text);
    }
  } else {
    value = import.reader(row, column, cell.kind);
  }
  if (value) {
    if (static_cast<int>(value->index()) != tag_type_data_variant_index(target)) {
      value = convert_activity_data(*value, tag, &import.storepoint);
    }
    if (value) {
      const bool written = activity_data_set(working, &import.storepoint, tag, value, ActivityDataSetMode::Raw);
      if (written || cell.textOnly) {
        return;
      }
    }
  }

  // The cell's text, parsed as if the user had typed it.
  const auto text = excel_is_text_target(target) ? excel_read_cell_text(import.reader, row, column)
                                                 : excel_read_string(import.reader, row, column);
  if (!text) {
    excel_warn(import, row, column,
               fmt::format("Could not set target {} using fallback data from string. Cell ({}, {}) does not "
                           "contain string data. Skipping.",
                           name, row, column),
               fmt::format("Could not set target {} using fallback data from string. Cell does not contain "
                           "string data. Skipping.",
                           name));
    return;
  }
  const ActivityDataParser parser = activity_data_from_user_string_fn(tag);
  const std::optional<ActivityData> parsed =
      parser ? parser(*text, excel_parse_context(import, stored)) : std::optional<ActivityData>();
  if (parsed) {
    if (!activity_data_set(working, &import.storepoint, tag, parsed, ActivityDataSetMode::Raw)) {
      excel_warn(import, row, column,
                 fmt::format("Could not set target {} using fallback data from string '{}' from cell ({}, {}). "
                             "Skipping.",
                             name, *text, row, column),
                 fmt::format("Could not set target {} using fallback data from string '{}'. Skipping.", name,
                             *text));
    }
    return;
  }
  if (!text->empty()) {
    excel_warn(import, row, column,
               fmt::format("Could not set target {} using fallback data from string. Could not convert string '{}' "
                           "from cell ({}, {}) into usable data. Skipping.",
                           name, *text, row, column),
               fmt::format("Could not set target {} using fallback data from string. Could not convert string '{}' "
                           "into usable data. Skipping.",
                           name, *text));
  }
}

void apply_predecessors_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, std::int32_t row,
                               const Activity& stored, std::vector<Relationship>& relationships) {
  const std::int32_t column = mapping.column;
  const auto text = excel_read_cell_text(import.reader, row, column);
  if (!text) {
    excel_warn(import, row, column,
               fmt::format("Could not set target Predecessors using data from string. Cell ({}, {}) does not "
                           "contain string data. Skipping.",
                           row, column),
               "Could not set target Predecessors using data from string. Cell does not contain string data. "
               "Skipping.");
    return;
  }
  std::optional<ActivityData> value;
  if (text->size() <= excel_max_relationship_text) {
    const ActivityDataParser parser = activity_data_from_user_string_fn(ActivityDataTag(ActivityDataTarget::Predecessors));
    if (parser) {
      value = parser(*text, excel_parse_context(import, &stored));
    }
  }
  if (!value || !std::holds_alternative<std::vector<Predecessor>>(*value)) {
    excel_warn(import, row, column,
               fmt::format("Could not set target Predecessors using data from string. Could not convert string '{}' "
                           "from cell ({}, {}) into usable data. Skipping.",
                           *text, row, column),
               fmt::format("Could not set target Predecessors using data from string. Could not convert string '{}' "
                           "into usable data. Skipping.",
                           *text));
    return;
  }
  Activity* successor = import.storepoint.findActivity(stored.getUuid());
  for (const Predecessor& entry : std::get<std::vector<Predecessor>>(*value)) {
    relationships.emplace_back(entry.activity, successor, entry.type, entry.lag, entry.driving);
  }
}

void apply_code_column(ExcelRowImport& import, const ExcelColumnMapping& mapping, std::int32_t row,
                       const Activity& stored) {
  const std::string& codeName = std::get<std::string>(mapping.target);
  const std::int32_t column = mapping.column;
  const auto text = excel_read_cell_text(import.reader, row, column);
  if (!text) {
    excel_warn(import, row, column,
               fmt::format("Could not set Activity Code {} target using data from string. Cell ({}, {}) does not "
                           "contain string data. Skipping.",
                           codeName, row, column),
               fmt::format("Could not set Activity Code {} target using data from string. Cell does not contain "
                           "string data. Skipping.",
                           codeName));
    return;
  }
  if (text->empty()) {
    return;
  }
  const ActivityCode* code = import.storepoint.getActivityCodeByName(codeName);
  if (!code) {
    const std::string message = fmt::format("Could not find Activity Code {} to create assignment.", codeName);
    excel_warn(import, row, column, message, message);
    return;
  }
  auto& known = import.codeValues[codeName];
  boost::uuids::uuid valueUuid = code->noneUuid();
  if (const auto hit = known.find(*text); hit != known.end() && code->isAssignable(hit->second)) {
    valueUuid = hit->second;
  } else if (const ActivityCodeValue* found = code->findValue(*text)) {
    valueUuid = found->uuid();
  } else {
    ActivityCode copy = *code;
    if (*text != "<none>") {
      const ActivityCodeValue added(*text, generate_uuid());
      if (!copy.addValue(added)) {
        // A name no value may have ("<unassigned>"): nothing to assign.
        const std::string message = fmt::format("Could not assign value {} for Activity Code {}.", *text, codeName);
        excel_warn(import, row, column, message, message);
        return;
      }
      valueUuid = added.uuid();
    }
    (void)import.storepoint.updateActivityCode(copy);
    code = import.storepoint.getActivityCodeByName(codeName);
    if (!code) {
      const std::string message = fmt::format("Could not find Activity Code {} to create assignment.", codeName);
      excel_warn(import, row, column, message, message);
      return;
    }
  }
  known.insert_or_assign(*text, valueUuid);
  if (!import.storepoint.assignCode(stored.getUuid(), code->uuid(), valueUuid)) {
    const std::string message = fmt::format("Could not assign value {} for Activity Code {}.", *text, codeName);
    excel_warn(import, row, column, message, message);
  }
}

void run_excel_row_passes(ExcelRowImport& import, const std::vector<ExcelColumnMapping>& mappings,
                          std::int32_t headerRow, std::int32_t endRow) {
  if (endRow <= headerRow + 1) {
    return;
  }
  Storepoint& storepoint = import.storepoint;
  const auto rows = static_cast<std::size_t>(endRow - headerRow - 1);
  std::vector<boost::uuids::uuid> created(rows, boost::uuids::uuid{});
  storepoint.reserveActivities(rows);
  // The links of every row, created at once after the relationship pass:
  // one by one, each would search the network linked so far for a loop.
  std::vector<Relationship> relationships;
  for (std::int32_t pass = 0; pass <= 4; ++pass) {
    if (pass == 4) {
      (void)storepoint.createRelationships(relationships);
      relationships = {};
    }
    for (std::int32_t row = headerRow + 1; row < endRow; ++row) {
      const auto index = static_cast<std::size_t>(row - headerRow - 1);
      const Activity* stored = nullptr;
      std::optional<Activity> working;
      if (pass == 0) {
        working.emplace(std::to_string(row - headerRow), generate_uuid(), &storepoint);
        CalendarActivity(*working).setCurrentStart(storepoint.getStartDate(), LockMode::LockDuration);
      } else {
        if (created[index].is_nil()) {
          continue;
        }
        stored = storepoint.getActivity(created[index]);
        if (!stored) {
          continue;
        }
        if (pass == 3) {
          // Relationships change no field of the activity: its copy would be
          // written back unchanged.
          for (const auto& mapping : mappings) {
            if (excel_import_pass(mapping) == 3) {
              apply_predecessors_column(import, mapping, row, *stored, relationships);
            }
          }
          continue;
        }
        working.emplace(*stored);
      }
      for (const auto& mapping : mappings) {
        if (excel_import_pass(mapping) != pass) {
          continue;
        }
        if (pass == 4) {
          apply_code_column(import, mapping, row, *stored);
        } else {
          apply_target_column(import, mapping, row, *working, stored);
        }
      }
      if (pass == 0) {
        if (const Activity* activity = storepoint.createActivity(std::move(*working))) {
          created[index] = activity->getUuid();
        }
        continue;
      }
      if (pass == 1 || pass == 2) {
        working->updateDurationsFromDates(storepoint);
      }
      if (pass == 4 && !working->isStarted() && !working->isFinished()) {
        const ActivityType type = working->getType();
        const bool point = type != ActivityType::Task && type != ActivityType::Hammock;
        working->setAtCompletionDuration(point ? BaseSpan{0, storepoint.getBaseUnit()}
                                               : working->getOriginalDuration());
      }
      (void)storepoint.setActivity(*working, Storepoint::ByUuid);
    }
  }
}

} // namespace tvx
