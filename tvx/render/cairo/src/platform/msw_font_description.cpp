/*
 * Parses the text form of a Windows font description: the version mark "1;", fourteen numbers each
 * ended by a semicolon, then the face name. A scanner walks the text once from left to right, and
 * the result holds either the filled description or the message of the first failure.
 */
#include "tvx/render/cairo/platform/msw_font_description.hpp"

#include <charconv>
#include <fmt/core.h>
#include <system_error>

namespace tvx::render::cairo {

namespace {

// Reads from a view, so the text must outlive the scanner. The position moves only after a
// successful read and never passes the end of the text, which keeps the substr calls in range.
class FieldScanner {
public:
  explicit FieldScanner(std::string_view text) : text_(text) {}

  // A decimal integer ended by ';'.
  template <typename Integer>
  bool field(Integer& value, std::string_view name) {
    // from_chars skips no blanks and takes no plus sign, so " 12;" and "+12;" both fail.
    const char* begin = text_.data() + position_;
    const char* end = text_.data() + text_.size();
    const auto [last, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
      return fail(fmt::format("{} is out of range", name));
    }
    // The end is tested before the character is read, as a number may be the last thing in the
    // text.
    if (ec != std::errc() || last == end || *last != ';') {
      return fail(fmt::format("{} is not a whole number ended by ';' at offset {}", name, position_));
    }
    // Steps over the semicolon: in "1;12;" the number starts at offset 2, parsing stops at 4, and
    // the next field starts at 5.
    position_ = static_cast<std::size_t>(last - text_.data()) + 1;
    return true;
  }

  // An unsigned decimal integer whose low eight bits are kept.
  bool byteField(std::uint8_t& value, std::string_view name) {
    unsigned long wide = 0;
    if (!field(wide, name)) {
      return false;
    }
    value = static_cast<std::uint8_t>(wide & 0xFFu);
    return true;
  }

  bool literal(std::string_view expected) {
    if (text_.substr(position_, expected.size()) != expected) {
      return fail(fmt::format("the text does not begin with '{}'", expected));
    }
    position_ += expected.size();
    return true;
  }

  std::string_view rest() const { return text_.substr(position_); }
  const std::string& error() const { return error_; }

private:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::string error_;
};

} // namespace

MswFontDescriptionParse parse_msw_font_description(std::string_view text) {
  FieldScanner scan(text);
  MswFontDescription d;
  // The order of the calls is the order of the fields in the text, and && stops at the first
  // failure so that its message survives.
  const bool parsed = scan.literal("1;") && scan.field(d.pointSize, "point size") && scan.field(d.height, "height") &&
                      scan.field(d.width, "width") && scan.field(d.escapement, "escapement") &&
                      scan.field(d.orientation, "orientation") && scan.field(d.weight, "weight") &&
                      scan.byteField(d.italic, "italic") && scan.byteField(d.underline, "underline") &&
                      scan.byteField(d.strikeOut, "strike-out") && scan.byteField(d.charSet, "character set") &&
                      scan.byteField(d.outPrecision, "output precision") &&
                      scan.byteField(d.clipPrecision, "clip precision") && scan.byteField(d.quality, "quality") &&
                      scan.byteField(d.pitchAndFamily, "pitch and family");
  if (!parsed) {
    return {std::nullopt, scan.error()};
  }
  if (scan.rest().empty()) {
    return {std::nullopt, "the face name is missing"};
  }
  // All that remains is the face name, including any further semicolons.
  d.faceName = std::string(scan.rest());
  return {std::move(d), {}};
}

} // namespace tvx::render::cairo
