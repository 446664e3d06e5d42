#pragma once

// A canonical text of everything an edit of a storepoint can touch, for the
// tests that check that Undo gives back exactly the state before Do and Redo
// the state after it. One line per record, sorted, so hash-container order
// plays no part while every list whose order matters carries its positions.

#include <string>

namespace tvx {
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::testing {

// The project's update storepoint; the storepoint's header, activity order,
// every stored field of every activity (from the core's field table, plus
// the exact instants of its periods and its user-defined values; the lists
// of linked activities are left to the link lines), every activity's links
// in order (its predecessors' order follows from the activity order), codes
// and their assignments, the user-defined field
// libraries, calendars, cost-account tree, resources in order and their
// assignments; and per layout of the project the revealed activities and,
// for network layouts, the lines, highest line and node-date maps.
std::string storepoint_dump(const Project& project, const Storepoint& storepoint);

} // namespace tvx::testing
