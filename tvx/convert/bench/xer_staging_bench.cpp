// Staging of a generated XER text: N TASK rows, 2.5 N TASKPRED rows and one
// TASKRSRC row per task, with the columns a scheduling tool writes.

#include "tvx/convert/text/code_page.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "xer_task_table_head.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <string>

namespace {

// Builds the whole text in memory from tab-separated lines: %T names a table, %F its columns, %R
// gives a row and %E ends the file. Values match columns by position alone, so a row format must
// keep one field for each column of its header, empty ones included. The result depends only on
// the task count, so equal counts give identical bytes.
std::string generate_xer(int tasks) {
  std::string text;
  // Reserves room for a task's rows in all its tables at once, to limit reallocation while
  // appending; a wrong estimate costs time, not correctness.
  text.reserve(static_cast<std::size_t>(tasks) * 900);
  text += "ERMHDR\t8.2.0\t2020-03-17\tProject\tadmin\tPrimavera Admin\tdbxDatabaseNoName\tProject Management\tUSD\r\n";
  text += "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\tlast_recalc_date\tplan_start_date\r\n";
  text += "%R\t100\tBENCH\t2023-01-15 17:00\t2023-01-02 08:00\r\n";
  text += "%T\tCALENDAR\r\n%F\tclndr_id\tdefault_flag\tclndr_name\tclndr_type\tday_hr_cnt\tclndr_data\r\n";
  text += "%R\t5\tY\tStandard\tCA_Base\t8\t(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||7()())))))\r\n";
  text += "%T\tRSRC\r\n%F\trsrc_id\trsrc_seq_num\trsrc_name\trsrc_short_name\tdef_qty_per_hr\trsrc_type\r\n";
  // Ids 900 to 949, the range the TASKRSRC rows below pick from with 900 + t % 50; change both
  // together.
  for (int r = 0; r < 50; ++r) {
    text += fmt::format("%R\t{}\t{}\tResource {}\tR{}\t1\tRT_Labor\r\n", 900 + r, r, r, r);
  }
  text += xer_task_table_head;
  for (int t = 0; t < tasks; ++t) {
    // The 60 fields follow xer_task_table_head in order. \x96 is the Windows-1252 en dash, a lone
    // byte that is not valid UTF-8; the space after it also ends the hex escape.
    text += fmt::format(
        "%R\t{0}\t100\t{1}\t5\t0\tN\t1\tN\tN\tCP_Drtn\tTT_Task\tDT_FixedDUR2\tTK_NotStart\tA{0}\t"
        "Activity number {0} \x96 generated\t\t40\t0\t80\t0\t0\t0\t80\t0\t0\t0\t\t\t\t2023-03-01 08:00\t"
        "2023-03-14 17:00\t\t2023-02-15 08:00\t2023-02-28 17:00\t2023-02-15 08:00\t2023-02-28 17:00\t"
        "2023-02-15 08:00\t2023-02-28 17:00\t2023-03-01 08:00\t2023-03-14 17:00\t\tPT_Normal\t\t\t\t\t"
        "K{0:020}AAAAAAAAAA\t\t\t\tN\t0\t0\t\t\t2020-03-17 10:00\t2020-03-17 10:00\tadmin\tadmin\t\r\n",
        10000 + t, 2000 + t % 500);
  }
  text += "%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\t"
          "lag_hr_cnt\tcomments\tfloat_path\taref\tarls\r\n";
  // Integer arithmetic: 10,000 tasks give 25,000 links, 5 tasks give 12.
  const int links = tasks * 5 / 2;
  for (int l = 0; l < links; ++l) {
    // Evaluated left to right, so five links cover two successors: l = 0, 1, 2 give 10001 and l =
    // 3, 4 give 10002. The remainder wraps the last links back to 10001.
    const int successor = 10000 + 1 + l * 2 / 5 % (tasks > 1 ? tasks - 1 : 1);
    text += fmt::format("%R\t{}\t{}\t{}\t100\t100\tPR_FS\t0\t\t\t2023-03-01 08:00\t2023-03-01 08:00\r\n",
                        50000 + l, successor, successor - 1 - l % 3 % (successor - 9999));
  }
  text += "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\tcost_qty_link_flag\trole_id\tacct_id\trsrc_id\t"
          "skill_level\tremain_qty\ttarget_qty\tremain_qty_per_hr\ttarget_lag_drtn_hr_cnt\t"
          "target_qty_per_hr\tact_ot_qty\tact_reg_qty\trelag_drtn_hr_cnt\tot_factor\tcost_per_qty\r\n";
  for (int t = 0; t < tasks; ++t) {
    text += fmt::format("%R\t{}\t{}\t100\tY\t\t\t{}\t\t80\t80\t1\t0\t1\t0\t0\t0\t\t50\r\n", 70000 + t, 10000 + t,
                        900 + t % 50);
  }
  text += "%E\r\n";
  return text;
}

void BM_XerStaging(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const int tasks = static_cast<int>(state.range(0));
  const std::string text = generate_xer(tasks);
  for (auto _ : state) {
    // The text goes in undecoded, so conversion is not timed here. The database is destroyed at
    // the end of each pass, inside the timing.
    tvx::SqliteDatabase db =
        tvx::xer_to_sqlite3(text, ":memory:", tvx::XerScope::SupportedTables, [](double, std::string_view) {});
    benchmark::DoNotOptimize(db.handle());
  }
  state.counters["tasks"] = static_cast<double>(tasks);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  // Total over all passes, from which the library derives a throughput comparable between the two
  // sizes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_XerStaging)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A TASK table split into N sections of one row each: the statements of a
// table are compiled once, not once a section.
void BM_XerStagingOneRowSections(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const int sections = static_cast<int>(state.range(0));
  std::string text = "ERMHDR\t8.2.0\r\n%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\r\n%R\t100\tBENCH\r\n";
  for (int t = 0; t < sections; ++t) {
    // Every section repeats the same four columns, and only the id and code change.
    text += fmt::format("%T\tTASK\r\n%F\ttask_id\tproj_id\ttask_code\ttask_type\r\n%R\t{0}\t100\tA{0}\tTT_Task\r\n",
                        10000 + t);
  }
  text += "%E\r\n";
  for (auto _ : state) {
    tvx::SqliteDatabase db =
        tvx::xer_to_sqlite3(text, ":memory:", tvx::XerScope::SupportedTables, [](double, std::string_view) {});
    benchmark::DoNotOptimize(db.handle());
  }
  state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK(BM_XerStagingOneRowSections)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

void BM_Cp1252ToUtf8(benchmark::State& state) {
  const std::string text = generate_xer(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Nearly all input is ASCII; each task adds one byte that takes three in UTF-8.
    std::string utf8 = tvx::cp1252_to_utf8(text);
    benchmark::DoNotOptimize(utf8.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Cp1252ToUtf8)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
