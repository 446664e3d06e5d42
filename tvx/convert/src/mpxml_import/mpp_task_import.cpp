/*
 * Creates the activities of a project file's tasks and gives them activity codes, and records
 * which activity came from which task. For XML files the summary tasks become the values of one
 * code per outline level, and the other tasks take the values of the summaries above them. For MPX
 * files the codes come from text fields, whose texts are gathered during the conversion and
 * applied once the tasks are stored. The task map filled on the way is what the relationship
 * import later uses to find the ends of a link.
 */
#include "tvx/convert/mpxml_import/mpp_task_import.hpp"

#include "tvx/convert/mpp/own_fields.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_activity_conversion.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using MppCodeValue = std::pair<boost::uuids::uuid, boost::uuids::uuid>; // code, value

// Hashes that let an outline number's prefixes be looked up as views.
struct MppOutlineHash {
  using is_transparent = void;
  // Gives a string and a view of the same text the same hash, which lookups by view depend on.
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using MppOutlineValues = std::unordered_map<std::string, MppCodeValue, MppOutlineHash, std::equal_to<>>;

// The level codes of the XML outline ("1", "2", ...) valued by the summary
// tasks' names, and which value each summary's outline number stands for.
struct MppOutlineCodes {
  // Ordered by level: index 0 is level 1, named "1".
  std::vector<ActivityCode> codes;
  MppOutlineValues values;
};

// Builds the codes without touching the storepoint. Summaries are taken in outline order, which
// decides the order in which values are added to a code.
MppOutlineCodes mpp_outline_codes(const mpp::project_file& file) {
  struct Summary {
    const mpp::task* task;
    IdFragments outline;
  };
  std::vector<Summary> summaries;
  for (const auto& [uid, task] : file.tasks) {
    if (task && task->summary) {
      summaries.push_back({task.get(), IdFragments::split(task->outline_number)});
    }
  }
  // Stable, so summaries that compare equal keep the file's order; if two share an outline number,
  // the later one's value is the one recorded.
  std::stable_sort(summaries.begin(), summaries.end(), [](const Summary& a, const Summary& b) {
    return id_fragments_less(a.outline, b.outline);
  });
  MppOutlineCodes outline;
  // An outline has no more levels than summary tasks: a deeper level is
  // damage and would make a code per level.
  const auto deepest = static_cast<std::int64_t>(summaries.size());
  for (const Summary& summary : summaries) {
    const std::int32_t level = summary.task->outline_level;
    if (level <= 0) {
      continue;
    }
    if (level > deepest) {
      TVX_LOG_WARN("Summary task '{}' has outline level {}, deeper than the file's {} summary tasks; skipped",
                   summary.task->name, level, deepest);
      continue;
    }
    // Fills the levels in between as well: if one code exists and a summary of level 3 comes next,
    // codes "2" and "3" are both made.
    while (outline.codes.size() < static_cast<std::size_t>(level)) {
      outline.codes.emplace_back(std::to_string(outline.codes.size() + 1), generate_uuid());
    }
    // The reference is taken after the vector has grown, because adding a code may move the ones
    // already there.
    ActivityCode& code = outline.codes[static_cast<std::size_t>(level) - 1];
    std::string name = summary.task->name;
    // The two reserved names are replaced so that a summary cannot pass for the code's none or
    // unassigned value. Such summaries and unnamed ones share the name "Blank" within their level.
    if (name.empty() || name == none_code_value_name || name == unassigned_code_value_name) {
      name = "Blank";
    }
    code.addValue(ActivityCodeValue(name, generate_uuid()));
    // The value is looked up by name instead of using the uuid just generated, so the recorded
    // uuid is one the code really holds, also when another summary of the level has the same name.
    if (const ActivityCodeValue* value = code.findValue(name)) {
      outline.values.insert_or_assign(summary.task->outline_number, MppCodeValue{code.uuid(), value->uuid()});
    }
  }
  return outline;
}

// The field of that name in the storepoint's library: the one added, or the
// one it already held.
boost::uuids::uuid mpp_number_field(Storepoint& storepoint, const std::string& name) {
  const UserDefinedField field(name, UserDefinedFieldType::Number, generate_uuid());
  if (storepoint.addUserDefinedField(field)) {
    return field.uuid();
  }
  for (const auto& [uuid, held] : storepoint.userDefinedFields()) {
    if (held.name() == name) {
      return uuid;
    }
  }
  return field.uuid();
}

// Limits both the creation of codes and the assignment of values to the first six field names of
// the file.
constexpr std::size_t mpp_text_code_fields = 6;

// Works in two passes: codes are first made from the texts gathered per field, then the tasks' own
// texts are assigned to their activities. It must run after the tasks are stored, as it needs the
// finished task map and texts.
void mpp_text_field_codes(Storepoint& storepoint, const mpp::project_file& file, const MppTaskMap& taskMap,
                          const MppTextFieldValues& textFields) {
  // A file the export wrote holds activity IDs, not codes, in one field.
  const bool own = file.file.creator == mpp::own_creator;
  // The codes in the file's order of the field names.
  const std::size_t fields = std::min(mpp_text_code_fields, file.task_field_names.size());
  for (std::size_t i = 0; i < fields; ++i) {
    const std::string& name = file.task_field_names[i];
    const auto texts = textFields.find(name);
    // A code of that name already in the storepoint is kept as it is; values it lacks are added
    // one by one in the second pass.
    if (texts == textFields.end() || storepoint.getActivityCodeByName(name)) {
      continue;
    }
    ActivityCode code(name, generate_uuid());
    for (const std::string& text : texts->second.texts) {
      code.addValue(ActivityCodeValue(text, generate_uuid()));
    }
    storepoint.addActivityCode(std::move(code));
  }
  for (const auto& [uid, task] : file.tasks) {
    if (!task) {
      continue;
    }
    const auto id = taskMap.find(task->uid);
    Activity* activity = id == taskMap.end() ? nullptr : storepoint.findActivityById(id->second);
    if (!activity) {
      continue;
    }
    // The other fields of a task line up with the file's field names by position, and a task may
    // hold fewer of them than there are names.
    const std::size_t count = std::min(fields, task->other_fields.size());
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& name = file.task_field_names[i];
      const std::string& text = task->other_fields[i];
      // Values are assigned for Text1 and Text2 alone. In a file with the export's own creator
      // mark, the field that holds activity IDs is left out, since it would otherwise make a code
      // value per activity.
      if ((name != "Text1" && name != "Text2") || text.empty() || (own && name == mpp::own_mpx_id_field)) {
        continue;
      }
      const ActivityCode* code = storepoint.getActivityCodeByName(name);
      if (!code) {
        storepoint.addActivityCode(ActivityCode(name, generate_uuid()));
        code = storepoint.getActivityCodeByName(name);
      }
      const ActivityCodeValue* value = code->findValue(text);
      if (!value) {
        storepoint.addNewValue(code->uuid(), ActivityCodeValue(text, generate_uuid()));
        // Fetched again after the change instead of trusting the earlier pointer, as is the value
        // found through it.
        code = storepoint.getActivityCodeByName(name);
        value = code->findValue(text);
      }
      if (value) {
        storepoint.assignCode(activity->getUuid(), code->uuid(), value->uuid());
      }
    }
  }
}

} // namespace

