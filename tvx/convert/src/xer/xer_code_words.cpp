/*
 * Translates between the core's enums and the code words of XER columns, in both directions. The
 * functions share no state, and the words they return are string literals, so the views stay
 * valid. Writing always yields some result, with a default for values that have no word of their
 * own. Reading differs by kind: an unlisted task or constraint type falls back to a plain default,
 * while an unlisted relationship, resource or field type gives nullopt and leaves the choice to
 * the caller.
 */
#include "tvx/convert/xer/xer_code_words.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/log.hpp"

#include <utility>

namespace tvx::xer {

std::string_view task_type_code(ActivityType type) {
  switch (type) {
  case ActivityType::StartMilestone:
    return "TT_Mile";
  case ActivityType::FinishMilestone:
    return "TT_FinMile";
  case ActivityType::Hammock:
    return "TT_LOE";
  // Flags have no word of their own and are written as tasks, so activity_type_from_task_type
  // reads them back as Task.
  case ActivityType::Task:
  case ActivityType::StartFlag:
  case ActivityType::FinishFlag:
    break;
  }
  return "TT_Task";
}

std::string_view status_code(const Activity& activity) {
  // Tested first, so a finished activity is complete whatever its actual start says.
  if (activity.isFinished()) {
    return "TK_Complete";
  }
  // A finish-only type goes straight from not started to complete, even with an actual start set.
  // For others, a special start, such as not-a-date-time, means not started.
  if (!is_finish_only_type(activity.getType()) && !activity.actualStart().is_special()) {
    return "TK_Active";
  }
  return "TK_NotStart";
}

std::string_view constraint_type_code(ConstraintType type) {
  switch (type) {
  case ConstraintType::AsLateAsPossible:
    return "CS_ALAP";
  case ConstraintType::FinishNoEarlier:
    return "CS_MEOA";
  case ConstraintType::FinishNoLater:
    return "CS_MEOB";
  case ConstraintType::MustStartOn:
    return "CS_MANDSTART";
  case ConstraintType::MustFinishOn:
    return "CS_MANDFIN";
  case ConstraintType::StartNoEarlier:
    return "CS_MSOA";
  case ConstraintType::StartNoLater:
    return "CS_MSOB";
  // Has no word here; constraint_type_from_cstr_type in turn gives this type for a word outside
  // its table.
  case ConstraintType::AsSoonAsPossible:
    break;
  }
  return "";
}

std::string_view pred_type_code(RelationshipType type) {
  switch (type) {
  case RelationshipType::StartToStart:
    return "PR_SS";
  case RelationshipType::StartToFinish:
    return "PR_SF";
  case RelationshipType::FinishToFinish:
    return "PR_FF";
  case RelationshipType::FinishToStart:
    break;
  }
  return "PR_FS";
}

std::string_view rsrc_type_code(ResourceType type, XerResourceRecord record) {
  switch (type) {
  case ResourceType::Labor:
    return "RT_Labor";
  case ResourceType::NonLabor:
    return "RT_Equip";
  case ResourceType::Material:
    return "RT_Mat";
  }
  // Reached only by a value outside the cases above. The record kind changes just the message;
  // both are written as labor.
  if (record == XerResourceRecord::Resource) {
    TVX_LOG_ERROR("Invalid resource type during XER resource export");
  } else {
    TVX_LOG_ERROR("Invalid resource type during XER resource assignment export");
  }
  return "RT_Labor";
}

std::string_view complete_pct_type_code(std::int32_t percentCompleteType) {
  // Only 1 selects physical; other numbers, 0 and negatives included, are written as duration.
  return percentCompleteType == 1 ? "CP_Phys" : "CP_Drtn";
}

std::string_view critical_path_type_code(std::int32_t criticalityMethod) {
  return criticalityMethod == 1 ? "CT_DrivPath" : "CT_TotFloat";
}

ActivityType activity_type_from_task_type(std::string_view word) {
  if (word == "TT_Mile") {
    return ActivityType::StartMilestone;
  }
  if (word == "TT_FinMile") {
    return ActivityType::FinishMilestone;
  }
  if (word == "TT_LOE") {
    return ActivityType::Hammock;
  }
  return ActivityType::Task;
}

std::optional<RelationshipType> relationship_type_from_pred_type(std::string_view word) {
  // "PR_" and the type's two letters, alone or with a closing "1". Read by
  // letters: every link of a file asks, and a word compare per entry costs
  // a call each.
  struct Entry {
    char from;
    char to;
    RelationshipType type;
  };
  static constexpr Entry table[] = {
      {'S', 'S', RelationshipType::StartToStart},
      {'S', 'F', RelationshipType::StartToFinish},
      {'F', 'S', RelationshipType::FinishToStart},
      {'F', 'F', RelationshipType::FinishToFinish},
  };
  // The size is tested first, which keeps the indexes here and in the loop within the word.
  // "PR_FS1" passes with its closing 1 and gives FinishToStart by 'F' and 'S'; "PR_FS2" is
  // refused.
  const bool framed = (word.size() == 5 || (word.size() == 6 && word[5] == '1')) && word[0] == 'P' &&
                      word[1] == 'R' && word[2] == '_';
  if (!framed) {
    return std::nullopt;
  }
  for (const Entry& entry : table) {
    if (entry.from == word[3] && entry.to == word[4]) {
      return entry.type;
    }
  }
  return std::nullopt;
}

ConstraintType constraint_type_from_cstr_type(std::string_view word) {
  struct Entry {
    std::string_view word;
    ConstraintType type;
  };
  // Two words may lead to one type, so reading and writing need not return the same word: CS_MSO
  // is read as MustStartOn, which constraint_type_code writes as CS_MANDSTART. CS_MEO likewise
  // comes back as CS_MANDFIN.
  static constexpr Entry table[] = {
      {"CS_ALAP", ConstraintType::AsLateAsPossible},  {"CS_MEOB", ConstraintType::FinishNoLater},
      {"CS_MEOA", ConstraintType::FinishNoEarlier},   {"CS_MANDSTART", ConstraintType::MustStartOn},
      {"CS_MSO", ConstraintType::MustStartOn},        {"CS_MANDFIN", ConstraintType::MustFinishOn},
      {"CS_MEO", ConstraintType::MustFinishOn},       {"CS_MSOB", ConstraintType::StartNoLater},
      {"CS_MSOA", ConstraintType::StartNoEarlier},
  };
  for (const Entry& entry : table) {
    if (entry.word == word) {
      return entry.type;
    }
  }
  return ConstraintType::AsSoonAsPossible;
}

std::optional<ResourceType> resource_type_from_rsrc_type(std::string_view word) {
  if (word == "RT_Labor") {
    return ResourceType::Labor;
  }
  if (word == "RT_Equip") {
    return ResourceType::NonLabor;
  }
  if (word == "RT_Mat") {
    return ResourceType::Material;
  }
  // No fallback to labor here, unlike rsrc_type_code: the caller learns that the word was unknown.
  return std::nullopt;
}

std::optional<UserDefinedFieldType> user_defined_field_type_from_logical_data_type(std::string_view word) {
  // Words must match whole and in case. One that is not listed gives nullopt, on which
  // importUserDefinedFields skips the field with a warning.
  static constexpr std::pair<std::string_view, UserDefinedFieldType> types[] = {
      {"FT_TEXT", UserDefinedFieldType::Text},       {"FT_STATICTYPE", UserDefinedFieldType::Text},
      {"FT_START_DATE", UserDefinedFieldType::Date}, {"FT_END_DATE", UserDefinedFieldType::Date},
      {"FT_INT", UserDefinedFieldType::Number},      {"FT_FLOAT_2_DECIMAL", UserDefinedFieldType::Number},
      {"FT_MONEY", UserDefinedFieldType::Currency},
  };
  for (const auto& [text, type] : types) {
    if (text == word) {
      return type;
    }
  }
  return std::nullopt;
}

} // namespace tvx::xer
