#pragma once

// Hand-built Microsoft Project file models and a project to import them
// into, for the import's tests.

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_import_state.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::testing {

// Model seconds of a date and time of day.
inline mpp::date mpp_at(int year, int month, int day, int hour = 0, int minute = 0) {
  const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
  const boost::posix_time::ptime time(boost::gregorian::date(static_cast<unsigned short>(year),
                                                             static_cast<unsigned short>(month),
                                                             static_cast<unsigned short>(day)),
                                      boost::posix_time::hours(hour) + boost::posix_time::minutes(minute));
  return (time - epoch).total_seconds();
}

inline boost::posix_time::ptime at_time(int year, int month, int day, int hour = 0, int minute = 0) {
  return boost::posix_time::ptime(
      boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                             static_cast<unsigned short>(day)),
      boost::posix_time::hours(hour) + boost::posix_time::minutes(minute));
}

inline mpp::duration mpp_hours(std::int64_t hours, bool negative = false, bool elapsed = false) {
  return mpp::duration{elapsed, hours * 3600, negative};
}

// A model with the readers' header defaults (8-hour days).
inline mpp::project_file mpp_model() {
  mpp::project_file file;
  mpp::set_header_defaults(file.defaults, file.currency, file.date_time);
  return file;
}

// A task of 8 hours inserted under its unique ID (the first of an ID stays).
inline mpp::task& mpp_add_task(mpp::project_file& file, std::int32_t uid, std::int32_t id, std::string name = {}) {
  auto task = mpp::make_counted<mpp::task>();
  task->uid = uid;
  task->id = id;
  task->name = std::move(name);
  task->duration = mpp_hours(8);
  task->remaining_duration = mpp_hours(8);
  task->other_fields.resize(file.task_field_names.size());
  return *file.tasks.emplace(uid, task).first->second;
}

inline mpp::calendar& mpp_add_calendar(mpp::project_file& file, std::int32_t uid, std::string name) {
  auto calendar = mpp::make_counted<mpp::calendar>();
  mpp::set_xml_calendar_defaults(*calendar);
  calendar->uid = uid;
  calendar->name = std::move(name);
  return *file.calendars.emplace(calendar->name, calendar).first->second;
}

inline mpp::predecessor_link& mpp_add_link(mpp::task& successor, std::int32_t predecessorUid, std::int32_t type = 1,
                                           mpp::duration lag = {}) {
  mpp::predecessor_link link;
  link.task_uid = predecessorUid;
  link.type = type;
  link.link_lag = lag;
  successor.predecessors.push_back(link);
  return successor.predecessors.back();
}

// A new project with one storepoint without calendars and the default
// layout, as the import entry points make it; today is 2024-06-03.
struct MppImportProject {
  ScopedFixedClock clock{boost::gregorian::date(2024, 6, 3)};
  std::unique_ptr<Project> project = std::make_unique<Project>();
  Storepoint* storepoint = nullptr;

  MppImportProject() {
    storepoint = project->createStorepoint("Imported", false);
    project->addDefaultLayoutIfNecessary();
  }
};

// A step reporter that reports to nobody, counting the steps.
struct MppQuietSteps {
  int step = 0;
  FileProgress progress;
  MppStepReporter report{step, 1000000, progress};
};

// A project to import into, a model and what the import's steps share.
class MppImportStepsTest : public ::testing::Test {
protected:
  MppImportProject target;
  mpp::project_file file = mpp_model();
  MppTaskMap taskMap;
  MppTextFieldValues textFields;
  MppQuietSteps steps;
  int& step = steps.step;
  MppStepReporter& report = steps.report;
};

// Records every progress report.
struct MppProgressLog {
  struct Report {
    double fraction;
    std::string text;
  };
  std::vector<Report> reports;
  FileProgress callback() {
    return [this](double fraction, std::string_view text) { reports.push_back({fraction, std::string(text)}); };
  }
};

} // namespace tvx::testing
