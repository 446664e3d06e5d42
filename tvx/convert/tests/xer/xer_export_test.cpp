// The XER export as a whole: the reviewed bytes of a small project, the
// frame every file has, identifiers, text steps and failing streams.

#include "tvx/convert/xer/xer_export.hpp"

#include "tvx/convert/xer/xer_export_text.hpp"
#include "xer_export_fixture.hpp"
#include "xer_file_tables.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The reviewed file of the fixture project, line by line; the "Lump Sum"
// resource has a new random uuid in every export, so its guid is masked.
const std::vector<std::string> golden_lines =
    {
        "ERMHDR\t7.0\t2024-03-05\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\tProject Management\tUSD",
        "%T\tOBS",
        "%F\tobs_id\tparent_obs_id\tguid\tseq_num\tobs_name\tobs_descr",
        "%R\t1000\t\t\t0\tENTERPRISE\t<HTML><BODY></BODY></HTML>",
        "%T\tUDFTYPE",
        "%F\tudf_type_id\ttable_name\tudf_type_name\tudf_type_label\tlogical_data_type",
        "%T\tPROJECT",
        "%F\tproj_id\tproject_flag\tname_sep_char\tproj_short_name\tclndr_id\tcritical_drtn_hr_cnt\tdef_cost_per_qty\tlast_recalc_date\tplan_start_date\tplan_end_date\tscd_end_date\tadd_by_name\tloaded_scope_level\trsrc_self_add_flag\trsrc_multi_assign_flag\tcritical_path_type\trem_target_link_flag",
        "%R\t1001\tY\t.\tGP\t1002\t0\t0\t2024-03-04 08:00\t2024-03-04 08:00\t\t2024-03-21 17:00\tadmin\t7\tY\tY\tCT_TotFloat\tY",
        "%T\tCALENDAR",
        "%F\tclndr_id\tclndr_name\tproj_id\tclndr_type\tclndr_data\tdefault_flag",
        "%R\t1002\tStandard\t1001\tCA_Project\t(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||3()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||4()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||5()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||6()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||7()())))(0||Exceptions()((0||0(d|45380)())))))\tY",
        "%R\t1003\t7 Day\t1001\tCA_Project\t(0||CalendarData()((0||DaysOfWeek()((0||1()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||3()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||4()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||5()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||6()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||7()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))))(0||Exceptions()())))\tN",
        "%T\tSCHEDOPTIONS",
        "%F\tschedoptions_id\tproj_id\tsched_retained_logic\tsched_float_type\tsched_calendar_on_relationship_lag\tsched_use_expect_end_flag\tsched_progress_override",
        "%R\t0\t1001\tY\tFT_FF\tRCAL_SUCCESSOR\tN\tN",
        "%T\tPROJWBS",
        "%F\twbs_id\tproj_id\tobs_id\tproj_node_flag\twbs_short_name\twbs_name\tphase_id\tparent_wbs_id\tseq_num",
        "%R\t1004\t1001\t1000\tY\tGP\tGolden Project\t\t\t0",
        "%R\t1005\t1001\t1000\tN\t1\tCivil\t\t1004\t1",
        "%R\t1006\t1001\t1000\tN\t2\tMechanical\t\t1004\t2",
        "%R\t1007\t1001\t1000\tN\t3\t \t\t1004\t3",
        "%R\t1008\t1001\t1000\tN\t1\tZone 1\t\t1005\t1",
        "%R\t1009\t1001\t1000\tN\t2\tZone 2\t\t1005\t2",
        "%R\t1010\t1001\t1000\tN\t1\tZone 1\t\t1006\t1",
        "%R\t1011\t1001\t1000\tN\t1\t \t\t1007\t1",
        "%T\tRSRC",
        "%F\trsrc_id\tparent_rsrc_id\tguid\trsrc_seq_num\trsrc_name\trsrc_short_name\tdef_qty_per_hr\tcost_qty_type\tactive_flag\tauto_compute_acts_flag\tdef_cost_qty_link_flag\trsrc_type",
        "%R\t1012\t\tAAAAAAAAAAAAAAAAAAAAwQ\t100\tCrane\tCrane\t1\tQT_Hour\tY\tY\tY\tRT_Equip",
        "%R\t1013\t\tLUMPSUMGUID\t100\tLump Sum\tLump Sum\t1\tQT_Hour\tY\tY\tY\tRT_Labor",
        "%T\tRSRCRATE",
        "%F\trsrc_rate_id\trsrc_id\tmax_qty_per_hr\tcost_per_qty",
        "%R\t1014\t1012\t1.000000\t50.000000",
        "%R\t1015\t1013\t0.000000\t1.000000",
        "%T\tTASK",
        "%F\ttask_id\tproj_id\twbs_id\tclndr_id\tphys_complete_pct\tcomplete_pct_type\ttask_type\tstatus_code\ttask_code\ttask_name\ttotal_float_hr_cnt\tfree_float_hr_cnt\tremain_drtn_hr_cnt\tact_work_qty\tremain_work_qty\ttarget_work_qty\ttarget_drtn_hr_cnt\ttarget_equip_qty\tact_equip_qty\tremain_equip_qty\tcstr_date\tact_start_date\tact_end_date\tlate_start_date\tlate_end_date\texpect_end_date\tearly_start_date\tearly_end_date\ttarget_start_date\ttarget_end_date\tcstr_type\tguid\tsuspend_date\tresume_date\tcstr_date2\tcstr_type2\tdriving_path_flag\texternal_early_start_date\texternal_late_end_date\tduration_type\trestart_date\treend_date\trsrc_id",
        "%R\t1016\t1001\t1006\t1003\t0\tCP_Drtn\tTT_FinMile\tTK_NotStart\tM1020\tHandover\t24\t24\t0\t0\t0\t0\t0\t0\t0\t0\t2024-03-25 17:00\t\t\t2024-03-24 08:00\t2024-03-24 17:00\t\t2024-03-21 17:00\t2024-03-21 17:00\t2024-03-21 17:00\t2024-03-21 17:00\tCS_MEOB\tAAAAAAAAAAAAAAAAAAAAAw\t\t\t\t\tN\t\t\tDT_FixedDUR2\t2024-03-21 17:00\t2024-03-21 17:00\t",
        "%R\t1017\t1001\t1008\t1002\t0\tCP_Drtn\tTT_Task\tTK_NotStart\tA1000\tSite \x93survey\x94 caf\xE9 \x80\t16\t0\t40\t0\t0\t0\t40\t0\t0\t0\t\t\t\t2024-03-06 08:00\t2024-03-12 17:00\t\t2024-03-04 08:00\t2024-03-08 17:00\t2024-03-04 08:00\t2024-03-08 17:00\t\tAAAAAAAAAAAAAAAAAAAAAQ\t\t\t\t\tY\t\t\tDT_FixedDUR2\t2024-03-04 08:00\t2024-03-08 17:00\t1012",
        "%R\t1018\t1001\t1009\t1002\t0\tCP_Drtn\tTT_Task\tTK_NotStart\tA1010\tFoundations\t0\t0\t40\t0\t0\t0\t40\t0\t0\t0\t2024-03-13 00:00\t\t\t2024-03-13 08:00\t2024-03-19 17:00\t\t2024-03-13 08:00\t2024-03-19 17:00\t2024-03-13 08:00\t2024-03-19 17:00\tCS_MSOA\tAAAAAAAAAAAAAAAAAAAAAg\t\t\t\t\tN\t\t\tDT_FixedDUR2\t2024-03-13 08:00\t2024-03-19 17:00\t",
        "%R\t1019\t1001\t1010\t1002\t40.00\tCP_Drtn\tTT_Task\tTK_Active\tA1030\tCommissioning\t8\t8\t48\t0\t0\t0\t80\t0\t0\t0\t\t2024-03-01 08:00\t\t2024-03-05 08:00\t2024-03-12 17:00\t\t2024-03-04 08:00\t2024-03-11 17:00\t2024-03-01 08:00\t2024-03-14 17:00\t\tAAAAAAAAAAAAAAAAAAAABA\t\t\t\t\tN\t\t\tDT_FixedDUR2\t2024-03-04 08:00\t2024-03-11 17:00\t1012",
        "%R\t1020\t1001\t1011\t1002\t0\tCP_Drtn\tTT_Task\tTK_Complete\tA1040\tMobilise\t\t\t0\t0\t0\t0\t32\t0\t0\t0\t\t2024-02-26 08:00\t2024-02-29 17:00\t\t\t\t\t\t\t2024-02-29 17:00\t\tAAAAAAAAAAAAAAAAAAAABQ\t\t\t\t\tN\t\t\tDT_FixedDUR2\t\t\t",
        "%T\tACTVCODE",
        "%F\tactv_code_id\tactv_code_type_id\tproj_id\tactv_code_name\tshort_name\tparent_actv_code_id\tseq_num",
        "%R\t1021\t1022\t1001\tNorth\tNorth\t\t1",
        "%R\t1023\t1022\t1001\tSouth\tSouth\t\t2",
        "%T\tTASKPRED",
        "%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt",
        "%R\t1024\t1018\t1017\t1001\t1001\tPR_FS\t16",
        "%R\t1025\t1019\t1017\t1001\t1001\tPR_SS\t16",
        "%R\t1026\t1016\t1018\t1001\t1001\tPR_FF\t0",
        "%R\t1027\t1016\t1020\t1001\t1001\tPR_SF\t-8",
        "%T\tTASKRSRC",
        "%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tremain_qty\ttarget_qty\tremain_qty_per_hr\ttarget_qty_per_hr\tact_reg_qty\ttarget_cost\tact_reg_cost\tremain_cost\tact_start_date\tact_end_date\trestart_date\treend_date\ttarget_start_date\ttarget_end_date\trem_late_start_date\trem_late_end_date\trollup_dates_flag\trate_type\trsrc_type\tcost_per_qty_source_type\tcost_qty_link_flag\tcost_per_qty",
        "%R\t1028\t1017\t1001\t1012\t40.000000\t40.000000\t1.000000\t1.000000\t0.000000\t16100.00\t0.00\t16100.00\t\t\t2024-03-04 08:00\t2024-03-08 17:00\t2024-03-04 08:00\t2024-03-08 17:00\t2024-03-06 08:00\t2024-03-12 17:00\tY\tCOST_PER_QTY\tRT_Equip\tST_Rsrc\tY\t50.000000",
        "%R\t1029\t1019\t1001\t1012\t12.000000\t20.000000\t0.250000\t0.250000\t2.000000\t8100.00\t900.00\t4800.00\t2024-03-01 08:00\t\t2024-03-04 08:00\t2024-03-11 17:00\t2024-03-01 08:00\t2024-03-14 17:00\t2024-03-05 08:00\t2024-03-12 17:00\tY\tCOST_PER_QTY\tRT_Equip\tST_Rsrc\tY\t50.000000",
        "%R\t1030\t1019\t1001\t1013\t214.285714\t250.000000\t4.464286\t3.125000\t35.714286\t250.00\t35.71\t214.29\t2024-03-01 08:00\t\t2024-03-04 08:00\t2024-03-11 17:00\t2024-03-01 08:00\t2024-03-14 17:00\t2024-03-05 08:00\t2024-03-12 17:00\tY\tCOST_PER_QTY\tRT_Labor\tST_Rsrc\tY\t1.000000",
        "%R\t1031\t1017\t1001\t1013\t1234.500000\t1234.500000\t30.862500\t30.862500\t0.000000\t1234.50\t0.00\t1234.50\t\t\t2024-03-04 08:00\t2024-03-08 17:00\t2024-03-04 08:00\t2024-03-08 17:00\t2024-03-06 08:00\t2024-03-12 17:00\tY\tCOST_PER_QTY\tRT_Labor\tST_Rsrc\tY\t1.000000",
        "%T\tTASKACTV",
        "%F\ttask_id\tactv_code_type_id\tactv_code_id\tproj_id",
        "%R\t1017\t1022\t1021\t1001",
        "%R\t1018\t1022\t1023\t1001",
        "%R\t1019\t1022\t1021\t1001",
        "%T\tACTVTYPE",
        "%F\tactv_code_type_id\tactv_short_len\tseq_num\tactv_code_type\tproj_id\twbs_id\tactv_code_type_scope",
        "%R\t1022\t5\t4\tArea\t1001\t\tAS_Project",
        "%T\tUDFVALUE",
        "%F\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_text\tudf_number",
};

