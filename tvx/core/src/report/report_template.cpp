#include "tvx/core/report/report_template.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/report/activity_code_table_modifier.hpp"
#include "tvx/core/report/activity_table_modifier.hpp"
#include "tvx/core/report/cost_account_table_modifier.hpp"
#include "tvx/core/report/cpm_checker_table_modifier.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/report/report_dictionary.hpp"
#include "tvx/core/report/report_markup_check.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <ctemplate/template.h>
#include <ctemplate/template_cache.h>
#include <ctemplate/template_dictionary.h>
#include <ctemplate/template_emitter.h>
#include <ctemplate/template_modifiers.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

namespace tvx {

namespace fs = std::filesystem;

namespace {

// The report's text as the engine writes it, kept to max_report_bytes: past
// that, nothing more is kept and the report is refused.
class ReportOutput final : public ctemplate::ExpandEmitter {
public:
  explicit ReportOutput(std::string& text) : text_(text) {}
  void Emit(char c) override { append(&c, 1); }
  void Emit(const std::string& s) override { append(s.data(), s.size()); }
  void Emit(const char* s) override { append(s, std::strlen(s)); }
  void Emit(const char* s, size_t size) override { append(s, size); }
  bool full() const { return full_; }
  // The table tags met, and those not built because the report was full.
  void countTable(bool built) {
    ++tables_;
    unbuilt_ += built ? 0 : 1;
  }
  std::size_t tables() const { return tables_; }
  std::size_t unbuilt() const { return unbuilt_; }

private:
  void append(const char* s, std::size_t size) {
    if (full_ || size > max_report_bytes - text_.size()) {
      full_ = true;
      return;
    }
    text_.append(s, size);
  }

