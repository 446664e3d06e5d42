#pragma once

// One report template file of the reports folder: its listed title and
// description, and its expansion into an HTML report.

#include <cstddef>
#include <filesystem>
#include <string>

namespace ctemplate {
class TemplateDictionary;
}

namespace tvx {

class Layout;
class Project;
class Storepoint;

// The largest report made: eight tables of every column of 100,000
// activities. A larger one is refused with a message, and once the bound
// is reached no more tables are built.
inline constexpr std::size_t max_report_bytes = std::size_t{256} << 20;

// Templates are ctemplate markup: the variables of the report dictionary
// and four table tags ("x-activity-table=", "x-activity-code-table=",
// "x-cpm-checker-table=", "x-cost-account-table=") with their option
// strings. The title and description come from the last
// <meta name="report-title" content="..."> and "report-description" tags.
// The project and layout must outlive the template. GUI thread only: an
// expansion is not re-entrant.
class ReportTemplate {
public:
  // Reads the title and description; a missing, unreadable or empty file
  // leaves them empty (a failed probe other than "not found" is logged).
  ReportTemplate(std::filesystem::path folder, std::filesystem::path fileName, Project& project, Layout& layout);
  virtual ~ReportTemplate() = default;

  const std::string& title() const { return title_; }
  const std::string& description() const { return description_; }
  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& fileName() const { return fileName_; }

  // "Organize by Activity Codes (if applicable)".
  bool organizeByCodes() const { return organizeByCodes_; }
  void setOrganizeByCodes(bool on) { organizeByCodes_ = on; }
  // "Filter report by currently applied filters".
  bool filterByCurrentFilters() const { return filterByCurrentFilters_; }
  void setFilterByCurrentFilters(bool on) { filterByCurrentFilters_ = on; }

  Project& project() const { return *project_; }
  Layout& layout() const { return *layout_; }
  // The layout's storepoint, taken when the template was made.
  Storepoint* storepoint() const { return storepoint_; }

  // The report as UTF-8 HTML. The file is read, checked
  // (report_markup_check.hpp) and parsed again each time; a template that
  // is refused, or that the engine cannot load, and a report larger than
  // max_report_bytes give a one-paragraph message (logged), with the reason
  // of a refusal.
  std::string expand() const;
  // Sets the report dictionary's values.
  void fillDictionary(ctemplate::TemplateDictionary& dictionary) const;

  // The template being expanded, or null outside an expansion.
  static const ReportTemplate* current();

private:
  std::filesystem::path folder_;
  std::filesystem::path fileName_;
  std::string title_;
  std::string description_;
  bool organizeByCodes_ = false;
  bool filterByCurrentFilters_ = false;
  Project* project_;
  Layout* layout_;
  Storepoint* storepoint_;
};

// Registers the four table modifiers with the template engine, once per
// process; later calls do nothing.
void register_report_modifiers();

// The raw text of the last meta tag of that name ("report-title",
// "report-description") in the content, unescaped; empty without one.
std::string report_meta_tag(const std::string& content, const std::string& name);

} // namespace tvx