// The guid field of the "Lump Sum" RSRC row replaced by LUMPSUMGUID.
std::string mask_lump_sum_guid(std::string text) {
  // The name and the short name side by side occur only in the RSRC row; other rows refer to the
  // resource by its id. A text without the row is returned unchanged.
  const std::string marker = "\tLump Sum\tLump Sum\t";
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) {
    return text;
  }
  // Had no line break been found, npos + 1 would wrap to 0, the start of the text.
  const std::size_t lineStart = text.rfind("\n", at) + 1;
  // %R, rsrc_id, parent_rsrc_id, then the guid.
  std::size_t field = lineStart;
  // Each turn moves past one tab. In "%R\t1013\t\tguid\t100" the first lands on 1013, the second
  // on the empty parent_rsrc_id and the third on the guid.
  for (int i = 0; i < 3; ++i) {
    field = text.find('\t', field) + 1;
  }
  const std::size_t fieldEnd = text.find('\t', field);
  text.replace(field, fieldEnd - field, "LUMPSUMGUID");
  return text;
}

// Each line ends in CR LF except the closing %E, which ends the file without a line break.
std::string golden_text() {
  std::string text;
  for (const std::string& line : golden_lines) {
    text += line;
    text += "\r\n";
  }
  return text + "%E";
}

