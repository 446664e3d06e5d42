/*
 * Builds the activity codes of the current storepoint from a project's title records. A first pass
 * gathers definitions and values by code number; a second sorts the values, settles the names and
 * creates the codes with new UUIDs. These UUIDs also go into `codes`, under the code number and
 * the value's short name, so that the activity import can get from raw code text to a value. With
 * codeNaming at 1 the names come from descriptions, otherwise from short names.
 */
#include "tvx/convert/p3/p3_import_phases.hpp"

#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/container/flat_map.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace tvx {
namespace {

struct P3CodeValueRecord {
  std::string shortName;
  std::string description;
  std::int8_t order = 0;
};

struct P3CodeField {
  std::string shortName;
  std::string description;
  std::vector<P3CodeValueRecord> values;
};

std::string p3_display_name(const std::string& description, const std::string& shortName) {
  return description.empty() ? shortName : description;
}

// "{name} {k}" when more than one entry shares the display name: k is one
// plus the position of `key`'s first occurrence among them.
template <typename Key>
std::string p3_numbered_name(const std::string& name, const std::vector<Key>* sharing, const Key& key) {
  if (sharing == nullptr || sharing->size() < 2) {
    return name;
  }
  // With "Concrete" shared by the keys C1 and C2, C2 becomes "Concrete 2". A key listed twice gets
  // the position of its first entry both times.
  const auto at = std::find(sharing->begin(), sharing->end(), key);
  return fmt::format("{} {}", name, (at - sharing->begin()) + 1);
}

} // namespace

bool importP3ActivityCodes(Project& project, p3import& reader, const std::string& projectName,
                           const std::filesystem::path& folder, const P3ImportOptions& options, P3CodeMap& codes,
                           const P3RecordCallback& onRecord) {
  (void)reader;
  Storepoint& storepoint = *project.currentStorepoint();
  const bool descriptions = options.codeNaming == 1;
  boost::container::flat_map<int, P3CodeField> fields;
  std::map<std::string, std::vector<int>> definitionNames;
  // The code number is part of the key, so the same description under two different codes is not
  // numbered.
  std::map<std::pair<int, std::string>, std::vector<std::string>> valueNames;
  {
    btrieve_table cursor = reader.cursor();
    std::array<std::uint8_t, p3_title_record_length> bytes{};
    while (p3import::getActivityCode(projectName, folder, bytes, cursor)) {
      const P3TitleRecord record = p3_title_record(bytes);
      if (record.codeNumber >= -1 && record.codeNumber <= 20) {
        // Whichever record comes first creates the field, so values may precede their definition
        // in the table.
        P3CodeField& field = fields[record.codeNumber];
        const std::string description = text_from_p3(record.codeTitle);
        if (record.definition) {
          field.shortName = text_from_p3(record.codeText.data(), 8);
          field.description = description;
          if (descriptions) {
            definitionNames[p3_display_name(field.description, field.shortName)].push_back(record.codeNumber);
          }
        } else {
          P3CodeValueRecord value{text_from_p3(record.codeText), description, record.valueOrder};
          if (descriptions) {
            // Has to happen before the move below, which empties the value's strings.
            valueNames[{record.codeNumber, p3_display_name(value.description, value.shortName)}].push_back(
                value.shortName);
          }
          field.values.push_back(std::move(value));
        }
      }
      // Records outside the accepted number range are reported too, so the callback runs once per
      // record read.
      onRecord();
    }
  }

  TVX_LOG_INFO("- Activity Codes:");
  std::vector<ActivityCode> kept;
  for (auto& [number, field] : fields) {
    // Values of equal order keep their table order. Name numbers follow the table and not this
    // sort, so "Concrete 2" can end up ahead of "Concrete 1".
    std::stable_sort(field.values.begin(), field.values.end(),
                     [](const P3CodeValueRecord& a, const P3CodeValueRecord& b) { return a.order < b.order; });
    std::string name = field.shortName;
    if (descriptions) {
      name = p3_display_name(field.description, field.shortName);
      const auto sharing = definitionNames.find(name);
      name = p3_numbered_name(name, sharing == definitionNames.end() ? nullptr : &sharing->second, number);
    }
    ActivityCode code(name, generate_uuid());
    TVX_LOG_INFO("  - Code: {}", name);
    P3CodeEntry& entry = codes[number];
    entry.code = code.uuid();
    for (const P3CodeValueRecord& value : field.values) {
      std::string valueName = value.shortName;
      if (descriptions) {
        valueName = p3_display_name(value.description, value.shortName);
        const auto sharing = valueNames.find({number, valueName});
        valueName =
            p3_numbered_name(valueName, sharing == valueNames.end() ? nullptr : &sharing->second, value.shortName);
      }
      const ActivityCodeValue added(valueName, generate_uuid());
      code.addValue(added);
      TVX_LOG_INFO("    - Value: {}", valueName);
      // The key is the short name even when descriptions are shown, because activity records hold
      // short names. If one repeats, the last value in sorted order wins.
      entry.values[value.shortName] = added.uuid();
    }
    kept.push_back(std::move(code));
  }
  // The map iterates by ascending key, so codes enter the storepoint in order of code number.
  for (ActivityCode& code : kept) {
    storepoint.addActivityCode(std::move(code));
  }
  return true;
}

} // namespace tvx
