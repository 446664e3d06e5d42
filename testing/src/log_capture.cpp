/*
 * Captures log messages by replacing spdlog's default logger with one whose sink stores each
 * message in a vector. The constructor keeps the former default logger and the destructor puts it
 * back, so nested captures must end in reverse order. The query methods work on a copy taken under
 * the sink's mutex, so other threads may go on logging meanwhile.
 */
#include "tvx/testing/log_capture.hpp"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace tvx::testing {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
  std::vector<LogRecord> snapshot() {
    // base_sink holds this same mutex while it calls sink_it_, so the copy holds complete records
    // only.
    std::lock_guard lock(mutex_);
    return records_;
  }
  void reset() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

protected:
  // Runs with the mutex already held; locking it again here would deadlock, as std::mutex is not
  // recursive.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogRecord record;
    // Our levels are spdlog's, in the same order.
    record.level = static_cast<LogLevel>(msg.level);
    // The payload is a view that need not outlive this call, so its characters are copied.
    record.text.assign(msg.payload.data(), msg.payload.size());
    if (!msg.source.empty()) {
      record.file = msg.source.filename ? msg.source.filename : "";
      record.line = msg.source.line;
      record.function = msg.source.funcname ? msg.source.funcname : "";
    }
    records_.push_back(std::move(record));
  }
  void flush_() override {}

private:
  std::vector<LogRecord> records_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  previous_default_ = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("", sink_);
  // A new logger starts at info level and would drop trace and debug records.
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture() { spdlog::set_default_logger(previous_default_); }

std::vector<LogRecord> LogCapture::records() const { return sink_->snapshot(); }

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> result;
  for (const auto& record : sink_->snapshot()) {
    if (record.level == level) {
      result.push_back(record.text);
    }
  }
  return result;
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> result;
  for (const auto& record : sink_->snapshot()) {
    result.push_back(record.text);
  }
  return result;
}

bool LogCapture::contains(LogLevel level, const std::string& text) const {
  const auto records = sink_->snapshot();
  return std::any_of(records.begin(), records.end(), [&](const LogRecord& record) {
    return record.level == level && record.text == text;
  });
}

void LogCapture::clear() { sink_->reset(); }

} // namespace tvx::testing
