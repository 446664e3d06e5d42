/*
 * Parses the option string of a report table tag, such as "=a[1,2],b", into a table of names with
 * their values, and answers questions about it. The reader moves one cursor forward and puts it
 * back when a piece does not fit, so malformed input keeps what was read before it. A string that
 * starts with "=" is valid only if the cursor reaches its end. ReportTemplateOptions parses once,
 * on construction, and answers from the stored table.
 */
#include "tvx/core/report/report_template_options.hpp"

#include "tvx/core/utilities/log.hpp"

#include <utility>

namespace tvx {
namespace {

// A cursor over the option string's bytes; every byte is a character.
class ReportOptionReader {
public:
  explicit ReportOptionReader(std::string_view text) : text_(text) {}

  ReadReportOptions read() {
    ReadReportOptions result;
    skip();
    if (atEnd() || text_[position_] != '=') {
      // Without a leading "=" only a string of no characters at all is valid; one made of blanks
      // is not.
      result.valid = text_.empty();
      return result;
    }
    ++position_;
    if (readOption(result.table)) {
      for (;;) {
        const std::size_t remembered = position_;
        skip();
        if (atEnd() || text_[position_] != ',') {
          // The cursor goes back to before the blanks, so the steps after the loop start from the
          // end of the last whole option.
          position_ = remembered;
          break;
        }
        ++position_;
        if (!readOption(result.table)) {
          // Gives the comma back, so that the check after the loop can take it as a trailing one:
          // "=a[1]," is valid.
          position_ = remembered;
          break;
        }
      }
    }
    skip();
    if (!atEnd() && text_[position_] == ',') {
      ++position_;
    }
    skip();
    result.valid = atEnd();
    return result;
  }

private:
  static bool isSpace(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
  }
  bool atEnd() const { return position_ >= text_.size(); }
  void skip() {
    while (!atEnd() && isSpace(text_[position_])) {
      ++position_;
    }
  }

  bool readOption(ReportTemplateOptions::OptionTable& table) {
    const std::size_t start = position_;
    skip();
    // An option needs at least one character of name before any "[".
    if (atEnd() || text_[position_] == '[') {
      position_ = start;
      return false;
    }
    // Whitespace is skipped before every character of a name.
    std::string name(1, text_[position_++]);
    // A name ends only at "[" or at the end of the string, so a comma within it belongs to it, and
    // blanks inside it vanish: "=my key[1]" gives "mykey".
    for (;;) {
      skip();
      if (atEnd() || text_[position_] == '[') {
        break;
      }
      name += text_[position_++];
    }
    std::vector<std::string> values;
    if (!atEnd()) {
      readValueList(values);
    }
    // The first option of a name wins, since try_emplace leaves an existing entry alone:
    // "=a[1],a[2]" keeps "1".
    table.try_emplace(std::move(name), std::move(values));
    return true;
  }

  // At a "[": the values up to the closing "]"; a list left open or holding
  // an empty value puts the cursor back on the "[", keeping what was read.
  void readValueList(std::vector<std::string>& values) {
    const std::size_t bracket = position_;
    ++position_;
    if (readValue(values)) {
      for (;;) {
        const std::size_t remembered = position_;
        skip();
        if (atEnd() || text_[position_] != ',') {
          position_ = remembered;
          break;
        }
        ++position_;
        if (!readValue(values)) {
          position_ = remembered;
          break;
        }
      }
    }
    skip();
    if (!atEnd() && text_[position_] == ']') {
      ++position_;
    } else {
      // For "=a[1" the option keeps the value "1", but the cursor stays on the bracket, short of
      // the end, and the string is invalid. An empty list "[]" is accepted.
      position_ = bracket;
    }
  }

  bool readValue(std::vector<std::string>& values) {
    const std::size_t start = position_;
    skip();
    if (atEnd() || text_[position_] == ',' || text_[position_] == ']') {
      position_ = start;
      return false;
    }
    const std::size_t first = position_;
    // Blanks before a value were skipped, but those inside and after it stay: "[ x y ,z]" gives "x
    // y " and "z".
    while (!atEnd() && text_[position_] != ',' && text_[position_] != ']') {
      ++position_;
    }
    values.emplace_back(text_.substr(first, position_ - first));
    return true;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

} // namespace

ReadReportOptions read_report_options(std::string_view text) { return ReportOptionReader(text).read(); }

ReportTemplateOptions::ReportTemplateOptions(std::string optionString) : optionString_(std::move(optionString)) {
  // Parses the member, because the parameter has already been moved from.
  ReadReportOptions read = read_report_options(optionString_);
  table_ = std::move(read.table);
  valid_ = read.valid;
}

// Each question of an invalid string is logged, then answered from what was read.
#define TVX_REPORT_OPTIONS_REQUIRE_VALID()                                                         \
  do {                                                                                             \
    if (!valid_) {                                                                                 \
      TVX_LOG_ERROR("Valid report template options required for this request.");                 \
    }                                                                                              \
  } while (false)

std::size_t ReportTemplateOptions::option_count() const {
  TVX_REPORT_OPTIONS_REQUIRE_VALID();
  return table_.size();
}

bool ReportTemplateOptions::option_exists(const std::string& name) const {
  TVX_REPORT_OPTIONS_REQUIRE_VALID();
  return table_.contains(name);
}

ReportTemplateOptions::OptionTable ReportTemplateOptions::options() const {
  TVX_REPORT_OPTIONS_REQUIRE_VALID();
  return table_;
}

// An unknown name and an option without values both give an empty list; option_exists tells them
// apart.
std::vector<std::string> ReportTemplateOptions::settings(const std::string& name) const {
  TVX_REPORT_OPTIONS_REQUIRE_VALID();
  const auto found = table_.find(name);
  return found == table_.end() ? std::vector<std::string>{} : found->second;
}

#undef TVX_REPORT_OPTIONS_REQUIRE_VALID

} // namespace tvx
