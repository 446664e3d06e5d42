/*
 * Reads the list that assigns activities to lines of the network diagram into a map from activity
 * UUID to line number. Files from format 5.1 on name an activity by UUID, earlier ones by ID.
 * read_network_lines walks the entries and leaves the lookup to a callback; load_network_lines
 * supplies one that resolves IDs through a storepoint.
 */
#include "tvx/convert/project_file/network_lines_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <tinyxml2.h>

#include <cctype>
#include <charconv>

namespace tvx {
namespace {

// Digits with an optional "-", read up to the first other character ("12abc"
// is 12); no "+" and no blanks.
std::optional<std::int32_t> line_number(std::string_view text) {
  std::int32_t value = 0;
  // A number beyond 32 bits is an error here and gives no value, so its entry is skipped.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
    return std::nullopt;
  }
  (void)end;
  return value;
}

} // namespace

void read_network_lines(const tinyxml2::XMLElement& parent, FileFormatVersion version,
                        const NetworkLineActivity& activity_of, NetworkLines& lines) {
  // Cleared before the container is looked up, so a parent without a list leaves no old lines
  // behind.
  lines.clear();
  const tinyxml2::XMLElement* container = parent.FirstChildElement(tqd::network_lines);
  if (!container) {
    return;
  }
  const bool by_uuid = version >= FileFormatVersion{5, 1};
  for (const tinyxml2::XMLElement* entry = container->FirstChildElement(tqd::network_activity); entry;
       entry = entry->NextSiblingElement(tqd::network_activity)) {
    const auto line_text = attribute_text(*entry, tqd::line);
    const auto line = line_text ? line_number(*line_text) : std::nullopt;
    if (!line) {
      TVX_LOG_WARN("Network line \"{}\" is not a number; entry skipped", line_text.value_or(""));
      continue;
    }
    const std::string_view name = attribute_text(*entry, by_uuid ? tqd::uuid : tqd::id).value_or("");
    // The ID "-1" is passed over without a lookup or a log entry.
    if (!by_uuid && name == "-1") {
      continue;
    }
    if (const auto activity = activity_of(by_uuid, name)) {
      // When an activity is listed twice, the later entry wins.
      lines[*activity] = *line;
    }
  }
}

void load_network_lines(const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                        const Storepoint& storepoint, NetworkLines& lines) {
  read_network_lines(
      layout_element, version,
      [&](bool by_uuid, std::string_view name) -> std::optional<boost::uuids::uuid> {
        if (by_uuid) {
          // An unreadable UUID becomes the nil UUID, so its entry is stored under that key and not
          // dropped as an unknown ID is.
          return uuid_from_string(name).value_or(boost::uuids::uuid{});
        }
        if (const Activity* activity = storepoint.getActivityById(name)) {
          return activity->getUuid();
        }
        return std::nullopt;
      },
      lines);
}

} // namespace tvx
