/*
 * Writes the links between a storepoint's activities as comma-separated lines with no header line:
 * predecessor ID, successor ID, lag count and type code. Predecessors go in the order
 * `sorted_by_id` gives, and each one's links follow in their stored order. The path variant hands
 * the stream variant to the atomic file writer as a callback.
 */
#include "tvx/convert/csv/relationships_csv_export.hpp"

#include "tvx/convert/csv/csv_field_text.hpp"
#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <string>
#include <vector>

namespace tvx {
namespace {

std::string_view relationship_csv_type_code(RelationshipType type) {
  // A type at or past `relationship_type_count` gets empty text, so its line still has four
  // fields, as in `A,B,5,`.
  return static_cast<int>(type) < relationship_type_count ? relationship_type_code(type) : std::string_view();
}

} // namespace

bool export_relationships_csv(const Storepoint& storepoint, std::ostream& output) {
  std::vector<const Activity*> activities;
  activities.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    activities.push_back(activity.get());
  }
  // One buffer serves all lines, so it must be cleared before each link.
  std::string line;
  for (const Activity* predecessor : sorted_by_id(activities)) {
    for (const Successor& link : predecessor->successorLinks()) {
      if (!link.activity) {
        continue;
      }
      line.clear();
      append_minimally_quoted_csv_field(line, predecessor->getId());
      line.push_back(',');
      append_minimally_quoted_csv_field(line, link.activity->getId());
      line.push_back(',');
      line.append(std::to_string(link.lag.count));
      line.push_back(',');
      line.append(relationship_csv_type_code(link.type));
      line.push_back('\n');
      output.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
  }
  return true;
}

bool export_relationships_csv_file(const Storepoint& storepoint, const std::filesystem::path& path) {
  return write_file_atomically(path,
                               [&](std::ostream& output) { return export_relationships_csv(storepoint, output); });
}

} // namespace tvx
