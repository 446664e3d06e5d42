#pragma once

// Microsoft Project export: the storepoint a Gantt layout shows, as its rows
// present it, written as an MPX file or a Microsoft Project XML file.

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace tvx {

class GanttLayout;
class Layout;
class Project;

// Write the storepoint the layout shows; the project is not changed. False,
// logged, when the layout shows no storepoint, the unique IDs run out or the
// stream failed.
bool export_mpx(Project& project, GanttLayout& layout, std::ostream& stream);
bool export_msxml(Project& project, GanttLayout& layout, std::ostream& stream);

// The same into a file written atomically: the target keeps its old content
// unless the whole export reached the disk (`error` set when given).
bool export_mpx_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                     std::error_code* error = nullptr);
bool export_msxml_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                       std::error_code* error = nullptr);

// The Gantt layout the export needs, or null for any other layout (a network
// layout), with the refusal's text in `message`.
GanttLayout* mpxml_export_layout(Layout* layout, std::string* message = nullptr);

} // namespace tvx
