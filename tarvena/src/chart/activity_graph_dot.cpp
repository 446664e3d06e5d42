/*
 * Renders a storepoint's activity links as Graphviz DOT text and can save it to a file. The text
 * builder walks the successor links of each activity and writes one styled edge per complete link,
 * quoting ids for DOT. The writer builds the whole text before it opens the file, and reports
 * failure through the log and its return value.
 */
#include "tvx/app/chart/activity_graph_dot.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <fstream>

namespace tvx::app {

std::string dot_quoted_id(std::string_view id) {
  std::string quoted;
  quoted.reserve(id.size() + 2);
  quoted += '"';
  for (const char c : id) {
    // Quotes and backslashes are escaped, so the id A"1 is written as "A\"1".
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string activity_graph_dot(const Storepoint& storepoint) {
  std::string text = "digraph activities {\n"
                     "    node [ fontname=\"Arial-Bold\" style=\"bold\" ]\n"
                     "    edge [ style=\"bold\" ]\n"
                     "    graph [ rankdir=\"LR\" ]\n";
  for (const auto& activity : storepoint.activities()) {
    // Nodes appear only through their edges, so an activity without links is absent from the
    // graph.
    for (const Relationship& link : activity->getSuccessors()) {
      const Activity* predecessor = link.predecessor();
      const Activity* successor = link.successor();
      if (predecessor == nullptr || successor == nullptr) {
        continue;
      }
      // Later tests override earlier ones: a driving link turns black with weight 2, then red with
      // 3 if both ends have zero total float, then blue with 4 if it lies on a cycle.
      std::string_view color = "grey";
      int weight = 1;
      std::string_view label;
      if (link.isDriving()) {
        color = "black";
        weight = 2;
      }
      if (predecessor->getTotalFloat().count == 0 && successor->getTotalFloat().count == 0) {
        color = "red";
        weight = 3;
      }
      if (reaches_through_successors(*predecessor, *successor)) {
        color = "blue";
        weight = 4;
        label = ", label=\"cycle\", labelfontcolor=\"blue\"";
      }
      text += fmt::format("    {} -> {} [ color=\"{}\", weight={}{} ]\n", dot_quoted_id(predecessor->getId()),
                          dot_quoted_id(successor->getId()), color, weight, label);
    }
  }
  text += "}";
  return text;
}

bool write_activity_graph_dot(const Storepoint& storepoint, const std::filesystem::path& path) {
  const std::string text = activity_graph_dot(storepoint);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    TVX_LOG_ERROR("Could not open '{}' to write the activity graph", path.string());
    return false;
  }
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes buffered bytes, so a late write failure shows in the stream state tested next.
  file.close();
  if (!file) {
    TVX_LOG_ERROR("Could not write the activity graph to '{}'", path.string());
    return false;
  }
  return true;
}

} // namespace tvx::app
