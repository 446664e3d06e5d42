/*
 * Builds fixed-width record lines in a memory buffer and hands them to the stream in large blocks.
 * A line starts with record(), grows by chained column calls that each put a blank before their
 * value, and ends with endLine(), the one place where a full buffer is passed on.
 */
#include "tvx/convert/sdef/sdef_output.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/utf8_prefix.hpp"

#include <fmt/format.h>

#include <exception>
#include <iterator>
#include <ostream>

namespace tvx {
namespace {

constexpr std::size_t sdef_output_block = 1 << 16;

} // namespace

std::string_view sdef_cut_text(std::string_view text, std::size_t bytes) { return utf8_prefix(text, bytes); }

// The extra 512 bytes leave room for the line that crosses the block size before endLine flushes
// it.
SdefOutput::SdefOutput(std::ostream& stream) : stream_(stream) { buffer_.reserve(sdef_output_block + 512); }

SdefOutput::~SdefOutput() {
  // An exception leaving a destructor would end the program, so it is logged here instead.
  try {
    flush();
  } catch (const std::exception& error) {
    // A stream that throws on failure: the writer's caller sees the stream's state.
    TVX_LOG_ERROR("SDEF output could not hand its last lines to the stream: {}", error.what());
  }
}

SdefOutput& SdefOutput::record(std::string_view name) {
  appendClean(name);
  return *this;
}

// Width counts bytes and is a minimum: a longer value is written whole and pushes later columns
// right, so callers that need a limit use cutText.
SdefOutput& SdefOutput::text(std::string_view value, std::size_t width) {
  buffer_.push_back(' ');
  appendClean(value);
  if (value.size() < width) {
    pad(width - value.size());
  }
  return *this;
}

SdefOutput& SdefOutput::cutText(std::string_view value, std::size_t width) {
  return text(sdef_cut_text(value, width), width);
}

// Right-aligned, unlike text: 7 in a width of 3 becomes a blank followed by two more blanks and
// the 7.
SdefOutput& SdefOutput::number(std::int64_t value, std::size_t width) {
  fmt::format_to(std::back_inserter(buffer_), " {:>{}}", value, width);
  return *this;
}

SdefOutput& SdefOutput::decimal(double value, int digits, std::size_t width) {
  fmt::format_to(std::back_inserter(buffer_), " {:>{}.{}f}", value, width, digits);
  return *this;
}

SdefOutput& SdefOutput::raw(std::string_view bytes) {
  appendClean(bytes);
  return *this;
}

void SdefOutput::endLine() {
  buffer_.append("\r\n");
  if (buffer_.size() >= sdef_output_block) {
    flush();
  }
}

void SdefOutput::flush() {
  if (buffer_.empty()) {
    return;
  }
  stream_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  // Counts bytes handed over, whether or not the stream accepted them.
  handed_ += buffer_.size();
  buffer_.clear();
}

// Control characters become blanks one for one, so a line break inside a name cannot split a
// record and the byte widths stay right. Bytes from 0x80 up, as in UTF-8 text, are kept.
void SdefOutput::appendClean(std::string_view bytes) {
  const std::size_t first = buffer_.size();
  buffer_.append(bytes);
  for (std::size_t i = first; i < buffer_.size(); ++i) {
    const auto byte = static_cast<unsigned char>(buffer_[i]);
    if (byte < 0x20U || byte == 0x7FU) {
      buffer_[i] = ' ';
    }
  }
}

void SdefOutput::pad(std::size_t count) { buffer_.append(count, ' '); }

} // namespace tvx