// The clock is declared first, so it is already fixed when the project is built and is released
// only after the project is gone. Its date is the one in the ERMHDR line. Each test gets a new
// object of this class, so changes to the fixture do not reach the next test.
class XerExportTest : public ::testing::Test {
 protected:
  testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 5)};
  testing::XerExportProject fixture;
};

// Most numbers in the file follow from the fixture. Commissioning has one day done and six left,
// so its lump sum of 250.00 splits into 250 / 7 = 35.71 actual and 214.29 remaining. Its crane is
// booked at 2 units a day: 2 used, 12 remaining and 20 planned over 10 days. Row ids come from one
// sequence running through the tables, so a row added early on changes the ids of the rows after
// it, and the references to them.
TEST_F(XerExportTest, WritesTheReviewedBytes) { EXPECT_EQ(mask_lump_sum_guid(fixture.exported()), golden_text()); }

TEST_F(XerExportTest, FrameAndTableOrder) {
  fixture.options.costAccounts = 1;
  // With this value the file has no WBS below the project node, as the checks further down show.
  fixture.options.wbsGeneration = 2;
  const std::string text = fixture.exported();
  EXPECT_TRUE(text.starts_with("ERMHDR\t7.0\t2024-03-05\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\t"
                               "Project Management\tUSD\r\n%T\tOBS\r\n"));
  // A table without rows still gets its %T and %F lines, and the last table is one of those.
  EXPECT_TRUE(text.ends_with("%T\tUDFVALUE\r\n%F\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_text\tudf_number\r\n%E"));
  std::vector<std::string> tables;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // getline splits at the line feed and leaves the carriage return on the line, so a line
    // without one was ended wrongly. Only the closing %E has none.
    ASSERT_TRUE(line == "%E" || line.ends_with("\r")) << line;
    if (line.starts_with("%T\t")) {
      // Drops "%T" and the tab in front and the carriage return at the end: "%T\tOBS\r" has 7
      // characters, and substr(3, 3) gives "OBS".
      tables.push_back(line.substr(3, line.size() - 4));
    }
  }
  EXPECT_EQ(tables, (std::vector<std::string>{"OBS", "UDFTYPE", "PROJECT", "CALENDAR", "SCHEDOPTIONS", "PROJWBS",
                                              "RSRC", "RSRCRATE", "TASK", "ACTVCODE", "TASKPRED", "TASKRSRC",
                                              "TASKACTV", "ACTVTYPE", "UDFVALUE"}));
  // read_tables leaves out tables that have no rows, so a missing key here means an empty table;
  // the list above has already shown that both headings are in the file.
  const testing::FileTables read = testing::read_tables(text);
  EXPECT_FALSE(read.contains("UDFTYPE"));
  EXPECT_FALSE(read.contains("UDFVALUE"));
  // No WBS: the project node alone, and TASK in the storepoint's order.
  ASSERT_EQ(read.at("PROJWBS").size(), 1u);
  std::vector<std::string> ids;
  for (const testing::FileRow& row : read.at("TASK")) {
    ids.push_back(row.at("task_code"));
  }
  // With the WBS written, M1020 comes first instead, because the tasks then follow their nodes and
  // the Mechanical node precedes the zones.
  EXPECT_EQ(ids, (std::vector<std::string>{"A1000", "A1010", "M1020", "A1030", "A1040"}));
  // The costs go elsewhere with costAccounts at 1, so the added resource must not appear.
  EXPECT_EQ(text.find("Lump Sum"), std::string::npos);
}

