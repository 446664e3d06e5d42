#pragma once

#include "tvx/testing/log_capture.hpp"

#include <string>
#include <string_view>

namespace tvx::testing {

// Checks what a stored-key reader logged for one key: nothing when the
// expected record is empty, else exactly one error record with that text,
// written by tvx::deserialize_v1 in the given source file (its path from
// "core/src/").
void expect_reader_record(const LogCapture& log, std::string_view key, const std::string& record,
                          std::string_view source_file);

} // namespace tvx::testing
