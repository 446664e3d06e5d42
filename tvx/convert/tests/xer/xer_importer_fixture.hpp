#pragma once

// A storepoint for one table importer of an XER project: activities made
// for task ids, as the activities import would have left them, and the
// context over the staged tables the importer reads.

#include "xer_fixture.hpp"

#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvx::testing {

class XerImporterTest : public ::testing::Test {
protected:
  // The activity "T<task>" of the task, in both id maps, or (not stored)
  // only in the map by uuid.
  Activity& addTask(std::int32_t task, bool stored = true) {
    Activity* activity = storepoint.createActivity(Activity("T" + std::to_string(task), &storepoint));
    maps.taskIdToUuid[task] = activity->getUuid();
    if (stored) {
      maps.taskIdToActivity[task] = activity;
    }
    return *activity;
  }

  // The tables staged, and the importer's context for the project.
  XerImportContext stage(const std::vector<XerTable>& tables, std::int32_t project = 1) {
    database = stage_xer(tables);
    return XerImportContext{storepoint, database, options, project, "", maps};
  }

  const Activity& activity(const char* id) const { return *storepoint.findActivityById(id); }

  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  SqliteDatabase database;
  XerImportOptions options;
  XerImportMaps maps;
};

} // namespace tvx::testing
