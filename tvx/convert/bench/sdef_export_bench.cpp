// SDEF export of 100,000 activities: a generated storepoint whose IDs carry
// no digits (every activity numbered 0 before the clash walk) with 2.5 links
// an activity, 40 calendars with holidays, mapped codes and assignments; and
// the shared sample copied 25 times (skipped when the sample folder or its
// replication tool is absent). Each is written with alphanumeric IDs and
// with numbers.

#include "tvx/convert/sdef/sdef_export.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using tvx::BaseSpan;
using tvx::BaseUnit;
using tvx::Date;
using tvx::DateTime;

// Must not exceed 26 * 26 * 26 * 26 = 456,976: beyond that sdef_bench_letters drops the higher
// digits and the IDs repeat.
constexpr int sdef_bench_activities = 100000;

// "AAAA", "AAAB", ...: an ID without digits.
std::string sdef_bench_letters(int n) {
  // Base 26 with the last letter as the lowest digit, in four letters behind an X. For n = 27 the
  // last two places become B and the others stay A, which gives XAABB.
  std::string id(4, 'A');
  for (int i = 3; i >= 0; --i, n /= 26) {
    id[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
  }
  return "X" + id;
}

// Dates, durations, float, progress and budget of the n-th activity.
void sdef_bench_fill(tvx::Activity& activity, int i) {
  activity.setDescription("Generated activity number " + std::to_string(i));
  // Starts cycle through 700 calendar days, 2024-01-01 to 2025-11-30, whatever the activity's
  // calendar says. The dates are set directly and not scheduled, so the two days between early and
  // late finish and the total float below are matched by hand.
  const DateTime start = DateTime(Date(2024, 1, 1) + boost::gregorian::days(i % 700));
  const DateTime next = start + boost::gregorian::days(5);
  activity.setCurrentDates(tvx::make_date_period(start, next));
  activity.setEarlyDates(tvx::make_date_period(start, next));
  activity.setLateDates(tvx::make_date_period(start, next + boost::gregorian::days(2)));
  activity.setOriginalDurationValue(BaseSpan{5, BaseUnit::Days});
  activity.setAtCompletionDuration(BaseSpan{5, BaseUnit::Days});
  activity.setRemainingDuration(BaseSpan{5, BaseUnit::Days});
  activity.setTotalFloat(BaseSpan{2, BaseUnit::Days});
  if (i % 10 == 0) {
    activity.setActualDates(tvx::make_date_period(start, next));
  }
  // Costs and resource assignments split the activities: multiples of 3 get a budget here (33,334
  // of them), the other 66,666 get an assignment in SdefBenchProject.
  if (i % 3 == 0) {
    activity.setBudgetedCost(tvx::currency_t{1200500});
  }
}

// Builds the whole schedule in its constructor; calendars, code and resource come first because
// the activities and assignments refer to them. storepoint is a plain pointer obtained from
// project, so it is of use only while this object lives.
struct SdefBenchProject {
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::SdefExportSettings settings;

  SdefBenchProject() {
    storepoint = project.createStorepoint("Bench", false);
    storepoint->setStartDate(DateTime(Date(2024, 1, 1)));
    storepoint->setDataDate(DateTime(Date(2024, 3, 1)));
    for (int c = 0; c < 40; ++c) {
      auto calendar = std::make_unique<tvx::Calendar>("Calendar " + std::to_string(c));
      calendar->addNonWork(std::make_unique<tvx::InternalWeekly>(0));
      calendar->addNonWork(std::make_unique<tvx::InternalWeekly>(6));
      calendar->addNonWork(std::make_unique<tvx::Yearly>(Date(2023, 12, 25), Date(boost::date_time::pos_infin), 1,
                                                         0, false, 0));
      // Twenty single days a week apart, shifted by c % 7 so that neighbouring calendars differ:
      // calendar 0 has 2024-02-01 to 2024-06-13, calendar 1 the days after those, and calendar 7
      // the same days as calendar 0.
      for (int d = 0; d < 20; ++d) {
        const Date day = Date(2024, 2, 1) + boost::gregorian::days(d * 7 + c % 7);
        calendar->addNonWork(std::make_unique<tvx::Daily>(day, day + boost::gregorian::days(1), 1, 0));
      }
      storepoint->addCalendar(std::move(calendar));
    }
    storepoint->setDefaultCalendar(storepoint->calendars().front().get());

    tvx::ActivityCode area("Area", tvx::generate_uuid());
    for (int v = 0; v < 50; ++v) {
      area.addValue(tvx::ActivityCodeValue("Area " + std::to_string(v), tvx::generate_uuid()));
    }
    storepoint->addActivityCode(area);
    // Both fields map to the same code, so the one value assigned to an activity serves two SDEF
    // fields.
    settings.code_mapping.emplace(tvx::SdefCodeField::WorkAreaCode, area.uuid());
    settings.code_mapping.emplace(tvx::SdefCodeField::FeatureOfWork, area.uuid());
    auto labour = std::make_shared<tvx::Resource>("Labour", tvx::ResourceType::Labor, "Hours", 1.0, BaseUnit::Hours,
                                                  1, tvx::currency_t{50000}, tvx::currency_t{});
    storepoint->resources().addResource(labour);

    storepoint->reserveActivities(sdef_bench_activities);
    std::vector<tvx::Activity*> activities;
    std::vector<tvx::ResourceAssignment> assignments;
    for (int i = 0; i < sdef_bench_activities; ++i) {
      // The returned pointers are kept for the code and link loops below, so they have to stay
      // valid while the remaining activities are added.
      tvx::Activity* stored = storepoint->createActivity(tvx::Activity(sdef_bench_letters(i), storepoint));
      sdef_bench_fill(*stored, i);
      // The 40 here and the 50 in the code loop below are indexes into what was made above, so
      // they have to change together with those counts.
      stored->setCalendar(storepoint->calendars()[static_cast<std::size_t>(i % 40)].get());
      activities.push_back(stored);
      if (i % 3 != 0) {
        assignments.push_back(tvx::ResourceAssignment{stored->getUuid(), labour,
                                                      tvx::ResourceAssignment::FixedType::Base, 8.0,
                                                      tvx::ResourceAssignmentAccrueAt::Prorated});
      }
    }
    // The dates were set on activities already stored, so the indexes are rebuilt once, after the
    // last change.
    storepoint->rebuildDateIndexes();
    storepoint->resources().addAssignments(std::move(assignments));
    const tvx::ActivityCode* code = storepoint->findActivityCode(area.uuid());
    for (std::size_t i = 0; i < activities.size(); ++i) {
      storepoint->assignCode(activities[i]->getUuid(), code->uuid(), code->values()[i % 50].uuid());
    }
    // Even i links to the next three activities and odd i to the next two, with lags of 0, 1 and 2
    // days; cut off at the end of the list, this makes 249,996 links. They run forward only, so no
    // cycle can arise.
    for (std::size_t i = 0; i + 1 < activities.size(); ++i) {
      for (std::size_t k = 1; k <= (i % 2 == 0 ? 3u : 2u) && i + k < activities.size(); ++k) {
        storepoint->createRelationship(tvx::Relationship(activities[i], activities[i + k],
                                                         tvx::RelationshipType::FinishToStart,
                                                         BaseSpan{static_cast<std::int32_t>(k) - 1, BaseUnit::Days},
                                                         false),
                                       false);
      }
    }
  }
};

// Takes settings by value, so the ID choice made here does not reach the settings that the
// generated project keeps for its next run.
void sdef_bench_export(benchmark::State& state, const tvx::Project& project, const tvx::Storepoint& storepoint,
                       tvx::SdefExportSettings settings) {
  settings.alphanumeric_activity_ids = state.range(0) != 0;
  spdlog::set_level(spdlog::level::err);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream stream(std::ios::binary);
    const bool written = tvx::export_sdef(project, storepoint, stream, settings);
    benchmark::DoNotOptimize(written);
    // str() copies the whole text inside the loop, so that copy is part of the measured time.
    bytes = stream.str().size();
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(storepoint.activityCount());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_SdefExportGenerated(benchmark::State& state) {
  // Built on the first run, ahead of the timed loop, and reused by the second.
  static const auto generated = std::make_unique<SdefBenchProject>();
  sdef_bench_export(state, generated->project, *generated->storepoint, generated->settings);
}
BENCHMARK(BM_SdefExportGenerated)->ArgName("alphanumeric")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);

void BM_SdefExportReplicatedSample(benchmark::State& state) {
  // The import is tried once; a null result is kept too, so the second run skips without trying
  // again.
  static std::unique_ptr<tvx::Project> project = [] {
    const auto samples = xer_sample_files::sample_folder();
    const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (!file) {
      return std::unique_ptr<tvx::Project>();
    }
    spdlog::set_level(spdlog::level::err);
    std::ifstream stream(*file, std::ios::binary);
    auto imported = tvx::import_xer(
        stream, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
        [](double, std::string_view) {});
    spdlog::set_level(spdlog::level::info);
    return imported;
  }();
  if (!project) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  sdef_bench_export(state, *project, *project->storepoints().front(), tvx::SdefExportSettings{});
}
BENCHMARK(BM_SdefExportReplicatedSample)->ArgName("alphanumeric")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);

} // namespace
