#pragma once

// The lines of an SDEF file: fields of fixed byte widths, each after one
// blank, lines ended by CR LF, buffered and handed to the stream in blocks.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tvx {

// The longest prefix of the text of at most `bytes` bytes that does not end
// inside a UTF-8 sequence.
std::string_view sdef_cut_text(std::string_view text, std::size_t bytes);

class SdefOutput {
public:
  explicit SdefOutput(std::ostream& stream);
  // Hands what is buffered to the stream.
  ~SdefOutput();
  SdefOutput(const SdefOutput&) = delete;
  SdefOutput& operator=(const SdefOutput&) = delete;

  // Starts a line with the record name.
  SdefOutput& record(std::string_view name);
  // A blank, then the text left-aligned and padded with blanks to `width`
  // bytes. A longer text is written whole and widens the line. Control
  // characters are written as blanks, so no value can break a line.
  SdefOutput& text(std::string_view value, std::size_t width);
  // The same with the text first cut to `width` bytes on a character
  // boundary.
  SdefOutput& cutText(std::string_view value, std::size_t width);
  // A blank, then the whole number right-aligned in `width` bytes.
  SdefOutput& number(std::int64_t value, std::size_t width);
  // A blank, then the number with `digits` decimals right-aligned in `width`
  // bytes.
  SdefOutput& decimal(double value, int digits, std::size_t width);
  // Bytes as they stand (control characters as blanks).
  SdefOutput& raw(std::string_view bytes);
  // Ends the line with CR LF.
  void endLine();

  // Hands the buffer to the stream.
  void flush();
  // How many bytes were written in all, buffered ones included.
  std::uint64_t bytesWritten() const { return handed_ + buffer_.size(); }

private:
  void appendClean(std::string_view bytes);
  void pad(std::size_t count);

  std::ostream& stream_;
  std::string buffer_;
  std::uint64_t handed_ = 0;
};

} // namespace tvx
