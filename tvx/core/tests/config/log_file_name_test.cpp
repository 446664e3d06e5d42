/*
 * Checks how a log file name is made from a format template, a start time and a process ID. Usable
 * templates give the formatted name and log nothing. Each unusable one gives the name built from
 * the default template, and exactly one warning with the template and the reason.
 */
#include "tvx/core/config/log_file_name.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <ostream>
#include <string>

namespace tvx {
namespace {

// The single-digit month, day, minute and second show that fields are padded with zeros:
// 2024-03-05--14-07-09.
const boost::posix_time::ptime start(boost::gregorian::date(2024, 3, 5),
                                     boost::posix_time::time_duration(14, 7, 9));

TEST(LogFileName, FormatsTheStartTimeAndProcessId) {
  testing::LogCapture log;
  EXPECT_EQ(log_file_name("tvx-{0:%Y-%m-%d--%H-%M-%S}-{1}.log", start, 4242), "tvx-2024-03-05--14-07-09-4242.log");
  EXPECT_EQ(log_file_name("tarvena-{0:%Y-%m-%d--%H-%M-%S}-{1}.log", start, 7), "tarvena-2024-03-05--14-07-09-7.log");
  EXPECT_EQ(log_file_name("plain.log", start, 7), "plain.log");
  // The refusal of ".." is for the whole name, so dots inside a longer name pass.
  EXPECT_EQ(log_file_name("run..{1}.log", start, 7), "run..7.log");
  EXPECT_TRUE(log.records().empty());
}

struct BadTemplate {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  std::string label;
  std::string name_template;
  std::string reason_part;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadTemplate. Failures then show the label instead of raw bytes.
void PrintTo(const BadTemplate& c, std::ostream* out) { *out << c.label; }

class UnusableLogFileTemplate : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(UnusableLogFileTemplate, FallsBackToTheDefault) {
  testing::LogCapture log;
  EXPECT_EQ(log_file_name(GetParam().name_template, start, 4242), "tvx-2024-03-05--14-07-09-4242.log");
  const auto warnings = log.texts(LogLevel::warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("The log file name template '" + GetParam().name_template + "' cannot be used ("))
      << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().reason_part), std::string::npos) << warnings[0];
}

// Only arguments 0 and 1 exist, so {2} fails; {1:>300} would pad 4242 to 300 characters.
INSTANTIATE_TEST_SUITE_P(
    Templates, UnusableLogFileTemplate,
    ::testing::Values(BadTemplate{"MissingArgument", "log-{2}.log", "argument"},
                      BadTemplate{"UnknownTimeField", "log-{0:%Q}.log", "format"},
                      BadTemplate{"UnclosedField", "log-{", "invalid"},
                      BadTemplate{"ParentFolder", "../{1}.log", "path separator"},
                      BadTemplate{"SubFolder", "logs/{1}.log", "path separator"},
                      BadTemplate{"WindowsSeparator", "a\\{1}.log", "path separator"},
                      BadTemplate{"DotDot", "..", "not a file name"},
                      BadTemplate{"Empty", "", "empty"},
                      BadTemplate{"TooLong", "{1:>300}", "too long"},
                      BadTemplate{"HugeWidth", "{1:>2000000}", "too long"}, // cut, never allocated
                      BadTemplate{"LineBreak", "log\n{1}.log", "control character"}),
    [](const ::testing::TestParamInfo<BadTemplate>& info) { return info.param.label; });

// A default-constructed ptime is not_a_date_time, which has no calendar fields to format; the
// epoch year 1970 stands in for it.
TEST(LogFileName, ASpecialStartTimeStillGivesAName) {
  EXPECT_EQ(log_file_name("run-{0:%Y}-{1}.log", boost::posix_time::ptime(), 1), "run-1970-1.log");
}

} // namespace
} // namespace tvx
