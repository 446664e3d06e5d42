// Import of a generated XER file: N activities in a WBS of two levels below
// the project node, 2.5 N relationships, one resource assignment and one
// activity-code value per activity, progressed like a real schedule (a
// tenth finished, a tenth in progress).

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "xer_task_table_head.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Day n after 2023-01-02 (a Monday), Saturday and Sunday skipped.
std::string working_day(int n, const char* time) {
  static const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Five working days span seven calendar days: n = 24 gives 4 * 7 + 4 = 32, hence day 34 of
  // January, which the loop below turns into 2023-02-03, a Friday. n must not be negative.
  int day = (n / 5) * 7 + n % 5; // calendar days after 2023-01-02
  int year = 2023;
  int month = 0;
  int day_of_month = 2 + day;
  // Takes off whole months until the day fits its month. With 100,000 tasks the latest date is
  // 2070-12-16, so leap years matter: without them later dates would drift onto weekends.
  for (;;) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int length = month_days[month] + (month == 1 && leap ? 1 : 0);
    if (day_of_month <= length) {
      break;
    }
    day_of_month -= length;
    if (++month == 12) {
      month = 0;
      ++year;
    }
  }
  return fmt::format("{:04}-{:02}-{:02} {}", year, month + 1, day_of_month, time);
}

