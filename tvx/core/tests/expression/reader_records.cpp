/*
 * Compares the log captured while a stored key was read with the one record expected for that key,
 * or with silence.
 */
#include "reader_records.hpp"

#include <gtest/gtest.h>

namespace tvx::testing {

void expect_reader_record(const LogCapture& log, std::string_view key, const std::string& record,
                          std::string_view source_file) {
  const auto records = log.records();
  if (record.empty()) {
    EXPECT_TRUE(records.empty()) << key;
    return;
  }
  // A fatal check, so records[0] below is never read from an empty list.
  ASSERT_EQ(records.size(), 1u) << key;
  EXPECT_EQ(records[0].level, LogLevel::error) << key;
  EXPECT_EQ(records[0].text, record);
  EXPECT_EQ(records[0].function, "tvx::deserialize_v1") << key;
  EXPECT_TRUE(records[0].file.ends_with(source_file)) << records[0].file;
}

} // namespace tvx::testing
