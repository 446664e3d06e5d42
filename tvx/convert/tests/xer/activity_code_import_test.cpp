/*
 * Checks how the import turns staged ACTVTYPE, ACTVCODE and TASKACTV rows into activity codes,
 * code values, user defined fields and assignments in a storepoint. A test writes rows as text,
 * the fixture stages them in a SQLite database and runs importActivityCodes, and the storepoint is
 * then read back by code and value names. The import finds activities through the maps, so tasks
 * have to be mapped before it runs. Storepoint and maps outlive a run, which lets a second project
 * be imported on top of a first. The later tests import the same rows along two routes, with rows
 * stored or kept and activities given by pointer or by UUID, and demand equal results.
 */
#include "tvx/convert/xer/activity_code_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

// Cells are matched to columns by position, so a row lists all six in this order. A global type
// has an empty proj_id, as in {"3", "", "1", "Discipline", "3", "AS_Global"}.
XerTable types(std::vector<std::vector<std::string>> rows) {
  // actv_code_type_id, proj_id, seq_num, actv_code_type, actv_short_len, actv_code_type_scope
  return XerTable{"ACTVTYPE",
                  {"actv_code_type_id", "proj_id", "seq_num", "actv_code_type", "actv_short_len",
                   "actv_code_type_scope"},
                  std::move(rows)};
}

XerTable values(std::vector<std::vector<std::string>> rows) {
  // actv_code_id, actv_code_type_id, seq_num, actv_code_name, short_name
  return XerTable{"ACTVCODE", {"actv_code_id", "actv_code_type_id", "seq_num", "actv_code_name", "short_name"},
                  std::move(rows)};
}

// The project comes last here: {"4", "1", "10", "2"} gives task 4 the value 10 of type 1 within
// project 2.
XerTable code_assignments(std::vector<std::vector<std::string>> rows) {
  // task_id, actv_code_type_id, actv_code_id, proj_id
  return XerTable{"TASKACTV", {"task_id", "actv_code_type_id", "actv_code_id", "proj_id"}, std::move(rows)};
}

class ActivityCodeImport : public ::testing::Test {
protected:
  // Stands in for the activities import, which would have filled the map: tasks 1 to 4 become T1
  // to T4. A task id beyond 4 is unknown to the code import unless a test adds it.
  ActivityCodeImport() {
    for (std::int32_t task = 1; task <= 4; ++task) {
      Activity* activity = storepoint.createActivity(Activity("T" + std::to_string(task), &storepoint));
      taskIdToUuid[task] = activity->getUuid();
    }
  }

  // Stages the tables afresh but keeps the storepoint and the maps, so a second call in one test
  // sees the codes and mappings the first one left.
  bool run(const std::vector<XerTable>& tables, std::int32_t project = 1, bool skipGlobal = false) {
    database = testing::stage_xer(tables);
    return importActivityCodes(XerImportContext{storepoint, database, options, project, "", maps}, skipGlobal);
  }

