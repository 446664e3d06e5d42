#pragma once

#include "tvx/core/utilities/log.hpp"

#include <memory>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace tvx::testing {

// One log record as a test sees it.
struct LogRecord {
  LogLevel level;
  std::string text;
  std::string file;     // empty when the record carries no source location
  int line = 0;
  std::string function; // qualified function name, or empty
};

// Captures every record of the default logger (and of any named logger that
// is created while it is alive) for as long as it exists. Records are kept in
// the order they were written.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> records() const;
  // Texts of the records at the given level.
  std::vector<std::string> texts(LogLevel level) const;
  // Texts of all records.
  std::vector<std::string> texts() const;
  // Whether some record has this level and exactly this text.
  bool contains(LogLevel level, const std::string& text) const;
  void clear();

private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<spdlog::logger> previous_default_;
};

} // namespace tvx::testing
