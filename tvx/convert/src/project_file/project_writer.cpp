/*
 * Turns a project, or project text that already exists, into the bytes of a project file. For a
 * project, write_project drives the XML printer section by section; ready text goes through
 * write_text_slices instead. Both routes feed a ProjectFileOutput, put the raw header first when
 * compressing and end with finish(), which flushes the rest and returns the first error. A
 * cancellation skips finish() and comes back as operation_canceled, so the caller has to discard
 * what was already written.
 */
#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/app_utilities/version.hpp"
#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/project_file/checker_vocabulary.hpp"
#include "tvx/convert/project_file/filters_writer.hpp"
#include "tvx/convert/project_file/graphs_writer.hpp"
#include "tvx/convert/project_file/layout_sets_writer.hpp"
#include "tvx/convert/project_file/layouts_writer.hpp"
#include "tvx/convert/project_file/project_file_output.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/project_file/project_properties_element.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/schedule_writer.hpp"
#include "tvx/convert/project_file/sdef_code_field_names.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>


namespace tvx {
namespace {

// The printer keeps a start tag open only until the next element or text, so an element's
// attributes must all be printed before its first child. That is why the scopes below open only
// after the attributes of their parent.
void write_settings(ProjectXmlPrinter& printer, const Project& project) {
  TVX_LOG_INFO("- Saving settings");
  XmlElementScope settings(printer, tqd::settings);
  printer.attribute(tqd::title, project.title());
  printer.attribute(tqd::description, project.description());
  printer.attribute(tqd::baseunit, base_unit_label(project.baseUnit()));
  printer.attribute(tqd::cost_to_date_calculation, percent_complete_field_name(project.costToDateCalculation()));
  printer.attribute(tqd::resource_statusing, resource_statusing_token(project.resourceStatusing()));
  printer.attribute(tqd::remaining_duration_link, remaining_duration_link_keyword(project.remainingDurationLink()));
  // The attribute is left out when no update storepoint is set.
  if (const auto& update = project.updateStorepoint()) {
    printer.attribute(tqd::update_storepoint, cached_uuid_to_string(*update));
  }
  printer.attribute(tqd::auto_scheduling, project.autoScheduling());
  write_project_properties(printer, project.properties());

  // The three scopes from here on are nested, not siblings: each stays open to the end of the
  // function, and they end in reverse order. The mapping element is written even when the map is
  // empty.
  XmlElementScope exports(printer, tqd::export_);
  XmlElementScope sdef(printer, tqd::sdef);
  const SdefExportSettings& options = project.sdefExportSettings();
  printer.attribute(tqd::project_name, options.project_name);
  printer.attribute(tqd::project_identifier, options.project_identifier);
  printer.attribute(tqd::contract_number, options.contract_number);
  printer.attribute(tqd::contractor_name, options.contractor_name);
  printer.attribute(tqd::yearless_holidays, options.yearless_holidays);
  printer.attribute(tqd::alphanumeric_calendar_codes, options.alphanumeric_calendar_codes);
  printer.attribute(tqd::alphanumeric_activity_ids, options.alphanumeric_activity_ids);
  printer.attribute(tqd::negative_lag, options.negative_lag);
  printer.attribute(tqd::extended_constraint_types, options.extended_constraint_types);
  XmlElementScope mapping(printer, tqd::code_mapping);
  for (const auto& [field, code] : options.code_mapping) { // a flat map: sorted by field
    XmlElementScope entry(printer, tqd::map);
    printer.attribute(tqd::field, sdef_code_field_name(field));
    printer.attribute(tqd::code_uuid, cached_uuid_to_string(code));
  }
}

// Progress is reported as a share of this section, from 0 to 1; the caller maps it onto the whole
// save.
void write_storepoints(ProjectXmlPrinter& printer, const Project& project, const FileProgress& progress) {
  TVX_LOG_INFO("- Saving storepoints");
  XmlElementScope storepoints(printer, tqd::storepoints);
  const auto& list = project.storepoints();
  // Zero for an empty list, but the divisions by it are all inside the loop, which then does not
  // run.
  const double n = static_cast<double>(list.size());
  for (std::size_t index = 0; index < list.size(); ++index) {
    const double k = static_cast<double>(index);
    const std::string text = fmt::format("Saving Storepoint {} of {}", index + 1, list.size());
    progress(k / n, text);
    // A null entry still counts in the total, so the numbering in the progress text keeps its
    // gaps.
    if (!list[index]) {
      TVX_LOG_ERROR("  - ERROR: Null storepoint. Skipping.");
      continue;
    }
    TVX_LOG_INFO("  - Saving storepoint {}", list[index]->getName());
    // With four storepoints, the second (k = 1) at half its own share reports (1 + 0.5) / 4 =
    // 0.375.
    write_storepoint(printer, *list[index], [&](double share) { progress((k + share) / n, text); });
  }
}

// Writes a child of whichever element is open. It serves both the project's current thresholds and
// the copy stored with the results, so a new table row shows up in both places.
void write_checker_parameters(ProjectXmlPrinter& printer, const CPMCheckerParameters& parameters) {
  XmlElementScope element(printer, checker_parameters_element);
  for (const CheckerParameterAttribute& attribute : checker_parameter_attributes) {
    printer.attribute(attribute.name, std::to_string(parameters.*attribute.member));
  }
}

// The thresholds and the last results, read back for every file version.
void write_checker(ProjectXmlPrinter& printer, const Project& project) {
  XmlElementScope checker(printer, checker_element);
  write_checker_parameters(printer, project.checkerParameters());
  const auto& results = project.checkerResults();
  // Without results, the element holds just the thresholds.
  if (!results) {
    return;
  }
  XmlElementScope element(printer, checker_results_element);
  printer.attribute(checker_results_date_attribute, cached_ptime_to_string(results->date));
  printer.attribute(checker_results_passed_attribute, results->passed);
  for (const CheckerResultAttribute& attribute : checker_result_attributes) {
    printer.attribute(attribute.name, check_result_to_string((*results).*attribute.member));
  }
  // The results carry their own parameters, separate from the project's current ones. As a child
  // element they must follow the attributes above.
  write_checker_parameters(printer, results->parameters);
}

// Writes the whole document into the printer but does not flush the output; the caller does that
// with finish(). Errors of the output are not checked here either, they surface there.
void write_project(ProjectXmlPrinter& printer, const Project& project, const FileProgress& progress) {
  const auto start = std::chrono::steady_clock::now();
  TVX_LOG_INFO("Saving project");
  printer.declaration();
  // Stays open until the function returns, so the root's end tag comes after everything below.
  XmlElementScope root(printer, tqd::project);
  printer.attribute(tqd::version, fmt::format("{}.{}", current_file_format_version.major,
                                           current_file_format_version.minor));
  printer.attribute(tqd::application, "Tarvena 5");
  printer.attribute(tqd::application_version, app_utilities::version_to_string(app_utilities::program_version()));
  progress(0, "Saving Settings");
  write_settings(printer, project);
  progress(0.05, "Saving Storepoints");
  // Maps the storepoints' own 0 to 1 onto 0.05 to 0.95 of the save: 0.375 becomes 0.05 + 0.9 *
  // 0.375 = 0.3875.
  write_storepoints(printer, project, [&progress](double x, std::string_view text) {
    progress(0.05 + (0.95 - 0.05) * x, text);
  });
  // The checker's thresholds and results come last.
  progress(0.95, "Saving Layouts");
  write_layouts(printer, project);
  write_layout_sets(printer, project);
  progress(0.98, "Saving Filters");
  write_filters(printer, project);
  progress(0.99, "Saving Graphs");
  write_graphs(printer, project);
  write_checker(printer, project);
  // Reported before the root is closed and the last buffered text is flushed, so the save can
  // still fail after it.
  progress(1.0, "Save Complete");
  TVX_LOG_INFO("Project saved (took {}ms)", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count());
}

// The first line of a compressed file, before its zlib stream.
std::string compressed_file_header() {
  // Uses the same constants as the root's version attribute, so that both state one version.
  return fmt::format("TQD!!!!|VERSION={}.{}|COMPRESSION=yes|!!!!DQT\n", current_file_format_version.major,
                     current_file_format_version.minor);
}

} // namespace

namespace {

// The text of an uncompressed file, given in slices, deflated when asked
// and written slice by slice; `written` hears each slice's index once it is.
std::error_code write_text_slices(const std::vector<std::string_view>& slices, bool compressed,
                                  const ProjectFileWriteStep& write, const FileProgress& progress,
                                  const std::function<void(std::size_t)>& written = {}) {
  ProjectFileOutput output(write, compressed);
  if (output.error()) {
    return output.error();
  }
  if (compressed) {
    // Must precede the first append, because the header stays outside the deflated stream.
    output.appendRaw(compressed_file_header());
  }
  std::size_t total = 0;
  for (const std::string_view slice : slices) {
    total += slice.size();
  }
  try {
    std::size_t done = 0;
    // Stops at the first output error, which finish() then returns.
    for (std::size_t index = 0; index < slices.size() && !output.error(); ++index) {
      output.append(slices[index]);
      done += slices[index].size();
      if (written) {
        // Called after append has taken the slice, so the owner may free its text from here on.
        written(index);
      }
      // The lower bound of 1 avoids 0 / 0 when all slices are empty. Slices of 300 and 100 bytes
      // report 0.75 and then 1.
      progress(static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(total, 1)), {});
    }
  } catch (const file_operation_cancelled&) {
    TVX_LOG_INFO("Project file save cancelled");
    return std::make_error_code(std::errc::operation_canceled);
  }
  return output.finish();
}

} // namespace

