#include "tvx/core/utilities/log.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

struct Sample {
  bool refuse(int value) const {
    TVX_LOG_ERROR("Refused {}. Aborting.", value);
    return false;
  }
};

TEST(Log, ErrorsCarryTheirSourceLocation) {
  testing::LogCapture log;
  Sample{}.refuse(3);
  TVX_LOG_WARN("a warning {}", "without location");
  const auto records = log.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Refused 3. Aborting.");
  EXPECT_EQ(records[0].file, "tvx/core/tests/utilities/log_test.cpp");
  EXPECT_EQ(records[0].function, "tvx::{anonymous}::Sample::refuse");
  EXPECT_GT(records[0].line, 0);
  EXPECT_EQ(records[1].level, LogLevel::warning);
  EXPECT_TRUE(records[1].file.empty());
}

// A record quoting a long text of a file is cut, at a character boundary.
TEST(Log, LongRecordsAreCut) {
  testing::LogCapture log;
  const std::string text(max_log_record_bytes - 3, 'x');
  TVX_LOG_INFO("{}", text + "\xC3\xA9\xC3\xA9" + std::string(1 << 20, 'y'));
  TVX_LOG_INFO("{}", text);
  const auto texts = log.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], text + "\xC3\xA9... [" + std::to_string(2 + (1 << 20)) + " more bytes not logged]");
  EXPECT_EQ(texts[1], text);
}

// Within a limit, each kind of record is written a hundred times; the rest
// are told in one line per kind when the limit goes.
TEST(Log, RepeatsWithinALimitAreSummarised) {
  testing::LogCapture log;
  {
    const LogRepeatLimit limit;
    for (int i = 0; i < 250; ++i) {
      TVX_LOG_WARN("Duplicate {} refused", i);
      if (i % 2 == 0) {
        TVX_LOG_INFO("Other {}", i);
      }
    }
    Sample{}.refuse(1);
    EXPECT_EQ(log.texts(LogLevel::warning).size(), LogRepeatLimit::written);
  }
  TVX_LOG_WARN("Duplicate {} refused", 0); // written again once the limit is gone
  const auto warnings = log.texts(LogLevel::warning);
  ASSERT_EQ(warnings.size(), LogRepeatLimit::written + 2);
  EXPECT_EQ(warnings[99], "Duplicate 99 refused");
  EXPECT_EQ(warnings[100], "150 more records like this were not logged: Duplicate {} refused");
  EXPECT_EQ(warnings[101], "Duplicate 0 refused");
  const auto infos = log.texts(LogLevel::info);
  ASSERT_EQ(infos.size(), LogRepeatLimit::written + 1);
  EXPECT_EQ(infos.back(), "25 more records like this were not logged: Other {}");
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Refused 1. Aborting."});
}

TEST(Log, QualifiedFunctionNames) {
  EXPECT_EQ(qualified_function_name("bool tvx::Storepoint::deleteActivity(const boost::uuids::uuid&)"),
            "tvx::Storepoint::deleteActivity");
  EXPECT_EQ(qualified_function_name("std::optional<int> tvx::percent_from_str(std::string_view)"),
            "tvx::percent_from_str");
  EXPECT_EQ(qualified_function_name("tvx::Storepoint::Storepoint()"), "tvx::Storepoint::Storepoint");
  EXPECT_EQ(qualified_function_name("const T& tvx::Box<T>::get() const [with T = int]"), "tvx::Box<T>::get");
}

// gcc and clang spell anonymous namespaces differently; records read the same.
TEST(Log, AnonymousNamespacesReadTheSameOnEveryCompiler) {
  EXPECT_EQ(qualified_function_name("bool tvx::{anonymous}::Sample::refuse(int) const"),
            "tvx::{anonymous}::Sample::refuse");
  EXPECT_EQ(qualified_function_name("bool tvx::(anonymous namespace)::Sample::refuse(int) const"),
            "tvx::{anonymous}::Sample::refuse");
  EXPECT_EQ(qualified_function_name("void (anonymous namespace)::run((anonymous namespace)::Box<(anonymous namespace)::Item>)"),
            "{anonymous}::run");
  EXPECT_EQ(qualified_function_name("int (anonymous namespace)::Outer::(anonymous namespace)::count()"),
            "{anonymous}::Outer::{anonymous}::count");
}

} // namespace
} // namespace tvx