std::string generate_xer(int tasks) {
  std::string text;
  text.reserve(static_cast<std::size_t>(tasks) * 1100);
  text += "ERMHDR\t8.2.0\t2023-03-17\tProject\tadmin\tPrimavera Admin\tdbxDatabaseNoName\tProject Management\tUSD\r\n";
  text += "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\tlast_recalc_date\tplan_start_date\r\n";
  text += "%R\t100\tBENCH\t2023-03-15 17:00\t2023-01-02 08:00\r\n";
  text += "%T\tCALENDAR\r\n%F\tclndr_id\tdefault_flag\tclndr_name\tproj_id\tbase_clndr_id\tclndr_type\tday_hr_cnt\t"
          "clndr_data\r\n";
  // Two shifts of four hours, in step with day_hr_cnt 8 and with the 8 hours a day used for the
  // task durations. The text fills days 2 to 6 and leaves 1 and 7 empty, the same Monday to Friday
  // week that working_day counts.
  const std::string day = "(0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())";
  text += fmt::format("%R\t5\tY\tStandard\t\t\tCA_Base\t8\t(0||CalendarData()((0||DaysOfWeek()((0||1()())"
                      "(0||2()({0}))(0||3()({0}))(0||4()({0}))(0||5()({0}))(0||6()({0}))(0||7()())))"
                      "(0||Exceptions()((0||0(d|45287)())(0||1(d|45292)())))))\r\n",
                      day);

  // WBS: the project node, 20 areas, and a package per 40 activities.
  const int packages = tasks / 40 + 1;
  text += "%T\tPROJWBS\r\n%F\twbs_id\tproj_id\tobs_id\tseq_num\tproj_node_flag\tsum_data_flag\tstatus_code\t"
          "wbs_short_name\twbs_name\tparent_wbs_id\r\n";
  text += "%R\t1000\t100\t1\t0\tY\tN\tWS_Open\tBENCH\tBenchmark project\t1\r\n";
  for (int area = 0; area < 20; ++area) {
    text += fmt::format("%R\t{}\t100\t1\t{}\tN\tN\tWS_Open\tA{}\tArea {}\t1000\r\n", 2000 + area, area, area, area);
  }
  // The + 1 in packages keeps the count above zero for fewer than 40 tasks, which the modulo in
  // the task rows needs. Parents 2000 to 2019 are the area rows just written.
  for (int package = 0; package < packages; ++package) {
    text += fmt::format("%R\t{}\t100\t1\t{}\tN\tN\tWS_Open\tP{}\tPackage {}\t{}\r\n", 10000 + package, package,
                        package, package, 2000 + package % 20);
  }

  text += "%T\tRSRC\r\n%F\trsrc_id\tparent_rsrc_id\tclndr_id\trsrc_seq_num\trsrc_name\trsrc_short_name\t"
          "def_qty_per_hr\tcost_qty_type\tactive_flag\tauto_compute_acts_flag\tdef_cost_qty_link_flag\trsrc_type\r\n";
  for (int r = 0; r < 50; ++r) {
    text += fmt::format("%R\t{}\t\t5\t{}\tResource {}\tR{}\t1\tQT_Hour\tY\tY\tY\tRT_Labor\r\n", 900 + r, r, r, r);
  }
  text += "%T\tRSRCRATE\r\n%F\trsrc_rate_id\trsrc_id\tmax_qty_per_hr\tcost_per_qty\tstart_date\r\n";
  // Resource IDs 900 to 949 have to agree with the rows above and with the 900 + t % 50 in
  // TASKRSRC.
  for (int r = 0; r < 50; ++r) {
    text += fmt::format("%R\t{}\t{}\t1\t{}.50\t2023-01-01 00:00\r\n", 5000 + r, 900 + r, 40 + r);
  }

  text += "%T\tACTVTYPE\r\n%F\tactv_code_type_id\tactv_short_len\tseq_num\tactv_code_type\tproj_id\t"
          "actv_code_type_scope\r\n";
  text += "%R\t70\t4\t1\tPhase\t100\tAS_Project\r\n%R\t71\t6\t2\tDiscipline\t\tAS_Global\r\n";
  text += "%T\tACTVCODE\r\n%F\tactv_code_id\tparent_actv_code_id\tactv_code_type_id\tactv_code_name\tshort_name\t"
          "seq_num\r\n";
  // TASKACTV refers to these IDs, 700 to 709 and 800 to 809.
  for (int v = 0; v < 10; ++v) {
    text += fmt::format("%R\t{}\t\t70\tPhase {}\tPH{}\t{}\r\n", 700 + v, v, v, v);
    text += fmt::format("%R\t{}\t\t71\tDiscipline {}\tD{}\t{}\r\n", 800 + v, v, v, v);
  }

  text += xer_task_table_head;
  for (int t = 0; t < tasks; ++t) {
    // Eight tasks start on each working day and last 1 to 10 days; late dates lie three working
    // days after the early ones. Task 21 has start 2 and length 2: early 2023-01-04 to 2023-01-05,
    // late 2023-01-09 to 2023-01-10. The - 1 lets a one-day task finish on the day it starts.
    const int start = t / 8;
    const int length = 1 + t % 10;
    const std::string early_start = working_day(start, "08:00");
    const std::string early_finish = working_day(start + length - 1, "17:00");
    const std::string late_start = working_day(start + 3, "08:00");
    const std::string late_finish = working_day(start + length + 2, "17:00");
    std::string actual_start;
    std::string actual_finish;
    std::string status = "TK_NotStart";
    int remaining = length * 8;
    // Length and status both follow t % 10, so finished tasks are the one-day ones and tasks in
    // progress the two-day ones, with 8 of their 16 hours remaining.
    if (t % 10 == 0) {
      actual_start = early_start;
      actual_finish = early_finish;
      status = "TK_Complete";
      remaining = 0;
    } else if (t % 10 == 1) {
      actual_start = early_start;
      status = "TK_Active";
      remaining = length * 4;
    }
    // Multiples of 50 are multiples of 10 as well, so only finished tasks carry the constraint;
    // its date is the early start.
    const std::string constraint = t % 50 == 0 ? "CS_MSOA" : "";
    // The values follow the column order of xer_task_table_head, so the two must change together.
    // The lone byte 0x96 is not valid UTF-8, which makes the file's text a legacy code page.
    // {0:021}K pads the task ID to a 22-character value unique to the task.
    text += fmt::format(
        "%R\t{0}\t100\t{1}\t5\t{2}\tN\t1\tN\tN\tCP_Drtn\tTT_Task\tDT_FixedDUR2\t{3}\tA{0}\t"
        "Activity number {0} \x96 generated\t\t24\t8\t{4}\t0\t0\t0\t{5}\t0\t0\t0\t{6}\t{7}\t{8}\t{9}\t"
        "{10}\t\t{11}\t{12}\t{11}\t{12}\t{11}\t{12}\t{9}\t{10}\t{13}\tPT_Normal\t\t\t\t\t"
        "{0:021}K\t\t\t\tN\t0\t0\t\t\t2020-03-17 10:00\t2020-03-17 10:00\tadmin\tadmin\t\r\n",
        10000 + t, 10000 + t % packages, t % 10 == 0 ? 100 : 0, status, remaining, length * 8,
        constraint.empty() ? "" : early_start, actual_start, actual_finish, late_start, late_finish, early_start,
        early_finish, constraint);
  }

  text += "%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\t"
          "lag_hr_cnt\tcomments\tfloat_path\taref\tarls\r\n";
  // From the task before (FS), the one before that (SS) and, for every other
  // task, the third before (FF): 2.5 links a task, running forward only.
  static const char* types[] = {"PR_FS", "PR_SS", "PR_FF"};
  int link = 0;
  // The test back <= successor keeps the first tasks from naming a predecessor that does not
  // exist: task 1 gets one link, task 2 two, task 3 three. 100,000 tasks make 249,996 links.
  for (int successor = 1; successor < tasks; ++successor) {
    for (int back = 1; back <= 3 && back <= successor; ++back) {
      if (back == 3 && successor % 2 == 0) {
        continue;
      }
      text += fmt::format("%R\t{}\t{}\t{}\t100\t100\t{}\t{}\t\t\t\t\r\n", 50000 + link, 10000 + successor,
                          10000 + successor - back, types[back - 1], link % 9 == 0 ? 8 : 0);
      ++link;
    }
  }
  text += "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\tcost_qty_link_flag\trole_id\tacct_id\trsrc_id\t"
          "skill_level\tremain_qty\ttarget_qty\tremain_qty_per_hr\ttarget_lag_drtn_hr_cnt\t"
          "target_qty_per_hr\tact_ot_qty\tact_reg_qty\trelag_drtn_hr_cnt\tot_factor\tcost_per_qty\r\n";
  for (int t = 0; t < tasks; ++t) {
    text += fmt::format("%R\t{}\t{}\t100\tY\t\t\t{}\t\t80\t80\t1\t0\t1\t0\t0\t0\t\t50\r\n", 70000 + t, 10000 + t,
                        900 + t % 50);
  }
  text += "%T\tTASKACTV\r\n%F\ttask_id\tactv_code_type_id\tactv_code_id\tproj_id\r\n";
  // Every task gets a Phase and every second one a Discipline as well, so 100,000 tasks make
  // 150,000 rows.
  for (int t = 0; t < tasks; ++t) {
    text += fmt::format("%R\t{}\t70\t{}\t100\r\n", 10000 + t, 700 + t % 10);
    if (t % 2 == 0) {
      text += fmt::format("%R\t{}\t71\t{}\t100\r\n", 10000 + t, 800 + t % 10);
    }
  }
  text += "%E\r\n";
  return text;
}

void BM_XerImport(benchmark::State& state) {
  spdlog::set_level(std::getenv("TVX_BENCH_LOG") ? spdlog::level::info : spdlog::level::warn);
  const int tasks = static_cast<int>(state.range(0));
  const std::string text = generate_xer(tasks);
  std::size_t activities = 0;
  for (auto _ : state) {
    // The stream takes its own copy of the text, which is kept out of the timing.
    state.PauseTiming();
    std::istringstream stream(text);
    state.ResumeTiming();
    auto project = tvx::import_xer(
        stream, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
        [](double, std::string_view) {});
    benchmark::DoNotOptimize(project.get());
    // Only the import counts, not the project's end.
    state.PauseTiming();
    // The count has to be read before reset() frees the project; a failed import reports 0.
    activities = project ? project->storepoints().front()->activityCount() : 0;
    project.reset();
    state.ResumeTiming();
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(activities);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_XerImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