std::error_code write_project_file_from_text(std::string_view text, bool compressed, const ProjectFileWriteStep& write,
                                             const FileProgress& progress) {
  // In chunks, so that each is deflated and written before the next.
  std::vector<std::string_view> slices;
  // substr shortens the last slice: with a chunk size of 10, 25 bytes give 10, 10 and 5. An empty
  // text gives no slices, yet finish() still runs and ends the compressed stream.
  for (std::size_t at = 0; at < text.size(); at += ProjectFileOutput::chunk_size) {
    slices.push_back(text.substr(at, ProjectFileOutput::chunk_size));
  }
  return write_text_slices(slices, compressed, write, progress);
}

std::error_code write_project_file_from_pieces(std::vector<std::string>& pieces, bool compressed,
                                               const ProjectFileWriteStep& write, const FileProgress& progress) {
  // The views point into the strings, so the vector and its texts must stay unchanged until each
  // slice has been written.
  const std::vector<std::string_view> slices(pieces.begin(), pieces.end());
  // Swapping with an empty string releases the memory during the save, which clear() need not do.
  // The vector keeps its length, but its texts are used up even if the write fails later, so a
  // retry needs new pieces.
  return write_text_slices(slices, compressed, write, progress,
                           [&pieces](std::size_t index) { std::string().swap(pieces[index]); });
}

std::error_code write_project_file(const Project& project, bool compressed, const ProjectFileWriteStep& write,
                                   const FileProgress& progress) {
  ProjectFileOutput output(write, compressed);
  if (output.error()) {
    return output.error();
  }
  if (compressed) {
    output.appendRaw(compressed_file_header());
  }
  ProjectXmlPrinter printer(output);
  try {
    // Only cancellation is caught here. Other exceptions, such as the printer's for a NUL
    // character, reach the caller, while elements nested too deeply are reported through the
    // output's error.
    write_project(printer, project, progress);
  } catch (const file_operation_cancelled&) {
    TVX_LOG_INFO("Project file save cancelled");
    return std::make_error_code(std::errc::operation_canceled);
  }
  return output.finish();
}

} // namespace tvx
