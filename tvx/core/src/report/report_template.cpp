#include "tvx/core/report/report_template.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/report/activity_code_table_modifier.hpp"
#include "tvx/core/report/activity_table_modifier.hpp"
#include "tvx/core/report/cost_account_table_modifier.hpp"
#include "tvx/core/report/cpm_checker_table_modifier.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/report/report_dictionary.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/regex.hpp>
#include <ctemplate/template.h>
#include <ctemplate/template_cache.h>
#include <ctemplate/template_dictionary.h>
#include <ctemplate/template_emitter.h>
#include <ctemplate/template_modifiers.h>
#include <fmt/format.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace tvx {

namespace fs = std::filesystem;

namespace {

const ReportTemplate* current_report_template = nullptr;

// Makes the template the current one for the expansion, whatever ends it.
class CurrentReportTemplate {
public:
  explicit CurrentReportTemplate(const ReportTemplate* report) { current_report_template = report; }
  ~CurrentReportTemplate() { current_report_template = nullptr; }
  CurrentReportTemplate(const CurrentReportTemplate&) = delete;
  CurrentReportTemplate& operator=(const CurrentReportTemplate&) = delete;
};

// The engine's side of a table tag: the engine hands over the option string
// alone; the rest comes from the template being expanded.
template <typename Table>
class EngineTableModifier final : public ctemplate::TemplateModifier {
public:
  explicit EngineTableModifier(const char* name) : name_(name) {}

  void Modify(const char*, size_t, const ctemplate::PerExpandData*, ctemplate::ExpandEmitter* out,
              const std::string& arg) const override {
    const ReportTemplate* report = ReportTemplate::current();
    if (report == nullptr) {
      TVX_LOG_ERROR("Report table '{}' used outside a report expansion", name_);
      return;
    }
    try {
      out->Emit(Table::table(arg, *report));
    } catch (const std::exception& exception) {
      TVX_LOG_ERROR("Report table '{}' failed: {}", name_, exception.what());
    }
  }

private:
  const char* name_;
};

// The system's errors that mean the template is simply not there.
bool means_no_report_file(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::filename_too_long || error == std::errc::invalid_argument;
}

std::string read_report_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return {};
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  // Read as text: a carriage return before a line feed goes.
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    }
    result += text[i];
  }
  return result;
}

} // namespace

void register_report_modifiers() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    static const EngineTableModifier<ActivityTableModifier> activities("x-activity-table=");
    static const EngineTableModifier<ActivityCodeTableModifier> codes("x-activity-code-table=");
    static const EngineTableModifier<CPMCheckerTableModifier> checker("x-cpm-checker-table=");
    static const EngineTableModifier<CostAccountTableModifier> costAccounts("x-cost-account-table=");
    ctemplate::AddModifier("x-activity-table=", &activities);
    ctemplate::AddModifier("x-activity-code-table=", &codes);
    ctemplate::AddModifier("x-cpm-checker-table=", &checker);
    ctemplate::AddModifier("x-cost-account-table=", &costAccounts);
  });
}

std::string report_meta_tag(const std::string& content, const std::string& name) {
  // The last tag of the name wins; searched for rather than matched against
  // the whole text, which backtracks badly on large templates.
  try {
    const boost::regex pattern("<meta\\s+name=\"" + name + "\"\\s+content=\"((?:[^\"\\\\]+|\\\\.)*)\">",
                               boost::regex::perl | boost::regex::icase);
    std::string raw;
    bool found = false;
    for (boost::sregex_iterator it(content.begin(), content.end(), pattern), end; it != end; ++it) {
      raw = (*it)[1].str();
      found = true;
    }
    return found ? unescape_html(raw) : std::string();
  } catch (const std::exception& exception) {
    TVX_LOG_ERROR("Could not read the '{}' tag of a report template: {}", name, exception.what());
    return {};
  }
}

ReportTemplate::ReportTemplate(fs::path folder, fs::path fileName, Project& project, Layout& layout)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), project_(&project), layout_(&layout),
      storepoint_(layout.getStorepoint()) {
  register_report_modifiers();
  const fs::path path = folder_ / fileName_;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    if (!means_no_report_file(error)) {
      TVX_LOG_ERROR("Error probing if file exists '{}': {}", path.string(), error.message());
    }
    return;
  }
  if (!fs::exists(status)) {
    return;
  }
  // An empty or unreadable file is listed without title and description.
  const std::string content = read_report_text(path);
  title_ = report_meta_tag(content, "report-title");
  description_ = report_meta_tag(content, "report-description");
}

const ReportTemplate* ReportTemplate::current() { return current_report_template; }

void ReportTemplate::fillDictionary(ctemplate::TemplateDictionary& dictionary) const {
  if (storepoint_ == nullptr) {
    return;
  }
  for (const auto& [key, value] : report_dictionary_entries(*project_, *layout_, *storepoint_, local_today())) {
    dictionary.SetValue(key, ctemplate::TemplateString(value.data(), value.size()));
  }
}

std::string ReportTemplate::expand() const {
  const auto failed = [this](std::string_view why) {
    TVX_LOG_ERROR("The report template '{}' could not be loaded: {}", (folder_ / fileName_).string(), why);
    return fmt::format("<p>The report template '{}' could not be loaded.</p>", escape_html(fileName_.string()));
  };
  // Only a file of the reports folder itself: the engine's root is that
  // folder, and a name must not lead out of it.
  if (fileName_.empty() || fileName_.has_parent_path() || fileName_.filename() != fileName_ ||
      fileName_ == "." || fileName_ == "..") {
    return failed("not a file name of the reports folder");
  }
  register_report_modifiers();
  ctemplate::TemplateCache* cache = ctemplate::mutable_default_template_cache();
  cache->SetTemplateRootDirectory(folder_.native());
  cache->ReloadAllIfChanged(ctemplate::TemplateCache::LAZY_RELOAD);
  ctemplate::TemplateDictionary dictionary("dictionary");
  fillDictionary(dictionary);
  std::string result;
  bool expanded = false;
  {
    const CurrentReportTemplate scope(this);
    expanded = cache->ExpandWithData(fileName_.native(), ctemplate::DO_NOT_STRIP, &dictionary, nullptr, &result);
  }
  cache->ClearCache();
  if (!expanded) {
    return failed("the template engine could not read or parse it");
  }
  return result;
}

} // namespace tvx
