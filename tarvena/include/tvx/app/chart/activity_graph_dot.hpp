#pragma once

// The activity network of a storepoint as a directed graph in the Graphviz
// DOT language: one edge per relationship, black when driving, red between
// two activities without total float, blue and labelled "cycle" on a loop,
// grey otherwise. Activities without relationships are not written.

#include <filesystem>
#include <string>
#include <string_view>

namespace tvx {
class Storepoint;
}

namespace tvx::app {

// An activity ID as a DOT string: between double quotes, with `"` and `\`
// escaped so that no ID can end the string early.
std::string dot_quoted_id(std::string_view id);

// The whole graph text; the last line ("}") has no newline.
std::string activity_graph_dot(const Storepoint& storepoint);

// Writes the graph text to the file (replacing it); false, with nothing
// written and the failure logged, when the file cannot be written.
bool write_activity_graph_dot(const Storepoint& storepoint, const std::filesystem::path& path);

} // namespace tvx::app
