// Arbitrary bytes as a CSV file: the import must always give a project, never
// crash, hang, leak or throw. The first byte chooses the delimiter, whether a
// line is skipped and which of two column layouts maps the cells; the rest
// is the file.

#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) {
    return 0;
  }
  const std::uint8_t choice = data[0];
  tvx::CsvImportOptions options;
  options.delimiter = choice & 3;
  options.skipLines = (choice >> 2) & 1;
  options.workdayHours = (choice >> 3) & 1 ? 0 : 8;
  if ((choice >> 4) & 1) {
    // Every target, the predecessors among them.
    for (std::size_t target = 0; target < tvx::csv_target_count; ++target) {
      options.columns[target] = static_cast<std::int32_t>(target + 1);
    }
  } else {
    using tvx::CsvTarget;
    options.column(CsvTarget::ActivityId) = 1;
    options.column(CsvTarget::Description) = 2;
    options.column(CsvTarget::OriginalDuration) = 3;
    options.column(CsvTarget::StartDate) = 4;
    options.column(CsvTarget::FinishDate) = 5;
    options.column(CsvTarget::ConstraintType) = 6;
    options.column(CsvTarget::ConstraintDate) = 7;
    options.column((choice >> 5) & 1 ? CsvTarget::Successors : CsvTarget::Predecessors) = 8;
  }
  std::istringstream input(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const auto project = tvx::import_csv(input, "fuzz", options);
  if (!project || project->storepoints().size() != 1) {
    std::abort();
  }
  return 0;
}