  const ActivityCode& code(std::string_view name) const {
    const ActivityCode* found = storepoint.getActivityCodeByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Keeps the order in which the code lists its values, so comparing with a vector checks the
  // order of creation along with the names.
  std::vector<std::string> valueNames(std::string_view name) const {
    std::vector<std::string> names;
    for (const ActivityCodeValue& value : code(name).values()) {
      names.push_back(value.name());
    }
    return names;
  }

  // The text of a value field of a code value, or "-".
  std::string valueField(std::string_view codeName, std::string_view valueName, std::string_view field) const {
    const ActivityCode& c = code(codeName);
    const ActivityCodeValue* value = c.findValue(valueName);
    if (!value) {
      // Differs from "-" so that a mistyped value name cannot satisfy a test that expects an empty
      // field.
      return "no value";
    }
    // The fields are keyed by an id the tests do not know, hence the walk to find the one with the
    // wanted name. A field that exists but has no text for this value falls through to "-".
    for (const auto& [id, f] : storepoint.codeValueUserDefinedFields()) {
      if (f.name() == field) {
        if (const auto text = c.getUserDefinedValue(value->uuid(), id)) {
          return std::get<std::string>(*text);
        }
      }
    }
    return "-";
  }

  // The value name task t holds of the code ("" for none, "-" for nothing).
  std::string held(std::int32_t task, std::string_view codeName) const {
    const ActivityCode& c = code(codeName);
    const auto value = storepoint.getAssignedValue(taskIdToUuid.at(task), c.uuid());
    // A nil UUID means that the activity has no assignment for this code, whereas "?" below means
    // an assigned UUID which the code does not list.
    if (value.is_nil()) {
      return "-";
    }
    const ActivityCodeValue* found = c.getValue(value);
    return found ? found->name() : "?";
  }

  // Declared ahead of the storepoint, so it already captures while the storepoint is built and
  // still does when the storepoint is destroyed.
  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  SqliteDatabase database;
  XerImportOptions options;
  XerImportMaps maps;
  // An alias into maps and not a copy: what a test writes here is what run hands to the import. It
  // must stay below maps, which it binds to.
  XerTaskIdToUuid& taskIdToUuid = maps.taskIdToUuid;
  XerCodeValuesById& codeValuesById = maps.codeValuesById;
};

TEST_F(ActivityCodeImport, TypesValuesFieldsAndAssignments) {
  // Type 4 belongs to project 2 and must not appear when project 1 is imported, while type 3 has
  // no project and is taken because it is global. The last two assignments are to be passed over,
  // one for its project and one for its task 99, which has no mapping.
  ASSERT_TRUE(run({types({{"1", "1", "2", "Area", "4", "AS_Project"},
                          {"2", "1", "1", "Phase", "", "AS_Project"},
                          {"3", "", "1", "Discipline", "3", "AS_Global"},
                          {"4", "2", "1", "Other project", "3", "AS_Project"}}),
                   values({{"10", "1", "1", "North", "N"},
                           {"11", "1", "2", "South", ""},
                           {"20", "2", "1", "Design", "DES"},
                           {"30", "3", "1", "Civil", "CIV"}}),
                   code_assignments({{"1", "1", "10", "1"},
                                {"2", "1", "11", "1"},
                                {"1", "2", "20", "1"},
                                {"3", "3", "30", "1"},
                                {"4", "1", "10", "2"},
                                {"99", "1", "10", "1"}})}));
  std::vector<std::string> codes;
  for (const ActivityCode& c : storepoint.activityCodes()) {
    codes.push_back(c.name());
  }
  // Phase precedes Area because its seq_num is 1 against 2, although its row comes later.
  // Discipline also has 1 but follows both, so the global code is placed after those of the
  // project.
  EXPECT_EQ(codes, (std::vector<std::string>{"Phase", "Area", "Discipline"}));
  EXPECT_EQ(valueNames("Area"), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(held(1, "Area"), "North");
  EXPECT_EQ(held(2, "Area"), "South");
  EXPECT_EQ(held(1, "Phase"), "Design");
  EXPECT_EQ(held(3, "Discipline"), "Civil");
  // Another project's row, and a task that was not imported.
  EXPECT_EQ(held(4, "Area"), "-");

  EXPECT_EQ(valueField("Area", "North", xer_short_name_field), "N");
  EXPECT_EQ(valueField("Area", "South", xer_short_name_field), "-");
  EXPECT_EQ(valueField("Discipline", "Civil", xer_short_name_field), "CIV");
  // Area and Discipline both have a short length, and one field serves them both. Its id is made
  // during the import, so it is taken from the container and not known beforehand.
  ASSERT_EQ(storepoint.codeUserDefinedFields().size(), 1u);
  const auto& [length_field, length] = *storepoint.codeUserDefinedFields().begin();
  EXPECT_EQ(length.name(), xer_short_length_field);
  EXPECT_EQ(length.type(), UserDefinedFieldType::Number);
  EXPECT_EQ(code("Area").getCodeUserDefinedValue(length_field), UserDefinedValue(4.0));
  // An empty actv_short_len leaves the field unset for Phase; it does not become zero.
  EXPECT_FALSE(code("Phase").getCodeUserDefinedValue(length_field));
}

TEST_F(ActivityCodeImport, RefusedNamesAreMadeUnique) {
  // Value names must be unique within a code and may be neither empty nor one of the reserved
  // words. The rows bring each kind of clash, with and without a short name to resolve it.
  ASSERT_TRUE(run({types({{"1", "1", "1", "Code", "", "AS_Project"}}),
                   values({{"1", "1", "1", "A", "X"},
                           {"2", "1", "2", "A", "Y"},
                           {"3", "1", "3", "A", "X"},
                           {"4", "1", "4", "A", "X"},
                           {"5", "1", "5", "", ""},
                           {"6", "1", "6", "", ""},
                           {"7", "1", "7", "<none>", ""},
                           {"8", "1", "8", "<unassigned>", "U"}})}));
  EXPECT_EQ(valueNames("Code"),
            (std::vector<std::string>{"A", "A Y", "A X", "A1", " ", "  ", "<none> ", "<unassigned> U"}));
  // The original name is recorded for a value whose name had to change. The first A kept its name,
  // so there is nothing to record.
  EXPECT_EQ(valueField("Code", "A", xer_original_name_field), "-");
  EXPECT_EQ(valueField("Code", "A Y", xer_original_name_field), "A");
  EXPECT_EQ(valueField("Code", "A1", xer_original_name_field), "A");
  // The short name is stored even where it did not help to form the new name.
  EXPECT_EQ(valueField("Code", "A1", xer_short_name_field), "X");
  // This name was changed too, but the original was empty and so leaves no text to keep.
  EXPECT_EQ(valueField("Code", " ", xer_original_name_field), "-");
  EXPECT_EQ(valueField("Code", "<none> ", xer_original_name_field), "<none>");
}

TEST_F(ActivityCodeImport, ACodeOfTheSameNameTakesTheValues) {
  const boost::uuids::uuid existing = generate_uuid();
  storepoint.addActivityCode(ActivityCode("WBS Level 1", existing));
  // The existing value occupies the name "Main" before the import, so the imported Main has to
  // give way like a duplicate within the file and becomes "Main M". It is not merged with the
  // existing value.
  storepoint.addNewValue(existing, ActivityCodeValue("Main", generate_uuid()));
  ASSERT_TRUE(run({types({{"1", "1", "1", "WBS Level 1", "", "AS_Project"}}),
                   values({{"1", "1", "1", "Main", "M"}, {"2", "1", "2", "Side", ""}})}));
  EXPECT_EQ(storepoint.activityCodes().size(), 1u);
  // The code keeps its UUID, so whatever already refers to it stays valid.
  EXPECT_EQ(code("WBS Level 1").uuid(), existing);
  EXPECT_EQ(valueNames("WBS Level 1"), (std::vector<std::string>{"Main", "Main M", "Side"}));
}

TEST_F(ActivityCodeImport, ALaterValueOfOneCodeReplacesAnEarlier) {
  // The rows name South (11) first and North (10) last, yet South is held. What decides is the
  // order in which the values were made, by seq_num here, and not the order of the assignment
  // rows.
  ASSERT_TRUE(run({types({{"1", "1", "1", "Area", "", "AS_Project"}}),
                   values({{"10", "1", "1", "North", ""}, {"11", "1", "2", "South", ""}}),
                   code_assignments({{"1", "1", "11", "1"}, {"1", "1", "10", "1"}})}));
  EXPECT_EQ(held(1, "Area"), "South");
}

TEST_F(ActivityCodeImport, GlobalCodesOfLaterCombinedProjectsAreOnlyAssigned) {
  // Both values are named Civil, so the second is stored as "Civil CV2". The second project must
  // therefore find value 31 by its id: a search for the name in the file would end at value 30.
  const std::vector<XerTable> tables = {
      types({{"3", "", "1", "Discipline", "3", "AS_Global"}}),
      values({{"30", "3", "1", "Civil", "CIV"}, {"31", "3", "2", "Civil", "CV2"}}),
      code_assignments({{"1", "3", "30", "1"}, {"3", "3", "31", "2"}})};
  ASSERT_TRUE(run(tables, 1));
  // The same global rows are staged again for project 2. With skipGlobal set their codes and
  // values are not created a second time, yet the assignment of task 3 is still made.
  ASSERT_TRUE(run(tables, 2, true));
  EXPECT_EQ(valueNames("Discipline"), (std::vector<std::string>{"Civil", "Civil CV2"}));
  EXPECT_EQ(held(1, "Discipline"), "Civil");
  EXPECT_EQ(held(3, "Discipline"), "Civil CV2");
}

TEST_F(ActivityCodeImport, AssignmentsOfActivitiesTheStorepointLacks) {
  // Task 5 is mapped to a UUID that no activity of the storepoint bears. The import reports this
  // as a warning and still returns true.
  taskIdToUuid[5] = generate_uuid();
  ASSERT_TRUE(run({types({{"1", "1", "1", "Area", "", "AS_Project"}}), values({{"10", "1", "1", "North", ""}}),
                   code_assignments({{"5", "1", "10", "1"}})}));
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           fmt::format("Could not look up activity '{}' for code assignment in XER Import",
                                       cached_uuid_to_string(taskIdToUuid.at(5)))));
}

