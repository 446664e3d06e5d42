/*
 * Builds the input for grouping tests and turns the resulting trees into plain strings that are
 * easy to compare. The constructor registers the codes and records the generated ids under
 * readable keys, and the later helpers look ids up by those keys. A typical test adds activities,
 * calls build with one level per code, and compares names and ids of the nodes.
 */
#pragma once

// A storepoint with two activity codes and helpers that add activities
// holding their values, for the tests of grouping and collapsing.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tvx::testing {

using boost::uuids::uuid;

// A storepoint with two codes: Phase (values P1, P2, P3 in that order) and
// Area (A1, A2).
class CodeGroupingFixture : public ::testing::Test {
protected:
  CodeGroupingFixture() : storepoint("S", BaseUnit::Days, nullptr) {
    phase = addCode("Phase", {"P1", "P2", "P3"});
    area = addCode("Area", {"A1", "A2"});
  }

  // Records ids under "Phase:P1" for values and under "Phase" for the code's none value. The ids
  // are read before the code is moved into the storepoint, because the moved-from object must not
  // be relied on afterwards.
  uuid addCode(const std::string& name, const std::vector<std::string>& values) {
    ActivityCode code(name, generate_uuid());
    for (const std::string& value : values) {
      const uuid id = generate_uuid();
      code.addValue(ActivityCodeValue(value, id));
      valueIds[name + ":" + value] = id;
    }
    noneIds[name] = code.noneUuid();
    const uuid codeId = code.uuid();
    storepoint.addActivityCode(std::move(code));
    return codeId;
  }

  // An activity holding the values ("Phase:P2", "Area:<none>"; none for no
  // assignment).
  const Activity* add(const std::string& id, const std::vector<std::string>& values = {}) {
    const Activity* activity = storepoint.createActivity(Activity(id, &storepoint));
    for (const std::string& v : values) {
      const std::string codeName = v.substr(0, v.find(':'));
      // A name other than Phase selects Area, so a third code would need its own case here and in
      // value().
      const uuid code = codeName == "Phase" ? phase : area;
      // Keys must be spelt as in addCode, since operator[] on a map adds an entry for an unknown
      // key.
      const uuid value = v.ends_with("<none>") ? noneIds[codeName] : valueIds[v];
      EXPECT_TRUE(storepoint.assignCode(activity->getUuid(), code, value));
    }
    return activity;
  }

  static GroupLevel level(const uuid &code) {
    return GroupLevel{ActivityDataTag{CodeAssignmentTag{code}}, {}, {}, {}, 1};
  }

  GroupNode build(const std::vector<const Activity*>& activities, const std::vector<GroupLevel>& levels) {
    return build_group_tree(activities, levels, nullptr, nullptr, &storepoint);
  }

  static std::string name(const GroupNode& group) {
    // Works for groups made by a code level; std::get throws if the key holds another kind of
    // value.
    return group.key ? std::get<ActivityCodeValue>(*group.key).name() : "(no key)";
  }
  // Lists direct subgroups in tree order without descending, so deeper levels need a call on each
  // subgroup.
  static std::vector<std::string> names(const GroupNode& node) {
    std::vector<std::string> result;
    for (const GroupNode& group : node.subgroups) {
      result.push_back(name(group));
    }
    return result;
  }
  static std::vector<std::string> ids(const GroupNode& node) {
    std::vector<std::string> result;
    for (const GroupedActivity& entry : node.activities) {
      result.push_back(entry.activity->getId());
    }
    return result;
  }

  ActivityCodeValue value(const std::string& key) {
    const std::string codeName = key.substr(0, key.find(':'));
    const ActivityCode* code = storepoint.getActivityCode(codeName == "Phase" ? phase : area);
    // Both lookups are dereferenced at once, so the key must name an existing code and value.
    return *code->getValue(key.ends_with("<none>") ? noneIds[codeName] : valueIds[key]);
  }

  Storepoint storepoint;
  uuid phase;
  uuid area;
  std::map<std::string, uuid> valueIds;
  std::map<std::string, uuid> noneIds;
};

} // namespace tvx::testing
