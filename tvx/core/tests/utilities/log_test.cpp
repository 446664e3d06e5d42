#include "tvx/core/utilities/log.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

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