struct AssignmentMatchCase {
  std::string title;
  std::vector<std::vector<std::string>> assignments;
  // The value tasks 1 to 4 hold of Area ("-" for none).
  std::vector<std::string> held;
};

// The tables staged as the import stages them, TASKACTV's rows kept by
// staging when they can be (then in the maps).
SqliteDatabase stage_keeping_rows(const std::vector<XerTable>& tables, XerImportMaps& maps) {
  XerBindingCheck check;
  // The check collects the assignment rows while the tables are staged, so they can be taken from
  // it only after this call. What it yields is empty when the rows could not be kept.
  SqliteDatabase database =
      xer_to_sqlite3(testing::xer_text(tables), ":memory:", XerScope::ImportedColumnsRowsKept, {}, nullptr, &check);
  maps.keptAssignments = check.takeAssignments();
  return database;
}

// A row assigns the value only when its type, value and project all match,
// as whole numbers; of two values of one code the one made later is held.
// The same whether staging stores the rows or keeps them.
TEST_F(ActivityCodeImport, AssignmentRowsMatchTypeValueAndProject) {
  // Area has the values 10 and 11, Phase has 20. A row {"1", "2", "10", "1"} pairs Area's value
  // with the type of Phase and assigns nothing, while {"2", "2", "20", "1"} is a valid row that
  // leaves Area empty. "1.0" equals the whole number 1 and matches; "1x" does not.
  const std::vector<AssignmentMatchCase> cases = {
      {"matching rows", {{"1", "1", "10", "1"}, {"2", "1", "11", "1"}, {"3", "1", "10", "1"}},
       {"North", "South", "North", "-"}},
      {"the value of another type", {{"1", "2", "10", "1"}, {"2", "2", "20", "1"}}, {"-", "-", "-", "-"}},
      {"another project or none", {{"1", "1", "10", "2"}, {"2", "1", "10", ""}}, {"-", "-", "-", "-"}},
      {"another project", {{"1", "1", "10", "2"}, {"2", "1", "11", "1"}}, {"-", "South", "-", "-"}},
      {"missing or text ids", {{"1", "", "10", "1"}, {"2", "1", "", "1"}, {"3", "1", "x", "1"}, {"4", "1x", "10", "1"}},
       {"-", "-", "-", "-"}},
      {"ids written as reals", {{"1", "1.0", "10", "1"}, {"2", "1", "11.0", "1"}}, {"North", "South", "-", "-"}},
      {"two values of one task, in either row order",
       {{"1", "1", "11", "1"}, {"1", "1", "10", "1"}, {"2", "1", "10", "1"}, {"2", "1", "11", "1"}},
       {"South", "South", "-", "-"}},
  };
  std::size_t kept = 0;
  for (const AssignmentMatchCase& test : cases) {
    for (const bool keep : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, kept {}", test.title, keep));
      // Storepoint and maps are new for each round, since assignments left by an earlier case
      // would otherwise show up in the next.
      Storepoint fresh{"S", BaseUnit::Days, nullptr};
      XerImportMaps fresh_maps;
      XerTaskIdToUuid& ids = fresh_maps.taskIdToUuid;
      for (std::int32_t task = 1; task <= 4; ++task) {
        ids[task] = fresh.createActivity(Activity("T" + std::to_string(task), &fresh))->getUuid();
      }
      const std::vector<XerTable> tables = {
          types({{"1", "1", "1", "Area", "", "AS_Project"}, {"2", "1", "2", "Phase", "", "AS_Project"}}),
          values({{"10", "1", "1", "North", ""}, {"11", "1", "2", "South", ""}, {"20", "2", "1", "Design", ""}}),
          code_assignments(test.assignments)};
      SqliteDatabase staged = keep ? stage_keeping_rows(tables, fresh_maps) : testing::stage_xer(tables);
      kept += fresh_maps.keptAssignments ? 1 : 0;
      ASSERT_TRUE(importActivityCodes(XerImportContext{fresh, staged, options, 1, "", fresh_maps}, false));
      const ActivityCode* area = fresh.getActivityCodeByName("Area");
      ASSERT_NE(area, nullptr);
      std::vector<std::string> held;
      for (std::int32_t task = 1; task <= 4; ++task) {
        // A task without an assignment yields a nil UUID, for which the code lists no value, hence
        // "-".
        const ActivityCodeValue* value = area->getValue(fresh.getAssignedValue(ids.at(task), area->uuid()));
        held.push_back(value ? value->name() : "-");
      }
      EXPECT_EQ(held, test.held);
    }
  }
  // Rows of whole ids are kept; the others are staged.
  EXPECT_EQ(kept, 4u);
}