// The ids count up from 1000 in the order they are first needed. The type of the Area code, for
// example, gets 1022 while ACTVCODE is written, although its own row follows only in ACTVTYPE.
TEST_F(XerExportTest, IdentifiersAreSharedAcrossTables) {
  const testing::FileTables read = testing::read_tables(fixture.exported());
  EXPECT_EQ(read.at("OBS").at(0).at("obs_id"), "1000");
  EXPECT_EQ(read.at("PROJECT").at(0).at("proj_id"), "1001");
  EXPECT_EQ(read.at("PROJECT").at(0).at("clndr_id"), "1002");
  std::string surveyId;
  for (const testing::FileRow& row : read.at("TASK")) {
    if (row.at("task_code") == "A1000") {
      surveyId = row.at("task_id");
    }
  }
  // An empty id would match any empty field below and let the checks pass for nothing.
  ASSERT_FALSE(surveyId.empty());
  // Throws through at() if the table has no rows, which fails the test as well.
  const auto holds = [&](const std::string& table, const std::string& field) {
    for (const testing::FileRow& row : read.at(table)) {
      if (row.at(field) == surveyId) {
        return true;
      }
    }
    return false;
  };
  // The survey is looked up as a predecessor because no link leads to it: it has two successors
  // and never stands in the task_id column of this table. Its crane assignment and its Area code
  // supply the rows for the other two checks.
  EXPECT_TRUE(holds("TASKPRED", "pred_task_id"));
  EXPECT_TRUE(holds("TASKRSRC", "task_id"));
  EXPECT_TRUE(holds("TASKACTV", "task_id"));
}