  std::string& text_;
  bool full_ = false;
  std::size_t tables_ = 0;
  std::size_t unbuilt_ = 0;
};

const ReportTemplate* current_report_template = nullptr;
ReportOutput* current_report_output = nullptr;

// Makes the template and its output the current ones for the expansion,
// whatever ends it.
class CurrentReportTemplate {
public:
  CurrentReportTemplate(const ReportTemplate* report, ReportOutput* output) {
    current_report_template = report;
    current_report_output = output;
  }
  ~CurrentReportTemplate() {
    current_report_template = nullptr;
    current_report_output = nullptr;
  }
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
    // A report already too large to be kept builds no more tables.
    if (current_report_output != nullptr) {
      current_report_output->countTable(!current_report_output->full());
      if (current_report_output->full()) {
        return;
      }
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

// The place of `what` (ASCII) in the text from `from` on, ignoring case.
std::size_t find_ignoring_case(std::string_view text, std::string_view what, std::size_t from) {
  const auto same = [](char a, char b) { return ascii_lower(a) == ascii_lower(b); };
  if (from > text.size()) {
    return std::string_view::npos;
  }
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(),
                                 what.end(), same);
  return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

bool starts_ignoring_case(std::string_view text, std::size_t at, std::string_view what) {
  return at <= text.size() && text.size() - at >= what.size() &&
         std::equal(what.begin(), what.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

// At least one space (the pattern's \s) from `at`; where they end, or none.
std::optional<std::size_t> skip_tag_spaces(std::string_view text, std::size_t at) {
  const std::size_t begin = at;
  while (at < text.size() && is_ascii_space(text[at])) {
    ++at;
  }
  return at == begin ? std::nullopt : std::optional(at);
}

struct MetaTag {
  std::string_view content; // raw, a backslash kept before what it escapes
  std::size_t end;          // just past the tag
};

// The tag <meta name="NAME" content="..."> at `at`, written as the title
// pattern says: blanks between the three parts, no others, ">" straight
// after the content's closing quote; names and the name value ignoring case.
std::optional<MetaTag> meta_tag_at(std::string_view text, std::size_t at, std::string_view name) {
  at += 5; // "<meta"
  const std::optional<std::size_t> name_at = skip_tag_spaces(text, at);
  if (!name_at || !starts_ignoring_case(text, *name_at, "name=\"") ||
      !starts_ignoring_case(text, *name_at + 6, name) || !starts_ignoring_case(text, *name_at + 6 + name.size(), "\"")) {
    return std::nullopt;
  }
  const std::optional<std::size_t> content_at = skip_tag_spaces(text, *name_at + 7 + name.size());
  if (!content_at || !starts_ignoring_case(text, *content_at, "content=\"")) {
    return std::nullopt;
  }
  const std::size_t begin = *content_at + 9;
  std::size_t i = begin;
  while (i < text.size() && text[i] != '"') {
    i += text[i] == '\\' ? 2 : 1;
  }
  if (i + 1 >= text.size() || text[i + 1] != '>') {
    return std::nullopt;
  }
  return MetaTag{text.substr(begin, i - begin), i + 2};
}

// The system's errors that mean the template is simply not there.
bool means_no_report_file(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::filename_too_long || error == std::errc::invalid_argument;
}

// The file's bytes as they stand, or none when it cannot be read.
std::optional<std::string> read_report_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    return std::nullopt;
  }
  return std::move(bytes).str();
}

std::string read_report_text(const fs::path& path) {
  std::string text = read_report_bytes(path).value_or(std::string());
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
  // The last tag of the name wins. Tags cannot overlap (a content holds no
  // bare quote, a tag needs several), so each "<meta" is tried once, in
  // turn, and a tried one moves the search past itself.
  std::optional<std::string_view> last;
  const std::string_view text(content);
  for (std::size_t at = 0; (at = find_ignoring_case(text, "<meta", at)) != std::string_view::npos;) {
    if (const std::optional<MetaTag> tag = meta_tag_at(text, at, name)) {
      last = tag->content;
      at = tag->end;
    } else {
      ++at;
    }
  }
  return last ? unescape_html(*last) : std::string();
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
  const std::string shown_name = escape_html(fileName_.string());
  const auto failed = [this, &shown_name](std::string_view why) {
    TVX_LOG_ERROR("The report template '{}' could not be loaded: {}", (folder_ / fileName_).string(), why);
    return fmt::format("<p>The report template '{}' could not be loaded.</p>", shown_name);
  };
  // Only a file of the reports folder itself: the engine's root is that
  // folder, and a name must not lead out of it.
  if (fileName_.empty() || fileName_.has_parent_path() || fileName_.filename() != fileName_ ||
      fileName_ == "." || fileName_ == "..") {
    return failed("not a file name of the reports folder");
  }
  // Read here, checked and handed to the engine as text: the engine never
  // sees a template the check refuses.
  const std::optional<std::string> text = read_report_bytes(folder_ / fileName_);
  if (!text) {
    return failed("the file could not be read");
  }
  if (const std::optional<std::string> fault = report_markup_fault(*text)) {
    TVX_LOG_ERROR("The report template '{}' could not be loaded: {}", (folder_ / fileName_).string(), *fault);
    return fmt::format("<p>The report template '{}' could not be loaded: {}.</p>", shown_name, escape_html(*fault));
  }
  register_report_modifiers();
  ctemplate::TemplateCache* cache = ctemplate::mutable_default_template_cache();
  cache->ClearCache();
  cache->SetTemplateRootDirectory(folder_.native());
  const std::string key = fileName_.native();
  if (!cache->StringToTemplateCache(key, *text, ctemplate::DO_NOT_STRIP)) {
    cache->ClearCache();
    return failed("the template engine could not parse it");
  }
  ctemplate::TemplateDictionary dictionary("dictionary");
  fillDictionary(dictionary);
  std::string result;
  ReportOutput output(result);
  bool expanded = false;
  {
    const CurrentReportTemplate scope(this, &output);
    expanded = cache->ExpandWithData(key, ctemplate::DO_NOT_STRIP, &dictionary, nullptr, &output);
  }
  cache->ClearCache();
  if (!expanded) {
    return failed("the template engine could not expand it");
  }
  if (output.full()) {
    TVX_LOG_ERROR("The report of the template '{}' would be larger than {} MB and was not made ({} of its {} "
                  "tables were not built)",
                  (folder_ / fileName_).string(), max_report_bytes >> 20, output.unbuilt(), output.tables());
    return fmt::format("<p>The report of the template '{}' would be larger than {} MB and was not made.</p>",
                       shown_name, max_report_bytes >> 20);
  }
  return result;
}

} // namespace tvx