// The activities the activities import stored here are taken as stored;
// against twins whose tasks are mapped to UUIDs only: the same values held,
// revisions counted and warnings logged, in the same order. A task of
// another storepoint and one this storepoint lacks are warned about alike.
TEST_F(ActivityCodeImport, StoredActivitiesEndAsTheirUuidsWould) {
  // The first four are for the activities of the target, the fifth for the activity elsewhere and
  // the sixth for no activity at all. Both runs share them, so that logged UUIDs and held values
  // can be compared directly.
  std::vector<boost::uuids::uuid> uuids(6);
  for (boost::uuids::uuid& id : uuids) {
    id = generate_uuid();
  }
  Storepoint elsewhere{"Elsewhere", BaseUnit::Days, nullptr};
  Activity* other = elsewhere.createActivity(Activity("T5", uuids[4], &elsewhere));
  const std::vector<XerTable> tables = {
      types({{"1", "1", "1", "Area", "", "AS_Project"}, {"2", "1", "2", "Phase", "", "AS_Project"}}),
      values({{"10", "1", "1", "North", ""}, {"11", "1", "2", "South", ""}, {"20", "2", "1", "Design", ""}}),
      code_assignments({{"3", "1", "11", "1"},
                        {"5", "1", "10", "1"},
                        {"1", "1", "10", "1"},
                        {"6", "2", "20", "1"},
                        {"2", "2", "20", "1"},
                        {"7", "1", "10", "1"},
                        {"4", "1", "11", "1"},
                        {"1", "2", "20", "1"},
                        {"3", "1", "10", "1"}})};
  struct Outcome {
    std::vector<std::string> held;
    std::uint32_t revisions = 0;
    std::vector<std::string> logged;
  };
  const auto import_with = [&](bool stored) {
    Storepoint target{"S", BaseUnit::Days, nullptr};
    XerImportMaps twin_maps;
    for (std::int32_t task = 1; task <= 4; ++task) {
      Activity* activity =
          target.createActivity(Activity("T" + std::to_string(task), uuids[static_cast<std::size_t>(task - 1)], &target));
      twin_maps.taskIdToUuid[task] = activity->getUuid();
      // The two runs differ in this step alone: one can take the activity itself, the other has to
      // look it up by its UUID.
      if (stored) {
        twin_maps.taskIdToActivity[task] = activity;
      }
    }
    // Task 5 is another project's, task 6 this storepoint lacks; 7 is unknown.
    twin_maps.taskIdToUuid[5] = uuids[4];
    // This pointer is valid but leads into another storepoint, so the import must not accept it as
    // an activity of the target.
    twin_maps.taskIdToActivity[5] = other;
    twin_maps.taskIdToUuid[6] = uuids[5];
    SqliteDatabase staged = testing::stage_xer(tables);
    Outcome outcome;
    // Starts after the staging, so that the staging's own records stay out of the comparison.
    testing::LogCapture captured;
    // Creating the activities may already have counted revisions, so only the difference made by
    // the import is compared.
    const std::uint32_t revisions = target.revisionCount();
    EXPECT_TRUE(importActivityCodes(XerImportContext{target, staged, options, 1, "", twin_maps}, false));
    outcome.revisions = target.revisionCount() - revisions;
    outcome.logged = captured.texts();
    for (std::string_view name : {"Area", "Phase"}) {
      const ActivityCode* code = target.getActivityCodeByName(name);
      EXPECT_NE(code, nullptr) << name;
      for (const boost::uuids::uuid& id : uuids) {
        const ActivityCodeValue* value = code ? code->getValue(target.getAssignedValue(id, code->uuid())) : nullptr;
        outcome.held.push_back(value ? value->name() : "-");
      }
    }
    // A tuple brings its own equality, which the local struct lacks.
    return std::tuple(outcome.held, outcome.revisions, outcome.logged);
  };
  const auto by_uuid = import_with(false);
  EXPECT_EQ(import_with(true), by_uuid);
  // Of two values of one code the one made later is held.
  EXPECT_EQ(std::get<0>(by_uuid), (std::vector<std::string>{"North", "-", "South", "South", "-", "-", "Design",
                                                             "Design", "-", "-", "-", "-"}));
  // Each failed assignment logs two lines, first the storepoint's and then the import's. Task 7 is
  // in neither map and is passed over without a warning.
  std::vector<std::string> warned;
  for (const boost::uuids::uuid& id : {uuids[4], uuids[5]}) {
    const std::string text = cached_uuid_to_string(id);
    warned.push_back(fmt::format("Invalid Activity requested \"{}\"", text));
    warned.push_back(fmt::format("Could not look up activity '{}' for code assignment in XER Import", text));
  }
  EXPECT_EQ(std::get<2>(by_uuid), warned);
}

} // namespace
} // namespace tvx