// A refused activity makes the result false but does not stop the import; the remaining tasks are
// still converted. Each pass of the task loop reports one step whichever way it ends, to match
// mpp_step_total.
bool importMppTasks(Project* project, const mpp::project_file& file, MpxmlFormat format, MppTaskMap& taskMap,
                    MppTextFieldValues& textFields, MppStepReporter& report, MppImportTally* tally) {
  MppImportTally ignored;
  MppImportTally& counts = tally ? *tally : ignored;
  Storepoint& storepoint = *project->currentStorepoint();
  const bool xml = format == MpxmlFormat::MsXml;
  MppOutlineCodes outline;
  if (xml) {
    outline = mpp_outline_codes(file);
  }
  // Done before any assignment, because the assignments refer to these codes by uuid. For MPX the
  // list is empty.
  storepoint.replaceActivityCodes(outline.codes);

  MppActivityConversion conversion(project, file, format);
  const boost::uuids::uuid uniqueIdField = mpp_number_field(storepoint, "Unique ID (Imported)");
  const boost::uuids::uuid rowNumberField = xml ? mpp_number_field(storepoint, "Row Number (Imported)")
                                                : boost::uuids::uuid{};
  // An upper bound: tasks skipped below are counted too.
  storepoint.reserveActivities(storepoint.activityCount() + file.tasks.size());
  taskMap.reserve(taskMap.size() + file.tasks.size());

  bool result = true;
  std::vector<std::pair<const Activity*, std::vector<MppCodeValue>>> assignments;
  const auto nullField = std::find(file.task_field_names.begin(), file.task_field_names.end(), "IsNull");
  // Equals the number of field names when the file has no such field, so it may be used only after
  // nullField has been tested.
  const auto nullSlot = static_cast<std::size_t>(nullField - file.task_field_names.begin());
  for (const auto& [uid, task] : file.tasks) {
    // In XML a summary task already serves as a code value. It gets no entry in the task map, so a
    // link to it is later counted as skipped. In MPX, summary tasks other than row 0 do become
    // activities.
    if (!task || (xml && task->summary)) {
      report("Tasks");
      continue;
    }
    // Row 0 of an MPX file is Microsoft Project's summary of the whole
    // project, as the XML summary task of ID 0 is: no activity.
    if (!xml && task->id == 0) {
      report("Tasks");
      continue;
    }
    // A blank row of the file's task table is no task.
    if (nullField != file.task_field_names.end() && nullSlot < task->other_fields.size() &&
        task->other_fields[nullSlot] == "1") {
      TVX_LOG_INFO("Task row {} (unique ID {}) is blank; skipped", task->id, task->uid);
      ++counts.blankRows;
      report("Tasks");
      continue;
    }
    // The conversion also receives textFields, which mpp_text_field_codes reads once this loop is
    // done.
    Activity* stored = storepoint.createActivity(conversion.convert(*task, textFields));
    if (!stored) {
      result = false;
      ++counts.activitiesRefused;
      report("Tasks");
      continue;
    }
    stored->setUserDefinedValue(uniqueIdField, UserDefinedValue(static_cast<double>(task->uid)));
    if (xml) {
      stored->setUserDefinedValue(rowNumberField, UserDefinedValue(static_cast<double>(task->id)));
    }
    stored->setCalendar(conversion.taskCalendar(*task).own);
    if (xml) {
      std::vector<MppCodeValue> values;
      const std::string_view number = task->outline_number;
      // Looks up the prefixes that end before a dot: "1.2.3" tries "1" and then "1.2", but not
      // itself. A number without a dot has no summary above it and yields no values.
      for (std::size_t dot = number.find('.'); dot != std::string_view::npos; dot = number.find('.', dot + 1)) {
        if (const auto found = outline.values.find(number.substr(0, dot)); found != outline.values.end()) {
          values.push_back(found->second);
        }
      }
      // A task with no recorded summary above it gets no assignment at all, not even the none
      // values.
      if (!values.empty()) {
        assignments.emplace_back(stored, std::move(values));
      }
    }
    // Takes the ID from the stored activity, since an activity may be imported under another ID
    // than the file suggests and the links look it up by this one.
    taskMap.insert_or_assign(task->uid, stored->getId());
    report("Tasks");
  }
  counts.idsTaken = conversion.idsTaken();

  if (xml) {
    // Each level code takes the value recorded for it (the nearest, the last
    // recorded), else its none value.
    std::vector<CodeAssignment> pairs;
    // With codes "1" to "3" and summaries 1 and 1.2 on levels 1 and 2, task 1.2.3 gets their
    // values for the first two codes and the none value for "3".
    for (const auto& [activity, values] : assignments) {
      for (const ActivityCode& code : outline.codes) {
        boost::uuids::uuid value = code.noneValue().uuid();
        for (const MppCodeValue& recorded : values) {
          if (recorded.first == code.uuid()) {
            value = recorded.second;
          }
        }
        pairs.push_back(CodeAssignment{activity->getUuid(), code.uuid(), value});
      }
    }
    storepoint.addCodeAssignments(pairs);
  } else {
    mpp_text_field_codes(storepoint, file, taskMap, textFields);
  }
  return result;
}

} // namespace tvx
