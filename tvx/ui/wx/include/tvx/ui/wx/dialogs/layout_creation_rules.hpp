#pragma once

// The layouts the "Create Layout" dialog makes, window-free.

#include <memory>
#include <string>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

// A Gantt layout with the default bars, comparing, showing and following
// the current storepoint, the first storepoint as baseline. Null for a
// project without storepoints.
std::unique_ptr<Layout> make_blank_gantt_layout(Project& project, std::string name);

// A network layout with the default network bars, showing and following
// the current storepoint (the first as baseline), with a line for every
// activity. Null for a project without storepoints.
std::unique_ptr<Layout> make_blank_network_layout(Project& project, std::string name);

} // namespace tvx::ui::wx