TEST_F(XerExportTest, StorepointWithoutCalendarsOrActivitiesStaysWellFormed) {
  Storepoint* empty = fixture.project.createStorepoint("Empty", false);
  // The export takes its storepoint from the layout, so the filled storepoint in the same project
  // must leave no trace in the file.
  fixture.layout->setStorepoint(empty);
  const std::string text = fixture.exported();
  // The heading of CALENDAR is followed at once by the next table, which shows that it is written
  // even without a single row.
  EXPECT_NE(text.find("%T\tCALENDAR\r\n%F\tclndr_id\tclndr_name\tproj_id\tclndr_type\tclndr_data\tdefault_flag\r\n"
                      "%T\tSCHEDOPTIONS"),
            std::string::npos);
  const testing::FileTables read = testing::read_tables(text);
  EXPECT_FALSE(read.contains("TASK"));
  // With no activity there is no finish to report, so the field is empty instead of holding a
  // placeholder date. In the full fixture it is the handover's early finish, 2024-03-21 17:00.
  EXPECT_EQ(read.at("PROJECT").at(0).at("scd_end_date"), "");
}

TEST(XerExportText, ValuesAreCleanedConvertedCutAndQuoted) {
  // maxLength counts bytes of the converted text, and nullopt means no limit.
  struct Case {
    std::string value;
    std::optional<std::size_t> maxLength;
    std::string written;
  };
  // The target is Windows-1252, one byte a character. U+0085 turns into "?" because byte 0x85
  // would read as an ellipsis there, while 0x81 stands for no character and passes. The overlong
  // pair C0 89 would decode to a tab, so it has to become one "?". Conversion comes before the
  // cut: "ééé" is six bytes of UTF-8, and a limit of 2 keeps two letters, not one. Doubling comes
  // last, so a limit of 3 can give four bytes.
  const std::vector<Case> cases = {
      {"plain", std::nullopt, "plain"},
      {"say \"hi\"", std::nullopt, "say \"\"hi\"\""},
      // Line breaks and tabs cannot start a row or shift a column.
      {"two\r\nlines\tand a tab", std::nullopt, "two  lines and a tab"},
      {"caf\xC3\xA9", std::nullopt, "caf\xE9"},
      {"\xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D", std::nullopt, "\x80 5 \x93quoted\x94"},
      {"emoji \xF0\x9F\x98\x80!", std::nullopt, "emoji ?!"},
      {"C1 \xC2\x85 and \xC2\x81", std::nullopt, "C1 ? and \x81"},
      {"cut short \xE2\x82", std::nullopt, "cut short ?"},
      {"overlong \xC0\x89 tab", std::nullopt, "overlong ? tab"},
      {std::string("nul ") + '\0', std::nullopt, "nul ?"},
      {"abcdef", 4, "abcd"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xE9\xE9"},
      // Cut before quoting: a quote is never cut in half.
      {"ab\"cd", 3, "ab\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Compares bytes, so the expected texts are written in the target code page and not in UTF-8.
    EXPECT_EQ(xer::export_value(c.value, "test", c.maxLength), c.written);
  }
  // Unlike export_value, this puts quotes around the whole text and keeps the tab, doubling only
  // the quotes inside.
  EXPECT_EQ(xer::quote_value("a\tb\"c"), "\"a\tb\"\"c\"");
}

TEST(XerExportText, ReplacedLineBreaksAreLogged) {
  // Must exist before the call, since it can hold only what is logged during its lifetime.
  testing::LogCapture log;
  EXPECT_EQ(xer::export_value("a\nb", "task_name", std::nullopt), "a b");
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

TEST_F(XerExportTest, FailingStreamGivesFalseAndALogLine) {
  testing::LogCapture log;
  std::ostringstream out;
  // The stream is broken before the first byte. Standard streams do not throw on this by default
  // and drop what is written, so the export has to look at the stream's state to notice.
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(export_xer(fixture.project, *fixture.layout, out, fixture.options));
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

TEST_F(XerExportTest, FileIsReplacedOnlyWhenWhole) {
  testing::TemporaryFolder folder;
  const std::filesystem::path target = folder / "out.xer";
  // The temporary stream is closed at the end of this statement, so the old content is on disk
  // before the export begins.
  std::ofstream(target) << "old";
  ASSERT_TRUE(export_xer_file(fixture.project, *fixture.layout, target, fixture.options));
  // Opened as binary so that the CR LF line ends reach the comparison untouched on each platform.
  std::ifstream in(target, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(mask_lump_sum_guid(bytes.str()), golden_text());
  // Only the target is left; a temporary file that stayed behind would make the count 2.
  EXPECT_EQ(testing::file_count(folder.path()), 1u);
}

TEST_F(XerExportTest, FullDiskLeavesTheTargetAlone) {
  // This Linux device opens like a normal file but refuses each write for lack of space. Systems
  // without it skip the test.
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  testing::LogCapture log;
  std::ofstream full("/dev/full", std::ios::binary);
  ASSERT_TRUE(full.is_open());
  // The file stream buffers what it is given, so the refusal may show only when the buffer is
  // flushed. The export must have flushed before it decides on its result, as the stream is still
  // open when it returns.
  EXPECT_FALSE(export_xer(fixture.project, *fixture.layout, full, fixture.options));
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

TEST_F(XerExportTest, FailedReplaceLeavesTheTargetAlone) {
  // The target is a folder with a file in it: the finished export cannot be
  // renamed over it.
  testing::TemporaryFolder folder;
  const std::filesystem::path target = folder / "taken.xer";
  std::filesystem::create_directory(target);
  // The file inside lets the last check tell a folder left alone from one that was emptied or made
  // anew.
  std::ofstream(target / "inside") << "old";
  // The error code is an optional last argument, left out in the test of the successful
  // replacement, and here it has to carry the reason for the failure.
  std::error_code error;
  testing::LogCapture log;
  EXPECT_FALSE(export_xer_file(fixture.project, *fixture.layout, target, fixture.options, &error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  // The finished but unplaced export has to be removed again: left next to the target, it would
  // raise this count to 2.
  EXPECT_EQ(testing::file_count(folder.path()), 1u);
  EXPECT_EQ(testing::file_count(target), 1u);
}

} // namespace
} // namespace tvx
