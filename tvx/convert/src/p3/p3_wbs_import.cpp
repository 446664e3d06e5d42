/*
 * Imports the WBS elements of a project as activity code values, with one activity code per WBS
 * level. The records are collected and sorted, and each code is cut into segments whose number
 * gives the element's level. The wbs map then leads from a code to its activity code and value,
 * and the first layout's code options are set to match. The level widths come from the reader, so
 * the project header must be read beforehand.
 */
#include "tvx/convert/p3/p3_import_phases.hpp"

#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/functional/hash.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace tvx {

// Cuts by width alone: widths 2, 3 and 2 split "AB123C" into "AB", "123" and "C". At least one
// segment comes back, even for an empty code, so callers may use back(). A level without width
// adds an empty segment and still counts as a level.
std::vector<std::string> p3_wbs_segments(const std::string& code, const std::array<P3WbsLevel, 20>& levels) {
  std::vector<std::string> segments;
  std::size_t offset = 0;
  for (const P3WbsLevel& level : levels) {
    const std::size_t width = level.width > 0 ? static_cast<std::size_t>(level.width) : 0;
    segments.push_back(offset < code.size() ? code.substr(offset, width) : std::string());
    offset += width;
    if (offset >= code.size()) {
      break;
    }
  }
  return segments;
}

bool importWbsStructure(Project& project, p3import& reader, const std::string& projectName,
                        const std::filesystem::path& folder, const P3ImportOptions& options, P3WbsMap& wbs,
                        int& wbsLevelCount) {
  Storepoint& storepoint = *project.currentStorepoint();
  wbsLevelCount = 0;
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> wbsCodes;
  std::vector<std::pair<std::string, std::string>> elements;
  {
    btrieve_table cursor = reader.cursor();
    std::array<std::uint8_t, p3_wbs_structure_record_length> bytes{};
    while (p3import::getWbsStructure(projectName, folder, bytes, cursor)) {
      const P3WbsStructureRecord record = p3_wbs_structure_record(bytes);
      elements.emplace_back(text_from_p3(record.wbsCode), text_from_p3(record.wbsTitle));
    }
  }
  // A code sorts before longer codes that begin with it, so parents come before their children.
  // Equal codes keep their table order, and the last one wins in wbs.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [code, title] : elements) {
    const std::vector<std::string> segments = p3_wbs_segments(code, reader.wbsLevels);
    if (title.empty()) {
      title = segments.back();
    }
    const int levels = static_cast<int>(segments.size());
    // Codes are created for all levels down to the element's own, but the value goes only to the
    // deepest: an element with three segments gets its value in "WBS Level 3".
    for (int n = 1; n <= levels; ++n) {
      const std::string name = fmt::format("WBS Level {}", n);
      const ActivityCode* levelCode = storepoint.getActivityCodeByName(name);
      if (levelCode == nullptr) {
        storepoint.addActivityCode(ActivityCode(name, generate_uuid()));
        levelCode = storepoint.getActivityCodeByName(name);
      }
      if (levelCode == nullptr) {
        continue;
      }
      const boost::uuids::uuid codeUuid = levelCode->uuid();
      if (n == levels) {
        const ActivityCodeValue value(title, generate_uuid());
        wbs[code] = P3WbsEntry{codeUuid, value.uuid()};
        // Added in place: one revision per element, never a copy of the code.
        storepoint.addNewValue(codeUuid, value);
      }
      wbsCodes.insert(codeUuid);
      wbsLevelCount = std::max(wbsLevelCount, n);
    }
  }

  if (!project.layouts().empty()) {
    if (CodeOptions* codeOptions = get_code_options(project.layouts().front().get())) {
      codeOptions->synchronize();
      // A copy, so the changes count only once setOptions hands it back.
      std::vector<CodeOption> list = codeOptions->options();
      for (CodeOption& option : list) {
        const bool isWbs = wbsCodes.contains(option.code);
        // 1 shows only the WBS codes, 0 shows only the others, and any other setting hides them
        // all.
        option.shown = options.defaultOrganization == 1 ? isWbs : options.defaultOrganization == 0 ? !isWbs : false;
      }
      codeOptions->setOptions(std::move(list));
    }
  }
  return true;
}

} // namespace tvx
