#pragma once

// The option string of a report table tag, such as
// "=columns[id,description],sort-by[early-start],show-notes".

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

// An option string read once, on construction: the options it names, each
// with its values, and whether the whole string was read. A malformed
// string is no error: the table holds what was read before the reading
// stopped, and every question then logs that valid options are required.
class ReportTemplateOptions {
public:
  using OptionTable = std::unordered_map<std::string, std::vector<std::string>>;

  explicit ReportTemplateOptions(std::string optionString);
  virtual ~ReportTemplateOptions() = default;

  std::size_t option_count() const;
  bool option_exists(const std::string& name) const;
  OptionTable options() const;
  // The option's values; empty when it is absent.
  std::vector<std::string> settings(const std::string& name) const;

  const std::string& optionString() const { return optionString_; }
  bool isValid() const { return valid_; }

private:
  std::string optionString_;
  OptionTable table_;
  bool valid_ = false;
};

// The reading alone: the table and whether the whole string was read.
struct ReadReportOptions {
  ReportTemplateOptions::OptionTable table;
  bool valid = false;
};
ReadReportOptions read_report_options(std::string_view text);

} // namespace tvx
